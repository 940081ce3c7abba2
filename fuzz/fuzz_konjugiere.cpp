// Feeds arbitrary bytes to the conjugation and checks what every caller
// relies on: a result is either refused or a well-formed card.
#include "konjugation/konjugation.h"
#include "konjugation/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
    for (const bool konsonantischesH : {false, true}) {
        const auto karte = tormelin::Konjugiere(eingabe, konsonantischesH);
        if (!karte) {
            continue;
        }
        // Only a reflexive infinitive holds a blank, the one behind its
        // pronoun, and its "Je" is never elided; the text behind the verb is
        // the end of the input as typed.
        const auto blanks = std::ranges::count(karte->Verb, ' ');
        if (tormelin::Zeichenzahl(karte->Verb) < 3 || blanks > (karte->Reflexiv ? 1 : 0) ||
            (karte->Reflexiv && karte->Elidiert) ||
            tormelin::Kleinschreibung(karte->Verb) != karte->Verb ||
            !eingabe.ends_with(karte->Zusatz)) {
            std::abort();
        }
    }
    return 0;
}
