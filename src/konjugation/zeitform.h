// The tenses a card can show, one row each: their names in the window and
// on the card, their names on the command line and the word that leads each
// row, from the language pair (grundlage/sprachpaar.h), and how their forms
// are made. Menus, help texts, cards and decks all take them from here.
#pragma once

#include "grundlage/reflexiv.h"
#include "grundlage/sprachpaar.h"
#include "grundlage/text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin {

enum class Zeitform {
    Praesens,
    PasseCompose,
    Imparfait,
    PlusQueParfait,
    FuturSimple,
    FuturCompose,
    Conditionnel,
    Subjonctif,
    PasseSimple,
    Imperatif,
    PasseRecent,
    FuturAnterieur,
    ConditionnelPasse,
    PasseAnterieur,
    SubjonctifPasse,
    SubjonctifImparfait,
    SubjonctifPlusQueParfait,
};

// The tenses that the Verbiste data holds as single words, in the order of
// its templates' tenses.
enum class EinfacheZeit : std::uint8_t {
    Praesens,
    Imparfait,
    FuturSimple,
    Conditionnel,
    Subjonctif,
    PasseSimple,
    SubjonctifImparfait,
    Imperatif,
};
inline constexpr std::size_t EinfacheZeitenzahl = 8;

// How a tense makes its forms from the simple tense `Gelesen`.
enum class Bildung {
    Einfach,      // the verb's own forms in it
    Hilfsverb,    // avoir or être in it, then the past participle: "ai mangé"
    Umschreibung, // the pair's second verb in it, then the infinitive: "vais manger"
    Befehl,       // the verb's own forms, without a subject: "parle", "lève-toi"
};

// The groups of the window's menu, in its order.
enum class Zeitgruppe { Indicatif, Subjonctif, Conditionnel, Imperatif, Umschreibung };

struct Zeitangabe {
    Zeitform Zeit;
    std::string_view Name;     // in the window's menu and on the card
    std::string_view Kurzname; // on the command line
    Bildung Art;
    EinfacheZeit Gelesen;
    Zeitgruppe Gruppe;
    std::string_view Einleitung; // before the pronoun: "que" in the subjonctif
};

// A tense's row: its names from the language pair, where they stand in the
// order of Zeitform, and how this program makes its forms.
constexpr Zeitangabe Zeitzeile(Zeitform zeit, Bildung art, EinfacheZeit gelesen,
                               Zeitgruppe gruppe) {
    const Zeitname& namen = Paar.Zeiten[static_cast<std::size_t>(zeit)];
    return {zeit, namen.Name, namen.Kurzname, art, gelesen, gruppe, namen.Einleitung.Ganz};
}

// In the order in which learners meet them, the present first; the tenses
// of the grammar book's later chapters follow.
inline constexpr std::array<Zeitangabe, 17> Zeitformen{{
    Zeitzeile(Zeitform::Praesens, Bildung::Einfach, EinfacheZeit::Praesens, Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::PasseCompose, Bildung::Hilfsverb, EinfacheZeit::Praesens,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::Imparfait, Bildung::Einfach, EinfacheZeit::Imparfait,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::PlusQueParfait, Bildung::Hilfsverb, EinfacheZeit::Imparfait,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::FuturSimple, Bildung::Einfach, EinfacheZeit::FuturSimple,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::FuturCompose, Bildung::Umschreibung, EinfacheZeit::Praesens,
              Zeitgruppe::Umschreibung),
    Zeitzeile(Zeitform::Conditionnel, Bildung::Einfach, EinfacheZeit::Conditionnel,
              Zeitgruppe::Conditionnel),
    Zeitzeile(Zeitform::Subjonctif, Bildung::Einfach, EinfacheZeit::Subjonctif,
              Zeitgruppe::Subjonctif),
    Zeitzeile(Zeitform::PasseSimple, Bildung::Einfach, EinfacheZeit::PasseSimple,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::Imperatif, Bildung::Befehl, EinfacheZeit::Imperatif, Zeitgruppe::Imperatif),
    Zeitzeile(Zeitform::PasseRecent, Bildung::Umschreibung, EinfacheZeit::Praesens,
              Zeitgruppe::Umschreibung),
    Zeitzeile(Zeitform::FuturAnterieur, Bildung::Hilfsverb, EinfacheZeit::FuturSimple,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::ConditionnelPasse, Bildung::Hilfsverb, EinfacheZeit::Conditionnel,
              Zeitgruppe::Conditionnel),
    Zeitzeile(Zeitform::PasseAnterieur, Bildung::Hilfsverb, EinfacheZeit::PasseSimple,
              Zeitgruppe::Indicatif),
    Zeitzeile(Zeitform::SubjonctifPasse, Bildung::Hilfsverb, EinfacheZeit::Subjonctif,
              Zeitgruppe::Subjonctif),
    Zeitzeile(Zeitform::SubjonctifImparfait, Bildung::Einfach, EinfacheZeit::SubjonctifImparfait,
              Zeitgruppe::Subjonctif),
    Zeitzeile(Zeitform::SubjonctifPlusQueParfait, Bildung::Hilfsverb,
              EinfacheZeit::SubjonctifImparfait, Zeitgruppe::Subjonctif),
}};
static_assert(Zeitformen.size() == Paar.Zeiten.size(), "the pair names every tense");

// True when every row's key is its position: the table follows the order
// of the key's enum.
template <typename Zeile, std::size_t N, typename Schluessel>
constexpr bool FolgtDerAufzaehlung(const std::array<Zeile, N>& tabelle,
                                   Schluessel Zeile::*schluessel) {
    for (std::size_t stelle = 0; stelle < N; ++stelle) {
        if (static_cast<std::size_t>(tabelle[stelle].*schluessel) != stelle) {
            return false;
        }
    }
    return true;
}

static_assert(FolgtDerAufzaehlung(Zeitformen, &Zeitangabe::Zeit),
              "Zeitformen follows the order of the enum");

static_assert(
    [] {
        std::array<int, EinfacheZeitenzahl> gelesen{};
        for (const auto& angabe : Zeitformen) {
            if (static_cast<std::size_t>(angabe.Gelesen) >= EinfacheZeitenzahl) {
                return false;
            }
            gelesen[static_cast<std::size_t>(angabe.Gelesen)] +=
                angabe.Art == Bildung::Einfach || angabe.Art == Bildung::Befehl ? 1 : 0;
        }
        for (const int anzahl : gelesen) {
            if (anzahl != 1) {
                return false;
            }
        }
        return true;
    }(),
    "every simple tense of the data is one tense of the card");

constexpr const Zeitangabe& AngabeZu(Zeitform zeit) {
    return Zeitformen[static_cast<std::size_t>(zeit)];
}

// Whether titles, file names, note keys and counts name the tense: the
// present, in which cards were first made, goes unnamed, so that its names
// stay as they always were.
constexpr bool NenntZeitform(Zeitform zeit) {
    return zeit != Zeitform::Praesens;
}

// What titles, file names, tags and a deck's fields add to the tense of a
// negated card: "aller gehen (Passé composé, verneint)".
inline constexpr std::string_view Verneintvermerk = "verneint";

// The tense and the negation as a card's title and a deck's field name
// them: "Passé composé, verneint". Titles leave the present unnamed
// (`mitPraesens` false): "verneint", or nothing for a plain present card.
inline std::string Zeitvermerk(Zeitform zeit, bool verneint, bool mitPraesens) {
    std::string vermerk(mitPraesens || NenntZeitform(zeit) ? AngabeZu(zeit).Name : "");
    if (verneint) {
        vermerk.append(vermerk.empty() ? "" : ", ").append(Verneintvermerk);
    }
    return vermerk;
}

constexpr std::optional<Zeitform> ZeitformNamens(std::string_view kurzname) {
    for (const auto& angabe : Zeitformen) {
        if (angabe.Kurzname == kurzname) {
            return angabe.Zeit;
        }
    }
    return std::nullopt;
}

// The imperative has no subject and only the persons of tu, nous and vous.
constexpr bool OhneSubjekt(Zeitform zeit) {
    return AngabeZu(zeit).Art == Bildung::Befehl;
}
constexpr bool HatPerson(Zeitform zeit, std::size_t person) {
    return !OhneSubjekt(zeit) || !Paar.Befehlspronomen[person].Ganz.empty();
}

// The pronoun of person 0 to 5 before a form, as it is read: elided with
// `apostroph` when `elidiert` and the pronoun can ("j'"), else with a
// blank ("je "). The tense's lead word comes first, elided before a pronoun
// that begins with a vowel: "que j'", "qu'il ". Nothing in the imperative.
// The one rendering for cards, deck notes and speech.
inline std::string PronomenVor(Zeitform zeit, std::size_t person, bool elidiert,
                               std::string_view apostroph) {
    if (OhneSubjekt(zeit)) {
        return {};
    }
    std::string pronomen = Vorangestellt(Paar.Personalpronomen[person], elidiert, apostroph);
    const Elisionswort& einleitung = Paar.Zeiten[static_cast<std::size_t>(zeit)].Einleitung;
    if (einleitung.Ganz.empty()) {
        return pronomen;
    }
    return Vorangestellt(einleitung, Elidierend(ErstesZeichen(pronomen)), apostroph) + pronomen;
}

// The number and pronoun before each form on a card, each ending in a
// blank, also after the card's mark of elision; "elidiert" shortens the
// first person ("1 J´ ", "1 Que j´ "). A lead word takes the capital
// ("3 Qu´il "). The imperative has the number alone ("2 "), and nothing
// for the persons it lacks; its form takes the capital.
inline std::array<std::string, 6> Zeilenanfaenge(Zeitform zeit, bool elidiert) {
    std::array<std::string, 6> anfaenge;
    for (std::size_t person = 0; person < anfaenge.size(); ++person) {
        if (OhneSubjekt(zeit)) {
            anfaenge[person] = HatPerson(zeit, person) ? std::to_string(person + 1) + ' ' : "";
            continue;
        }
        std::string zeile = PronomenVor(zeit, person, person == 0 && elidiert, Elisionszeichen);
        if (!zeile.ends_with(' ')) {
            zeile += ' ';
        }
        zeile[0] = static_cast<char>(zeile[0] - 'a' + 'A');
        anfaenge[person] = std::to_string(person + 1) + ' ' + zeile;
    }
    return anfaenge;
}

} // namespace tormelin
