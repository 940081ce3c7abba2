// The image control that holds the card and shows it.
#pragma once

#include "konjugation/konjugation.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

namespace tormelin {

class Kartenbild : public QWidget {
    Q_OBJECT

  public:
    explicit Kartenbild(QWidget* parent = nullptr);

    // The card, null until the first drawing. Whoever changes it calls
    // update() so that the control shows the change.
    QImage& Bild() { return bild; }

    // Draws the card for `daten` into Bild() with karte::Zeichne and shows it.
    void Zeichne(const Kartendaten& daten, QColor schrift);

    // Lays the template over Bild() at `ort` and shows it.
    void LegeVorlageAuf(QPoint ort);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor Buchstabenfarbe() const;

    QImage bild;
    // What the card was drawn from, so that a screen scaled above ratio 1
    // can paint it afresh at its own pixels instead of blurring the image.
    std::optional<Kartendaten> daten;
    QColor schrift;
    std::optional<QPoint> vorlage;
};

} // namespace tormelin
