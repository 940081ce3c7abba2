#include "konjugation/konjugation.h"

#include "konjugation/reflexiv.h"
#include "konjugation/text.h"
#include "konjugation/verbiste.h"
#include "verben/verben.h"

#include <algorithm>

namespace tormelin {
namespace {

bool IstEintrag(std::string_view Verb, auto const& tabelle) {
    const std::string klein = Kleinschreibung(Verb);
    return std::ranges::find(tabelle, klein) != tabelle.end();
}

struct Muster {
    std::string_view Endung;
    long AbgeschnitteneZeichen;
    std::array<std::string_view, 6> Endungen;
};

constexpr Muster ErMuster{"er", 2, {"e", "es", "e", "ons", "ez", "ent"}};
constexpr Muster ReMuster{"re", 2, {"s", "s", "", "ons", "ez", "ent"}};
constexpr Muster IrMuster{"ir", 1, {"s", "s", "t", "ssons", "ssez", "ssent"}};
constexpr Muster PartirMuster{"ir", 3, {"s", "s", "t", "ons", "ez", "ent"}};

// The forms of the three regular patterns and of the "partir" kind; false
// when the verb ends in none of them.
bool NachMuster(const std::string& Verb, long laenge, std::array<std::string, 6>& Formen) {
    const std::string endung = Zeichenbereich(Verb, laenge - 1, laenge);
    const Muster* muster = nullptr;
    if (endung == ErMuster.Endung) {
        muster = &ErMuster;
    } else if (endung == ReMuster.Endung) {
        muster = &ReMuster;
    } else if (endung == IrMuster.Endung) {
        muster = StammErweitert(Verb) ? &PartirMuster : &IrMuster;
    } else {
        return false;
    }
    const std::string stamm = Zeichenbereich(Verb, 1, laenge - muster->AbgeschnitteneZeichen);
    // "partir" keeps its t in the plural: "nous partons".
    const std::string konsonant =
        muster == &PartirMuster ? Zeichenbereich(Verb, laenge - 2, laenge - 2) : "";
    for (std::size_t person = 0; person < 6; ++person) {
        Formen[person] =
            stamm + (person >= 3 ? konsonant : "") + std::string(muster->Endungen[person]);
    }
    return true;
}

// The forms from the Verbiste data: the verb itself, or a listed verb with
// the same ending. False when the data is missing or knows neither.
bool AusVerbiste(const std::string& Verb, std::array<std::string, 6>& Formen, bool& aspiriertesH) {
    const VerbisteDaten* daten = VerbisteDaten::Gemeinsam();
    if (daten == nullptr) {
        return false;
    }
    if (auto treffer = daten->Suche(Verb)) {
        Formen = std::move(treffer->Formen);
        aspiriertesH = treffer->AspiriertesH;
        return true;
    }
    if (auto formen = daten->Analog(Verb)) {
        Formen = std::move(*formen);
        return true;
    }
    return false;
}

// The forms of an infinitive on its own: tables, Verbiste data, rules. False
// when none applies or the verb has no form at all.
bool Praesens(const std::string& Verb, std::array<std::string, 6>& Formen, bool& aspiriertesH) {
    const auto laenge = static_cast<long>(Zeichenzahl(Verb));
    if (laenge < 3) {
        return false;
    }
    SucheInDatenbank(Verb, Formen);
    if (Formen[0].empty() && !AusVerbiste(Verb, Formen, aspiriertesH) &&
        !NachMuster(Verb, laenge, Formen)) {
        return false;
    }
    return !std::ranges::all_of(Formen, [](const std::string& form) { return form.empty(); });
}

} // namespace

void SucheInDatenbank(std::string Verb, std::array<std::string, 6>& Formen) {
    std::string_view Vorsilbe;
    std::string gesucht = Kleinschreibung(Verb);
    for (const auto& zeile : verben::VorsilbenVerben) {
        if (zeile.Infinitiv == gesucht) {
            gesucht = zeile.Grundverb;
            Vorsilbe = zeile.Vorsilbe;
            break;
        }
    }
    for (const auto& zeile : verben::UnregelmaessigeVerben) {
        if (zeile.Infinitiv == gesucht) {
            for (std::size_t person = 0; person < Formen.size(); ++person) {
                Formen[person] = std::string(Vorsilbe) + std::string(zeile.Formen[person]);
            }
            return;
        }
    }
}

bool Konsonantisch(std::string_view Verb) {
    return IstEintrag(Verb, verben::KonsonantischeVerben);
}

bool StammErweitert(std::string_view Verb) {
    return IstEintrag(Verb, verben::StammErweiterteVerben);
}

std::optional<Kartendaten> Konjugiere(std::string_view Eingabe, bool KonsonantischesH) {
    // The reflexive pronoun is ASCII letters and an apostrophe, so its length
    // is the same in the typed text as lower-cased.
    const auto reflexiv = ReflexiverAnfang(Kleinschreibung(Eingabe));
    const std::size_t anfang = reflexiv ? reflexiv->Laenge : 0;
    // Only the verb is lower-cased; the translation behind it is German and
    // keeps its capitals ("Angst haben").
    Kartendaten karte;
    const std::size_t blank = Eingabe.find(' ', anfang);
    karte.Verb = Kleinschreibung(Eingabe.substr(0, blank));
    if (blank != std::string_view::npos) {
        karte.Zusatz = std::string(Eingabe.substr(blank + 1));
    }
    const std::string infinitiv = karte.Verb.substr(anfang);
    bool aspiriertesH = false;
    if (!Praesens(infinitiv, karte.Formen, aspiriertesH)) {
        return std::nullopt;
    }

    // The pronoun before a form is elided by the form's first letter, not
    // the infinitive's: "avoir" gives "j´ai", "aller" gives "je vais".
    const bool hKonsonantisch = Konsonantisch(infinitiv) || aspiriertesH;
    const auto elidiertVor = [&](const std::string& form) {
        const std::string Anfangsbuchstabe = Kleinschreibung(ErstesZeichen(form));
        if (hKonsonantisch || (KonsonantischesH && Anfangsbuchstabe == "h")) {
            return false;
        }
        return Elidierend(Anfangsbuchstabe);
    };
    if (!reflexiv) {
        karte.Elidiert = elidiertVor(karte.Formen[0]);
        return karte;
    }
    // "Je" stays whole: the reflexive pronoun stands between it and the form.
    karte.Reflexiv = true;
    for (std::size_t person = 0; person < karte.Formen.size(); ++person) {
        std::string& form = karte.Formen[person];
        if (form.empty()) {
            continue;
        }
        const std::string_view en = reflexiv->En ? "en " : "";
        std::string mitPronomen(Reflexivpronomen(person, reflexiv->En || elidiertVor(form)));
        mitPronomen.reserve(mitPronomen.size() + en.size() + form.size());
        mitPronomen.append(en).append(form);
        form = std::move(mitPronomen);
    }
    return karte;
}

} // namespace tormelin
