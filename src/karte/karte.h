// Drawing a vocabulary card: the 379 by 265 card image and the template
// picture with its ruled lines. One drawing path serves the window, the
// export, the printing and the card tool.
#pragma once

#include "konjugation/konjugation.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

namespace tormelin::karte {

inline constexpr int Breite = 379;
inline constexpr int Hoehe = 265;

// The template picture: 380 by 266, 4 bits per pixel, blue ruled lines on
// white, white transparent. Built once.
const QImage& Vorlage();

// Writes `bild` into `palettenbild`, a Format_Indexed8 picture of the same
// size: each colour becomes the nearest entry of its colour table (squared
// RGB distance, no dithering), a colour of the table itself.
void UebertrageInPalette(const QImage& bild, QImage& palettenbild);

// Lays the template over the card at `ort`: only its blue pixels are copied,
// clipped to the card.
void LegeVorlageAuf(QImage& karte, QPoint ort);

// Paints the card for `daten` onto `karte`, replacing every pixel. A null
// image is first created white at Breite by Hoehe; otherwise the image is
// painted in place, keeping its format. Letters take `schrift`. Needs a
// QGuiApplication.
void Zeichne(QImage& karte, const Kartendaten& daten, QColor schrift = Qt::black);

// The card's font: "MS Sans Serif" where the system has it, else a plain
// sans-serif stand-in, 14 points on the primary screen, unsmoothed. Needs a
// QGuiApplication.
QFont Schrift();

} // namespace tormelin::karte
