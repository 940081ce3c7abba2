// Every tense but the present, for the verbs that break things: the regular
// patterns, the irregular table verbs, a verb with être, reflexive verbs, a
// mute and an aspirate h, a defective verb and one reached by analogy.
#include "konjugation/konjugation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace tormelin {
namespace {

// One verb's expected card in one tense. The row holds no tense: the INSTANTIATE blocks further
// down pair each table of rows with its Zeitform, and ZeitformTest receives the two as a tuple. A
// row moved to another table is therefore checked against that table's tense.
struct Zeile {
    // Becomes the last part of the googletest name, so it may hold only ASCII letters, digits and
    // underscores and must be unique within its table. Hence "regulaer_er" without the umlaut.
    const char* name;
    // Handed to Konjugiere as it stands. It is either a bare infinitive or, for a phrase with a
    // complement, the French and its German translation split by ";", as in "avoir peur;Angst
    // haben".
    const char* eingabe;
    // Whether "je" loses its e before the first form. It is false for a reflexive verb, where "me"
    // or "m´" stands between "je" and the verb, and false where the tense has no first person, as
    // for "falloir".
    bool elidiert;
    // Index 0 to 5 stand for je, tu, il, nous, vous and ils. The subject pronoun is left out, the
    // reflexive one is included, and a person the verb lacks is an empty string. Elision is
    // written with the card's own mark "´", not with an apostrophe, so a row typed with "'" does
    // not match.
    std::array<std::string, 6> formen;
};

using Fall = std::tuple<Zeitform, Zeile>;

// Uses the row's name alone. That is enough because each tense is instantiated under its own
// prefix: "regulaer_er" may occur in several tables and still gives distinct full names such as
// PasseCompose/ZeitformTest.ErgibtDieFormen/regulaer_er.
std::string Zeilenname(const testing::TestParamInfo<Fall>& info) {
    return std::get<1>(info.param).name;
}

// Holds no state of its own. It only carries the pair of tense and row, so the cases are
// independent of each other and of their order.
class ZeitformTest : public testing::TestWithParam<Fall> {};

// Runs once for each row of each table below. Konjugiere gets the raw input with the check box for
// a consonantal h off and no negation, and the card is compared in its forms, its elision and its
// tense. For "aller" in the passé composé that means "suis allé(e)" and the other five, Elidiert
// false, and Zeit equal to PasseCompose.
TEST_P(ZeitformTest, ErgibtDieFormen) {
    const auto& [zeit, zeile] = GetParam();
    const auto karte = Konjugiere(zeile.eingabe, false, zeit);
    // Has to be an ASSERT: Konjugiere answers an input it refuses without a value, and the lines
    // below dereference the result.
    ASSERT_TRUE(karte.has_value());
    // Compares all six persons at once, so a form that turns up for a person the verb lacks fails
    // the row just as a wrong form does.
    EXPECT_EQ(karte->Formen, zeile.formen);
    EXPECT_EQ(karte->Elidiert, zeile.elidiert);
    // FormenMitPronomen gets nothing but the card, and still puts "que" before a subjonctif and no
    // subject before an imperative. The card therefore has to carry the tense it was made for.
    EXPECT_EQ(karte->Zeit, zeit);
}

// Elidiert follows the auxiliary here, not the verb: "hacher" is true because of "ai", although
// its h is aspirate, and "entrer" is false because of "suis". The reflexive pronoun likewise
// elides by the auxiliary, so "s'habiller" gives "me suis" but "t´es" and "s´est". With être the
// participle ends in "(e)" for the first three persons and "(e)s" for the last three. "clore" has
// a row although its imparfait is refused below, since auxiliary and participle are enough.
const Zeile PasseCompose[] = {
    {"regulaer_er",
     "manger",
     true,
     {"ai mangé", "as mangé", "a mangé", "avons mangé", "avez mangé", "ont mangé"}},
    {"regulaer_ir",
     "finir",
     true,
     {"ai fini", "as fini", "a fini", "avons fini", "avez fini", "ont fini"}},
    {"regulaer_re",
     "vendre",
     true,
     {"ai vendu", "as vendu", "a vendu", "avons vendu", "avez vendu", "ont vendu"}},
    {"etre", "être", true, {"ai été", "as été", "a été", "avons été", "avez été", "ont été"}},
    {"avoir", "avoir", true, {"ai eu", "as eu", "a eu", "avons eu", "avez eu", "ont eu"}},
    {"aller",
     "aller",
     false,
     {"suis allé(e)", "es allé(e)", "est allé(e)", "sommes allé(e)s", "êtes allé(e)s",
      "sont allé(e)s"}},
    {"etre_tomber",
     "tomber",
     false,
     {"suis tombé(e)", "es tombé(e)", "est tombé(e)", "sommes tombé(e)s", "êtes tombé(e)s",
      "sont tombé(e)s"}},
    {"etre_rester",
     "rester",
     false,
     {"suis resté(e)", "es resté(e)", "est resté(e)", "sommes resté(e)s", "êtes resté(e)s",
      "sont resté(e)s"}},
    {"etre_naitre",
     "naître",
     false,
     {"suis né(e)", "es né(e)", "est né(e)", "sommes né(e)s", "êtes né(e)s", "sont né(e)s"}},
    {"etre_mourir",
     "mourir",
     false,
     {"suis mort(e)", "es mort(e)", "est mort(e)", "sommes mort(e)s", "êtes mort(e)s",
      "sont mort(e)s"}},
    {"etre_retourner",
     "retourner",
     false,
     {"suis retourné(e)", "es retourné(e)", "est retourné(e)", "sommes retourné(e)s",
      "êtes retourné(e)s", "sont retourné(e)s"}},
    {"faire",
     "faire",
     true,
     {"ai fait", "as fait", "a fait", "avons fait", "avez fait", "ont fait"}},
    {"mit_etre",
     "entrer",
     false,
     {"suis entré(e)", "es entré(e)", "est entré(e)", "sommes entré(e)s", "êtes entré(e)s",
      "sont entré(e)s"}},
    {"reflexiv",
     "se laver",
     false,
     {"me suis lavé(e)", "t´es lavé(e)", "s´est lavé(e)", "nous sommes lavé(e)s",
      "vous êtes lavé(e)s", "se sont lavé(e)s"}},
    {"stummes_h",
     "habiter",
     true,
     {"ai habité", "as habité", "a habité", "avons habité", "avez habité", "ont habité"}},
    {"aspiriertes_h",
     "hacher",
     true,
     {"ai haché", "as haché", "a haché", "avons haché", "avez haché", "ont haché"}},
    {"defektiv", "falloir", false, {"", "", "a fallu", "", "", ""}},
    {"defektiv_im_praesens",
     "clore",
     true,
     {"ai clos", "as clos", "a clos", "avons clos", "avez clos", "ont clos"}},
    {"unpersoenlich", "pleuvoir", false, {"", "", "a plu", "", "", "ont plu"}},
    {"analog",
     "revérifier",
     true,
     {"ai revérifié", "as revérifié", "a revérifié", "avons revérifié", "avez revérifié",
      "ont revérifié"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"me suis habillé(e)", "t´es habillé(e)", "s´est habillé(e)", "nous sommes habillé(e)s",
      "vous êtes habillé(e)s", "se sont habillé(e)s"}},
};

// With no auxiliary, the verb's own first letter decides again: "entrer" and "habiter" are true,
// "hacher" is false, the reverse of "entrer" and "hacher" in the passé composé. "manger" keeps its
// e before a but not before i, "mangeais" against "mangions", and a stem in i doubles the letter,
// as in "revérifiions".
const Zeile Imparfait[] = {
    {"regulaer_er",
     "manger",
     false,
     {"mangeais", "mangeais", "mangeait", "mangions", "mangiez", "mangeaient"}},
    {"regulaer_ir",
     "finir",
     false,
     {"finissais", "finissais", "finissait", "finissions", "finissiez", "finissaient"}},
    {"regulaer_re",
     "vendre",
     false,
     {"vendais", "vendais", "vendait", "vendions", "vendiez", "vendaient"}},
    {"etre", "être", true, {"étais", "étais", "était", "étions", "étiez", "étaient"}},
    {"avoir", "avoir", true, {"avais", "avais", "avait", "avions", "aviez", "avaient"}},
    {"aller", "aller", true, {"allais", "allais", "allait", "allions", "alliez", "allaient"}},
    {"faire",
     "faire",
     false,
     {"faisais", "faisais", "faisait", "faisions", "faisiez", "faisaient"}},
    {"mit_etre",
     "entrer",
     true,
     {"entrais", "entrais", "entrait", "entrions", "entriez", "entraient"}},
    {"reflexiv",
     "se laver",
     false,
     {"me lavais", "te lavais", "se lavait", "nous lavions", "vous laviez", "se lavaient"}},
    {"stummes_h",
     "habiter",
     true,
     {"habitais", "habitais", "habitait", "habitions", "habitiez", "habitaient"}},
    {"aspiriertes_h",
     "hacher",
     false,
     {"hachais", "hachais", "hachait", "hachions", "hachiez", "hachaient"}},
    {"defektiv", "falloir", false, {"", "", "fallait", "", "", ""}},
    {"analog",
     "revérifier",
     false,
     {"revérifiais", "revérifiais", "revérifiait", "revérifiions", "revérifiiez", "revérifiaient"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"m´habillais", "t´habillais", "s´habillait", "nous habillions", "vous habilliez",
      "s´habillaient"}},
};

// Both auxiliaries begin with a vowel here, "avais" and "étais", so each row that has a first
// person and no reflexive pronoun is elided. For the same reason the pronoun shortens where the
// passé composé keeps it whole: "m´étais lavé(e)" against "me suis lavé(e)", and "s´étaient"
// against "se sont".
const Zeile PlusQueParfait[] = {
    {"regulaer_er",
     "manger",
     true,
     {"avais mangé", "avais mangé", "avait mangé", "avions mangé", "aviez mangé", "avaient mangé"}},
    {"regulaer_ir",
     "finir",
     true,
     {"avais fini", "avais fini", "avait fini", "avions fini", "aviez fini", "avaient fini"}},
    {"regulaer_re",
     "vendre",
     true,
     {"avais vendu", "avais vendu", "avait vendu", "avions vendu", "aviez vendu", "avaient vendu"}},
    {"etre",
     "être",
     true,
     {"avais été", "avais été", "avait été", "avions été", "aviez été", "avaient été"}},
    {"avoir",
     "avoir",
     true,
     {"avais eu", "avais eu", "avait eu", "avions eu", "aviez eu", "avaient eu"}},
    {"aller",
     "aller",
     true,
     {"étais allé(e)", "étais allé(e)", "était allé(e)", "étions allé(e)s", "étiez allé(e)s",
      "étaient allé(e)s"}},
    {"faire",
     "faire",
     true,
     {"avais fait", "avais fait", "avait fait", "avions fait", "aviez fait", "avaient fait"}},
    {"mit_etre",
     "entrer",
     true,
     {"étais entré(e)", "étais entré(e)", "était entré(e)", "étions entré(e)s", "étiez entré(e)s",
      "étaient entré(e)s"}},
    {"reflexiv",
     "se laver",
     false,
     {"m´étais lavé(e)", "t´étais lavé(e)", "s´était lavé(e)", "nous étions lavé(e)s",
      "vous étiez lavé(e)s", "s´étaient lavé(e)s"}},
    {"stummes_h",
     "habiter",
     true,
     {"avais habité", "avais habité", "avait habité", "avions habité", "aviez habité",
      "avaient habité"}},
    {"aspiriertes_h",
     "hacher",
     true,
     {"avais haché", "avais haché", "avait haché", "avions haché", "aviez haché", "avaient haché"}},
    {"defektiv", "falloir", false, {"", "", "avait fallu", "", "", ""}},
    {"defektiv_im_praesens",
     "clore",
     true,
     {"avais clos", "avais clos", "avait clos", "avions clos", "aviez clos", "avaient clos"}},
    {"analog",
     "revérifier",
     true,
     {"avais revérifié", "avais revérifié", "avait revérifié", "avions revérifié",
      "aviez revérifié", "avaient revérifié"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"m´étais habillé(e)", "t´étais habillé(e)", "s´était habillé(e)", "nous étions habillé(e)s",
      "vous étiez habillé(e)s", "s´étaient habillé(e)s"}},
};

// The irregular stems decide the elision as well as the forms: "aller" is true because of "irai",
// while "être" is false because of "serai", although its infinitive begins with a vowel. A verb in
// -re drops its final e before the ending, so "vendre" gives "vendrai".
const Zeile FuturSimple[] = {
    {"regulaer_er",
     "manger",
     false,
     {"mangerai", "mangeras", "mangera", "mangerons", "mangerez", "mangeront"}},
    {"regulaer_ir",
     "finir",
     false,
     {"finirai", "finiras", "finira", "finirons", "finirez", "finiront"}},
    {"regulaer_re",
     "vendre",
     false,
     {"vendrai", "vendras", "vendra", "vendrons", "vendrez", "vendront"}},
    {"etre", "être", false, {"serai", "seras", "sera", "serons", "serez", "seront"}},
    {"avoir", "avoir", true, {"aurai", "auras", "aura", "aurons", "aurez", "auront"}},
    {"aller", "aller", true, {"irai", "iras", "ira", "irons", "irez", "iront"}},
    {"faire", "faire", false, {"ferai", "feras", "fera", "ferons", "ferez", "feront"}},
    {"mit_etre",
     "entrer",
     true,
     {"entrerai", "entreras", "entrera", "entrerons", "entrerez", "entreront"}},
    {"reflexiv",
     "se laver",
     false,
     {"me laverai", "te laveras", "se lavera", "nous laverons", "vous laverez", "se laveront"}},
    {"stummes_h",
     "habiter",
     true,
     {"habiterai", "habiteras", "habitera", "habiterons", "habiterez", "habiteront"}},
    {"aspiriertes_h",
     "hacher",
     false,
     {"hacherai", "hacheras", "hachera", "hacherons", "hacherez", "hacheront"}},
    {"defektiv", "falloir", false, {"", "", "faudra", "", "", ""}},
    {"analog",
     "revérifier",
     false,
     {"revérifierai", "revérifieras", "revérifiera", "revérifierons", "revérifierez",
      "revérifieront"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"m´habillerai", "t´habilleras", "s´habillera", "nous habillerons", "vous habillerez",
      "s´habilleront"}},
};

// Elidiert is false throughout, since the first word is "vais" whatever the verb. The reflexive
// pronoun stands between "aller" and the infinitive, still changes with the person, and elides by
// the infinitive: "vais me laver", "allons nous laver", but "vais m´habiller". Only the infinitive
// is needed from the verb itself, which is why "clore" has all six persons here.
const Zeile FuturCompose[] = {
    {"regulaer_er",
     "manger",
     false,
     {"vais manger", "vas manger", "va manger", "allons manger", "allez manger", "vont manger"}},
    {"regulaer_ir",
     "finir",
     false,
     {"vais finir", "vas finir", "va finir", "allons finir", "allez finir", "vont finir"}},
    {"regulaer_re",
     "vendre",
     false,
     {"vais vendre", "vas vendre", "va vendre", "allons vendre", "allez vendre", "vont vendre"}},
    {"etre",
     "être",
     false,
     {"vais être", "vas être", "va être", "allons être", "allez être", "vont être"}},
    {"avoir",
     "avoir",
     false,
     {"vais avoir", "vas avoir", "va avoir", "allons avoir", "allez avoir", "vont avoir"}},
    {"aller",
     "aller",
     false,
     {"vais aller", "vas aller", "va aller", "allons aller", "allez aller", "vont aller"}},
    {"faire",
     "faire",
     false,
     {"vais faire", "vas faire", "va faire", "allons faire", "allez faire", "vont faire"}},
    {"mit_etre",
     "entrer",
     false,
     {"vais entrer", "vas entrer", "va entrer", "allons entrer", "allez entrer", "vont entrer"}},
    {"reflexiv",
     "se laver",
     false,
     {"vais me laver", "vas te laver", "va se laver", "allons nous laver", "allez vous laver",
      "vont se laver"}},
    {"stummes_h",
     "habiter",
     false,
     {"vais habiter", "vas habiter", "va habiter", "allons habiter", "allez habiter",
      "vont habiter"}},
    {"aspiriertes_h",
     "hacher",
     false,
     {"vais hacher", "vas hacher", "va hacher", "allons hacher", "allez hacher", "vont hacher"}},
    {"defektiv", "falloir", false, {"", "", "va falloir", "", "", ""}},
    {"defektiv_im_praesens",
     "clore",
     false,
     {"vais clore", "vas clore", "va clore", "allons clore", "allez clore", "vont clore"}},
    {"analog",
     "revérifier",
     false,
     {"vais revérifier", "vas revérifier", "va revérifier", "allons revérifier", "allez revérifier",
      "vont revérifier"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"vais m´habiller", "vas t´habiller", "va s´habiller", "allons nous habiller",
      "allez vous habiller", "vont s´habiller"}},
};

// The stem of the futur simple with the endings of the imparfait: "ir" and "ais" give "irais". The
// first letter is thus the same as in FuturSimple, and so is the elision flag of each row. A
// change to a future stem must show up in both tables.
const Zeile Conditionnel[] = {
    {"regulaer_er",
     "manger",
     false,
     {"mangerais", "mangerais", "mangerait", "mangerions", "mangeriez", "mangeraient"}},
    {"regulaer_ir",
     "finir",
     false,
     {"finirais", "finirais", "finirait", "finirions", "finiriez", "finiraient"}},
    {"regulaer_re",
     "vendre",
     false,
     {"vendrais", "vendrais", "vendrait", "vendrions", "vendriez", "vendraient"}},
    {"etre", "être", false, {"serais", "serais", "serait", "serions", "seriez", "seraient"}},
    {"avoir", "avoir", true, {"aurais", "aurais", "aurait", "aurions", "auriez", "auraient"}},
    {"aller", "aller", true, {"irais", "irais", "irait", "irions", "iriez", "iraient"}},
    {"faire", "faire", false, {"ferais", "ferais", "ferait", "ferions", "feriez", "feraient"}},
    {"mit_etre",
     "entrer",
     true,
     {"entrerais", "entrerais", "entrerait", "entrerions", "entreriez", "entreraient"}},
    {"reflexiv",
     "se laver",
     false,
     {"me laverais", "te laverais", "se laverait", "nous laverions", "vous laveriez",
      "se laveraient"}},
    {"stummes_h",
     "habiter",
     true,
     {"habiterais", "habiterais", "habiterait", "habiterions", "habiteriez", "habiteraient"}},
    {"aspiriertes_h",
     "hacher",
     false,
     {"hacherais", "hacherais", "hacherait", "hacherions", "hacheriez", "hacheraient"}},
    {"defektiv", "falloir", false, {"", "", "faudrait", "", "", ""}},
    {"analog",
     "revérifier",
     false,
     {"revérifierais", "revérifierais", "revérifierait", "revérifierions", "revérifieriez",
      "revérifieraient"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"m´habillerais", "t´habillerais", "s´habillerait", "nous habillerions", "vous habilleriez",
      "s´habilleraient"}},
};

// The forms stand without "que"; it is added only by FormenMitPronomen and Zeilenanfaenge, which
// have their own tests below. Elidiert still speaks of "je" alone, as in "que j´aie". "soit" and
// "ait" lack the e that the other verbs have in the third person, and "nous" and "vous" mostly
// look like the imparfait: "mangions", "mangiez".
const Zeile Subjonctif[] = {
    {"regulaer_er",
     "manger",
     false,
     {"mange", "manges", "mange", "mangions", "mangiez", "mangent"}},
    {"regulaer_ir",
     "finir",
     false,
     {"finisse", "finisses", "finisse", "finissions", "finissiez", "finissent"}},
    {"regulaer_re",
     "vendre",
     false,
     {"vende", "vendes", "vende", "vendions", "vendiez", "vendent"}},
    {"etre", "être", false, {"sois", "sois", "soit", "soyons", "soyez", "soient"}},
    {"avoir", "avoir", true, {"aie", "aies", "ait", "ayons", "ayez", "aient"}},
    {"aller", "aller", true, {"aille", "ailles", "aille", "allions", "alliez", "aillent"}},
    {"faire", "faire", false, {"fasse", "fasses", "fasse", "fassions", "fassiez", "fassent"}},
    {"mit_etre", "entrer", true, {"entre", "entres", "entre", "entrions", "entriez", "entrent"}},
    {"reflexiv",
     "se laver",
     false,
     {"me lave", "te laves", "se lave", "nous lavions", "vous laviez", "se lavent"}},
    {"stummes_h",
     "habiter",
     true,
     {"habite", "habites", "habite", "habitions", "habitiez", "habitent"}},
    {"aspiriertes_h",
     "hacher",
     false,
     {"hache", "haches", "hache", "hachions", "hachiez", "hachent"}},
    {"defektiv", "falloir", false, {"", "", "faille", "", "", ""}},
    {"analog",
     "revérifier",
     false,
     {"revérifie", "revérifies", "revérifie", "revérifiions", "revérifiiez", "revérifient"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"m´habille", "t´habilles", "s´habille", "nous habillions", "vous habilliez", "s´habillent"}},
};

// Covers the endings in -ai, -is and -us: "mangeai", "vendis", "fus". The "nous" and "vous" forms
// carry a circumflex, as in "finîmes" and "finîtes". "manger" keeps its e before a but has none
// extra in "mangèrent".
const Zeile PasseSimple[] = {
    {"regulaer_er",
     "manger",
     false,
     {"mangeai", "mangeas", "mangea", "mangeâmes", "mangeâtes", "mangèrent"}},
    {"regulaer_ir", "finir", false, {"finis", "finis", "finit", "finîmes", "finîtes", "finirent"}},
    {"regulaer_re",
     "vendre",
     false,
     {"vendis", "vendis", "vendit", "vendîmes", "vendîtes", "vendirent"}},
    {"etre", "être", false, {"fus", "fus", "fut", "fûmes", "fûtes", "furent"}},
    {"avoir", "avoir", true, {"eus", "eus", "eut", "eûmes", "eûtes", "eurent"}},
    {"aller", "aller", true, {"allai", "allas", "alla", "allâmes", "allâtes", "allèrent"}},
    {"faire", "faire", false, {"fis", "fis", "fit", "fîmes", "fîtes", "firent"}},
    {"mit_etre",
     "entrer",
     true,
     {"entrai", "entras", "entra", "entrâmes", "entrâtes", "entrèrent"}},
    {"reflexiv",
     "se laver",
     false,
     {"me lavai", "te lavas", "se lava", "nous lavâmes", "vous lavâtes", "se lavèrent"}},
    {"stummes_h",
     "habiter",
     true,
     {"habitai", "habitas", "habita", "habitâmes", "habitâtes", "habitèrent"}},
    {"aspiriertes_h",
     "hacher",
     false,
     {"hachai", "hachas", "hacha", "hachâmes", "hachâtes", "hachèrent"}},
    {"defektiv", "falloir", false, {"", "", "fallut", "", "", ""}},
    {"analog",
     "revérifier",
     false,
     {"revérifiai", "revérifias", "revérifia", "revérifiâmes", "revérifiâtes", "revérifièrent"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"m´habillai", "t´habillas", "s´habilla", "nous habillâmes", "vous habillâtes",
      "s´habillèrent"}},
};

// The data's own imperative: "sois", "aie", "sache", "veuille"; persons 1, 3
// and 6 stay empty. A reflexive verb takes its stressed pronoun behind.
const Zeile Imperatif[] = {
    {"regulaer_er", "parler", false, {"", "parle", "", "parlons", "parlez", ""}},
    {"regulaer_ir", "finir", false, {"", "finis", "", "finissons", "finissez", ""}},
    {"etre", "être", false, {"", "sois", "", "soyons", "soyez", ""}},
    {"avoir", "avoir", false, {"", "aie", "", "ayons", "ayez", ""}},
    {"savoir", "savoir", false, {"", "sache", "", "sachons", "sachez", ""}},
    {"vouloir", "vouloir", false, {"", "veuille", "", "veuillons", "veuillez", ""}},
    {"aller", "aller", false, {"", "va", "", "allons", "allez", ""}},
    {"reflexiv", "se lever", false, {"", "lève-toi", "", "levons-nous", "levez-vous", ""}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"", "habille-toi", "", "habillons-nous", "habillez-vous", ""}},
    {"s_en", "s'en aller", false, {"", "va-t´en", "", "allons-nous-en", "allez-vous-en", ""}},
    {"Phrase",
     "avoir peur;Angst haben",
     false,
     {"", "aie peur", "", "ayons peur", "ayez peur", ""}},
    {"reflexive_Phrase",
     "se souvenir de;sich erinnern an",
     false,
     {"", "souviens-toi de", "", "souvenons-nous de", "souvenez-vous de", ""}},
};

// "venir" in the present, then "de" and the infinitive, so Elidiert is false in each row because
// of "viens". The elision moves to "de", which looks at the word right behind it: "d´arriver" and
// "d´habiter", but "de haïr". With a reflexive verb that word is the pronoun, so "s'habiller"
// gives "de m´habiller", with "de" whole and the pronoun shortened. A phrase keeps its complement
// behind the infinitive.
const Zeile PasseRecent[] = {
    {"regulaer_er",
     "manger",
     false,
     {"viens de manger", "viens de manger", "vient de manger", "venons de manger",
      "venez de manger", "viennent de manger"}},
    {"de_elidiert",
     "arriver",
     false,
     {"viens d´arriver", "viens d´arriver", "vient d´arriver", "venons d´arriver",
      "venez d´arriver", "viennent d´arriver"}},
    {"stummes_h",
     "habiter",
     false,
     {"viens d´habiter", "viens d´habiter", "vient d´habiter", "venons d´habiter",
      "venez d´habiter", "viennent d´habiter"}},
    {"aspiriertes_h",
     "haïr",
     false,
     {"viens de haïr", "viens de haïr", "vient de haïr", "venons de haïr", "venez de haïr",
      "viennent de haïr"}},
    {"reflexiv",
     "se laver",
     false,
     {"viens de me laver", "viens de te laver", "vient de se laver", "venons de nous laver",
      "venez de vous laver", "viennent de se laver"}},
    {"reflexiv_vor_vokal",
     "s'habiller",
     false,
     {"viens de m´habiller", "viens de t´habiller", "vient de s´habiller",
      "venons de nous habiller", "venez de vous habiller", "viennent de s´habiller"}},
    {"Phrase",
     "faire du sport;Sport treiben",
     false,
     {"viens de faire du sport", "viens de faire du sport", "vient de faire du sport",
      "venons de faire du sport", "venez de faire du sport", "viennent de faire du sport"}},
    {"unpersoenlich", "falloir", false, {"", "", "vient de falloir", "", "", ""}},
};

// From here on the compound tenses have a short table: one verb with avoir, one with être, one
// reflexive and one phrase. The row names "avoir" and "etre" mean the auxiliary here, not the verb
// conjugated. In "aurai eu peur" the first word is the auxiliary, "eu" the participle of the
// phrase's own verb, and the complement comes last.
const Zeile FuturAnterieur[] = {
    {"avoir",
     "manger",
     true,
     {"aurai mangé", "auras mangé", "aura mangé", "aurons mangé", "aurez mangé", "auront mangé"}},
    {"etre",
     "arriver",
     false,
     {"serai arrivé(e)", "seras arrivé(e)", "sera arrivé(e)", "serons arrivé(e)s",
      "serez arrivé(e)s", "seront arrivé(e)s"}},
    {"reflexiv",
     "se lever",
     false,
     {"me serai levé(e)", "te seras levé(e)", "se sera levé(e)", "nous serons levé(e)s",
      "vous serez levé(e)s", "se seront levé(e)s"}},
    {"Phrase",
     "avoir peur;Angst haben",
     true,
     {"aurai eu peur", "auras eu peur", "aura eu peur", "aurons eu peur", "aurez eu peur",
      "auront eu peur"}},
};

// "s'en aller" checks that "en" goes between the pronoun and the auxiliary. The pronoun then
// elides before "en", not by the auxiliary: "m´en serais allé(e)", although "me serais" would stay
// whole. "nous" and "vous" do not change.
const Zeile ConditionnelPasse[] = {
    {"avoir",
     "manger",
     true,
     {"aurais mangé", "aurais mangé", "aurait mangé", "aurions mangé", "auriez mangé",
      "auraient mangé"}},
    {"etre",
     "arriver",
     false,
     {"serais arrivé(e)", "serais arrivé(e)", "serait arrivé(e)", "serions arrivé(e)s",
      "seriez arrivé(e)s", "seraient arrivé(e)s"}},
    {"reflexiv",
     "s'en aller",
     false,
     {"m´en serais allé(e)", "t´en serais allé(e)", "s´en serait allé(e)",
      "nous en serions allé(e)s", "vous en seriez allé(e)s", "s´en seraient allé(e)s"}},
    {"Phrase",
     "faire du sport;Sport treiben",
     true,
     {"aurais fait du sport", "aurais fait du sport", "aurait fait du sport",
      "aurions fait du sport", "auriez fait du sport", "auraient fait du sport"}},
};

// The auxiliary is in the passé simple, "eus" or "fus". The phrase row fixes where the plural mark
// goes: on the participle, before the complement, so "souvenu(e)s de" and not at the end of the
// whole text.
const Zeile PasseAnterieur[] = {
    {"avoir",
     "manger",
     true,
     {"eus mangé", "eus mangé", "eut mangé", "eûmes mangé", "eûtes mangé", "eurent mangé"}},
    {"etre",
     "arriver",
     false,
     {"fus arrivé(e)", "fus arrivé(e)", "fut arrivé(e)", "fûmes arrivé(e)s", "fûtes arrivé(e)s",
      "furent arrivé(e)s"}},
    {"reflexiv",
     "se lever",
     false,
     {"me fus levé(e)", "te fus levé(e)", "se fut levé(e)", "nous fûmes levé(e)s",
      "vous fûtes levé(e)s", "se furent levé(e)s"}},
    {"Phrase",
     "se souvenir de;sich erinnern an",
     false,
     {"me fus souvenu(e) de", "te fus souvenu(e) de", "se fut souvenu(e) de",
      "nous fûmes souvenu(e)s de", "vous fûtes souvenu(e)s de", "se furent souvenu(e)s de"}},
};

// The auxiliary is in the present subjonctif, "aie" or "sois". As in the Subjonctif table, "que"
// is not part of the forms.
const Zeile SubjonctifPasse[] = {
    {"avoir",
     "manger",
     true,
     {"aie mangé", "aies mangé", "ait mangé", "ayons mangé", "ayez mangé", "aient mangé"}},
    {"etre",
     "arriver",
     false,
     {"sois arrivé(e)", "sois arrivé(e)", "soit arrivé(e)", "soyons arrivé(e)s", "soyez arrivé(e)s",
      "soient arrivé(e)s"}},
    {"reflexiv",
     "se lever",
     false,
     {"me sois levé(e)", "te sois levé(e)", "se soit levé(e)", "nous soyons levé(e)s",
      "vous soyez levé(e)s", "se soient levé(e)s"}},
    {"Phrase",
     "avoir peur;Angst haben",
     true,
     {"aie eu peur", "aies eu peur", "ait eu peur", "ayons eu peur", "ayez eu peur",
      "aient eu peur"}},
};

// Built on the passé simple: "mangeas" leads to "mangeasse" and "fus" to "fusse". The third person
// takes a circumflex, which alone tells "fût" from the passé simple's "fut". For "finir" five of
// the six forms equal the present subjonctif; only "finît" against "finisse" shows which tense was
// built.
const Zeile SubjonctifImparfait[] = {
    {"regulaer_er",
     "manger",
     false,
     {"mangeasse", "mangeasses", "mangeât", "mangeassions", "mangeassiez", "mangeassent"}},
    {"regulaer_ir",
     "finir",
     false,
     {"finisse", "finisses", "finît", "finissions", "finissiez", "finissent"}},
    {"etre", "être", false, {"fusse", "fusses", "fût", "fussions", "fussiez", "fussent"}},
    {"avoir", "avoir", true, {"eusse", "eusses", "eût", "eussions", "eussiez", "eussent"}},
    {"reflexiv",
     "se lever",
     false,
     {"me levasse", "te levasses", "se levât", "nous levassions", "vous levassiez",
      "se levassent"}},
    {"defektiv", "falloir", false, {"", "", "fallût", "", "", ""}},
    {"Phrase",
     "faire du sport;Sport treiben",
     false,
     {"fisse du sport", "fisses du sport", "fît du sport", "fissions du sport", "fissiez du sport",
      "fissent du sport"}},
};

// The auxiliary is in the imparfait du subjonctif, "eusse" or "fusse". In the third person only
// the circumflex separates it from the passé antérieur: "eût mangé" against "eut mangé".
const Zeile SubjonctifPlusQueParfait[] = {
    {"avoir",
     "manger",
     true,
     {"eusse mangé", "eusses mangé", "eût mangé", "eussions mangé", "eussiez mangé",
      "eussent mangé"}},
    {"etre",
     "arriver",
     false,
     {"fusse arrivé(e)", "fusses arrivé(e)", "fût arrivé(e)", "fussions arrivé(e)s",
      "fussiez arrivé(e)s", "fussent arrivé(e)s"}},
    {"reflexiv",
     "se lever",
     false,
     {"me fusse levé(e)", "te fusses levé(e)", "se fût levé(e)", "nous fussions levé(e)s",
      "vous fussiez levé(e)s", "se fussent levé(e)s"}},
    {"Phrase",
     "se souvenir de;sich erinnern an",
     false,
     {"me fusse souvenu(e) de", "te fusses souvenu(e) de", "se fût souvenu(e) de",
      "nous fussions souvenu(e)s de", "vous fussiez souvenu(e)s de", "se fussent souvenu(e)s de"}},
};

// Combine crosses the single tense with each row and yields the tuple that Fall names. These
// blocks are the only place where a table meets its Zeitform. A tense added later needs its own
// table and its own block here, whereas InfinitivTest below takes it up through Zeitformen.
INSTANTIATE_TEST_SUITE_P(PasseCompose, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::PasseCompose),
                                          testing::ValuesIn(PasseCompose)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(Imparfait, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::Imparfait),
                                          testing::ValuesIn(Imparfait)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(PlusQueParfait, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::PlusQueParfait),
                                          testing::ValuesIn(PlusQueParfait)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(FuturSimple, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::FuturSimple),
                                          testing::ValuesIn(FuturSimple)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(FuturCompose, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::FuturCompose),
                                          testing::ValuesIn(FuturCompose)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(Conditionnel, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::Conditionnel),
                                          testing::ValuesIn(Conditionnel)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(Subjonctif, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::Subjonctif),
                                          testing::ValuesIn(Subjonctif)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(PasseSimple, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::PasseSimple),
                                          testing::ValuesIn(PasseSimple)),
                         Zeilenname);
// The imperative has no first person, so there is no "je" to shorten and Elidiert is false even
// for "aie", which begins with a vowel. The same word in the Subjonctif table is marked true.
INSTANTIATE_TEST_SUITE_P(Imperatif, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::Imperatif),
                                          testing::ValuesIn(Imperatif)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(PasseRecent, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::PasseRecent),
                                          testing::ValuesIn(PasseRecent)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(FuturAnterieur, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::FuturAnterieur),
                                          testing::ValuesIn(FuturAnterieur)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(ConditionnelPasse, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::ConditionnelPasse),
                                          testing::ValuesIn(ConditionnelPasse)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(PasseAnterieur, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::PasseAnterieur),
                                          testing::ValuesIn(PasseAnterieur)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(SubjonctifPasse, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::SubjonctifPasse),
                                          testing::ValuesIn(SubjonctifPasse)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(SubjonctifImparfait, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::SubjonctifImparfait),
                                          testing::ValuesIn(SubjonctifImparfait)),
                         Zeilenname);
INSTANTIATE_TEST_SUITE_P(SubjonctifPlusQueParfait, ZeitformTest,
                         testing::Combine(testing::Values(Zeitform::SubjonctifPlusQueParfait),
                                          testing::ValuesIn(SubjonctifPlusQueParfait)),
                         Zeilenname);

// One input and the single infinitive text expected from it in all tenses. Unlike Zeile it needs
// no tense beside it, because InfinitivTest crosses it with the whole of Zeitformen.
struct Infinitivfall {
    const char* name;
    // May carry a translation, which must not show up in the infinitive: "entrer eintreten" gives
    // "entrer". In a phrase the ";" marks the end of the French, so "se souvenir de;sich erinnern
    // an" keeps its "de".
    const char* eingabe;
    // The check box, passed as the second argument of Konjugiere. Set, it makes an h count as a
    // consonant and keeps "se" whole before it.
    bool konsonantischesH;
    const char* infinitiv; // in the deck's note and spoken
};

using Infinitivzeile = std::tuple<Zeitangabe, Infinitivfall>;

// Receives one entry of Zeitformen and one case, so each input is tried in each tense.
class InfinitivTest : public testing::TestWithParam<Infinitivzeile> {};

// The infinitive that a deck's note names and that is spoken is the same in
// every tense: the pronoun before it goes by the infinitive, as the card's
// pronouns go by their forms, not by the auxiliary of "s´est levé(e)".
TEST_P(InfinitivTest, InJederZeitformGleich) {
    const auto& [angabe, fall] = GetParam();
    const auto karte = Konjugiere(fall.eingabe, fall.konsonantischesH, angabe.Zeit);
    // Each verb listed in Infinitive needs forms in every tense, the imperative included. A
    // defective verb such as "clore" or "falloir" would stop here, so it does not belong in that
    // list.
    ASSERT_TRUE(karte.has_value());
    // The note and the voice get their text through different functions. Both are held to the same
    // expected string so that they cannot drift apart.
    EXPECT_EQ(Infinitivtext(*karte), fall.infinitiv);
    EXPECT_EQ(SprechtexteZur(*karte).Infinitiv, fall.infinitiv);
}

// The expected text is normalised, not copied from the input: "se appeler" becomes "s'appeler",
// and "S’Appeler" loses its capitals and its typographic apostrophe. It uses the plain apostrophe,
// not the card's "´". Before an h the word itself decides, "se hâter" against "s'habiller", unless
// the check box is set: then even an input already written "s'habiller" is opened again to "se
// habiller".
const Infinitivfall Infinitive[] = {
    {"einfach", "entrer eintreten", false, "entrer"},
    {"reflexiv", "se lever aufstehen", false, "se lever"},
    {"reflexiv_mit_Akzent", "se dépêcher", false, "se dépêcher"},
    {"elidiert", "s'appeler heißen", false, "s'appeler"},
    {"se_vor_Vokal", "se appeler", false, "s'appeler"},
    {"typografischer_Apostroph", "S’Appeler", false, "s'appeler"},
    {"aspiriertes_h", "se hâter sich beeilen", false, "se hâter"},
    {"stummes_h", "s'habiller", false, "s'habiller"},
    {"Haken_Konsonantisches_H", "s'habiller", true, "se habiller"},
    {"s_en", "s'en aller weggehen", false, "s'en aller"},
    {"Phrase", "se souvenir de;sich erinnern an", false, "se souvenir de"},
    {"Phrase_elidiert", "s'occuper de;sich kümmern um", false, "s'occuper de"},
};

INSTANTIATE_TEST_SUITE_P(Zeitformen, InfinitivTest,
                         testing::Combine(testing::ValuesIn(Zeitformen),
                                          testing::ValuesIn(Infinitive)),
                         [](const testing::TestParamInfo<Infinitivzeile>& info) {
                             // Copied into a string of its own because the next step changes it in
                             // place.
                             std::string name(std::get<0>(info.param).Kurzname);
                             // googletest accepts only letters, digits and underscores in a
                             // parameter's name, so a hyphen in the short name has to go.
                             std::ranges::replace(name, '-', '_');
                             // The tense must be part of the name. One suite spans all tenses
                             // here, so the case name alone would come up once per tense, and
                             // googletest demands unique names.
                             return name + "_" + std::get<1>(info.param).name;
                         });

// The check box blocks the elision only where the first form begins with h:
// "je habitais", but "j´ai habité".
TEST(Zeitform, KonsonantischesHWirktNurVorH) {
    // With the box set the first form "habitais" begins with h, so "je" stays whole. In the passé
    // composé the first form is "ai habité", which begins with a, and the box has no effect. With
    // the box off both tenses elide, as the rows "stummes_h" above show.
    const auto imparfait = Konjugiere("habiter", true, Zeitform::Imparfait);
    const auto passeCompose = Konjugiere("habiter", true, Zeitform::PasseCompose);
    ASSERT_TRUE(imparfait.has_value());
    ASSERT_TRUE(passeCompose.has_value());
    EXPECT_FALSE(imparfait->Elidiert);
    EXPECT_TRUE(passeCompose->Elidiert);
}

// A refusal is a result without a value, not a card with six empty forms. It is tested once for a
// verb without forms in the tense asked for and once for a word that is no verb.
TEST(Zeitform, OhneFormenInDerZeitWirdAbgelehnt) {
    EXPECT_FALSE(Konjugiere("quérir", false, Zeitform::PasseCompose).has_value());
    // The futur composé is the telling tense for this: it needs only "aller" and the infinitive,
    // so an unknown word could easily slip through as "vais xyz".
    EXPECT_FALSE(Konjugiere("xyz", false, Zeitform::FuturCompose).has_value());
}

// There are two kinds of reason. A known verb that lacks the tense gets a sentence naming that
// tense, while an unknown word gets the general NichtUnterstuetzt.
TEST(Zeitform, AblehnungNenntDieZeitform) {
    EXPECT_EQ(Ablehnungsgrund("clore", Zeitform::Imparfait),
              "Dieses Verb hat im Imparfait keine Formen.");
    // The sentence uses the tense's full French name, "Impératif présent", not the name of the
    // enumerator. Renaming a tense for display changes this text too.
    EXPECT_EQ(Ablehnungsgrund("pouvoir", Zeitform::Imperatif),
              "Dieses Verb hat im Impératif présent keine Formen.");
    // The unknown word is tried in a compound tense and in the present: no tense is named in
    // either, because the word fails before the tense matters.
    EXPECT_EQ(Ablehnungsgrund("xyz", Zeitform::PasseCompose), NichtUnterstuetzt);
    EXPECT_EQ(Ablehnungsgrund("xyz", Zeitform::Praesens), NichtUnterstuetzt);
}

// The imperative is never derived: a verb whose data lacks it, or has it
// incomplete, and an impersonal verb have none.
TEST(Zeitform, ImperatifNurAusDenDaten) {
    // The list includes "neiger", whose ending would allow a regular imperative, and "s'en
    // falloir", which has to be recognised as impersonal behind its "s'en".
    for (const char* verb : {"pouvoir", "clore", "pleuvoir", "falloir", "neiger", "s'en falloir"}) {
        SCOPED_TRACE(verb);
        // An EXPECT is enough because the result is not dereferenced, and the remaining verbs are
        // still tried after a failure. SCOPED_TRACE tells which verb it was.
        EXPECT_FALSE(Konjugiere(verb, false, Zeitform::Imperatif).has_value());
        EXPECT_EQ(Ablehnungsgrund(verb, Zeitform::Imperatif),
                  "Dieses Verb hat im Impératif présent keine Formen.");
    }
}

// The check box keeps "de" whole before an h, as it keeps "je".
TEST(Zeitform, PasseRecentMitHaken) {
    const auto karte = Konjugiere("habiter", true, Zeitform::PasseRecent);
    ASSERT_TRUE(karte.has_value());
    // Without the box the same verb gives "viens d´habiter", as in the PasseRecent table. The
    // first form stands for the others, since "de habiter" is the same for each person.
    EXPECT_EQ(karte->Formen[0], "viens de habiter");
}

// A case for the forms as they are read aloud or written in a deck, with subject pronoun and, in
// the subjonctif, "que".
struct Pronomenfall {
    const char* name;
    const char* eingabe;
    Zeitform zeit;
    // These two persons are enough for the elisions of the subject: "je" can shorten before the
    // form, and "que" shortens before "il" but not before "je". They are written with the plain
    // apostrophe.
    std::array<std::string, 2> personen; // the first and the third with pronoun
    // Comes last and has a default so that a row can leave it out; only the row "Haken" sets it.
    bool konsonantischesH = false;
};

// googletest finds this overload through the namespace of Pronomenfall, so it has to stay beside
// the type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Pronomenfall& fall, std::ostream* os) {
    *os << fall.name;
}

// Adds nothing to the base class. It is a type of its own because googletest binds the parameter
// type and the instantiations to the fixture.
class PronomenTest : public testing::TestWithParam<Pronomenfall> {};

// Deck notes and speech read the pronoun as the card writes it: "je" elides
// before a vowel and a mute h, not before an aspirate h or with the check
// box; the subjonctif's "que" elides before "il", never before "je".
TEST_P(PronomenTest, FormenMitPronomenElidierenWieDieKarte) {
    const auto& fall = GetParam();
    const auto karte = Konjugiere(fall.eingabe, fall.konsonantischesH, fall.zeit);
    ASSERT_TRUE(karte.has_value());
    const auto formen = FormenMitPronomen(*karte);
    // Picks the first and the third of the six persons. The extra parentheses are needed: the
    // comma inside the braces would otherwise split the macro's arguments.
    EXPECT_EQ((std::array{formen[0], formen[2]}), fall.personen);
}

// The rows come in contrasts. "hacher" keeps "je hache" in the present but gives "j'ai haché",
// where the auxiliary follows the pronoun. In the subjonctif "que" looks only at the pronoun
// behind it, so the aspirate h of "hacher" does not stop "qu'il hache". "passe_recent" has its
// elision inside the form, which the card holds as "viens d´arriver" and which is read here with a
// plain apostrophe.
const Pronomenfall Pronomenfaelle[] = {
    {"Vokal", "aimer", Zeitform::Praesens, {"j'aime", "il aime"}},
    {"stummes_h", "habiter", Zeitform::Praesens, {"j'habite", "il habite"}},
    {"aspiriertes_h", "hacher", Zeitform::Praesens, {"je hache", "il hache"}},
    {"Haken", "habiter", Zeitform::Praesens, {"je habite", "il habite"}, true},
    {"Hilfsverb", "hacher", Zeitform::PasseCompose, {"j'ai haché", "il a haché"}},
    {"reflexiv", "s'appeler", Zeitform::Praesens, {"je m'appelle", "il s'appelle"}},
    {"que_vor_Vokal", "aimer", Zeitform::Subjonctif, {"que j'aime", "qu'il aime"}},
    {"que_vor_aspiriertem_h", "hacher", Zeitform::Subjonctif, {"que je hache", "qu'il hache"}},
    {"que_reflexiv", "se laver", Zeitform::Subjonctif, {"que je me lave", "qu'il se lave"}},
    {"que_Hilfsverb", "manger", Zeitform::SubjonctifPasse, {"que j'aie mangé", "qu'il ait mangé"}},
    {"que_imparfait",
     "aimer",
     Zeitform::SubjonctifPlusQueParfait,
     {"que j'eusse aimé", "qu'il eût aimé"}},
    {"passe_recent",
     "arriver",
     Zeitform::PasseRecent,
     {"je viens d'arriver", "il vient d'arriver"}},
};

// The names are taken over unchanged, so a row's name has to satisfy googletest by itself: ASCII
// letters, digits and underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(Elision, PronomenTest, testing::ValuesIn(Pronomenfaelle),
                         [](const auto& info) { return std::string{info.param.name}; });

// Deck notes and speech hold the imperative without a subject, and its
// missing persons make no text.
TEST(Zeitform, ImperatifOhnePronomen) {
    // Local to this test, where it hides the tuple alias Fall of the namespace.
    struct Fall {
        const char* eingabe;
        // Still six entries, with empty strings for the persons the imperative lacks, so an index
        // means the same person as in other tenses.
        std::array<std::string, 6> formen;
        // The forms joined by ", " with the empty persons left out. Joining all six would leave
        // stray commas before "parle" and after "parlez".
        const char* gesprochen;
    };
    // Each element names its type because a braced list without one gives the loop nothing to
    // deduce from. The list lives until the loop ends, so the reference stays valid.
    for (const Fall& fall : {
             Fall{"parler", {"", "parle", "", "parlons", "parlez", ""}, "parle, parlons, parlez"},
             Fall{"s'en aller",
                  {"", "va-t'en", "", "allons-nous-en", "allez-vous-en", ""},
                  "va-t'en, allons-nous-en, allez-vous-en"},
             Fall{"écouter",
                  {"", "écoute", "", "écoutons", "écoutez", ""},
                  "écoute, écoutons, écoutez"},
         }) {
        SCOPED_TRACE(fall.eingabe);
        const auto karte = Konjugiere(fall.eingabe, false, Zeitform::Imperatif);
        ASSERT_TRUE(karte.has_value());
        // "écouter" is the case that matters here: its form begins with a vowel, yet with no first
        // person there is nothing to elide.
        EXPECT_FALSE(karte->Elidiert);
        // No subject is put before the forms, but they are not passed on untouched: the card's
        // "va-t´en" is read as "va-t'en".
        EXPECT_EQ(FormenMitPronomen(*karte), fall.formen);
        // The spoken text comes from the same card, so it has to agree with the forms above,
        // apostrophe included.
        EXPECT_EQ(SprechtexteZur(*karte).Formen, fall.gesprochen);
    }
}

// Zeilenanfaenge gives the text that stands before each form on the card: the person's number and,
// where the tense has one, the subject. For the imperative the number stands alone, and the
// persons it lacks have no line start at all, not even a number. The trailing space belongs to the
// expected text.
TEST(Zeitform, ImperatifZeilenNurMitNummer) {
    EXPECT_EQ(Zeilenanfaenge(Zeitform::Imperatif, false),
              (std::array<std::string, 6>{"", "2 ", "", "4 ", "5 ", ""}));
    // The second argument is the elision of "je" and has no say in the third person: "que"
    // shortens before "il" in any case.
    EXPECT_EQ(Zeilenanfaenge(Zeitform::SubjonctifPasse, true)[2], "3 Qu´il ");
}

TEST(Zeitform, SubjonctifZeilenLesenMitQue) {
    // The capital goes to the first word of the line, so "que" takes it and the pronoun is written
    // small. Only "il" and "ils" shorten "que", and the flag shows in the first line alone.
    EXPECT_EQ(Zeilenanfaenge(Zeitform::Subjonctif, true),
              (std::array<std::string, 6>{"1 Que j´ ", "2 Que tu ", "3 Qu´il ", "4 Que nous ",
                                          "5 Que vous ", "6 Qu´ils "}));
    // The same line without elision: "je" is written out while "Que" stays as it was.
    EXPECT_EQ(Zeilenanfaenge(Zeitform::Subjonctif, false)[0], "1 Que je ");
    // Outside the subjonctif there is no "que", so the pronoun itself opens the line and carries
    // the capital: "J´" here against "j´" above.
    EXPECT_EQ(Zeilenanfaenge(Zeitform::Imparfait, true)[0], "1 J´ ");
}

} // namespace
} // namespace tormelin
