/*
 * Compares the cards that Konjugiere makes from typed input with cards written out by hand. Plain
 * and reflexive verbs run through the same parameterised test, each with its own table, and inputs
 * that must yield no card have a test of their own. Cards needed by several cases are constants,
 * and small helpers derive variants from copies of them. The last tests call the table lookup and
 * the verb lists directly, without going through a card.
 */
#include "konjugation/konjugation.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tormelin {

// Stands in tormelin, outside the unnamed namespace, because GoogleTest finds it by
// argument-dependent lookup in the namespace of Kartendaten. Reflexiv and InfinitivElidiert are
// not part of the text.
void PrintTo(const Kartendaten& karte, std::ostream* os) {
    *os << '"' << karte.Verb << "\" \"" << karte.Zusatz << "\" [";
    // A blank follows each form, so an empty form, as for a person the verb lacks, shows up as an
    // extra blank.
    for (const auto& form : karte.Formen) {
        *os << form << ' ';
    }
    *os << "] " << (karte.Elidiert ? "elidiert" : "nicht elidiert");
}

namespace {

// konsonantischesH is handed to Konjugiere as its second argument. For "habiter" it turns Elidiert
// from true to false and leaves the six forms alone.
struct Fall {
    const char* name;
    const char* eingabe;
    bool konsonantischesH;
    Kartendaten erwartet;
};

std::ostream& operator<<(std::ostream& os, const Fall& fall) {
    return os << fall.name;
}

class KonjugiereTest : public testing::TestWithParam<Fall> {};

TEST_P(KonjugiereTest, ErgibtDieKarte) {
    const Fall& fall = GetParam();
    const auto karte = Konjugiere(fall.eingabe, fall.konsonantischesH);
    // Stops the test on a missing card, since reading an empty optional in the next line would be
    // undefined.
    ASSERT_TRUE(karte.has_value());
    EXPECT_EQ(*karte, fall.erwartet);
}

const Kartendaten Entrer{
    "entrer", "", {"entre", "entres", "entre", "entrons", "entrez", "entrent"}, true};

// Takes the card by value, so the shared constant it is called with stays as it is for the other
// cases.
Kartendaten MitZusatz(Kartendaten karte, const char* zusatz) {
    karte.Zusatz = zusatz;
    return karte;
}

// Elidiert follows the first form, not the infinitive: "être" begins with a vowel, but "suis" does
// not, so it is false here. "avoir" with "ai" is the opposite case.
const Kartendaten Etre{"être", "", {"suis", "es", "est", "sommes", "êtes", "sont"}, false};
const Kartendaten Ecouter{
    "écouter", "", {"écoute", "écoutes", "écoute", "écoutons", "écoutez", "écoutent"}, true};
const Kartendaten Finir{
    "finir", "", {"finis", "finis", "finit", "finissons", "finissez", "finissent"}, false};
const Kartendaten Habiter{
    "habiter", "", {"habite", "habites", "habite", "habitons", "habitez", "habitent"}, true};
const Kartendaten Hacher{
    "hacher", "", {"hache", "haches", "hache", "hachons", "hachez", "hachent"}, false};

Kartendaten OhneElision(Kartendaten karte) {
    karte.Elidiert = false;
    return karte;
}

// The first blank ends the verb and the rest is the addition: "entrer  dans la maison" keeps its
// second blank at the front of the addition, while a tab does not split and stays in every form.
// Table entries win over the endings: "manger" gives "mangeons", and "ouvrir" gives "ouvre" where
// the pattern of "finir" would give "ouvris". "tir" is the shortest infinitive accepted here, one
// letter before the ending.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, KonjugiereTest,
    testing::Values(
        Fall{"er_Muster_elidiert", "entrer", false, Entrer},
        Fall{"ir_Muster", "finir", false, Finir},
        Fall{"partir_Muster",
             "partir",
             false,
             {"partir", "", {"pars", "pars", "part", "partons", "partez", "partent"}, false}},
        Fall{"partir_Muster_mit_m",
             "dormir",
             false,
             {"dormir", "", {"dors", "dors", "dort", "dormons", "dormez", "dorment"}, false}},
        Fall{"re_Muster",
             "vendre",
             false,
             {"vendre", "", {"vends", "vends", "vend", "vendons", "vendez", "vendent"}, false}},
        Fall{"Vorsilbe_re",
             "remettre",
             false,
             {"remettre",
              "",
              {"remets", "remets", "remet", "remettons", "remettez", "remettent"},
              false}},
        Fall{"Vorsilbe_com",
             "comprendre",
             false,
             {"comprendre",
              "",
              {"comprends", "comprends", "comprend", "comprenons", "comprenez", "comprennent"},
              false}},
        Fall{"Vorsilbe_ap",
             "apprendre",
             false,
             {"apprendre",
              "",
              {"apprends", "apprends", "apprend", "apprenons", "apprenez", "apprennent"},
              true}},
        Fall{"unregelmaessig", "être", false, Etre},
        Fall{"akzentuierter_Grossbuchstabe", "Être", false, Etre},
        Fall{"ganz_gross", "ÊTRE", false, Etre}, Fall{"gross_ir", "FINIR", false, Finir},
        Fall{"Elision_nach_Form_1",
             "avoir",
             false,
             {"avoir", "", {"ai", "as", "a", "avons", "avez", "ont"}, true}},
        Fall{"keine_Elision_nach_Form_1",
             "aller",
             false,
             {"aller", "", {"vais", "vas", "va", "allons", "allez", "vont"}, false}},
        Fall{"Elision_vor_e_akut",
             "écrire",
             false,
             {"écrire", "", {"écris", "écris", "écrit", "écrivons", "écrivez", "écrivent"}, true}},
        Fall{"Tabelle_vor_Muster",
             "ouvrir",
             false,
             {"ouvrir", "", {"ouvre", "ouvres", "ouvre", "ouvrons", "ouvrez", "ouvrent"}, true}},
        Fall{"Tabelle_mangeons",
             "manger",
             false,
             {"manger", "", {"mange", "manges", "mange", "mangeons", "mangez", "mangent"}, false}},
        Fall{"er_Muster_mit_Akzent", "écouter", false, Ecouter},
        Fall{"gross_mit_Akzent", "Écouter", false, Ecouter},
        Fall{"Elision_vor_o_zirkumflex",
             "ôter",
             false,
             {"ôter", "", {"ôte", "ôtes", "ôte", "ôtons", "ôtez", "ôtent"}, true}},
        Fall{"Elision_vor_oe_Ligatur",
             "œuvrer",
             false,
             {"œuvrer", "", {"œuvre", "œuvres", "œuvre", "œuvrons", "œuvrez", "œuvrent"}, true}},
        Fall{"konsonantisches_Verb", "hacher", false, Hacher},
        Fall{"konsonantisches_Verb_mit_Haken", "hacher", true, Hacher},
        Fall{"stummes_h", "habiter", false, Habiter},
        Fall{"Haken_verhindert_Elision", "habiter", true, OhneElision(Habiter)},
        Fall{"konsonantisches_ir_Verb",
             "hennir",
             false,
             {"hennir",
              "",
              {"hennis", "hennis", "hennit", "hennissons", "hennissez", "hennissent"},
              false}},
        Fall{"drei_Zeichen",
             "tir",
             false,
             {"tir", "", {"tis", "tis", "tit", "tissons", "tissez", "tissent"}, false}},
        Fall{"y_elidiert_nicht",
             "yoyoter",
             false,
             {"yoyoter",
              "",
              {"yoyote", "yoyotes", "yoyote", "yoyotons", "yoyotez", "yoyotent"},
              false}},
        Fall{"mit_Zusatz", "entrer eintreten", false, MitZusatz(Entrer, "eintreten")},
        Fall{"Zusatz_wie_getippt", "Entrer Hineingehen", false, MitZusatz(Entrer, "Hineingehen")},
        Fall{"Wendung_mit_Substantiv",
             "avoir peur Angst haben",
             false,
             {"avoir", "peur Angst haben", {"ai", "as", "a", "avons", "avez", "ont"}, true}},
        Fall{"Zusatz_mit_Leerzeichen",
             "sortir du lit",
             false,
             {"sortir", "du lit", {"sors", "sors", "sort", "sortons", "sortez", "sortent"}, false}},
        Fall{"Leerzeichen_am_Ende", "entrer ", false, Entrer},
        Fall{"zwei_Leerzeichen", "entrer  dans la maison", false,
             MitZusatz(Entrer, " dans la maison")},
        Fall{"Tabulator_trennt_nicht",
             "x\tfinir",
             false,
             {"x\tfinir",
              "",
              {"x\tfinis", "x\tfinis", "x\tfinit", "x\tfinissons", "x\tfinissez", "x\tfinissent"},
              false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The forms passed in already carry their pronoun. Elidiert is fixed to false because the first
// form then begins with "me" or "m´", a consonant. infinitivElidiert tells whether the pronoun
// before the infinitive is shortened, so it is true for "s'appeler" and false for "se laver". A
// missing person is an empty string without a pronoun, as in "s'en falloir", where only the third
// form is filled.
Kartendaten Reflexiv(const char* verb, const char* zusatz, std::array<std::string, 6> formen,
                     bool infinitivElidiert) {
    Kartendaten karte{verb, zusatz, std::move(formen), false, true};
    karte.InfinitivElidiert = infinitivElidiert;
    return karte;
}

const std::array<std::string, 6> SeLaver{"me lave",     "te laves",   "se lave",
                                         "nous lavons", "vous lavez", "se lavent"};
// The forms take the acute accent as apostrophe whichever one was typed, so three spellings of the
// infinitive share this list; the Verb field keeps the typed sign. "nous" and "vous" are never
// shortened.
const std::array<std::string, 6> SAppeler{"m´appelle",     "t´appelles",   "s´appelle",
                                          "nous appelons", "vous appelez", "s´appellent"};
// The mute h is elided like a vowel. With the flag for a consonantal h the expected forms are "me
// habille" and so on, and InfinitivElidiert is false although the typed verb keeps its apostrophe.
const std::array<std::string, 6> SHabiller{"m´habille",      "t´habilles",    "s´habille",
                                           "nous habillons", "vous habillez", "s´habillent"};

// Reflexive verbs: the infinitive behind the pronoun goes the way of a verb
// alone, and the pronoun before each form is elided by that form.
INSTANTIATE_TEST_SUITE_P(
    Reflexiv, KonjugiereTest,
    testing::Values(
        Fall{"se_mit_Zusatz", "se laver sich waschen", false,
             Reflexiv("se laver", "sich waschen", SeLaver, false)},
        Fall{"Apostroph", "s'appeler heißen", false,
             Reflexiv("s'appeler", "heißen", SAppeler, true)},
        Fall{"typografischer_Apostroph", "s’appeler", false,
             Reflexiv("s’appeler", "", SAppeler, true)},
        Fall{"Akut_als_Apostroph", "s´appeler", false, Reflexiv("s´appeler", "", SAppeler, true)},
        Fall{"Grossbuchstaben", "S'Appeler Heißen", false,
             Reflexiv("s'appeler", "Heißen", SAppeler, true)},
        Fall{"gross_se", "SE LAVER", false, Reflexiv("se laver", "", SeLaver, false)},
        Fall{"stummes_h", "s'habiller", false, Reflexiv("s'habiller", "", SHabiller, true)},
        Fall{"Haken_haelt_Pronomen_ganz", "s'habiller", true,
             Reflexiv("s'habiller", "",
                      {"me habille", "te habilles", "se habille", "nous habillons", "vous habillez",
                       "se habillent"},
                      false)},
        Fall{"aspiriertes_h", "se hâter sich beeilen", false,
             Reflexiv("se hâter", "sich beeilen",
                      {"me hâte", "te hâtes", "se hâte", "nous hâtons", "vous hâtez", "se hâtent"},
                      false)},
        Fall{"s_en_aller", "s'en aller weggehen", false,
             Reflexiv("s'en aller", "weggehen",
                      {"m´en vais", "t´en vas", "s´en va", "nous en allons", "vous en allez",
                       "s´en vont"},
                      true)},
        Fall{"s_en_ist_nicht_enfuir", "s'enfuir", false,
             Reflexiv("s'enfuir", "",
                      {"m´enfuis", "t´enfuis", "s´enfuit", "nous enfuyons", "vous enfuyez",
                       "s´enfuient"},
                      true)},
        Fall{"nur_reflexiv_bekannt", "s'évanouir", false,
             Reflexiv("s'évanouir", "",
                      {"m´évanouis", "t´évanouis", "s´évanouit", "nous évanouissons",
                       "vous évanouissez", "s´évanouissent"},
                      true)},
        Fall{"nur_durch_Analogie", "se ressouvenir", false,
             Reflexiv("se ressouvenir", "",
                      {"me ressouviens", "te ressouviens", "se ressouvient", "nous ressouvenons",
                       "vous ressouvenez", "se ressouviennent"},
                      false)},
        Fall{"fehlende_Personen_ohne_Pronomen", "s'en falloir", false,
             Reflexiv("s'en falloir", "", {"", "", "s´en faut", "", "", ""}, true)},
        Fall{"se_ohne_Blank_ist_nicht_reflexiv",
             "sembler",
             false,
             {"sembler",
              "",
              {"semble", "sembles", "semble", "semblons", "semblez", "semblent"},
              false}}),
    [](const auto& info) { return std::string(info.param.name); });

class AbgelehntTest : public testing::TestWithParam<const char*> {};

// Both values of the flag are tried, because a consonantal h must not turn an unsupported input
// into a card.
TEST_P(AbgelehntTest, WirdNichtUnterstuetzt) {
    EXPECT_FALSE(Konjugiere(GetParam(), false).has_value());
    EXPECT_FALSE(Konjugiere(GetParam(), true).has_value());
}

// " entrer" fails because nothing stands before its first blank, and "y aller" because "y" does. A
// bare ending such as "er" has no stem, and "ÉR" does not count as the ending "er".
INSTANTIATE_TEST_SUITE_P(Eingaben, AbgelehntTest,
                         testing::Values("", "   ", " entrer", "er", "re", "ir", "r", "xyz",
                                         "y aller", "ÉR", "été"));

// The part behind the pronoun must be an infinitive by itself. "se  laver" leaves an empty one
// because of the second blank, "s'en er" leaves a bare ending, and "se se laver" leaves another
// pronoun.
INSTANTIATE_TEST_SUITE_P(Reflexiv, AbgelehntTest,
                         testing::Values("se", "se ", "s'", "s’", "s'en", "s'en ", "se xyz",
                                         "se  laver", "s'en er", "se se laver"));

// The array is both input and output: without a hit, whatever the caller put there beforehand
// survives. Six different placeholders also reveal forms that were swapped.
TEST(SucheInDatenbank, LaesstFormenOhneTrefferUnveraendert) {
    std::array<std::string, 6> formen{"1", "2", "3", "4", "5", "6"};
    SucheInDatenbank("entrer", formen);
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(formen, (std::array<std::string, 6>{"1", "2", "3", "4", "5", "6"}));
}

// Starts from empty strings, so each expected form must come from the lookup. The name is matched
// regardless of case, and the prefix comes out in lower case.
TEST(SucheInDatenbank, SetztVorsilbeVorJedeForm) {
    std::array<std::string, 6> formen;
    SucheInDatenbank("REMETTRE", formen);
    EXPECT_EQ(formen, (std::array<std::string, 6>{"remets", "remets", "remet", "remettons",
                                                  "remettez", "remettent"}));
}

// Each list is asked for one verb on it, typed with capitals, and one that is not. "habiter" is
// absent from the first, which fits its elided card above; "finir" is absent from the second and
// has "finissons", where "sortir" has "sortons".
TEST(Verblisten, PruefenKleingeschriebenenInfinitiv) {
    EXPECT_TRUE(Konsonantisch("HURLER"));
    EXPECT_FALSE(Konsonantisch("habiter"));
    EXPECT_TRUE(StammErweitert("Sortir"));
    EXPECT_FALSE(StammErweitert("finir"));
}

} // namespace
} // namespace tormelin
