// Vocabulary whose verbs all hold typos, so that each one is searched for
// the verbs it may stand for; shared by the benchmarks of the search and of
// the list window.
#pragma once

#include "konjugation/aehnlich.h"

#include <string>
#include <vector>

// `anzahl` known verbs of five letters or more, each with a letter added,
// dropped or two neighbours swapped, in turn: "recevoire", "prendr",
// "recevior". The typo stands in the middle of the verb; past the last verb
// the verbs come again with it one place further on.
inline std::vector<std::string> Tippfehlerverben(std::size_t anzahl) {
    std::vector<std::string> verben;
    for (const auto& [verb, _] : tormelin::BekannteVerben()) {
        if (verb.size() >= 5) {
            verben.push_back(verb);
        }
    }
    std::vector<std::string> liste;
    liste.reserve(anzahl);
    for (std::size_t nummer = 0; nummer < anzahl; ++nummer) {
        const std::string& verb = verben[nummer % verben.size()];
        const std::size_t runde = nummer / verben.size();
        const std::size_t stelle = 1 + (verb.size() / 2 - 1 + runde) % (verb.size() - 2);
        std::string falsch(verb, 0, stelle);
        switch (nummer % 3) {
        case 0:
            falsch.append(1, 'x').append(verb, stelle);
            break;
        case 1:
            falsch.append(verb, stelle + 1);
            break;
        default:
            falsch.append(1, verb[stelle + 1]).append(1, verb[stelle]).append(verb, stelle + 2);
        }
        liste.push_back(std::move(falsch));
    }
    return liste;
}
