// Verb phrases such as "avoir peur", "faire du sport" or "se souvenir de":
// which words behind an infinitive belong to the French side.
#pragma once

#include <string_view>

namespace tormelin {

// The word begins the complement of a verb phrase: a French function word
// ("de", "d'", "du", "le", "l'", "à", "en", "y", "ne", …) or a noun of a
// common verbal idiom ("peur", "faim", "besoin", "envie", "mal", …), as the
// language pair lists them.
// Capitals do not matter. German words, which can follow the infinitive as
// its translation, are neither.
bool BeginntErgaenzung(std::string_view Wort);

} // namespace tormelin
