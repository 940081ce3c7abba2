#include "grundlage/phrase.h"

#include "grundlage/reflexiv.h"
#include "grundlage/text.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace tormelin {
namespace {

// Closed: articles, prepositions, pronouns and the negation that can open
// the complement of a verb.
constexpr std::string_view Funktionswoerter[] = {
    "à",    "au",  "aux", "avec", "chez", "dans",   "de",   "des",      "du",      "en",
    "la",   "le",  "les", "leur", "lui",  "ne",     "pas",  "par",      "plus",    "pour",
    "sans", "sur", "un",  "une",  "y",    "jamais", "rien", "personne", "quelque", "contre",
};

// Short on purpose: the nouns that follow avoir, faire, prendre, rendre
// and the like without an article.
constexpr std::string_view Idiomnomen[] = {
    "attention", "besoin", "chaud",   "compte", "confiance", "envie",  "faim",  "froid",
    "garde",     "honte",  "lieu",    "mal",    "part",      "partie", "peur",  "raison",
    "semblant",  "soif",   "sommeil", "soin",   "tort",      "visite", "cours", "fin",
};

// Words that take an apostrophe before a vowel: "d'accord", "l'air".
constexpr std::string_view Elidierte[] = {"d", "l", "n", "qu"};

template <typename Liste> bool Enthaelt(const Liste& liste, std::string_view wort) {
    return std::find(std::begin(liste), std::end(liste), wort) != std::end(liste);
}

} // namespace

bool BeginntErgaenzung(std::string_view Wort) {
    const std::string klein = Kleinschreibung(Wort);
    for (const std::string_view apostroph : Apostrophe) {
        if (const auto stelle = klein.find(apostroph); stelle != std::string::npos) {
            return Enthaelt(Elidierte, std::string_view(klein).substr(0, stelle));
        }
    }
    return Enthaelt(Funktionswoerter, klein) || Enthaelt(Idiomnomen, klein);
}

} // namespace tormelin
