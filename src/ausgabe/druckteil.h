// Printing on the system's printers comes as the program part "drucken",
// which brings Qt Print Support and libcups: the window starts without them
// and loads them the first time it prints.
#pragma once

#include "grundlage/ergebnis.h"
#include "konjugation/konjugation.h"

#include <QImage>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

class QWidget;

namespace tormelin::ausgabe {

// How the message of a print that did not go out begins, for the single
// card and for the sheets.
inline constexpr QStringView KarteNichtGedruckt = u"Die Karte wurde nicht gedruckt, denn ";
inline constexpr QStringView BoegenNichtGedruckt = u"Die Bögen wurden nicht gedruckt, denn ";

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

    // Drucktext (drucker.h) for this printer.
    virtual QString Text() const = 0;

    // DruckeBoegen (drucker.h) on this printer.
    virtual Ergebnis Drucke(std::span<const Kartendaten> karten,
                            const Fortschritt& fortschritt) = 0;
};

// The table of the program part.
struct Druckteil {
    // What the part is (programmteil.h); Fassung rises whenever this table changes.
    static constexpr std::string_view Art = "Druckteil";
    static constexpr std::uint32_t Fassung = 1;

    // The default printer; "Zur Zeit ist kein Standard-Drucker gewählt" if
    // there is none.
    Wert<std::unique_ptr<Standarddruck>> (*Standarddrucker)();

    // A printer chosen in Qt's print dialog (object name "Druckdialog") over
    // `eltern`; "Zur Zeit ist kein Drucker eingerichtet" without printers,
    // Abbruch() if the dialog is cancelled.
    Wert<std::unique_ptr<Bogendruck>> (*WaehleDrucker)(QWidget* eltern);
};

// The program part, loaded once per process; else why not, beginning with
// `nichtGedruckt` (KarteNichtGedruckt or BoegenNichtGedruckt).
Wert<const Druckteil*> LadeDruckteil(QStringView nichtGedruckt);

} // namespace tormelin::ausgabe
