// What the print server said about the last print job of this thread; shared
// by the single page and the sheets.
#pragma once

#include "konjugation/ergebnis.h"

#include <QString>
#include <variant>

namespace tormelin::ausgabe {

// The table of the program part "druckstatus", which brings libcups: the
// window loads it only when it prints.
struct Druckstatus {
    // Why the print server did not take the job just handed to `drucker`, as
    // a message that begins with `nichtGedruckt` ("Die Karte wurde nicht
    // gedruckt, denn "); no value if it took it.
    Ergebnis (*Auftragsfehler)(const QString& drucker, const QString& nichtGedruckt);
};

// The program part, loaded before a print goes out, since without it the
// answer could not be checked; else why not, beginning with `nichtGedruckt`.
std::variant<const Druckstatus*, Fehler> LadeDruckstatus(const QString& nichtGedruckt);

} // namespace tormelin::ausgabe
