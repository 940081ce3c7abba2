// Shared by the output tests: a drawn card, and reading a PDF file back
// with poppler's tools.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <string_view>

namespace tormelin::ausgabe {

// The card for `eingabe` as the window draws it.
QImage GezeichneteKarte(std::string_view eingabe = "entrer");

// The page count that pdfinfo reports, -1 if it fails.
int Seitenzahl(const QString& pdf);

// The top-left `ausschnitt` of the first page, rendered by pdftoppm at `dpi`.
// Poppler smooths images scaled up less than four times.
QImage ErsteSeite(const QString& pdf, int dpi, QSize ausschnitt);

} // namespace tormelin::ausgabe
