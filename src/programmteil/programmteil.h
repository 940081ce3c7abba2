// Program parts that pull in large libraries (the print server's, the deck's
// SQLite and ZIP, speech and sound, the XML reader of other conjugation data)
// are shared objects of their own, opened when first used, so that the window
// starts without loading them.
#pragma once

#include "grundlage/ergebnis.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace tormelin {

// What a part exports beside its table: the kind and the layout version that
// the table's type names (`static constexpr std::string_view Art` and
// `static constexpr std::uint32_t Fassung`, raised whenever the table
// changes) and the table's size. The program compares them before it uses
// the table, so that a part of another kind or build in this one's place is
// refused instead of called. This layout never changes.
struct Programmteilkopf {
    const char* Art;
    std::uint32_t Fassung;
    std::uint32_t Groesse;
    const void* Tabelle;
};

// Why the file cannot be opened as a program part, in German ("fehlt", "ist
// beschädigt"); nothing if it can. Opened is only a regular file whose ELF
// header and program headers are complete and whose loadable segments lie
// within it: the loader would map a truncated part past its end, and the
// first touch there ends the program with a bus error.
std::optional<std::string> Programmteilmangel(const std::filesystem::path& datei);

// The table of the program part `name`, opened once per process and never
// closed, if the part's kind, version and table size are the expected ones;
// a German message when its file is missing, damaged, of another kind or
// version, or does not load. The parts lie in "../lib/tormelin/programmteile"
// beside the program's folder, or in the build folder for programs run from
// there.
Wert<const void*> LadeProgrammteil(std::string_view name, std::string_view art,
                                   std::uint32_t fassung, std::size_t groesse);

// The path of the file `dateiname` among the program parts, a shared object
// or a helper program a part starts; a German message when it is missing.
Wert<std::string> Programmteildatei(std::string_view dateiname);

// The message that the program part in `datei` cannot be used, and why
// ("lässt sich nicht laden (…)").
Fehler Programmteilfehler(std::string_view datei, std::string_view grund);

template <class Tabelle> Wert<const Tabelle*> Programmteil(std::string_view name) {
    auto geladen = LadeProgrammteil(name, Tabelle::Art, Tabelle::Fassung, sizeof(Tabelle));
    if (auto* fehler = std::get_if<Fehler>(&geladen)) {
        return std::move(*fehler);
    }
    return static_cast<const Tabelle*>(std::get<const void*>(geladen));
}

} // namespace tormelin

// Exports `tabelle`, a static object of the part's table type, as the table
// of the program part built from this file, with the kind and version of its
// type.
#define TORMELIN_PROGRAMMTEIL(tabelle)                                                             \
    extern "C" __attribute__((visibility("default")))                                              \
    const ::tormelin::Programmteilkopf tormelin_programmteil_kopf{                                 \
        std::remove_cvref_t<decltype(tabelle)>::Art.data(),                                        \
        std::remove_cvref_t<decltype(tabelle)>::Fassung, sizeof(tabelle), &(tabelle)};
