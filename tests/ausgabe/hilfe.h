// Shared by the output tests: a drawn card, and reading a PDF file back with
// poppler's tools.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

namespace tormelin::ausgabe {

// The card for `eingabe` as the window draws it.
QImage GezeichneteKarte(std::string_view eingabe = "entrer");

// The page count that pdfinfo reports, -1 if it fails.
int Seitenzahl(const QString& pdf);

// Where `gerendert` differs from `bild` stretched onto `ziel` with white
// around it, as a message; empty if nowhere. A pixel within `spiel` pixels
// of the border between two pixels of `bild`, or of the edge of `ziel`, may
// show either side.
std::string Abweichung(const QImage& gerendert, const QRect& ziel, const QImage& bild,
                       int spiel = 0);

// The top-left `ausschnitt` of the first page, rendered by pdftoppm at `dpi`.
// Poppler smooths images scaled up less than four times.
QImage ErsteSeite(const QString& pdf, int dpi, QSize ausschnitt);

} // namespace tormelin::ausgabe
