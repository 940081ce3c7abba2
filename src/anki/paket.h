// Packing a deck: the collection in SQLite and the package in ZIP, libraries
// that the program part "anki" brings, so that the programs load them only
// when they write a deck.
#pragma once

#include "anki/anki.h"

#include <cstdint>
#include <string_view>

namespace tormelin {

// The deck `stapelname` with one note per entry as the bytes of an .apkg
// file, packed in memory; ausgabe writes it as every other file. Refused: a
// deck name that StapelnameFehler refuses, two notes for the same infinitive
// in the same tense or with the same picture name, a picture name that is
// not plain ASCII, pronunciation for some notes but not all. `fortschritt` is
// asked before each note with the notes written so far.
std::variant<std::string, Fehler> Ankipaket(std::string_view stapelname,
                                            const std::vector<Ankinotiz>& notizen,
                                            const Fortschritt& fortschritt = {});

// The table of the program part "anki".
struct Ankipacker {
    // What the part is (programmteil.h); Fassung rises whenever this table changes.
    static constexpr std::string_view Art = "Ankipacker";
    static constexpr std::uint32_t Fassung = 1;

    std::variant<std::string, Fehler> (*Paket)(std::string_view stapelname,
                                               const std::vector<Ankinotiz>& notizen,
                                               const Fortschritt& fortschritt);
};

} // namespace tormelin
