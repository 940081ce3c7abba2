// The negation in every tense: "ne … pas" around the conjugated verb and its
// object pronoun, "n'" before a vowel and a mute h only, the complement of
// a phrase behind the participle or infinitive and its article made "de"
// where French does.
#include "konjugation/konjugation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tormelin {
namespace {

// The first person that the tense has, with its pronoun as a deck reads
// it, for a plain verb, one with a vowel, one with an aspirate h, a
// reflexive verb and "s'en aller".
struct Verneinungszeile {
    Zeitform zeit;
    std::array<std::string, 5> formen;
};

constexpr std::array<const char*, 5> Verben{"manger", "aimer", "haïr", "se laver", "s'en aller"};

const Verneinungszeile Verneinungen[] = {
    {Zeitform::Praesens,
     {"je ne mange pas", "je n'aime pas", "je ne hais pas", "je ne me lave pas",
      "je ne m'en vais pas"}},
    {Zeitform::PasseCompose,
     {"je n'ai pas mangé", "je n'ai pas aimé", "je n'ai pas haï", "je ne me suis pas lavé(e)",
      "je ne m'en suis pas allé(e)"}},
    {Zeitform::Imparfait,
     {"je ne mangeais pas", "je n'aimais pas", "je ne haïssais pas", "je ne me lavais pas",
      "je ne m'en allais pas"}},
    {Zeitform::PlusQueParfait,
     {"je n'avais pas mangé", "je n'avais pas aimé", "je n'avais pas haï",
      "je ne m'étais pas lavé(e)", "je ne m'en étais pas allé(e)"}},
    {Zeitform::FuturSimple,
     {"je ne mangerai pas", "je n'aimerai pas", "je ne haïrai pas", "je ne me laverai pas",
      "je ne m'en irai pas"}},
    {Zeitform::FuturCompose,
     {"je ne vais pas manger", "je ne vais pas aimer", "je ne vais pas haïr",
      "je ne vais pas me laver", "je ne vais pas m'en aller"}},
    {Zeitform::Conditionnel,
     {"je ne mangerais pas", "je n'aimerais pas", "je ne haïrais pas", "je ne me laverais pas",
      "je ne m'en irais pas"}},
    {Zeitform::Subjonctif,
     {"que je ne mange pas", "que je n'aime pas", "que je ne haïsse pas", "que je ne me lave pas",
      "que je ne m'en aille pas"}},
    {Zeitform::PasseSimple,
     {"je ne mangeai pas", "je n'aimai pas", "je ne haïs pas", "je ne me lavai pas",
      "je ne m'en allai pas"}},
    {Zeitform::Imperatif,
     {"ne mange pas", "n'aime pas", "ne hais pas", "ne te lave pas", "ne t'en va pas"}},
    {Zeitform::PasseRecent,
     {"je ne viens pas de manger", "je ne viens pas d'aimer", "je ne viens pas de haïr",
      "je ne viens pas de me laver", "je ne viens pas de m'en aller"}},
    {Zeitform::FuturAnterieur,
     {"je n'aurai pas mangé", "je n'aurai pas aimé", "je n'aurai pas haï",
      "je ne me serai pas lavé(e)", "je ne m'en serai pas allé(e)"}},
    {Zeitform::ConditionnelPasse,
     {"je n'aurais pas mangé", "je n'aurais pas aimé", "je n'aurais pas haï",
      "je ne me serais pas lavé(e)", "je ne m'en serais pas allé(e)"}},
    {Zeitform::PasseAnterieur,
     {"je n'eus pas mangé", "je n'eus pas aimé", "je n'eus pas haï", "je ne me fus pas lavé(e)",
      "je ne m'en fus pas allé(e)"}},
    {Zeitform::SubjonctifPasse,
     {"que je n'aie pas mangé", "que je n'aie pas aimé", "que je n'aie pas haï",
      "que je ne me sois pas lavé(e)", "que je ne m'en sois pas allé(e)"}},
    {Zeitform::SubjonctifImparfait,
     {"que je ne mangeasse pas", "que je n'aimasse pas", "que je ne haïsse pas",
      "que je ne me lavasse pas", "que je ne m'en allasse pas"}},
    {Zeitform::SubjonctifPlusQueParfait,
     {"que je n'eusse pas mangé", "que je n'eusse pas aimé", "que je n'eusse pas haï",
      "que je ne me fusse pas lavé(e)", "que je ne m'en fusse pas allé(e)"}},
};

class VerneintTest : public testing::TestWithParam<Verneinungszeile> {};

TEST_P(VerneintTest, NeUndPasUmDasKonjugierteVerb) {
    const auto& [zeit, formen] = GetParam();
    for (std::size_t verb = 0; verb < Verben.size(); ++verb) {
        SCOPED_TRACE(Verben[verb]);
        const auto karte = Konjugiere(Verben[verb], false, zeit, true);
        ASSERT_TRUE(karte.has_value());
        EXPECT_TRUE(karte->Verneint);
        // "Je" is never elided before "ne".
        EXPECT_FALSE(karte->Elidiert);
        const std::size_t person = HatPerson(zeit, 0) ? 0 : 1;
        EXPECT_EQ(FormenMitPronomen(*karte)[person], formen[verb]);
    }
}

INSTANTIATE_TEST_SUITE_P(Zeitformen, VerneintTest, testing::ValuesIn(Verneinungen),
                         [](const testing::TestParamInfo<Verneinungszeile>& info) {
                             std::string name(AngabeZu(info.param.zeit).Kurzname);
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

TEST(Verneint, JedeZeitformHatIhreZeile) {
    EXPECT_EQ(std::size(Verneinungen), Zeitformen.size());
}

// The card writes "n´" with its mark of elision, as "J´" and "m´".
TEST(Verneint, KarteTraegtDasZeichenVonJ) {
    const auto karte = Konjugiere("aimer", false, Zeitform::PasseCompose, true);
    ASSERT_TRUE(karte.has_value());
    EXPECT_EQ(karte->Formen[0], "n´ai pas aimé");
    EXPECT_EQ(Konjugiere("s'en aller", false, Zeitform::Imperatif, true)->Formen[1],
              "ne t´en va pas");
}

// The check box keeps "ne" whole before an h, as it keeps "je".
TEST(Verneint, HakenVerhindertDieElision) {
    EXPECT_EQ(Konjugiere("habiter", false, Zeitform::Praesens, true)->Formen[0], "n´habite pas");
    EXPECT_EQ(Konjugiere("habiter", true, Zeitform::Praesens, true)->Formen[0], "ne habite pas");
}

struct Phrasenfall {
    const char* name;
    const char* eingabe;
    Zeitform zeit;
    const char* form; // the first person, as a deck reads it
};

void PrintTo(const Phrasenfall& fall, std::ostream* os) {
    *os << fall.name;
}

class VerneintePhraseTest : public testing::TestWithParam<Phrasenfall> {};

// The complement follows the participle or the infinitive; an indefinite or
// partitive article before the object becomes "de", but not after "être",
// nor where the "de" is the verb's or the idiom's, and a definite article
// stays.
TEST_P(VerneintePhraseTest, ErgaenzungHinterDemVerb) {
    const auto& fall = GetParam();
    const auto karte = Konjugiere(fall.eingabe, false, fall.zeit, true);
    ASSERT_TRUE(karte.has_value());
    EXPECT_EQ(FormenMitPronomen(*karte)[0], fall.form);
    const auto bejaht = Konjugiere(fall.eingabe, false, fall.zeit);
    EXPECT_EQ(karte->Verb, bejaht->Verb);
    EXPECT_EQ(karte->Zusatz, bejaht->Zusatz);
}

const Phrasenfall Phrasenfaelle[] = {
    {"Teilungsartikel", "faire du sport;Sport treiben", Zeitform::Praesens,
     "je ne fais pas de sport"},
    {"Teilungsartikel_Partizip", "faire du sport;Sport treiben", Zeitform::PasseCompose,
     "je n'ai pas fait de sport"},
    {"Teilungsartikel_Infinitiv", "faire du sport;Sport treiben", Zeitform::FuturCompose,
     "je ne vais pas faire de sport"},
    {"de_la", "faire de la musique;musizieren", Zeitform::Praesens, "je ne fais pas de musique"},
    {"de_l_vor_Vokal", "boire de l'eau;Wasser trinken", Zeitform::Praesens, "je ne bois pas d'eau"},
    {"de_l_typografisch", "boire de l’eau;Wasser trinken", Zeitform::Praesens,
     "je ne bois pas d'eau"},
    {"unbestimmt", "avoir une voiture;ein Auto haben", Zeitform::Praesens,
     "je n'ai pas de voiture"},
    {"unbestimmt_vor_Vokal", "avoir un ami;einen Freund haben", Zeitform::Imparfait,
     "je n'avais pas d'ami"},
    {"des", "avoir des amis;Freunde haben", Zeitform::Praesens, "je n'ai pas d'amis"},
    {"aspiriertes_h", "manger du homard;Hummer essen", Zeitform::Praesens,
     "je ne mange pas de homard"},
    {"bestimmt", "faire la cuisine;kochen", Zeitform::Praesens, "je ne fais pas la cuisine"},
    {"nach_etre", "être un ami;ein Freund sein", Zeitform::Praesens, "je ne suis pas un ami"},
    {"nach_etre_Partizip", "être un ami;ein Freund sein", Zeitform::PasseCompose,
     "je n'ai pas été un ami"},
    {"de_des_Verbs", "jouer du piano;Klavier spielen", Zeitform::Praesens,
     "je ne joue pas du piano"},
    {"de_der_Wendung", "avoir besoin d'une voiture;ein Auto brauchen", Zeitform::Praesens,
     "je n'ai pas besoin d'une voiture"},
    {"de_des_reflexiven_Verbs", "se souvenir des vacances;sich an die Ferien erinnern",
     Zeitform::Praesens, "je ne me souviens pas des vacances"},
    {"de_des_Themas", "parler de la musique;über Musik sprechen", Zeitform::Praesens,
     "je ne parle pas de la musique"},
    {"Idiom", "avoir peur;Angst haben", Zeitform::PasseCompose, "je n'ai pas eu peur"},
    {"reflexiv_Partizip", "se souvenir de;sich erinnern an", Zeitform::PasseCompose,
     "je ne me suis pas souvenu(e) de"},
};

INSTANTIATE_TEST_SUITE_P(Phrasen, VerneintePhraseTest, testing::ValuesIn(Phrasenfaelle),
                         [](const auto& info) { return std::string{info.param.name}; });

// A deck and the voice read the negated imperative without a subject, the
// pronoun before the verb.
TEST(Verneint, ImperatifOhneSubjekt) {
    const auto karte = Konjugiere("se lever", false, Zeitform::Imperatif, true);
    ASSERT_TRUE(karte.has_value());
    EXPECT_EQ(FormenMitPronomen(*karte),
              (std::array<std::string, 6>{"", "ne te lève pas", "", "ne nous levons pas",
                                          "ne vous levez pas", ""}));
    EXPECT_EQ(SprechtexteZur(*karte).Formen,
              "ne te lève pas, ne nous levons pas, ne vous levez pas");
}

} // namespace
} // namespace tormelin
