#include "ausgabe/bogen.h"

#include "ausgabe/datei.h"
#include "ausgabe/druckserver.h"
#include "karte/karte.h"

#include <QBuffer>
#include <QFile>
#include <QLineF>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

constexpr double MmJeZoll = 25.4;
// The card's pixels are screen pixels of a 96 dpi screen.
constexpr double KartenDpi = 96;
// Fine enough that a card's one-pixel lines keep their place on paper.
constexpr int PdfDpi = 1200;

// The marks keep a gap to the block, so that a cut a little off the line
// does not leave a piece of mark on the card.
constexpr double Markenabstand = 1.0;
constexpr double Markenlaenge = 3.0;
constexpr double Markenstaerke = 0.2;

// The card's true size.
QSizeF KartengroesseMm() {
    return {karte::Breite * MmJeZoll / KartenDpi, karte::Hoehe * MmJeZoll / KartenDpi};
}

// A cut mark of up to Markenlaenge in the margin of width `rand`, starting
// Markenabstand from the block and running away from it along `richtung`;
// empty if the margin has no room.
QLineF Marke(QPointF blockkante, QPointF richtung, double rand) {
    const double laenge = std::min(Markenlaenge, rand - Markenabstand);
    if (laenge <= 0) {
        return {};
    }
    const QPointF anfang = blockkante + richtung * Markenabstand;
    return {anfang, anfang + richtung * laenge};
}

// The marks continuing every cut line at both of its ends, in millimetres.
QList<QLineF> Schnittmarken(const Bogenaufteilung& aufteilung, QSizeF papier) {
    const QRectF& block = aufteilung.block;
    const QSizeF karte = KartengroesseMm();
    const double randOben = block.top();
    const double randLinks = block.left();
    QList<QLineF> marken;
    for (int spalte = 0; spalte <= aufteilung.spalten; ++spalte) {
        const double x = block.left() + spalte * karte.width();
        marken << Marke({x, block.top()}, {0, -1}, randOben)
               << Marke({x, block.bottom()}, {0, 1}, papier.height() - block.bottom());
    }
    for (int zeile = 0; zeile <= aufteilung.zeilen; ++zeile) {
        const double y = block.top() + zeile * karte.height();
        marken << Marke({block.left(), y}, {-1, 0}, randLinks)
               << Marke({block.right(), y}, {1, 0}, papier.width() - block.right());
    }
    marken.removeIf([](const QLineF& marke) { return marke.isNull(); });
    return marken;
}

QPageSize::PageSizeId Seitenformat(Papier papier) {
    return papier == Papier::Letter ? QPageSize::Letter : QPageSize::A4;
}

// Writes the sheets on paper of `layout` as a PDF file through SchreibeDatei,
// once every sheet is done; `abgebrochen` is the message if `fortschritt`
// cancels.
Fehlermeldung SchreibePdf(std::span<const Kartendaten> karten, const QPageLayout& layout,
                          const QPageRanges& auswahl, const QByteArray& pfad,
                          const Fortschritt& fortschritt, const QString& abgebrochen) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setPageLayout(layout);
        pdf.setResolution(PdfDpi);
        pdf.setCreator(u"Tormelin"_s);
        pdf.setTitle(u"Vokabelkarten"_s);
        QPainter maler;
        if (!maler.begin(&pdf)) {
            return u"Die PDF-Datei konnte nicht angelegt werden"_s;
        }
        const bool fertig = MaleBoegen(maler, pdf, karten, auswahl, fortschritt);
        maler.end();
        if (!fertig) {
            return abgebrochen;
        }
    }
    if (const auto fehler = SchreibeDatei(pfad, puffer.data())) {
        return QString::fromStdString(Schreibmeldung(pfad.toStdString(), *fehler));
    }
    return std::nullopt;
}

} // namespace

QRectF Bogenaufteilung::Karte(int platz) const {
    const QSizeF karte = KartengroesseMm();
    return {block.left() + (platz % spalten) * karte.width(),
            block.top() + (platz / spalten) * karte.height(), karte.width(), karte.height()};
}

Bogenaufteilung Aufteilung(QSizeF papierMm) {
    const QSizeF karte = KartengroesseMm();
    Bogenaufteilung aufteilung;
    aufteilung.spalten = int(std::floor(papierMm.width() / karte.width()));
    aufteilung.zeilen = int(std::floor(papierMm.height() / karte.height()));
    const QSizeF block(aufteilung.spalten * karte.width(), aufteilung.zeilen * karte.height());
    aufteilung.block = QRectF(
        QPointF((papierMm.width() - block.width()) / 2, (papierMm.height() - block.height()) / 2),
        block);
    return aufteilung;
}

bool MaleBoegen(QPainter& maler, QPagedPaintDevice& geraet, std::span<const Kartendaten> karten,
                const QPageRanges& auswahl, const Fortschritt& fortschritt) {
    const QPageLayout layout = geraet.pageLayout();
    const QSizeF papier = layout.fullRect(QPageLayout::Millimeter).size();
    const Bogenaufteilung aufteilung = Aufteilung(papier);
    const int jeBogen = aufteilung.KartenJeBogen();
    if (jeBogen == 0) {
        return true;
    }
    const QList<QLineF> marken = Schnittmarken(aufteilung, papier);
    const int gesamt = int(karten.size());
    const int boegen = (gesamt + jeBogen - 1) / jeBogen;

    // Millimetres from the paper's corner, wherever the device puts its
    // origin (a printer not in full-page mode puts it at its margins).
    maler.save();
    maler.translate(-QPointF(layout.paintRectPixels(geraet.logicalDpiX()).topLeft()));
    maler.scale(geraet.logicalDpiX() / MmJeZoll, geraet.logicalDpiY() / MmJeZoll);
    const QSizeF karte = KartengroesseMm();

    bool ersteSeite = true;
    bool weiter = true;
    for (int bogen = 0; bogen < boegen && weiter; ++bogen) {
        if (!auswahl.isEmpty() && !auswahl.contains(bogen + 1)) {
            continue;
        }
        if (!ersteSeite) {
            geraet.newPage();
        }
        ersteSeite = false;
        maler.setPen(QPen(Qt::black, Markenstaerke, Qt::SolidLine, Qt::FlatCap));
        maler.drawLines(marken);
        const int ende = std::min(gesamt, (bogen + 1) * jeBogen);
        for (int nummer = bogen * jeBogen; nummer < ende && weiter; ++nummer) {
            maler.save();
            maler.translate(aufteilung.Karte(nummer - bogen * jeBogen).topLeft());
            maler.scale(karte.width() / karte::Breite, karte.height() / karte::Hoehe);
            karte::Male(maler, karten[std::size_t(nummer)]);
            maler.restore();
            weiter = !fortschritt || fortschritt(nummer + 1, gesamt);
        }
    }
    maler.restore();
    return weiter;
}

Fehlermeldung SpeichereBoegen(std::span<const Kartendaten> karten, Papier papier,
                              const QByteArray& pfad, const Fortschritt& fortschritt) {
    if (karten.empty()) {
        return u"Die Liste ergibt keine einzige Karte"_s;
    }
    return SchreibePdf(karten,
                       QPageLayout(QPageSize(Seitenformat(papier)), QPageLayout::Portrait, {}), {},
                       pfad, fortschritt, u"Das Speichern wurde abgebrochen"_s);
}

Fehlermeldung DruckeBoegen(QPrinter& drucker, std::span<const Kartendaten> karten,
                           const Fortschritt& fortschritt) {
    if (karten.empty()) {
        return u"Die Liste ergibt keine einzige Karte"_s;
    }
    // Without any printer, Qt sets up PDF output without a file.
    const bool inDatei = drucker.outputFormat() == QPrinter::PdfFormat;
    if (inDatei ? drucker.outputFileName().isEmpty() : drucker.printerName().isEmpty()) {
        return u"Zur Zeit ist kein Drucker eingerichtet"_s;
    }
    // The sheet is laid out on the whole paper; the printer's own margins
    // only cut off what it cannot reach, which are at most cut marks.
    drucker.setFullPage(true);
    if (Aufteilung(drucker.pageLayout().fullRect(QPageLayout::Millimeter).size()).KartenJeBogen() ==
        0) {
        return u"Auf dieses Papier passt keine Karte"_s;
    }
    if (inDatei) {
        // Printing to a file: Qt would write it in place, so a cancelled or
        // failed print would leave half a file where an earlier one was.
        const QPageLayout papier = drucker.pageLayout();
        return SchreibePdf(karten, QPageLayout(papier.pageSize(), papier.orientation(), {}),
                           drucker.pageRanges(), QFile::encodeName(drucker.outputFileName()),
                           fortschritt, u"Das Drucken wurde abgebrochen"_s);
    }
    drucker.setDocName(u"Vokabelkarten"_s);
    QPainter maler;
    if (!maler.begin(&drucker)) {
        return u"Ausgewählter Drucker ist ungültig"_s;
    }
    if (!MaleBoegen(maler, drucker, karten, drucker.pageRanges(), fortschritt)) {
        drucker.abort();
        maler.end();
        return u"Das Drucken wurde abgebrochen"_s;
    }
    if (!maler.end() || drucker.printerState() == QPrinter::Error ||
        drucker.printerState() == QPrinter::Aborted) {
        return u"Die Bögen konnten nicht an den Drucker übergeben werden"_s;
    }
    return Auftragsfehler(drucker.printerName(), u"Die Bögen wurden nicht gedruckt, denn "_s);
}

} // namespace tormelin::ausgabe
