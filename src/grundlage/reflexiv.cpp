#include "grundlage/reflexiv.h"

#include "grundlage/text.h"

#include <algorithm>

namespace tormelin {
namespace {

struct Pronomen {
    std::string_view Ganz;
    std::string_view Elidiert;
};

// Each with what follows it on the card: a blank, or the mark of elision.
constexpr std::array<Pronomen, 6> ReflexivePronomen{{
    {"me ", "m´"},
    {"te ", "t´"},
    {"se ", "s´"},
    {"nous ", "nous "},
    {"vous ", "vous "},
    {"se ", "s´"},
}};
static_assert(ReflexivePronomen[0].Elidiert.substr(1) == Elisionszeichen);

// "s" and an apostrophe as the user may type it; the number of bytes taken,
// or 0.
std::size_t SMitApostroph(std::string_view text) {
    if (!text.starts_with('s')) {
        return 0;
    }
    for (const std::string_view apostroph : Apostrophe) {
        if (text.substr(1).starts_with(apostroph)) {
            return 1 + apostroph.size();
        }
    }
    return 0;
}

} // namespace

bool Elidierend(std::string_view Anfangsbuchstabe) {
    static constexpr std::array<std::string_view, 21> vokale{
        "a", "e", "é", "è", "i", "o", "u", "h", "à", "â", "ä",
        "ê", "ë", "î", "ï", "ô", "ö", "û", "ü", "œ", "æ",
    };
    return std::ranges::find(vokale, Anfangsbuchstabe) != vokale.end();
}

std::optional<Reflexivanfang> ReflexiverAnfang(std::string_view text) {
    if (text.starts_with("se ")) {
        return Reflexivanfang{3, false};
    }
    const std::size_t s = SMitApostroph(text);
    if (s == 0) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(s);
    if (rest.starts_with("en ")) {
        return Reflexivanfang{s + 3, true};
    }
    if (Elidierend(ErstesZeichen(rest))) {
        return Reflexivanfang{s, false};
    }
    return std::nullopt;
}

std::string_view Reflexivpronomen(std::size_t person, bool elidiert) {
    const Pronomen& pronomen = ReflexivePronomen[person];
    return elidiert ? pronomen.Elidiert : pronomen.Ganz;
}

std::string MitAsciiApostroph(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto* apostroph = std::ranges::find_if(Apostrophe, [&](std::string_view zeichen) {
            return text.substr(i).starts_with(zeichen);
        });
        if (apostroph != Apostrophe.end()) {
            ascii += '\'';
            i += apostroph->size();
        } else {
            ascii += text[i++];
        }
    }
    return ascii;
}

} // namespace tormelin
