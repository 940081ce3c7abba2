#include "ausgabe/ausgabe.h"
#include "ausgabe/druckserver.h"
#include "programmteil/programmteil.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

constexpr int Seitenrand = 32;

} // namespace

std::variant<const Druckstatus*, Fehler> LadeDruckstatus(const QString& nichtGedruckt) {
    auto status = Programmteil<Druckstatus>("druckstatus");
    if (auto* fehler = std::get_if<Fehler>(&status)) {
        return Fehler{
            (nichtGedruckt + u"ein Programmteil lässt sich nicht laden. "_s).toStdString() +
            fehler->Meldung};
    }
    return status;
}

QImage Seitenbild(const QImage& karte) {
    QImage seite(karte.width() + Seitenrand, karte.height() + Seitenrand, QImage::Format_RGB32);
    seite.fill(Qt::white);
    // Into a rectangle of the card's pixel size: a card with another device
    // pixel ratio would otherwise be painted at its logical size.
    QPainter(&seite).drawImage(QRect(QPoint(Seitenrand, Seitenrand), karte.size()), karte);
    return seite;
}

QSize Druckgroesse(QSize pixel, int druckerDpiX, int druckerDpiY, int bildschirmDpi) {
    const auto skaliere = [bildschirmDpi](int laenge, int druckerDpi) {
        return int((qint64(laenge) * druckerDpi + bildschirmDpi / 2) / bildschirmDpi);
    };
    return {skaliere(pixel.width(), druckerDpiX), skaliere(pixel.height(), druckerDpiY)};
}

int BildschirmDpi() {
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        return qRound(bildschirm->logicalDotsPerInchY());
    }
    return 96;
}

Ergebnis DruckeSeite(QPrinter& drucker, const QImage& seite, int bildschirmDpi) {
    // Qt refuses margins below the printer's minimum instead of raising them.
    if (!drucker.setPageMargins(QMarginsF(), QPageLayout::Point)) {
        const QPageLayout layout = drucker.pageLayout();
        drucker.setPageMargins(layout.minimumMargins(), layout.units());
    }
    QPainter maler;
    if (!maler.begin(&drucker)) {
        return Fehler{"Ausgewählter Drucker ist ungültig"};
    }
    // Without this hint Qt stores the page image as JPEG on its way to the
    // printer, and the card's lines and letters blur.
    maler.setRenderHint(QPainter::LosslessImageRendering);
    const QSize groesse =
        Druckgroesse(seite.size(), drucker.logicalDpiX(), drucker.logicalDpiY(), bildschirmDpi);
    maler.drawImage(QRect(QPoint(0, 0), groesse), seite);
    if (!maler.end() || drucker.printerState() == QPrinter::Error ||
        drucker.printerState() == QPrinter::Aborted) {
        return Fehler{"Die Seite konnte nicht an den Drucker übergeben werden"};
    }
    return std::nullopt;
}

Ergebnis Kartendrucker::Drucke(const QImage& seite, const QString& titel) {
    if (imGang_) {
        return Fehler{"Das Drucken ist im Gang"};
    }
    if (!drucker_) {
        QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull()) {
            return Fehler{"Zur Zeit ist kein Standard-Drucker gewählt"};
        }
        drucker_ = std::move(standard);
    }
    const QString nichtGedruckt = u"Die Karte wurde nicht gedruckt, denn "_s;
    const auto status = LadeDruckstatus(nichtGedruckt);
    if (const auto* fehler = std::get_if<Fehler>(&status)) {
        return *fehler;
    }
    imGang_ = true;
    QPrinter drucker(*drucker_, QPrinter::HighResolution);
    drucker.setDocName(titel);
    Ergebnis fehler = DruckeSeite(drucker, seite, BildschirmDpi());
    if (!fehler) {
        fehler = std::get<const Druckstatus*>(status)->Auftragsfehler(drucker_->printerName(),
                                                                      nichtGedruckt);
    }
    imGang_ = false;
    return fehler;
}

} // namespace tormelin::ausgabe
