// A list saved from a spreadsheet often begins with the names of its
// columns ("Verb;Übersetzung"): that line is a header, never a card.
#pragma once

#include "liste/liste.h"

namespace tormelin {

// The entry names columns: its verb part is a column name ("Verb",
// "Infinitiv", "Französisch", …), and its translation is empty or begins
// with one ("Übersetzung", "Deutsch", …). Capitals do not matter.
bool IstKopfzeile(const Listeneintrag& eintrag);

} // namespace tormelin
