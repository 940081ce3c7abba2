/*
 * Prints a single card: the card is set on a white page, and the page goes to the default printer
 * through the program part "drucken", which is loaded on demand. Pixel sizes are scaled from
 * screen to printer resolution, so the print keeps the size seen on screen. The printer found
 * first is kept for later prints.
 */
#include "ausgabe/ausgabe.h"
#include "ausgabe/druckteil.h"
#include "programmteil/programmteil.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace tormelin::ausgabe {

using namespace Qt::StringLiterals;

namespace {

constexpr int Seitenrand = 32;

} // namespace

Wert<const Druckteil*> LadeDruckteil(QStringView nichtGedruckt) {
    auto teil = Programmteil<Druckteil>("drucken");
    if (auto* fehler = std::get_if<Fehler>(&teil)) {
        return Fehler{(nichtGedruckt.toString() + u"ein Programmteil lässt sich nicht laden. "_s)
                          .toStdString() +
                      fehler->Meldung};
    }
    return teil;
}

QImage Seitenbild(const QImage& karte) {
    // The margin lies only to the left and above, because the card is drawn at (32, 32): a 100 by
    // 60 card gives a 132 by 92 page.
    QImage seite(karte.width() + Seitenrand, karte.height() + Seitenrand, QImage::Format_RGB32);
    seite.fill(Qt::white);
    // Into a rectangle of the card's pixel size: a card with another device
    // pixel ratio would otherwise be painted at its logical size.
    QPainter(&seite).drawImage(QRect(QPoint(Seitenrand, Seitenrand), karte.size()), karte);
    return seite;
}

QSize Druckgroesse(QSize pixel, int druckerDpiX, int druckerDpiY, int bildschirmDpi) {
    const auto skaliere = [bildschirmDpi](int laenge, int druckerDpi) {
        // Adding half the divisor rounds to nearest, and qint64 keeps the product from
        // overflowing: 5 pixels from 96 to 300 dpi give (1500 + 48) / 96 = 16.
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

Kartendrucker::Kartendrucker() = default;
Kartendrucker::~Kartendrucker() = default;

Ergebnis Kartendrucker::Drucke(const QImage& seite, const QString& titel) {
    // Refuses a call that arrives while an earlier one is still inside the printer's Drucke.
    if (imGang_) {
        return Fehler{"Das Drucken ist im Gang"};
    }
    const auto teil = LadeDruckteil(KarteNichtGedruckt);
    if (const auto* fehler = std::get_if<Fehler>(&teil)) {
        return *fehler;
    }
    // A failed lookup leaves drucker_ empty, so the next print looks again.
    if (!drucker_) {
        auto standard = std::get<const Druckteil*>(teil)->Standarddrucker();
        if (auto* fehler = std::get_if<Fehler>(&standard)) {
            return std::move(*fehler);
        }
        drucker_ = std::move(std::get<std::unique_ptr<Standarddruck>>(standard));
    }
    imGang_ = true;
    Ergebnis fehler = drucker_->Drucke(seite, titel);
    imGang_ = false;
    return fehler;
}

} // namespace tormelin::ausgabe
