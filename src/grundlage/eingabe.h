// Where the verb ends in a typed input: the reflexive pronoun, the infinitive,
// the complement of a verb phrase and the text behind it. The conjugation,
// the suggestions for verbs typed without accents and the list reader all
// split an input here; the list reader and the dictionary join a verb part
// and its translation into one here too.
#pragma once

#include "grundlage/reflexiv.h"

#include <optional>
#include <string>
#include <string_view>

namespace tormelin {

// Views into the input, each as typed.
struct Eingabeteile {
    std::optional<Reflexivanfang> Reflexiv; // "se ", "s'" or "s'en " before the infinitive
    std::string_view Verbteil;              // pronoun and infinitive: "s'en aller"
    std::string_view Infinitiv;             // the infinitive alone: "aller"
    // The complement of a verb phrase ("peur" in "avoir peur;Angst haben");
    // usually empty.
    std::string_view Ergaenzung;
    std::string_view Phrase; // pronoun, infinitive and complement: "se souvenir de"
    std::string_view Rest;   // the translation behind them; may be empty
};

// The infinitive runs from behind the reflexive pronoun to the next blank.
// Where a TAB or ";" behind it marks off the French side, the words between
// the infinitive and it are the complement of a verb phrase if the first of
// them begins one (see BeginntErgaenzung): "avoir peur;Angst haben", "se
// souvenir de\tsich erinnern an". Otherwise all behind the blank is the
// rest, as without a separator ("sortir du lit", "aller gehen; fahren").
Eingabeteile ZerlegeEingabe(std::string_view Eingabe);

struct Verbundeneingabe {
    std::string Eingabe;  // as the edit field shows it
    std::string Verbteil; // as it stands in Eingabe
};

// The input of a verb part and translation known apart, as after a TAB or
// ";" in a list or an edit in the list window: joined by a blank, or by ";"
// where the verb part is a verb phrase.
Verbundeneingabe VerbindeEingabe(std::string Verbteil, std::string_view Uebersetzung);

} // namespace tormelin
