// The tenses a card can show, with their names in the window and on the
// card, their names on the command line and the labels of the six rows.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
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

struct Zeitangabe {
    Zeitform Zeit;
    std::string_view Name;     // in the window's menu and on the card
    std::string_view Kurzname; // on the command line
};

// In the order in which learners meet them, the present first.
inline constexpr std::array<Zeitangabe, 9> Zeitformen{{
    {Zeitform::Praesens, "Präsens", "praesens"},
    {Zeitform::PasseCompose, "Passé composé", "passe-compose"},
    {Zeitform::Imparfait, "Imparfait", "imparfait"},
    {Zeitform::PlusQueParfait, "Plus-que-parfait", "plus-que-parfait"},
    {Zeitform::FuturSimple, "Futur simple", "futur-simple"},
    {Zeitform::FuturCompose, "Futur composé", "futur-compose"},
    {Zeitform::Conditionnel, "Conditionnel présent", "conditionnel"},
    {Zeitform::Subjonctif, "Subjonctif présent", "subjonctif"},
    {Zeitform::PasseSimple, "Passé simple", "passe-simple"},
}};

static_assert(
    [] {
        for (std::size_t stelle = 0; stelle < Zeitformen.size(); ++stelle) {
            if (static_cast<std::size_t>(Zeitformen[stelle].Zeit) != stelle) {
                return false;
            }
        }
        return true;
    }(),
    "Zeitformen follows the order of the enum");

constexpr const Zeitangabe& AngabeZu(Zeitform zeit) {
    return Zeitformen[static_cast<std::size_t>(zeit)];
}

constexpr std::optional<Zeitform> ZeitformNamens(std::string_view kurzname) {
    for (const auto& angabe : Zeitformen) {
        if (angabe.Kurzname == kurzname) {
            return angabe.Zeit;
        }
    }
    return std::nullopt;
}

// The number and pronoun before each form on a card, each ending in a
// blank; "elidiert" shortens the first person ("1 J´ ", "1 Que j´ "). The
// subjonctif reads with "que", elided before "il" and "ils".
constexpr std::array<std::string_view, 6> Zeilenanfaenge(Zeitform zeit, bool elidiert) {
    if (zeit == Zeitform::Subjonctif) {
        return {elidiert ? "1 Que j´ " : "1 Que je ",
                "2 Que tu ",
                "3 Qu´il ",
                "4 Que nous ",
                "5 Que vous ",
                "6 Qu´ils "};
    }
    return {elidiert ? "1 J´ " : "1 Je ", "2 Tu ", "3 Il ", "4 Nous ", "5 Vous ", "6 Ils "};
}

} // namespace tormelin
