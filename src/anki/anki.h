// Writing a vocabulary list as an Anki deck: the legacy package (.apkg) that
// Anki on the desktop, the phone and the web imports, and other flash-card
// programs too. Every verb becomes one note with two cards; the deck, the
// note type and each note keep their identifiers from one export to the
// next, so that importing a corrected list updates the notes it made before.
#pragma once

#include "grundlage/ergebnis.h"
#include "konjugation/zeitform.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tormelin {

// How a note of a deck made with pronunciation sounds. The sounds are
// files, so that a deck of any size is never held in memory.
struct Ankiaussprache {
    std::string Lautschrift;    // of the infinitive, in the phonetic alphabet
    std::string Infinitivdatei; // the infinitive spoken, Ogg Vorbis
    std::string Formendatei;    // the forms with their pronouns spoken in a row, Ogg Vorbis
};

struct Ankinotiz {
    std::string Infinitiv;              // as on the card, "se laver"; names the note
    Zeitform Zeit = Zeitform::Praesens; // names the note too, unless it is the present
    bool Verneint = false;              // names the note too: the forms are negated
    std::string Uebersetzung;           // may be empty
    std::array<std::string, 6> Formen;  // with pronoun: "j'entre", "tu entres", …
    std::string Bildname;               // ASCII, unique in the deck: Ankibildname()
    std::string Bilddatei;              // the card as a PNG file
    // Given for every note of a deck or for none. A deck with pronunciation
    // has a note type of its own with two more fields, "Aussprache" and
    // "Lautschrift", and its notes are others than those of the same verbs
    // without: one note type cannot have two field lists.
    std::optional<Ankiaussprache> Aussprache = {};
};

// What names a note, and so its identifiers: the infinitive, joined by the
// tense for every tense but the present, and by the negation. Present tense
// notes keep the infinitive alone, and with it the identifiers of the decks
// written before there were tenses. Two notes with the same key cannot
// share a deck.
std::string Notizschluessel(std::string_view infinitiv, Zeitform zeit, bool verneint = false);

// The longest name of a picture or sound that a deck takes: Anki keeps the
// files of all decks in one folder, on every system a deck reaches.
inline constexpr std::size_t LaengsterMedienname = 120;

// An ASCII file name for the picture of the note for this infinitive and
// tense: "entrer.png", "se-laver.png", "entrer-passe-compose.png"; accents
// are dropped and a short checksum of the infinitive keeps "pécher" and
// "pêcher" apart. Anki keeps the pictures of all decks in one folder, so
// each tense needs its own name, and so do negated cards
// ("entrer-passe-compose-verneint.png"). A name that would be longer than
// LaengsterMedienname keeps the beginning of the infinitive and a longer
// checksum of all of it.
std::string Ankibildname(std::string_view infinitiv, Zeitform zeit = Zeitform::Praesens,
                         bool verneint = false);

// The file names of the two sounds of the note for this infinitive and
// tense, the infinitive's and the forms': "entrer.infinitiv.ogg",
// "entrer.formen.ogg", named like its picture.
std::array<std::string, 2> Ankiklangnamen(std::string_view infinitiv,
                                          Zeitform zeit = Zeitform::Praesens,
                                          bool verneint = false);

// Why `stapelname` cannot name a deck, in German; nothing if it can. Refused:
// a name of blanks only, one that is not UTF-8 (the collection's JSON must
// be), one with control characters.
Ergebnis StapelnameFehler(std::string_view stapelname);

} // namespace tormelin
