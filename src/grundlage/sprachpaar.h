// The language pair that Tormelin makes cards for, French → German, as
// data: the French words that the rules of input, conjugation, speech and
// look-up read, the voice that speaks them and the dictionary that
// translates them. The rules themselves stay in their modules; what they
// say about French they take from here. README, "Ein zweites Sprachpaar",
// says what a second pair would need.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tormelin {

// A word that drops its vowel before a vowel or mute h: "je", "j'"; "que",
// "qu'". Elidiert is what stays before the apostrophe, empty for a word
// that never elides ("nous").
struct Elisionswort {
    std::string_view Ganz;
    std::string_view Elidiert = {};
};

// The names of one tense and its words: the one that leads its pronouns,
// and for a tense made with a second verb that verb and the word that
// links it to the infinitive ("vais manger", "viens de manger").
struct Zeitname {
    std::string_view Name;                   // in the window's menu and on the card
    std::string_view Kurzname;               // on the command line
    Elisionswort Einleitung{};               // before the pronoun: "que" in the subjonctif
    std::string_view Umschreibungsverb = {}; // "aller" in the futur composé
    Elisionswort Bindewort{};                // "de" in the passé récent: "viens d'arriver"
};

struct Sprachpaar {
    // Persons 1 to 6, as they stand before a form.
    std::array<Elisionswort, 6> Personalpronomen;
    std::array<Elisionswort, 6> Reflexivpronomen;
    // Before a reflexive infinitive as the input types it: "se laver", "s'appeler".
    Elisionswort Infinitivpronomen;
    // Between the reflexive pronoun and the verb: "s'en aller".
    std::string_view Adverbialpronomen;
    // The reflexive pronoun behind a form of the imperative, stressed:
    // "lève-toi", "va-t'en". Empty for a person that the imperative lacks.
    std::array<Elisionswort, 6> Befehlspronomen;
    // The first letters before which a pronoun elides: the vowels and h.
    std::span<const std::string_view> Elisionsanlaute;
    // The complement of a verb phrase: its elided words, which stand before
    // an apostrophe ("d'accord"), its closed function words and the nouns of
    // common idioms, which open it ("avoir peur", "faire du sport").
    std::span<const std::string_view> ElidierteWoerter;
    std::span<const std::string_view> Funktionswoerter;
    std::span<const std::string_view> Idiomnomen;
    // The negation around the conjugated verb: "ne" ("n'") before, "pas"
    // behind.
    Elisionswort Verneinung;
    std::string_view Verneinungsende;
    // After the negation an indefinite or partitive article that opens the
    // direct object becomes this word: "du sport", "pas de sport". Not after
    // the copula ("être un ami"), and not where the "de" belongs to the verb
    // or idiom that stands at the start of the phrase ("jouer du piano",
    // "se souvenir des vacances"), written as Infinitivtext writes them.
    std::span<const std::string_view> Teilungsartikel;
    Elisionswort Verneinungsartikel;
    std::string_view Kopula;
    std::span<const std::string_view> VerbenMitDe;
    // In the order of konjugation's Zeitform; konjugation/zeitform.h adds
    // how each tense makes its forms.
    std::array<Zeitname, 17> Zeiten;
    std::string_view Stimme; // espeak-ng's name of the voice
    // The dictionary in dictd's format: its index in dictd's folder, its name
    // in messages and the Debian package that brings it.
    std::string_view Woerterbuchindex;
    std::string_view Woerterbuchname;
    std::string_view Woerterbuchpaket;
};

namespace franzoesisch {

inline constexpr std::string_view Elisionsanlaute[] = {
    "a", "e", "é", "è", "i", "o", "u", "h", "à", "â", "ä",
    "ê", "ë", "î", "ï", "ô", "ö", "û", "ü", "œ", "æ",
};

inline constexpr std::string_view ElidierteWoerter[] = {"d", "l", "n", "qu"};

// Closed: articles, prepositions, pronouns and the negation that can open
// the complement of a verb.
inline constexpr std::string_view Funktionswoerter[] = {
    "à",    "au",  "aux", "avec", "chez", "dans",   "de",   "des",      "du",      "en",
    "la",   "le",  "les", "leur", "lui",  "ne",     "pas",  "par",      "plus",    "pour",
    "sans", "sur", "un",  "une",  "y",    "jamais", "rien", "personne", "quelque", "contre",
};

// Short on purpose: the nouns that follow avoir, faire, prendre, rendre
// and the like without an article.
inline constexpr std::string_view Idiomnomen[] = {
    "attention", "besoin", "chaud",   "compte", "confiance", "envie",  "faim",  "froid",
    "garde",     "honte",  "lieu",    "mal",    "part",      "partie", "peur",  "raison",
    "semblant",  "soif",   "sommeil", "soin",   "tort",      "visite", "cours", "fin",
};

// Each with the blank or apostrophe that ends it; the negation's "de"
// takes its place.
inline constexpr std::string_view Teilungsartikel[] = {"du ",  "de la ", "de l'",
                                                       "des ", "un ",    "une "};

// Verbs and idioms whose "de" is their own, of place or of topic: after the
// negation "du", "des", "de la" stay. Short on purpose, as the idioms.
inline constexpr std::string_view VerbenMitDe[] = {
    "jouer",
    "parler",
    "se souvenir",
    "s'occuper",
    "se servir",
    "avoir besoin",
    "avoir envie",
    "avoir peur",
    "avoir honte",
    "avoir l'air",
    "changer",
    "manquer",
    "se moquer",
    "rêver",
    "s'agir",
    "dépendre",
    "profiter",
    "se méfier",
    "se passer",
    "douter",
    "discuter",
    "s'approcher",
    "se débarrasser",
    "se plaindre",
    "sortir",
    "partir",
    "venir",
    "revenir",
    "se rendre compte",
    "s'apercevoir",
    "avoir horreur",
    "se charger",
    "s'inquiéter",
    "rire",
    "mourir",
    "vivre",
    "se nourrir",
    "sourire",
    "tenir compte",
    "faire partie",
    "se tromper",
    "s'éloigner",
    "descendre",
    "traiter",
};

} // namespace franzoesisch

inline constexpr Sprachpaar FranzoesischDeutsch{
    .Personalpronomen = {{{"je", "j"}, {"tu"}, {"il"}, {"nous"}, {"vous"}, {"ils"}}},
    .Reflexivpronomen = {{{"me", "m"}, {"te", "t"}, {"se", "s"}, {"nous"}, {"vous"}, {"se", "s"}}},
    .Infinitivpronomen = {"se", "s"},
    .Adverbialpronomen = "en",
    .Befehlspronomen = {{{}, {"toi", "t"}, {}, {"nous"}, {"vous"}, {}}},
    .Elisionsanlaute = franzoesisch::Elisionsanlaute,
    .ElidierteWoerter = franzoesisch::ElidierteWoerter,
    .Funktionswoerter = franzoesisch::Funktionswoerter,
    .Idiomnomen = franzoesisch::Idiomnomen,
    .Verneinung = {"ne", "n"},
    .Verneinungsende = "pas",
    .Teilungsartikel = franzoesisch::Teilungsartikel,
    .Verneinungsartikel = {"de", "d"},
    .Kopula = "être",
    .VerbenMitDe = franzoesisch::VerbenMitDe,
    .Zeiten = {{
        {"Präsens", "praesens"},
        {"Passé composé", "passe-compose"},
        {"Imparfait", "imparfait"},
        {"Plus-que-parfait", "plus-que-parfait"},
        {"Futur simple", "futur-simple"},
        {"Futur composé", "futur-compose", {}, "aller"},
        {"Conditionnel présent", "conditionnel"},
        {"Subjonctif présent", "subjonctif", {"que", "qu"}},
        {"Passé simple", "passe-simple"},
        {"Impératif présent", "imperatif"},
        {"Passé récent", "passe-recent", {}, "venir", {"de", "d"}},
        {"Futur antérieur", "futur-anterieur"},
        {"Conditionnel passé", "conditionnel-passe"},
        {"Passé antérieur", "passe-anterieur"},
        {"Subjonctif passé", "subjonctif-passe", {"que", "qu"}},
        {"Subjonctif imparfait", "subjonctif-imparfait", {"que", "qu"}},
        {"Subjonctif plus-que-parfait", "subjonctif-plus-que-parfait", {"que", "qu"}},
    }},
    .Stimme = "fr",
    .Woerterbuchindex = "freedict-fra-deu.index",
    .Woerterbuchname = "Französisch-Deutsch",
    .Woerterbuchpaket = "dict-freedict-fra-deu",
};

// The pair in use; there is no choice at run time.
inline constexpr const Sprachpaar& Paar = FranzoesischDeutsch;

} // namespace tormelin
