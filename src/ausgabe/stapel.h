// A vocabulary list as an Anki deck: each conjugated card becomes one note
// with the card's picture, for the card tool and the list window alike.
#pragma once

#include "anki/anki.h"
#include "konjugation/konjugation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tormelin::ausgabe {

// The Notizschluessel of a card's note: two cards with the same one cannot
// share a deck.
std::string Ankischluessel(const Kartendaten& karte);

// Which cards of a list become notes of one deck, in the list's order: a
// card whose note the deck holds already is left out, the first one stays.
// The card tool and the list window choose alike through it.
class Stapelauswahl {
  public:
    // Takes the card unless its note is in the deck already; false then.
    bool Nimm(Kartendaten karte);
    const std::vector<Kartendaten>& Karten() const { return karten_; }

  private:
    std::vector<Kartendaten> karten_;
    std::unordered_set<std::string> schluessel_;
};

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
// Ankischluessel must differ. `fortschritt` is asked while the pictures are
// drawn and the sounds made, and while the deck is packed: first up to
// gesamt / 2, or with the sounds, which count too, up to 2 * gesamt / 3;
// then on.
Ergebnis SpeichereAnkistapel(const std::filesystem::path& ziel, std::string_view stapelname,
                             const std::vector<Kartendaten>& karten,
                             const Fortschritt& fortschritt = {}, bool mitAussprache = false);

} // namespace tormelin::ausgabe
