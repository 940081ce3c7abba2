// Verb phrases such as "avoir peur", "faire du sport" or "se souvenir de":
// which words behind an infinitive belong to the French side.
#pragma once

#include <string>
#include <string_view>

namespace tormelin {

// The word begins the complement of a verb phrase: a French function word
// ("de", "d'", "du", "le", "l'", "à", "en", "y", "ne", …) or a noun of a
// common verbal idiom ("peur", "faim", "besoin", "envie", "mal", …), as the
// language pair lists them.
// Capitals do not matter. German words, which can follow the infinitive as
// its translation, are neither.
bool BeginntErgaenzung(std::string_view Wort);

// The lower-cased complement `ergaenzung` of the verb phrase `phrase` (as
// Infinitivtext writes it: "faire du sport", "se souvenir des vacances")
// after a negation: an indefinite or partitive article at its start becomes
// "de", before a vowel "d" and `apostroph` ("pas de sport", "pas d'eau"),
// unless the verb is "être" or its "de" is its own ("pas du piano" after
// "jouer"). Any other complement stays as it is.
std::string VerneinteErgaenzung(std::string_view phrase, std::string_view ergaenzung,
                                std::string_view apostroph);

} // namespace tormelin
