// Packing a deck: the collection in SQLite and the package in ZIP, libraries
// that the program part "anki" brings, so that the programs load them only
// when they write a deck.
#pragma once

#include "anki/anki.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin {

// Why no package was written: a message, or a write in the folder that
// failed with the error number `Fehlernummer`, which the caller words as
// every failed write of the deck.
struct Paketfehler {
    Fehler Grund;
    int Fehlernummer = 0; // 0 unless a write failed
};

// Packs the deck `stapelname` with one note per entry as the .apkg file
// `paket`, a new name in a folder that is the caller's own and in the same
// file system: the collection is made there first, and libzip writes the
// package there under a temporary name before it gives it `paket`. Pictures
// and sounds are read from their files while the package is written, so
// that no deck is ever held in memory. Nothing but the package is left in
// the folder, nothing at all on failure. Refused: a deck name that
// StapelnameFehler refuses, two notes for the same infinitive in the same
// tense or with the same picture name, a picture name that is not plain
// ASCII, pronunciation for some notes but not all. `fortschritt` is told
// 2 × notes steps: one before each note of the collection, then the files'
// share as they are packed.
std::optional<Paketfehler> Ankipaket(const std::string& paket, std::string_view stapelname,
                                     const std::vector<Ankinotiz>& notizen,
                                     const Fortschritt& fortschritt = {});

// The table of the program part "anki".
struct Ankipacker {
    // What the part is (programmteil.h); Fassung rises whenever this table changes.
    static constexpr std::string_view Art = "Ankipacker";
    static constexpr std::uint32_t Fassung = 2;

    std::optional<Paketfehler> (*Paket)(const std::string& paket, std::string_view stapelname,
                                        const std::vector<Ankinotiz>& notizen,
                                        const Fortschritt& fortschritt);
};

} // namespace tormelin
