#include "konjugation/eingabe.h"

#include "konjugation/text.h"

namespace tormelin {

Eingabeteile ZerlegeEingabe(std::string_view Eingabe) {
    // The pronoun is ASCII letters and an apostrophe of at most three bytes,
    // so its length is the same in the typed text as lower-cased; the first
    // letter behind it decides "s'" and takes at most four more. Only that
    // beginning is lower-cased, however long the input.
    constexpr std::size_t laengsterAnfang = 16;
    Eingabeteile teile;
    teile.Reflexiv = ReflexiverAnfang(Kleinschreibung(Eingabe.substr(0, laengsterAnfang)));
    const std::size_t anfang = teile.Reflexiv ? teile.Reflexiv->Laenge : 0;
    const std::size_t blank = Eingabe.find(' ', anfang);
    teile.Verbteil = Eingabe.substr(0, blank);
    teile.Infinitiv = teile.Verbteil.substr(anfang);
    if (blank != std::string_view::npos) {
        teile.Rest = Eingabe.substr(blank + 1);
    }
    return teile;
}

} // namespace tormelin
