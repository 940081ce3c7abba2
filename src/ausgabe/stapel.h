// A vocabulary list as an Anki deck: each conjugated card becomes one note
// with the card's picture, for the card tool and the list window alike.
#pragma once

#include "anki/anki.h"
#include "ausgabe/lauf.h"
#include "konjugation/konjugation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin::ausgabe {

// The Notizschluessel of a card's note: two cards with the same one cannot
// share a deck.
std::string Ankischluessel(const Kartendaten& karte);

// The note of a card: the translation, the tense, the forms with their
// pronouns as a learner reads them ("j'entre", "je me lave", "il s'en va",
// "qu'il mange"), and as its picture the file `bilddatei`, which holds the
// card drawn as the window draws it.
Ankinotiz Ankinotizzur(const Kartendaten& karte, std::string bilddatei);

// Writes the deck `stapelname` with one note per card to `ziel`, as
// SchreibeDatei would write it: the pictures, and with `mitAussprache` each
// note's spoken infinitive and forms, go to a hidden folder beside the
// target as they are made, the package is packed there from them, and the
// finished file then takes the target's name with SetzeEin. However long the
// list, the deck is never held in memory; a failure or a cancel leaves
// nothing beside the target and an earlier file as it was. The cards'
// Ankischluessel must differ. `melder` is told the notes whose pictures are
// drawn (Laufphase::Karten; the sounds are made meanwhile), the sounds done
// after that (Laufphase::Klaenge) and the notes packed (Laufphase::Packen),
// each of all the notes.
Ergebnis SpeichereAnkistapel(const std::filesystem::path& ziel, std::string_view stapelname,
                             const std::vector<Kartendaten>& karten, const Laufmelder& melder = {},
                             bool mitAussprache = false);

} // namespace tormelin::ausgabe
