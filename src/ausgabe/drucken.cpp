#include "ausgabe/ausgabe.h"
#include "ausgabe/druckserver.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <cups/cups.h>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

constexpr int Seitenrand = 32;

// Whether the print server answers at all: a printer looked up on a server
// that has gone comes back as not found.
bool DruckserverErreichbar() {
    http_t* verbindung = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                      1, 5000, nullptr);
    httpClose(verbindung);
    return verbindung != nullptr;
}

} // namespace

// Qt hands the finished page to the print server and drops the answer, so a
// refused job would pass unnoticed. libcups keeps the status of the last
// request of this thread, which after the print is that hand-over, or the
// lookup of a printer that has gone.
Ergebnis Auftragsfehler(const QString& drucker, const QString& nichtGedruckt) {
    const ipp_status_t status = cupsLastError();
    if (status < IPP_STATUS_ERROR_BAD_REQUEST) {
        return std::nullopt;
    }
    const auto denn = [&nichtGedruckt](const QString& grund) {
        return Fehler{(nichtGedruckt + grund).toStdString()};
    };
    if (!DruckserverErreichbar()) {
        return denn(u"der Druckserver ist nicht erreichbar"_s);
    }
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return denn(u"der Drucker „%1“ nimmt zur Zeit keine Aufträge an"_s.arg(drucker));
    case IPP_STATUS_ERROR_NOT_FOUND:
        return denn(u"den Drucker „%1“ gibt es nicht mehr"_s.arg(drucker));
    default:
        return denn(u"der Drucker „%1“ hat den Auftrag abgelehnt"_s.arg(drucker));
    }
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
    imGang_ = true;
    QPrinter drucker(*drucker_, QPrinter::HighResolution);
    drucker.setDocName(titel);
    Ergebnis fehler = DruckeSeite(drucker, seite, BildschirmDpi());
    if (!fehler) {
        fehler =
            Auftragsfehler(drucker_->printerName(), u"Die Karte wurde nicht gedruckt, denn "_s);
    }
    imGang_ = false;
    return fehler;
}

} // namespace tormelin::ausgabe
