// Conjugation of one typed input in one tense, the present by default: the
// infinitive, the text behind it, the six forms and whether "je" is elided.
// A reflexive verb ("se laver", "s'appeler", "s'en aller") is conjugated
// like its infinitive alone, and each form carries its pronoun ("me lave",
// "m´appelle", "me suis lavé(e)", "vais me laver").
#pragma once

#include "konjugation/zeitform.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin {

struct Kartendaten {
    // The lower-cased infinitive, at least 3 characters; a reflexive one with
    // its pronoun as typed and only the blank after it ("se laver", "s’en aller");
    // a verb phrase with its complement ("avoir peur", "se souvenir de").
    std::string Verb;
    // The text behind the infinitive and a blank, as typed; may be empty.
    std::string Zusatz;
    std::array<std::string, 6> Formen; // persons je ... ils; empty where the verb lacks one
    bool Elidiert = false;             // the first person reads "J´" instead of "Je"
    bool Reflexiv = false;             // each form carries its pronoun, elided with "´"
    Zeitform Zeit = Zeitform::Praesens;
    // The lower-cased complement of a verb phrase, which each form carries
    // after it ("ai peur", "me souviens de"), after a negation as it stands
    // there ("ne fais pas de sport"); empty for a verb alone.
    std::string Ergaenzung = {};
    // The reflexive pronoun before the infinitive drops its vowel, by the
    // infinitive's first letter as the card's pronouns go: "s'appeler",
    // "s'en aller", but "se lever", "se hâter". False for a verb that is not
    // reflexive.
    bool InfinitivElidiert = false;
    // Each form is negated: "ne mange pas", "n´ai pas mangé".
    bool Verneint = false;

    friend bool operator==(const Kartendaten&, const Kartendaten&) = default;
};

// The text of the refusal, for every front end that shows one.
inline constexpr std::string_view NichtUnterstuetzt =
    "Dieses Verb wird von Tormelin nicht unterstützt!";

// Conjugates the whole typed text (UTF-8). An empty result means the verb is
// not supported, or not in that tense. KonsonantischesH makes an initial h
// block the elision. The present comes from the tables, the Verbiste data
// and the rules; every other tense needs the data. Verneint puts "ne … pas"
// around the conjugated verb and its object pronoun, the complement of a
// phrase behind them, an article that opens it made "de" where French
// does ("ne fais pas de sport").
std::optional<Kartendaten> Konjugiere(std::string_view Eingabe, bool KonsonantischesH,
                                      Zeitform Zeit = Zeitform::Praesens, bool Verneint = false);

// Why Konjugiere refuses the input in `Zeit`, in German for every front
// end: a verb that has forms in the present but none in `Zeit` says so
// ("Dieses Verb hat im Passé simple keine Formen."), any other refusal is
// NichtUnterstuetzt.
std::string Ablehnungsgrund(std::string_view Eingabe, Zeitform Zeit);

// Looks the verb up among the prefixed and irregular verbs. On a hit all six
// forms are overwritten; otherwise they keep their values.
void SucheInDatenbank(std::string Verb, std::array<std::string, 6>& Formen);

// The verb's h counts as a consonant.
bool Konsonantisch(std::string_view Verb);

// The verb is conjugated like "partir".
bool StammErweitert(std::string_view Verb);

// The infinitive as a learner writes it, with ASCII apostrophes and the
// reflexive pronoun of InfinitivElidiert, the same in every tense: "se
// appeler" is the verb "s'appeler", "se lever" stays. Names a deck's note
// and is spoken.
std::string Infinitivtext(const Kartendaten& karte);

// The forms with their pronouns as a learner reads them, with ASCII
// apostrophes: "j'entre", "je me lave", "il s'en va", "qu'il mange"; empty
// where the verb lacks the person. For a deck's notes and for speaking.
std::array<std::string, 6> FormenMitPronomen(const Kartendaten& karte);

// What is spoken for a card: the infinitive ("se laver"), and the forms
// with their pronouns in a row ("je me lave, tu te laves, …"), in the
// card's tense, as written in a deck's notes.
struct Sprechtexte {
    std::string Infinitiv;
    std::string Formen;
};
Sprechtexte SprechtexteZur(const Kartendaten& karte);

} // namespace tormelin
