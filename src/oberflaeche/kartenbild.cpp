#include "oberflaeche/kartenbild.h"

#include "karte/karte.h"

#include <QPainter>

namespace tormelin {

Kartenbild::Kartenbild(QWidget* parent) : QWidget(parent) {}

void Kartenbild::Zeichne(const Kartendaten& neueDaten, QColor neueSchrift) {
    karte::Zeichne(bild, neueDaten, neueSchrift);
    daten = neueDaten;
    schrift = neueSchrift;
    vorlage.reset();
    update();
}

void Kartenbild::LegeVorlageAuf(QPoint ort) {
    karte::LegeVorlageAuf(bild, ort);
    vorlage = ort;
    update();
}

void Kartenbild::paintEvent(QPaintEvent*) {
    if (bild.isNull()) {
        return;
    }
    QPainter maler(this);
    // At ratio 1 the screen shows the card image itself, pixel for pixel, as
    // it is exported and printed.
    if (devicePixelRatioF() <= 1.0 || !daten) {
        maler.drawImage(0, 0, bild);
        return;
    }
    karte::Male(maler, *daten, schrift);
    if (vorlage) {
        karte::MaleVorlage(maler, *vorlage);
    }
}

} // namespace tormelin
