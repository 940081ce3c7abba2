// Printing on a QPrinter, inside the program part "drucken" (druckteil.h):
// the printed page of a card, the sheets, and what the print server said of
// the job.
#pragma once

#include "grundlage/ergebnis.h"
#include "konjugation/konjugation.h"

#include <QImage>
#include <QString>
#include <QStringView>
#include <span>

class QPrinter;

namespace tormelin::ausgabe {

// Prints `seite` as one page on `drucker` at the top-left corner of the
// printable area, scaled by Druckgroesse. The page margins are set to zero,
// which the printer raises to its own minimum.
Ergebnis DruckeSeite(QPrinter& drucker, const QImage& seite, int bildschirmDpi);

// What the progress of printing the sheets on `drucker` says: that they are
// printed, and at which scale where their block must shrink to fit the
// printer's printable area.
QString Drucktext(const QPrinter& drucker);

// Prints the sheets on `drucker` as set up (by the print dialog: paper,
// page range, copies), laid out for its paper from the paper's corner. A
// printer that prints to a file writes it as SpeichereBoegen does.
Ergebnis DruckeBoegen(QPrinter& drucker, std::span<const Kartendaten> karten,
                      const Fortschritt& fortschritt = {});

// Why the print server did not take the job just handed to `drucker`, as a
// message that begins with `nichtGedruckt` (druckteil.h); no value if it
// took it.
Ergebnis Auftragsfehler(const QString& drucker, QStringView nichtGedruckt);

} // namespace tormelin::ausgabe
