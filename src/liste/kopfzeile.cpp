/*
 * Recognises a header by looking up an entry's verb part and the first word of its translation in
 * one fixed table of column names.
 */
#include "liste/kopfzeile.h"

#include "grundlage/text.h"

#include <algorithm>
#include <string_view>

namespace tormelin {
namespace {

// Lower-cased, in German, French and English, with the umlauts spelled out too.
constexpr std::string_view Spaltennamen[] = {
    "allemand",  "ausdruck",     "bedeutung",  "deutsch",     "englisch",    "english",
    "francais",  "franzoesisch", "français",   "französisch", "french",      "german",
    "infinitif", "infinitiv",    "infinitive", "traduction",  "translation", "uebersetzung",
    "verb",      "verbe",        "verben",     "verbes",      "vokabel",     "vokabeln",
    "wort",      "woerter",      "wörter",     "übersetzung", "verbs",
};

bool IstSpaltenname(std::string_view wort) {
    const std::string klein = Kleinschreibung(wort);
    // The whole word must match: "Verben" is found, "Verben A1" is not.
    return std::ranges::find(Spaltennamen, klein) != std::end(Spaltennamen);
}

} // namespace

bool IstKopfzeile(const Listeneintrag& eintrag) {
    const std::string_view uebersetzung = eintrag.Uebersetzung;
    // "Deutsch (Sie)" is cut to "Deutsch"; without a blank, find gives npos and substr keeps the
    // whole translation.
    return IstSpaltenname(eintrag.Verbteil) &&
           (uebersetzung.empty() || IstSpaltenname(uebersetzung.substr(0, uebersetzung.find(' '))));
}

} // namespace tormelin
