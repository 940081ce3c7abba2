#include "ausgabe/bogen.h"

#include "ausgabe/datei.h"
#include "karte/karte.h"

#include <QBuffer>
#include <QFile>
#include <QLineF>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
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

// The marks continuing every cut line at both of its ends, in millimetres,
// where the printable area leaves room for them.
QList<QLineF> Schnittmarken(const Bogenaufteilung& aufteilung) {
    const QRectF& block = aufteilung.block;
    const QRectF& druckbar = aufteilung.druckbar;
    const QSizeF karte = KartengroesseMm() * aufteilung.massstab;
    QList<QLineF> marken;
    for (int spalte = 0; spalte <= aufteilung.spalten; ++spalte) {
        const double x = block.left() + spalte * karte.width();
        marken << Marke({x, block.top()}, {0, -1}, block.top() - druckbar.top())
               << Marke({x, block.bottom()}, {0, 1}, druckbar.bottom() - block.bottom());
    }
    for (int zeile = 0; zeile <= aufteilung.zeilen; ++zeile) {
        const double y = block.top() + zeile * karte.height();
        marken << Marke({block.left(), y}, {-1, 0}, block.left() - druckbar.left())
               << Marke({block.right(), y}, {1, 0}, druckbar.right() - block.right());
    }
    marken.removeIf([](const QLineF& marke) { return marke.isNull(); });
    return marken;
}

QPageSize::PageSizeId Seitenformat(Papier papier) {
    return papier == Papier::Letter ? QPageSize::Letter : QPageSize::A4;
}

} // namespace

QRectF Bogenaufteilung::Karte(int platz) const {
    const QSizeF karte = KartengroesseMm() * massstab;
    return {block.left() + (platz % spalten) * karte.width(),
            block.top() + (platz / spalten) * karte.height(), karte.width(), karte.height()};
}

Bogenaufteilung Aufteilung(QSizeF papierMm, QRectF druckbarMm) {
    const QSizeF karte = KartengroesseMm();
    Bogenaufteilung aufteilung;
    aufteilung.druckbar = druckbarMm.isEmpty() ? QRectF(QPointF(), papierMm) : druckbarMm;
    aufteilung.spalten = int(std::floor(papierMm.width() / karte.width()));
    aufteilung.zeilen = int(std::floor(papierMm.height() / karte.height()));
    if (aufteilung.KartenJeBogen() == 0) {
        return aufteilung;
    }
    const QRectF& druckbar = aufteilung.druckbar;
    const QSizeF wahr(aufteilung.spalten * karte.width(), aufteilung.zeilen * karte.height());
    aufteilung.massstab =
        std::min({1.0, druckbar.width() / wahr.width(), druckbar.height() / wahr.height()});
    const QSizeF block = wahr * aufteilung.massstab;
    // Centred on the paper, moved into the printable area where its margins
    // differ.
    const auto innen = [](double mitte, double anfang, double ende) {
        return std::max(anfang, std::min(mitte, ende));
    };
    const QPointF ecke(innen((papierMm.width() - block.width()) / 2, druckbar.left(),
                             druckbar.right() - block.width()),
                       innen((papierMm.height() - block.height()) / 2, druckbar.top(),
                             druckbar.bottom() - block.height()));
    aufteilung.block = QRectF(ecke, block);
    return aufteilung;
}

QRectF DruckbarerBereich(const QPageLayout& layout) {
    const QRectF papier = layout.fullRect(QPageLayout::Millimeter);
    // The margins come in the layout's units.
    const double mmJeEinheit = papier.width() / layout.fullRect().width();
    const QMarginsF rand = layout.minimumMargins() * mmJeEinheit;
    return papier.marginsRemoved(rand);
}

Bogenaufteilung Druckaufteilung(const QPageLayout& layout) {
    return Aufteilung(layout.fullRect(QPageLayout::Millimeter).size(), DruckbarerBereich(layout));
}

bool MaleBoegen(QPainter& maler, QPagedPaintDevice& geraet, std::span<const Kartendaten> karten,
                const QPageRanges& auswahl, const Fortschritt& fortschritt) {
    const QPageLayout layout = geraet.pageLayout();
    const Bogenaufteilung aufteilung = Druckaufteilung(layout);
    const int jeBogen = aufteilung.KartenJeBogen();
    if (jeBogen == 0) {
        return true;
    }
    const QList<QLineF> marken = Schnittmarken(aufteilung);
    const int gesamt = int(karten.size());
    const int boegen = (gesamt + jeBogen - 1) / jeBogen;

    // Millimetres from the paper's corner, wherever the device puts its
    // origin (a printer not in full-page mode puts it at its margins).
    maler.save();
    maler.translate(-QPointF(layout.paintRectPixels(geraet.logicalDpiX()).topLeft()));
    maler.scale(geraet.logicalDpiX() / MmJeZoll, geraet.logicalDpiY() / MmJeZoll);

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
            const QRectF karte = aufteilung.Karte(nummer - bogen * jeBogen);
            maler.translate(karte.topLeft());
            maler.scale(karte.width() / karte::Breite, karte.height() / karte::Hoehe);
            karte::Male(maler, karten[std::size_t(nummer)]);
            maler.restore();
            weiter = Weiter(fortschritt, std::size_t(nummer) + 1, karten.size());
        }
    }
    maler.restore();
    return weiter;
}

Ergebnis SpeichereBoegen(std::span<const Kartendaten> karten, Papier papier, const QByteArray& pfad,
                         const Fortschritt& fortschritt) {
    if (karten.empty()) {
        return Fehler{"Die Liste ergibt keine einzige Karte"};
    }
    return SchreibePdf(karten,
                       QPageLayout(QPageSize(Seitenformat(papier)), QPageLayout::Portrait, {}), {},
                       pfad, fortschritt);
}

Ergebnis SchreibePdf(std::span<const Kartendaten> karten, const QPageLayout& layout,
                     const QPageRanges& auswahl, const QByteArray& pfad,
                     const Fortschritt& fortschritt) {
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
            return Fehler{"Die PDF-Datei konnte nicht angelegt werden"};
        }
        const bool fertig = MaleBoegen(maler, pdf, karten, auswahl, fortschritt);
        maler.end();
        if (!fertig) {
            return Abbruch();
        }
    }
    if (const auto fehler = SchreibeDatei(pfad, puffer.data())) {
        return Fehler{Schreibmeldung(pfad.toStdString(), *fehler)};
    }
    return std::nullopt;
}

} // namespace tormelin::ausgabe
