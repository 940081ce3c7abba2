// Feeds arbitrary bytes to the conjugation in every tense and to the
// suggestions for verbs typed without accents, and checks what every caller
// relies on: a result is either refused or a well-formed card.
#include "grundlage/text.h"
#include "konjugation/aehnlich.h"
#include "konjugation/konjugation.h"
#include "konjugation/zeitform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
    for (const bool konsonantischesH : {false, true}) {
        for (const auto& zeit : tormelin::Zeitformen) {
            const auto karte = tormelin::Konjugiere(eingabe, konsonantischesH, zeit.Zeit);
            if (!karte) {
                continue;
            }
            // Only a reflexive infinitive holds a blank, the one behind its
            // pronoun, and its "Je" is never elided; a verb phrase ends in its
            // complement, which has no blank at either end; the text behind
            // the verb is the end of the input as typed.
            const std::string_view verb = karte->Verb;
            const std::string_view ergaenzung = karte->Ergaenzung;
            if (!ergaenzung.empty() &&
                (!verb.ends_with(ergaenzung) || ergaenzung.front() == ' ' ||
                 ergaenzung.back() == ' ' ||
                 !verb.substr(0, verb.size() - ergaenzung.size()).ends_with(' '))) {
                std::abort();
            }
            auto infinitiv = verb.substr(0, verb.size() - ergaenzung.size());
            while (infinitiv.ends_with(' ')) {
                infinitiv.remove_suffix(1);
            }
            const auto blanks = std::ranges::count(infinitiv, ' ');
            if (tormelin::Zeichenzahl(karte->Verb) < 3 || blanks > (karte->Reflexiv ? 1 : 0) ||
                (karte->Reflexiv && karte->Elidiert) ||
                tormelin::Kleinschreibung(karte->Verb) != karte->Verb ||
                !eingabe.ends_with(karte->Zusatz)) {
                std::abort();
            }
        }
    }
    // A suggestion always names the known verb it stands for.
    if (std::ranges::any_of(tormelin::Verbesserungen(eingabe),
                            [](const auto& verbesserung) { return verbesserung.Verb.empty(); })) {
        std::abort();
    }
    return 0;
}
