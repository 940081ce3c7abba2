#include "konjugation/naheverben.h"

#include "grundlage/eingabe.h"
#include "grundlage/text.h"
#include "konjugation/konjugation.h"
#include "konjugation/verbiste.h"
#include "verben/verben.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace tormelin {
namespace {

// Verbs of eight letters or more may hold two typos.
constexpr std::size_t ZweiFehlerAb = 8;
// Longer than any French verb: not searched, as the search grows with the
// square of the length.
constexpr std::size_t LaengstesVerb = 40;

// The edits of a word of this many letters that still find a known verb.
std::size_t Fehlergrenze(std::size_t zeichen) {
    return zeichen >= ZweiFehlerAb ? 2 : 1;
}

using Streuwert = std::uint64_t;

Streuwert Streue(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

// Every text that `tiefe` or fewer deleted bytes leave of `wort`, as hashes.
void Loeschungen(const std::string& wort, std::size_t tiefe, std::vector<Streuwert>& werte) {
    werte.push_back(Streue(wort));
    if (tiefe == 0) {
        return;
    }
    for (std::size_t i = 0; i < wort.size(); ++i) {
        Loeschungen(wort.substr(0, i) + wort.substr(i + 1), tiefe - 1, werte);
    }
}

// Two words are `abstand` edits apart or fewer exactly when some texts left
// by deleting at most that many bytes from each are equal, so each known
// verb is filed under what deletions leave of it, and a look-up deletes from
// the typed verb and compares. Built at the first look-up.
struct Loeschverzeichnis {
    std::vector<const Verbverzeichnis::value_type*> Eintraege;
    std::vector<std::pair<Streuwert, std::uint32_t>> Reste; // sorted by hash
};

Loeschverzeichnis BaueLoeschverzeichnis() {
    Loeschverzeichnis verzeichnis;
    std::vector<Streuwert> werte;
    for (const auto& eintrag : BekannteVerben()) {
        const auto nummer = static_cast<std::uint32_t>(verzeichnis.Eintraege.size());
        verzeichnis.Eintraege.push_back(&eintrag);
        // A verb two edits from one of eight letters has six or more.
        const std::size_t zeichen = Zeichenzahl(eintrag.first);
        werte.clear();
        Loeschungen(eintrag.first, zeichen + 2 >= ZweiFehlerAb ? 2 : 1, werte);
        std::ranges::sort(werte);
        // std::ranges::unique's subrange does not build with clang 14 and
        // libstdc++ 12, the fuzzing build's compiler.
        const auto ende = std::unique(werte.begin(), werte.end());
        for (auto wert = werte.begin(); wert != ende; ++wert) {
            verzeichnis.Reste.emplace_back(*wert, nummer);
        }
    }
    std::ranges::sort(verzeichnis.Reste);
    return verzeichnis;
}

const Loeschverzeichnis& Nachbarn() {
    static const Loeschverzeichnis verzeichnis = BaueLoeschverzeichnis();
    return verzeichnis;
}

// Edits between a and b, neighbours swapped counting as one, on bytes: the
// words compared are without accents and so nearly always ASCII.
std::size_t Abstand(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t ersetzt = d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, ersetzt});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

bool IstBekannt(const std::string& infinitiv) {
    std::array<std::string, 6> formen;
    SucheInDatenbank(infinitiv, formen);
    if (!formen[0].empty()) {
        return true;
    }
    const VerbisteDaten* daten = VerbisteDaten::Gemeinsam();
    return daten == nullptr || daten->Suche(infinitiv).has_value();
}

// The verb whose forms an unknown infinitive takes: a listed verb with its
// ending, or else the one that shows the rule of its ending.
std::string Vorbildverb(const std::string& infinitiv) {
    if (auto vorbild = VerbisteDaten::Gemeinsam()->Vorbild(infinitiv)) {
        return std::move(*vorbild);
    }
    if (!Konjugiere(infinitiv, false)) {
        return {};
    }
    if (infinitiv.ends_with("er")) {
        return "parler";
    }
    if (infinitiv.ends_with("re")) {
        return "vendre";
    }
    return "finir";
}

std::string InAnfuehrung(std::string_view verb) {
    return "„" + std::string(verb) + "“";
}

} // namespace

std::vector<std::string> NaheVerben(std::string_view Verb) {
    const std::string gesucht = OhneAkzente(Verb);
    const std::size_t zeichen = Zeichenzahl(gesucht);
    // Typos are letters: ".parler" or "a/ber" is no typed verb.
    const bool buchstaben = std::ranges::all_of(gesucht, [](char zeichen) {
        return (zeichen >= 'a' && zeichen <= 'z') || static_cast<unsigned char>(zeichen) >= 0x80;
    });
    if (zeichen < 3 || !buchstaben || gesucht.size() > LaengstesVerb ||
        BekannteVerben().contains(gesucht)) {
        return {};
    }
    const std::size_t grenze = Fehlergrenze(zeichen);
    std::vector<Streuwert> werte;
    Loeschungen(gesucht, grenze, werte);
    std::ranges::sort(werte);
    werte.erase(std::unique(werte.begin(), werte.end()), werte.end());

    const auto& verzeichnis = Nachbarn();
    std::vector<std::uint32_t> kandidaten;
    for (const Streuwert wert : werte) {
        const auto von = std::lower_bound(
            verzeichnis.Reste.begin(), verzeichnis.Reste.end(), wert,
            [](const auto& rest, Streuwert gesucht) { return rest.first < gesucht; });
        const auto bis = std::upper_bound(
            von, verzeichnis.Reste.end(), wert,
            [](Streuwert gesucht, const auto& rest) { return gesucht < rest.first; });
        for (auto rest = von; rest != bis; ++rest) {
            kandidaten.push_back(rest->second);
        }
    }
    std::ranges::sort(kandidaten);
    kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());

    std::size_t naechster = grenze;
    std::vector<std::string> verben;
    for (const std::uint32_t nummer : kandidaten) {
        const auto& [schluessel, bekannte] = *verzeichnis.Eintraege[nummer];
        const std::size_t abstand = Abstand(gesucht, schluessel);
        if (abstand > naechster) {
            continue;
        }
        if (abstand < naechster) {
            naechster = abstand;
            verben.clear();
        }
        verben.insert(verben.end(), bekannte.begin(), bekannte.end());
    }
    std::ranges::sort(verben);
    return verben;
}

std::vector<std::string> GemeinteVerben(std::string_view Verb) {
    auto verben = AehnlicheVerben(Verb);
    if (!verben.empty() || IstBekannt(Kleinschreibung(Verb))) {
        return verben;
    }
    verben = NaheVerben(Verb);
    if (verben.size() != 1) {
        verben.clear();
    }
    return verben;
}

Verbhinweis PruefeVerb(std::string_view Eingabe) {
    Verbhinweis hinweis;
    const std::string infinitiv = Kleinschreibung(ZerlegeEingabe(Eingabe).Infinitiv);
    if (IstBekannt(infinitiv)) {
        return hinweis;
    }
    hinweis.Vorschlaege = Verbesserungen(Eingabe);
    if (hinweis.Vorschlaege.empty()) {
        hinweis.Kandidaten = NaheVerben(infinitiv);
    }
    hinweis.Vorbild = Vorbildverb(infinitiv);
    return hinweis;
}

std::string Vorbildtext(std::string_view Vorbild) {
    return "unbekannt, wie " + InAnfuehrung(Vorbild) + " konjugiert";
}

std::string Hinweistext(const Verbhinweis& hinweis, std::size_t genannt) {
    if (hinweis.Vorbild.empty()) {
        return {};
    }
    std::string text = "Unbekanntes Verb, konjugiert wie " + InAnfuehrung(hinweis.Vorbild);
    if (!hinweis.Vorschlaege.empty()) {
        std::vector<std::string> gemeint;
        for (const auto& vorschlag : hinweis.Vorschlaege) {
            gemeint.push_back(vorschlag.Verb);
        }
        return text + " – gemeint ist wohl " + Aufzaehlung(gemeint) + '?';
    }
    const auto& nahe = hinweis.Kandidaten;
    if (nahe.empty()) {
        return text;
    }
    text += " – ähnlich: ";
    genannt = std::max<std::size_t>(genannt, 2);
    if (nahe.size() <= genannt) {
        return text + Aufzaehlung(nahe);
    }
    for (std::size_t i = 0; i + 1 < genannt; ++i) {
        text += InAnfuehrung(nahe[i]) + ", ";
    }
    return text + "… oder " + InAnfuehrung(nahe.back());
}

std::string Aufzaehlung(const std::vector<std::string>& verben, std::string_view auf,
                        std::string_view zu) {
    std::string text;
    for (std::size_t i = 0; i < verben.size(); ++i) {
        if (i > 0) {
            text += i + 1 == verben.size() ? " oder " : ", ";
        }
        text.append(auf).append(verben[i]).append(zu);
    }
    return text;
}

} // namespace tormelin
