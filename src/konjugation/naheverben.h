// Typos in a verb caught before they reach paper: the known verbs one edit
// away from an unknown one ("recevoire", "prendr"), and for an unknown verb
// that is still conjugated, the verb it is conjugated like.
#pragma once

#include "konjugation/aehnlich.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin {

// The known verbs (see BekannteVerben) nearest to an unknown verb: one edit
// away (a letter added, missing or changed, two neighbours swapped), for a
// verb of eight letters or more up to two edits. Accents and capitals do not
// count. Sorted; empty for a known verb, for one that differs from a known
// verb only in accents (see AehnlicheVerben) and for invented ones
// ("googler").
std::vector<std::string> NaheVerben(std::string_view Verb);

// The verbs to ask about: AehnlicheVerben, or else the one verb of
// NaheVerben when there is exactly one.
std::vector<std::string> GemeinteVerben(std::string_view Verb);

// What the program can tell about the verb of an input besides its card.
struct Verbhinweis {
    std::vector<Verbesserung> Vorschlaege; // to ask about: Verbesserungen(Eingabe)
    std::vector<std::string> Kandidaten;   // several near verbs, to name but not to ask
    // For a verb that neither the tables nor the Verbiste data know, the verb
    // it is conjugated like; empty for a known or a refused verb, and when
    // the data is missing, as then no verb can be told from an invented one.
    std::string Vorbild;

    friend bool operator==(const Verbhinweis&, const Verbhinweis&) = default;
};

Verbhinweis PruefeVerb(std::string_view Eingabe);

// "unbekannt, wie „boire“ konjugiert".
std::string Vorbildtext(std::string_view Vorbild);

// The line that tells of a card conjugated by analogy: "Unbekanntes Verb,
// konjugiert wie „cuire“ – gemeint ist wohl „recevoir“?", with several near
// verbs "… – ähnlich: „aller“, „axer“ oder „taler“", without any only its
// first part; empty for a verb that is not conjugated by analogy. Of more
// near verbs than `genannt` (at least two), the first ones and the last are
// named: "„aller“, „axer“, … oder „taler“".
std::string Hinweistext(const Verbhinweis& hinweis, std::size_t genannt = SIZE_MAX);

// "„a“", "„a“ oder „b“", "„a“, „b“ oder „c“", or with other quotes.
std::string Aufzaehlung(const std::vector<std::string>& verben, std::string_view auf = "„",
                        std::string_view zu = "“");

} // namespace tormelin
