// Shared by the output tests: a drawn card, and reading a PDF file back with
// poppler's tools.
#pragma once

#include "grundlage/ergebnis.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <ostream>
#include <string>
#include <string_view>

namespace tormelin {

inline void PrintTo(const Fehler& fehler, std::ostream* aus) {
    *aus << '"' << fehler.Meldung << '"' << (fehler.Abgebrochen ? " (abgebrochen)" : "");
}

} // namespace tormelin

namespace tormelin::ausgabe {

// The card for `eingabe` as the window draws it.
QImage GezeichneteKarte(std::string_view eingabe = "entrer");

// The page count that pdfinfo reports, -1 if it fails.
int Seitenzahl(const QString& pdf);

// The size of the first page in points that pdfinfo reports, empty if it
// fails.
QSizeF Seitengroesse(const QString& pdf);

// The fonts that pdffonts lists, a line each, without its heading.
QStringList Schriften(const QString& pdf);

// The text that pdftotext finds on `seite` (from 1) within `feld`, given in
// points from the page's top-left corner.
QString TextIn(const QString& pdf, int seite, const QRectF& feld);

// The PDF file that the print server writes into `ordner` for a job just
// sent, besides the files `vorher`, once the queue is empty; empty if there
// is not exactly one within a minute.
QString NeuesPdf(const QString& ordner, const QStringList& vorher);

// The PDF files in `ordner`.
QStringList PdfDateien(const QString& ordner);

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
