// Where the verb ends in a typed input: the reflexive pronoun, the infinitive
// and the text behind it. The conjugation, the suggestions for verbs typed
// without accents and the list reader all split an input here.
#pragma once

#include "konjugation/reflexiv.h"

#include <optional>
#include <string_view>

namespace tormelin {

// Views into the input, each as typed.
struct Eingabeteile {
    std::optional<Reflexivanfang> Reflexiv; // "se ", "s'" or "s'en " before the infinitive
    std::string_view Verbteil;              // pronoun and infinitive: "s'en aller"
    std::string_view Infinitiv;             // the infinitive alone: "aller"
    std::string_view Rest;                  // behind the blank after the infinitive; may be empty
};

// The infinitive runs from behind the reflexive pronoun to the next blank.
Eingabeteile ZerlegeEingabe(std::string_view Eingabe);

} // namespace tormelin
