// The tenses a card can show, one row each: their names in the window and
// on the card, their names on the command line, how their forms are made,
// and the word that leads each row. Menus, help texts, cards and decks all
// take them from here.
#pragma once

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
};
inline constexpr std::size_t EinfacheZeitenzahl = 6;

// How a tense makes its forms from the simple tense `Gelesen`.
enum class Bildung {
    Einfach,   // the verb's own forms in it
    Hilfsverb, // avoir or être in it, then the past participle: "ai mangé"
    MitAller,  // aller in it, then the infinitive: "vais manger"
};

struct Zeitangabe {
    Zeitform Zeit;
    std::string_view Name;     // in the window's menu and on the card
    std::string_view Kurzname; // on the command line
    Bildung Art;
    EinfacheZeit Gelesen;
    std::string_view Einleitung; // before the pronoun: "que" in the subjonctif
};

// In the order in which learners meet them, the present first.
inline constexpr std::array<Zeitangabe, 9> Zeitformen{{
    {Zeitform::Praesens, "Präsens", "praesens", Bildung::Einfach, EinfacheZeit::Praesens, ""},
    {Zeitform::PasseCompose, "Passé composé", "passe-compose", Bildung::Hilfsverb,
     EinfacheZeit::Praesens, ""},
    {Zeitform::Imparfait, "Imparfait", "imparfait", Bildung::Einfach, EinfacheZeit::Imparfait, ""},
    {Zeitform::PlusQueParfait, "Plus-que-parfait", "plus-que-parfait", Bildung::Hilfsverb,
     EinfacheZeit::Imparfait, ""},
    {Zeitform::FuturSimple, "Futur simple", "futur-simple", Bildung::Einfach,
     EinfacheZeit::FuturSimple, ""},
    {Zeitform::FuturCompose, "Futur composé", "futur-compose", Bildung::MitAller,
     EinfacheZeit::Praesens, ""},
    {Zeitform::Conditionnel, "Conditionnel présent", "conditionnel", Bildung::Einfach,
     EinfacheZeit::Conditionnel, ""},
    {Zeitform::Subjonctif, "Subjonctif présent", "subjonctif", Bildung::Einfach,
     EinfacheZeit::Subjonctif, "que"},
    {Zeitform::PasseSimple, "Passé simple", "passe-simple", Bildung::Einfach,
     EinfacheZeit::PasseSimple, ""},
}};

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
                angabe.Art == Bildung::Einfach ? 1 : 0;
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

constexpr std::optional<Zeitform> ZeitformNamens(std::string_view kurzname) {
    for (const auto& angabe : Zeitformen) {
        if (angabe.Kurzname == kurzname) {
            return angabe.Zeit;
        }
    }
    return std::nullopt;
}

// The lead word of the tense before the pronoun of person 0 to 5, with what
// follows it: a blank, or before "il" and "ils" `apostroph` in place of its
// last letter ("que ", "qu´"). Empty for a tense without one.
inline std::string Einleitung(Zeitform zeit, std::size_t person, std::string_view apostroph) {
    const std::string_view wort = AngabeZu(zeit).Einleitung;
    if (wort.empty()) {
        return {};
    }
    if (person == 2 || person == 5) {
        return std::string(wort.substr(0, wort.size() - 1)).append(apostroph);
    }
    return std::string(wort).append(" ");
}

// The number and pronoun before each form on a card, each ending in a
// blank; "elidiert" shortens the first person ("1 J´ ", "1 Que j´ "). A
// lead word takes the capital ("3 Qu´il ").
inline std::array<std::string, 6> Zeilenanfaenge(Zeitform zeit, bool elidiert) {
    constexpr std::array<std::string_view, 6> pronomen{"je ",   "tu ",   "il ",
                                                       "nous ", "vous ", "ils "};
    std::array<std::string, 6> anfaenge;
    for (std::size_t person = 0; person < anfaenge.size(); ++person) {
        std::string zeile = Einleitung(zeit, person, "´");
        zeile.append(person == 0 && elidiert ? "j´ " : pronomen[person]);
        zeile[0] = static_cast<char>(zeile[0] - 'a' + 'A');
        anfaenge[person] = std::to_string(person + 1) + ' ' + zeile;
    }
    return anfaenge;
}

} // namespace tormelin
