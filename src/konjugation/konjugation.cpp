#include "konjugation/konjugation.h"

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

// The first letters before which "je" becomes "j´". Form 1 decides, not the
// infinitive: "avoir" gives "j´ai", "aller" gives "je vais".
bool Elidierend(std::string_view Anfangsbuchstabe) {
    static constexpr std::array<std::string_view, 21> vokale{
        "a", "e", "é", "è", "i", "o", "u", "h", "à", "â", "ä",
        "ê", "ë", "î", "ï", "ô", "ö", "û", "ü", "œ", "æ",
    };
    return std::ranges::find(vokale, Anfangsbuchstabe) != vokale.end();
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
    const std::string text = Kleinschreibung(Eingabe);
    Kartendaten karte;
    if (const auto blank = text.find(' '); blank != std::string::npos) {
        karte.Verb = text.substr(0, blank);
        karte.Zusatz = text.substr(blank + 1);
    } else {
        karte.Verb = text;
    }
    const auto laenge = static_cast<long>(Zeichenzahl(karte.Verb));
    if (laenge < 3) {
        return std::nullopt;
    }

    SucheInDatenbank(karte.Verb, karte.Formen);
    bool aspiriertesH = false;
    if (karte.Formen[0].empty() && !AusVerbiste(karte.Verb, karte.Formen, aspiriertesH) &&
        !NachMuster(karte.Verb, laenge, karte.Formen)) {
        return std::nullopt;
    }
    if (std::ranges::all_of(karte.Formen, [](const std::string& form) { return form.empty(); })) {
        return std::nullopt;
    }

    std::string Anfangsbuchstabe = Kleinschreibung(ErstesZeichen(karte.Formen[0]));
    if (Konsonantisch(karte.Verb) || aspiriertesH ||
        (KonsonantischesH && Anfangsbuchstabe == "h")) {
        Anfangsbuchstabe.clear();
    }
    karte.Elidiert = Elidierend(Anfangsbuchstabe);
    return karte;
}

} // namespace tormelin
