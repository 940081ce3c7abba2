// Program parts that pull in large libraries (the print server's, the deck's
// SQLite and ZIP, speech and sound, the XML reader of other conjugation data)
// are shared objects of their own, opened when first used, so that the window
// starts without loading them.
#pragma once

#include "konjugation/ergebnis.h"

#include <string_view>
#include <variant>

namespace tormelin {

// The table of functions that the program part `name` exports, opened once
// per process and never closed; a German message when its file is missing or
// does not load. The parts lie in "../lib/tormelin/programmteile" beside the
// program's folder, or in the build folder for programs run from there.
std::variant<const void*, Fehler> LadeProgrammteil(std::string_view name);

// The path of the file `dateiname` among the program parts, a shared object
// or a helper program a part starts; a German message when it is missing.
std::variant<std::string, Fehler> Programmteildatei(std::string_view dateiname);

// The message that the program part in `datei` cannot be used, and why
// ("lässt sich nicht laden (…)").
Fehler Programmteilfehler(std::string_view datei, std::string_view grund);

template <class Tabelle> std::variant<const Tabelle*, Fehler> Programmteil(std::string_view name) {
    auto geladen = LadeProgrammteil(name);
    if (auto* fehler = std::get_if<Fehler>(&geladen)) {
        return std::move(*fehler);
    }
    return static_cast<const Tabelle*>(std::get<const void*>(geladen));
}

} // namespace tormelin

// Exports `tabelle`, a static object of the part's table type, as the table
// of the program part built from this file.
#define TORMELIN_PROGRAMMTEIL(tabelle)                                                             \
    extern "C" __attribute__((visibility("default"))) const void* tormelin_programmteil() {        \
        return &(tabelle);                                                                         \
    }
