/*
 * Looks words up in the lists of Paar to tell whether one opens a verb's complement, and rewrites
 * a complement for a negated sentence. The rewriting first lets verbs that keep their article
 * pass, then swaps a leading article for the negation's word. Nothing is stored between calls.
 */
#include "grundlage/phrase.h"

#include "grundlage/reflexiv.h"
#include "grundlage/sprachpaar.h"
#include "grundlage/text.h"

#include <algorithm>
#include <string>

namespace tormelin {
namespace {

bool Enthaelt(std::span<const std::string_view> liste, std::string_view wort) {
    return std::ranges::find(liste, wort) != liste.end();
}

} // namespace

bool BeginntErgaenzung(std::string_view Wort) {
    const std::string klein = Kleinschreibung(Wort);
    for (const std::string_view apostroph : Apostrophe) {
        // Only the part before the apostrophe counts: "d'accord" is judged by "d", and
        // "aujourd'hui" fails on "aujourd" without reaching the other lists.
        if (const auto stelle = klein.find(apostroph); stelle != std::string::npos) {
            return Enthaelt(Paar.ElidierteWoerter, std::string_view(klein).substr(0, stelle));
        }
    }
    return Enthaelt(Paar.Funktionswoerter, klein) || Enthaelt(Paar.Idiomnomen, klein);
}

std::string VerneinteErgaenzung(std::string_view phrase, std::string_view ergaenzung,
                                std::string_view apostroph) {
    const auto beginntMit = [&](std::string_view verb) {
        // The blank keeps "rire" from matching a longer word that begins with it.
        return phrase.starts_with(verb) && phrase.substr(verb.size()).starts_with(' ');
    };
    if (beginntMit(Paar.Kopula) || std::ranges::any_of(Paar.VerbenMitDe, beginntMit)) {
        return std::string(ergaenzung);
    }
    // The list spells "de l'" with the ASCII apostrophe, so "de l’eau" would match nothing
    // unconverted.
    const std::string gelesen = MitAsciiApostroph(ergaenzung);
    const auto artikel = std::ranges::find_if(Paar.Teilungsartikel, [&](std::string_view wort) {
        return gelesen.starts_with(wort) && gelesen.size() > wort.size();
    });
    if (artikel == Paar.Teilungsartikel.end()) {
        return std::string(ergaenzung);
    }
    const std::string nomen = gelesen.substr(artikel->size());
    // "du homard", "de la haine": the article before an h that is not
    // elided tells an aspirate h.
    const std::string anfang = ErstesZeichen(nomen);
    const bool aspiriert = anfang == "h" && (*artikel == "du " || *artikel == "de la ");
    return Vorangestellt(Paar.Verneinungsartikel, Elidierend(anfang) && !aspiriert, apostroph) +
           nomen;
}

} // namespace tormelin
