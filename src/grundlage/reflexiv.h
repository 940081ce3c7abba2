// Reflexive verbs: the pronoun that the input puts before the infinitive
// ("se laver", "s'appeler", "s'en aller") and the pronoun that each form
// takes on the card ("me lave", "m´appelle", "m´en vais").
#pragma once

#include "grundlage/sprachpaar.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin {

// The card's mark of an elided pronoun, the same as in "J´".
inline constexpr std::string_view Elisionszeichen = "´";

// The apostrophes a user may type in "s'appeler": ASCII first, then the
// typographic one and the card's mark.
inline constexpr std::array<std::string_view, 3> Apostrophe{"'", "’", Elisionszeichen};

// A pronoun before a word with this first letter drops its vowel: a vowel
// or h (Sprachpaar::Elisionsanlaute).
bool Elidierend(std::string_view Anfangsbuchstabe);

// The word as it stands before the next one: elided, when it can be, with
// `apostroph` ("j'", "m´"), else whole with a blank ("je ", "nous ").
std::string Vorangestellt(const Elisionswort& wort, bool elidiert, std::string_view apostroph);

struct Reflexivanfang {
    std::size_t Laenge = 0; // bytes of "se ", "s'" or "s'en " at the start of the input
    bool En = false;        // "s'en aller": "en" stands between pronoun and form
};

// The reflexive pronoun at the start of a lower-cased input: "se ", "s'en ",
// or "s'" before a vowel or h (Sprachpaar::Infinitivpronomen and
// Adverbialpronomen); the apostrophe may be ', ’ or ´.
std::optional<Reflexivanfang> ReflexiverAnfang(std::string_view text);

// The reflexive pronoun of person 0 to 5 (me, te, se, nous, vous, se) as it
// stands before a word: elided it ends in the card's mark ("m´"), else in a
// blank ("me "). "nous" and "vous" are never elided.
std::string Reflexivpronomen(std::size_t person, bool elidiert);

// Every apostrophe of Apostrophe written as the ASCII one, for text output
// and deck notes: "m´appelle" becomes "m'appelle", "vais m´appeler" "vais
// m'appeler", "s’appeler" "s'appeler".
std::string MitAsciiApostroph(std::string_view text);

} // namespace tormelin
