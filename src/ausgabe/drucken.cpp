#include "ausgabe/ausgabe.h"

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

Fehlermeldung DruckeSeite(QPrinter& drucker, const QImage& seite, int bildschirmDpi) {
    drucker.setDocName(QString());
    // Qt refuses margins below the printer's minimum instead of raising them.
    if (!drucker.setPageMargins(QMarginsF(), QPageLayout::Point)) {
        const QPageLayout layout = drucker.pageLayout();
        drucker.setPageMargins(layout.minimumMargins(), layout.units());
    }
    QPainter maler;
    if (!maler.begin(&drucker)) {
        return u"Ausgewählter Drucker ist ungültig"_s;
    }
    // Without this hint Qt stores the page image as JPEG on its way to the
    // printer, and the card's lines and letters blur.
    maler.setRenderHint(QPainter::LosslessImageRendering);
    const QSize groesse =
        Druckgroesse(seite.size(), drucker.logicalDpiX(), drucker.logicalDpiY(), bildschirmDpi);
    maler.drawImage(QRect(QPoint(0, 0), groesse), seite);
    maler.end();
    return std::nullopt;
}

Fehlermeldung Kartendrucker::Drucke(const QImage& seite) {
    if (imGang_) {
        return u"Das Drucken ist im Gang"_s;
    }
    if (!drucker_) {
        QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull()) {
            return u"Zur Zeit ist kein Standard-Drucker gewählt"_s;
        }
        drucker_ = std::move(standard);
    }
    imGang_ = true;
    QPrinter drucker(*drucker_, QPrinter::HighResolution);
    Fehlermeldung fehler = DruckeSeite(drucker, seite, BildschirmDpi());
    imGang_ = false;
    return fehler;
}

} // namespace tormelin::ausgabe
