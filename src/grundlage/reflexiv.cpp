/*
 * Measures the reflexive pronoun at the start of an input and builds pronouns to put before a
 * word. Reading tries the whole word with its blank, then the elided one with an apostrophe, and
 * reports bytes so that the caller can cut the text there. Writing goes through one function that
 * chooses between the same two shapes. The words come from Paar, and no state is kept.
 */
#include "grundlage/reflexiv.h"

#include "grundlage/text.h"

#include <algorithm>

namespace tormelin {
namespace {

// The word and a blank at the start of the text; the number of bytes
// taken, or 0.
std::size_t MitLeerzeichen(std::string_view text, std::string_view wort) {
    return text.starts_with(wort) && text.substr(wort.size()).starts_with(' ') ? wort.size() + 1
                                                                               : 0;
}

// The elided word and an apostrophe as the user may type it ("s'"); the
// number of bytes taken, or 0.
std::size_t MitApostroph(std::string_view text, std::string_view elidiert) {
    // An empty elided word would match every text and let a leading apostrophe pass as a pronoun.
    if (elidiert.empty() || !text.starts_with(elidiert)) {
        return 0;
    }
    for (const std::string_view apostroph : Apostrophe) {
        if (text.substr(elidiert.size()).starts_with(apostroph)) {
            // The apostrophes differ in length: "s'" takes 2 bytes, "s´" 3 and "s’" 4.
            return elidiert.size() + apostroph.size();
        }
    }
    return 0;
}

} // namespace

bool Elidierend(std::string_view Anfangsbuchstabe) {
    return std::ranges::find(Paar.Elisionsanlaute, Anfangsbuchstabe) != Paar.Elisionsanlaute.end();
}

std::string Vorangestellt(const Elisionswort& wort, bool elidiert, std::string_view apostroph) {
    if (elidiert && !wort.Elidiert.empty()) {
        return std::string(wort.Elidiert).append(apostroph);
    }
    return std::string(wort.Ganz).append(" ");
}

std::optional<Reflexivanfang> ReflexiverAnfang(std::string_view text) {
    if (const std::size_t ganz = MitLeerzeichen(text, Paar.Infinitivpronomen.Ganz)) {
        return Reflexivanfang{ganz, false};
    }
    const std::size_t elidiert = MitApostroph(text, Paar.Infinitivpronomen.Elidiert);
    if (elidiert == 0) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(elidiert);
    // Must come before the vowel test, which "en" would pass too: "s'en aller" gives 2 + 3 = 5
    // bytes, while "s'entendre" has no blank after "en" and gives 2.
    if (const std::size_t adverb = MitLeerzeichen(rest, Paar.Adverbialpronomen)) {
        return Reflexivanfang{elidiert + adverb, true};
    }
    if (Elidierend(ErstesZeichen(rest))) {
        return Reflexivanfang{elidiert, false};
    }
    return std::nullopt;
}

std::string Reflexivpronomen(std::size_t person, bool elidiert) {
    // The index is not checked, so person must be below 6.
    return Vorangestellt(Paar.Reflexivpronomen[person], elidiert, Elisionszeichen);
}

std::string MitAsciiApostroph(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto* apostroph = std::ranges::find_if(Apostrophe, [&](std::string_view zeichen) {
            return text.substr(i).starts_with(zeichen);
        });
        if (apostroph != Apostrophe.end()) {
            ascii += '\'';
            i += apostroph->size();
        } else {
            ascii += text[i++];
        }
    }
    return ascii;
}

} // namespace tormelin
