// What the print server said about the last print job of this thread; shared
// by the single page and the sheets.
#pragma once

#include "ausgabe/ausgabe.h"

#include <QString>

namespace tormelin::ausgabe {

// Why the print server did not take the job just handed to `drucker`, as a
// message that begins with `nichtGedruckt` ("Die Karte wurde nicht gedruckt,
// denn "); no value if it took it.
Ergebnis Auftragsfehler(const QString& drucker, const QString& nichtGedruckt);

} // namespace tormelin::ausgabe
