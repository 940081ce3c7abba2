/*
 * Builds verb forms by cutting the template's ending off the infinitive and appending the
 * template's text for the person. Suche looks a listed verb up by binary search and lays fixed
 * corrections over the result. Analog and Vorbild rely on AnalogesVorbild, which picks a template
 * by the longest shared ending, while Partizip tries the list first and then the analogy. The
 * lookups need Verben and Endungen sorted bytewise, and all lengths taken from the tables are
 * bytes, not letters.
 */
#include "konjugation/verbiste.h"

#include "grundlage/text.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace tormelin {
namespace {

// Verbs of the weather, which have only "il": the data conjugates them fully.
constexpr std::array<std::string_view, 11> Unpersoenlich{
    "bruiner",   "brouillasser", "crachiner", "grêler", "neiger",    "pleuvasser",
    "pleuviner", "pleuvioter",   "pleuvoter", "venter", "verglacer",
};

// Counts bytes, so the result may end inside a multi-byte letter; AnalogesVorbild rounds it down
// to whole letters.
std::size_t GemeinsamerAnfang(std::string_view a, std::string_view b) {
    return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

using Vorlage = VerbisteDaten::Vorlage;
using Verb = VerbisteDaten::Verb;
using Endung = VerbisteDaten::Endung;

} // namespace

// Such a template would yield six empty present forms, so AnalogesVorbild gives it no vote.
bool VerbisteDaten::OhnePraesens(const Vorlage& vorlage) {
    return std::ranges::none_of(vorlage.Zeiten[0], &Form::Vorhanden);
}

VerbisteDaten::Sechs VerbisteDaten::Bilde(std::string_view Verb, const Vorlage& vorlage,
                                          EinfacheZeit zeit) const {
    // The verb must be at least as long as the ending: Lade drops listed verbs that do not end as
    // their template says, and AnalogesVorbild demands a longer shared ending. "prédire" has 8
    // bytes; less the 3 of "ire" that leaves "préd", and "isez" makes "prédisez".
    const std::string_view stamm = Verb.substr(0, Verb.size() - vorlage.Endung.Laenge);
    Sechs formen;
    for (std::size_t person = 0; person < formen.size(); ++person) {
        // Vorhanden decides, not the text: an empty text that is present gives the bare stem, as
        // in "il bat".
        if (const Form& form = vorlage.Zeiten[static_cast<std::size_t>(zeit)][person];
            form.Vorhanden) {
            formen[person] = std::string(stamm) + std::string(TextVon(form.Text));
        }
    }
    return formen;
}

std::string VerbisteDaten::BildePartizip(std::string_view Verb, const Vorlage& vorlage) const {
    if (!vorlage.Partizip.Vorhanden) {
        return {};
    }
    return std::string(Verb.substr(0, Verb.size() - vorlage.Endung.Laenge)) +
           std::string(TextVon(vorlage.Partizip.Text));
}

const VerbisteDaten::Verb* VerbisteDaten::Gelistet(std::string_view infinitiv) const {
    const auto gefunden =
        std::ranges::lower_bound(tabelle_.Verben, infinitiv, {},
                                 [this](const auto& verb) { return TextVon(verb.Infinitiv); });
    // lower_bound stops at the next greater infinitive when there is no exact match, hence the
    // comparison.
    if (gefunden == tabelle_.Verben.end() || TextVon(gefunden->Infinitiv) != infinitiv) {
        return nullptr;
    }
    return &*gefunden;
}

std::optional<VerbisteDaten::Treffer> VerbisteDaten::Suche(std::string_view Verb,
                                                           EinfacheZeit zeit) const {
    const auto* gelistet = Gelistet(Verb);
    if (gelistet == nullptr) {
        return std::nullopt;
    }
    Treffer treffer{Bilde(Verb, tabelle_.Vorlagen[gelistet->Vorlage], zeit),
                    gelistet->AspiriertesH};
    if (std::ranges::find(Unpersoenlich, Verb) != Unpersoenlich.end()) {
        // Only the third person singular survives.
        treffer.Formen = {"", "", treffer.Formen[2], "", "", ""};
    }
    if (const auto berichtigt = std::ranges::find(Berichtigungen, Verb, &Berichtigung::Verb);
        zeit == EinfacheZeit::Praesens && berichtigt != Berichtigungen.end()) {
        // Replaces all six forms, empty ones included, so "advenir" loses persons that its
        // template may supply. Other tenses keep the template's forms.
        std::ranges::copy(berichtigt->Formen, treffer.Formen.begin());
    }
    return treffer;
}

std::optional<VerbisteDaten::Sechs> VerbisteDaten::Analog(std::string_view Verb,
                                                          EinfacheZeit zeit) const {
    // A listed verb is not turned away here and would be conjugated like its neighbours, so Suche
    // has to come first.
    const auto* vorbild = AnalogesVorbild(Verb);
    if (vorbild == nullptr) {
        return std::nullopt;
    }
    return Bilde(Verb, tabelle_.Vorlagen[vorbild->Vorlage], zeit);
}

std::optional<std::string> VerbisteDaten::Vorbild(std::string_view Verb) const {
    const auto* vorbild = AnalogesVorbild(Verb);
    if (vorbild == nullptr) {
        return std::nullopt;
    }
    return Umgekehrt(TextVon(vorbild->Umgekehrt));
}

std::optional<std::string> VerbisteDaten::Partizip(std::string_view Verb) const {
    std::string partizip;
    // A listed verb without a participle yields nothing; it does not fall back to analogy.
    if (const auto* gelistet = Gelistet(Verb)) {
        partizip = BildePartizip(Verb, tabelle_.Vorlagen[gelistet->Vorlage]);
    } else if (const auto* vorbild = AnalogesVorbild(Verb)) {
        partizip = BildePartizip(Verb, tabelle_.Vorlagen[vorbild->Vorlage]);
    }
    if (partizip.empty()) {
        return std::nullopt;
    }
    return partizip;
}

const VerbisteDaten::Endung* VerbisteDaten::AnalogesVorbild(std::string_view Verb) const {
    if (!(Verb.ends_with("er") || Verb.ends_with("re") || Verb.ends_with("ir"))) {
        return nullptr;
    }
    const auto umgekehrt = [this](const Endung& endung) { return TextVon(endung.Umgekehrt); };
    const auto& endungen = tabelle_.Endungen;
    const std::string gesucht = Umgekehrt(Verb);
    const auto stelle =
        std::ranges::lower_bound(endungen, std::string_view(gesucht), {}, umgekehrt);
    // In sorted order the entry with the longest common beginning stands directly at or before the
    // insertion point, so two comparisons suffice.
    std::size_t gemeinsam = 0;
    if (stelle != endungen.end()) {
        gemeinsam = GemeinsamerAnfang(gesucht, umgekehrt(*stelle));
    }
    if (stelle != endungen.begin()) {
        gemeinsam = std::max(gemeinsam, GemeinsamerAnfang(gesucht, umgekehrt(*std::prev(stelle))));
    }
    // The shared ending as whole characters, and never the whole verb: "tir"
    // is no prefixed "sortir".
    const std::size_t zeichen = Zeichenzahl(Verb);
    std::size_t laenge = std::min(Zeichenzahl(Verb.substr(Verb.size() - gemeinsam)), zeichen - 1);
    // Drops a letter of which only some bytes are shared.
    while (laenge > 0 && BytesDerLetzten(Verb, laenge) > gemeinsam) {
        --laenge;
    }

    std::vector<std::uint32_t> stimmen(tabelle_.Vorlagen.size());
    for (; laenge >= 3; --laenge) {
        const std::size_t bytes = BytesDerLetzten(Verb, laenge);
        const std::string_view ende = std::string_view(gesucht).substr(0, bytes);
        std::ranges::fill(stimmen, 0);
        bool gewaehlt = false;
        for (auto eintrag = std::ranges::lower_bound(endungen, ende, {}, umgekehrt);
             eintrag != endungen.end() && umgekehrt(*eintrag).starts_with(ende); ++eintrag) {
            const Vorlage& vorlage = tabelle_.Vorlagen[eintrag->Vorlage];
            // A template replacing "ire" needs more than 3 shared bytes: "dire" counts, "ire"
            // alone does not. If nobody votes, the ending is shortened by one letter.
            if (vorlage.Endung.Laenge < bytes && !OhnePraesens(vorlage)) {
                ++stimmen[eintrag->Vorlage];
                gewaehlt = true;
            }
        }
        if (gewaehlt) {
            // On a tie the lowest template number wins. The search below starts at the same run of
            // entries, so it finds one that voted.
            const auto sieger = std::ranges::max_element(stimmen) - stimmen.begin();
            return &*std::ranges::find_if(
                std::ranges::lower_bound(endungen, ende, {}, umgekehrt), endungen.end(),
                [sieger](const Endung& endung) { return endung.Vorlage == sieger; });
        }
    }
    return nullptr;
}

} // namespace tormelin
