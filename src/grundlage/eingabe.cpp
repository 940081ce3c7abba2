#include "grundlage/eingabe.h"

#include "grundlage/phrase.h"
#include "grundlage/sprachpaar.h"
#include "grundlage/text.h"

#include <algorithm>
#include <utility>

namespace tormelin {

Eingabeteile ZerlegeEingabe(std::string_view Eingabe) {
    // The pronoun is ASCII letters and an apostrophe of at most three bytes,
    // so its length is the same in the typed text as lower-cased; the first
    // letter behind it decides "s'" and takes at most four more. Only that
    // beginning is lower-cased, however long the input.
    constexpr std::size_t laengsterAnfang = 16;
    constexpr const Elisionswort& se = Paar.Infinitivpronomen;
    static_assert(se.Ganz.size() + 1 <= laengsterAnfang &&
                  se.Elidiert.size() + 3 +
                          std::max<std::size_t>(4, Paar.Adverbialpronomen.size() + 1) <=
                      laengsterAnfang);
    Eingabeteile teile;
    teile.Reflexiv = ReflexiverAnfang(Kleinschreibung(Eingabe.substr(0, laengsterAnfang)));
    const std::size_t anfang = teile.Reflexiv ? teile.Reflexiv->Laenge : 0;
    const std::size_t blank = Eingabe.find(' ', anfang);
    teile.Verbteil = Eingabe.substr(0, blank);
    teile.Infinitiv = teile.Verbteil.substr(anfang);
    teile.Phrase = teile.Verbteil;
    if (blank == std::string_view::npos) {
        return teile;
    }
    teile.Rest = Eingabe.substr(blank + 1);
    const std::size_t trenner = Eingabe.find_first_of("\t;", anfang);
    if (trenner == std::string_view::npos || trenner < blank) {
        return teile;
    }
    const std::string_view franzoesisch = Eingabe.substr(blank, trenner - blank);
    const std::size_t wortanfang = franzoesisch.find_first_not_of(' ');
    if (wortanfang == std::string_view::npos) {
        return teile;
    }
    const std::size_t wortende = franzoesisch.find(' ', wortanfang);
    if (!BeginntErgaenzung(franzoesisch.substr(wortanfang, wortende - wortanfang))) {
        return teile;
    }
    const std::size_t inhaltsende = franzoesisch.find_last_not_of(' ') + 1;
    teile.Ergaenzung = franzoesisch.substr(wortanfang, inhaltsende - wortanfang);
    teile.Phrase = Eingabe.substr(0, blank + inhaltsende);
    teile.Rest = Eingabe.substr(trenner + 1);
    teile.Rest.remove_prefix(std::min(teile.Rest.find_first_not_of(' '), teile.Rest.size()));
    return teile;
}

Verbundeneingabe VerbindeEingabe(std::string Verbteil, std::string_view Uebersetzung) {
    // A verb phrase keeps its separator, which marks off its complement.
    std::string getrennt = Verbteil + ';';
    getrennt += Uebersetzung;
    if (const auto teile = ZerlegeEingabe(getrennt); !teile.Ergaenzung.empty()) {
        std::string phrase(teile.Phrase);
        return {std::move(getrennt), std::move(phrase)};
    }
    std::string eingabe = Verbteil;
    if (!Uebersetzung.empty()) {
        eingabe += ' ';
        eingabe += Uebersetzung;
    }
    return {std::move(eingabe), std::move(Verbteil)};
}

} // namespace tormelin
