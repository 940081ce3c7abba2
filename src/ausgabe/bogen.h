// Sheets of cards ready to cut: the cards at their true size, as many as fit
// on the paper (2 by 4 on A4, 2 by 3 on US Letter), edge to edge, the block
// centred, and short cut marks in the margin continuing every cut line. The
// same painting serves the PDF file and the printer.
#pragma once

#include "ausgabe/ausgabe.h"
#include "ausgabe/lauf.h"
#include "konjugation/konjugation.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageRanges>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <span>

class QPagedPaintDevice;
class QPainter;

namespace tormelin::ausgabe {

// Where the cards of one sheet go, in millimetres from the paper's top-left
// corner.
struct Bogenaufteilung {
    int spalten = 0;
    int zeilen = 0;
    QRectF block;
    // The cards' size on paper to their true size: below 1 where the block
    // had to shrink into the printable area.
    double massstab = 1;
    // Where the printer can print; the cut marks stay inside it.
    QRectF druckbar;

    int KartenJeBogen() const { return spalten * zeilen; }
    // The card at `platz` on the sheet, counted row by row from 0.
    QRectF Karte(int platz) const;
};

// The layout on paper of `papierMm`, as seen when painting (landscape is
// wider than high); no columns or rows if not a single card fits at true
// size. The cards are as many as fit at true size, the block centred on the
// paper. Where the block reaches beyond `druckbarMm` (the whole paper if
// empty), it shrinks just enough to fit and moves inside it.
Bogenaufteilung Aufteilung(QSizeF papierMm, QRectF druckbarMm = {});

// The part of the paper that the device can print on, in millimetres from
// the paper's corner: the paper less the device's smallest margins.
QRectF DruckbarerBereich(const QPageLayout& layout);

// The sheets' layout on the paper of `layout`, kept within what its device
// can print.
Bogenaufteilung Druckaufteilung(const QPageLayout& layout);

// Paints the sheets for `karten`, in their order, with `maler`, which paints
// on `geraet`: one page per sheet, laid out for the device's paper. Sheets
// outside `auswahl` (counted from 1; empty for all) are left out.
// `fortschritt` is told after each card; false if it cancelled, and the
// pages painted so far stay.
bool MaleBoegen(QPainter& maler, QPagedPaintDevice& geraet, std::span<const Kartendaten> karten,
                const QPageRanges& auswahl = {}, const Fortschritt& fortschritt = {});

// Writes the sheets as a PDF file to `pfad` with SchreibeDatei: nothing is
// written unless every sheet is done, so a cancelled or failed save leaves
// no file and an earlier file as it was.
Ergebnis SpeichereBoegen(std::span<const Kartendaten> karten, Papier papier, const QByteArray& pfad,
                         const Fortschritt& fortschritt = {});

// Writes the sheets of `auswahl` (empty for all) on paper of `layout` as a
// PDF file to `pfad` with SchreibeDatei, once every sheet is done: a
// cancelled or failed save leaves no file and an earlier file as it was.
Ergebnis SchreibePdf(std::span<const Kartendaten> karten, const QPageLayout& layout,
                     const QPageRanges& auswahl, const QByteArray& pfad,
                     const Fortschritt& fortschritt = {});

} // namespace tormelin::ausgabe
