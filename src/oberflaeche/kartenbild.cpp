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

// After the export has turned the card into 16 colours, its letters show in
// the nearest of them; the scaled card follows.
QColor Kartenbild::Buchstabenfarbe() const {
    if (bild.format() != QImage::Format_Indexed8) {
        return schrift;
    }
    QImage farbe(1, 1, QImage::Format_RGB32);
    farbe.fill(schrift);
    QImage eintrag(1, 1, QImage::Format_Indexed8);
    eintrag.setColorTable(bild.colorTable());
    karte::UebertrageInPalette(farbe, eintrag);
    return eintrag.pixelColor(0, 0);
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
    karte::Male(maler, *daten, Buchstabenfarbe());
    if (vorlage) {
        karte::MaleVorlage(maler, *vorlage);
    }
}

} // namespace tormelin
