// Drawing a vocabulary card: the 379 by 265 card image and the template
// picture with its ruled lines. One layout serves the window, the export,
// the printing and the card tool, and any painter at any scale.
#pragma once

#include "konjugation/konjugation.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace tormelin::karte {

inline constexpr int Breite = 379;
inline constexpr int Hoehe = 265;

// Layout in card pixels. Row 0 is the heading, rows 1 to 6 the persons;
// each row's text cell starts Zeilenabstand below the previous one, and the
// template's ruled lines keep the same spacing, so that every text sits just
// above a line.
inline constexpr int Zeilenabstand = 27;
inline constexpr int ErsteZeile = 10;
inline constexpr int ErsteLinie = 30;
inline constexpr int Linien = 9;
inline constexpr int Textrand = 1;
// Gap between the widest left-hand text ("4 Nous ...") and the separator,
// and again between the separator and the second column.
inline constexpr int Spaltenabstand = 10;

constexpr int Zeile(int nummer) {
    return ErsteZeile + Zeilenabstand * nummer;
}
constexpr int Linie(int nummer) {
    return ErsteLinie + Zeilenabstand * nummer;
}

// The 16 standard colours of 4-bit pictures, in one of their two orders.
// The template picture has always kept silver at 7 and grey at 8; exported
// files have always held grey at 7 and silver at 8, and a new export must
// stay byte for byte what an earlier one wrote, so both orders stay.
enum class Farbfolge { Vorlage, Export };
QList<QRgb> SechzehnFarben(Farbfolge folge);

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

// Every card but the present-tense card of a plain verb keeps its text clear
// of the columns before the right frame: text ends left of Textende.
inline constexpr int Textende = Breite - 5;
// The smallest type size, in card pixels, to which the person rows shrink;
// about 10 points at the card's true size on paper.
inline constexpr int Mindestgroesse = 13;

// One text of the card as laid out in card pixels: its cell box (the text's
// advance width by the height of a line of its type) and its baseline.
struct Kartentext {
    QString Text;
    QRect Kasten;
    int Grundlinie = 0;
    int Groesse = 0; // pixel size of its type
};

// The layout of one card, measured once with the card's type on the 379 by
// 265 card, from which every output draws: the window at any scale, the
// picture files, the sheets and the printer.
//
// The present-tense card of a plain verb has the fixed layout of the
// original card: every row in the card's type, the separator ten pixels
// right of the fourth person, the second column with the forms of persons 1,
// 4 and 5, and text wider than the card cut at its edge.
//
// Every other card holds its text whole. The heading keeps the card's type
// and ends a too long translation with "…". The person rows take the
// largest size from the card's type down to Mindestgroesse at which all six
// fit, on the baseline of the card's type; the separator stands ten pixels
// right of the widest row. The second column shows the forms of persons 1, 4
// and 5 if all three fit whole, else in the passé composé and the
// plus-que-parfait their participles alone if those fit, else neither it nor
// the separator is drawn. The tense name stands in the person rows' type in
// the free ruled row below person 6, at the right end, or at the left where
// the separator would cross it there. A row too wide even at Mindestgroesse
// ends with "…".
struct Kartenaufbau {
    Kartentext Ueberschrift;
    std::array<Kartentext, 6> Personen;
    // The separator's column; off the card (at Breite or beyond) there is
    // no separator.
    int Trennspalte = Breite;
    // Drawn again after the separator, where it crosses it: the infinitive on
    // the present-tense card of a plain verb, the whole heading elsewhere.
    Kartentext UeberDemTrenner;
    std::vector<Kartentext> ZweiteSpalte;
    std::optional<Kartentext> Zeitname;
};

// The layout of the card for `daten`. Needs a QGuiApplication.
Kartenaufbau Aufbau(const Kartendaten& daten);

// Paints the card for `daten`, laid out by Aufbau, onto `karte`, replacing
// every pixel. A null image is first created white at Breite by Hoehe;
// otherwise the image is painted in place, keeping its format. Letters take
// `schrift`. Needs a QGuiApplication.
void Zeichne(QImage& karte, const Kartendaten& daten, QColor schrift = Qt::black);

// Paints the whole card for `daten` in card coordinates, (0, 0) to (Breite,
// Hoehe), through the painter's current transform, so that the caller sets
// the scale: a screen at a device pixel ratio above 1, a PDF or a printer.
// The layout is the one of Zeichne's card at every scale. On a pixel device
// every line is one device pixel wide and sits on whole device pixels; on
// other devices (PDF, printer) lines are one card pixel wide and letters stay
// text. Letters take `schrift`. Needs a QGuiApplication.
void Male(QPainter& maler, const Kartendaten& daten, QColor schrift = Qt::black);

// LegeVorlageAuf for a card painted with Male: the template's ruled lines
// with its top-left corner at `ort`, clipped to the card, drawn as Male draws
// lines.
void MaleVorlage(QPainter& maler, QPoint ort);

// The card's font: "MS Sans Serif" where the system has it, else a plain
// sans-serif stand-in, 14 points on the primary screen, unsmoothed. Needs a
// QGuiApplication.
QFont Schrift();

} // namespace tormelin::karte
