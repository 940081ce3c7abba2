// Printing on the system's printers comes as the program part "drucken",
// which brings Qt Print Support and libcups: the window starts without them
// and loads them the first time it prints.
#pragma once

#include "konjugation/ergebnis.h"
#include "konjugation/konjugation.h"

#include <QImage>
#include <QString>
#include <memory>
#include <span>
#include <variant>

class QWidget;

namespace tormelin::ausgabe {

// The system's default printer as it was when it was looked up.
class Standarddruck {
  public:
    virtual ~Standarddruck() = default;

    // Prints `seite`, the page image in screen pixels, as one page, in a job
    // named `titel`. A print server that refuses the job, a printer that has
    // gone and a print server that cannot be reached are errors too.
    virtual Ergebnis Drucke(const QImage& seite, const QString& titel) = 0;
};

// A printer with its settings (paper, page range, copies) from the print
// dialog, for sheets of cards (bogen.h).
class Bogendruck {
  public:
    virtual ~Bogendruck() = default;

    // What the progress says while the sheets print: that they are printed,
    // and at which scale where their block must shrink to fit the printer's
    // printable area.
    virtual QString Text() const = 0;

    // Prints the sheets for `karten`, laid out for the printer's paper from
    // the paper's corner. A printer that prints to a file writes it as
    // SpeichereBoegen does.
    virtual Ergebnis Drucke(std::span<const Kartendaten> karten,
                            const Fortschritt& fortschritt) = 0;
};

// The table of the program part.
struct Druckteil {
    // The default printer; "Zur Zeit ist kein Standard-Drucker gewählt" if
    // there is none.
    std::variant<std::unique_ptr<Standarddruck>, Fehler> (*Standarddrucker)();

    // A printer chosen in Qt's print dialog (object name "Druckdialog") over
    // `eltern`; "Zur Zeit ist kein Drucker eingerichtet" without printers,
    // Abbruch() if the dialog is cancelled.
    std::variant<std::unique_ptr<Bogendruck>, Fehler> (*WaehleDrucker)(QWidget* eltern);
};

// The program part, loaded once per process; else why not, beginning with
// `nichtGedruckt` ("Die Karte wurde nicht gedruckt, denn ").
std::variant<const Druckteil*, Fehler> LadeDruckteil(const QString& nichtGedruckt);

} // namespace tormelin::ausgabe
