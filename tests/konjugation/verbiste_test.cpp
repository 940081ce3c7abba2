// The conjugation with the Verbiste data: verb families that the patterns
// get wrong, aspirate h, analogy, defective verbs, and every listed verb
// against the library's own conjugation engine.
#include "konjugation/konjugation.h"
#include "konjugation/verbiste.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <unistd.h>
#include <verbiste/FrenchVerbDictionary.h>

namespace tormelin {

// Googletest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Kartendaten and outside the unnamed one, where it would be a different function. It makes a
// failed comparison of whole cards readable.
void PrintTo(const Kartendaten& karte, std::ostream* os);

namespace {

// The six forms stand without pronouns in the order je, tu, il, nous, vous, ils; an empty string
// means that the verb lacks that person. The flag elidiert tells whether "je" becomes "j'".
struct Familie {
    const char* name;
    const char* verb;
    std::array<std::string, 6> formen;
    bool elidiert;
};

// Without this operator googletest would print the raw bytes of the parameter when a case fails.
std::ostream& operator<<(std::ostream& os, const Familie& fall) {
    return os << fall.name;
}

class VerbfamilienTest : public testing::TestWithParam<Familie> {};

TEST_P(VerbfamilienTest, ErgibtAlleSechsFormenUndDieElision) {
    const Familie& fall = GetParam();
    const auto karte = Konjugiere(fall.verb, false);
    ASSERT_TRUE(karte.has_value());
    // Comparing the whole card also checks that the verb comes back unchanged and that nothing is
    // left over as Zusatz. The parentheses around the expected card are needed, because the macro
    // would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ(*karte, (Kartendaten{fall.verb, "", fall.formen, fall.elidiert}));
}

// The names become parts of test names, so accents and hyphens are written out, as in "e_akut_er".
// Where a verb has two spellings the first is expected: "essaie", not "essaye". The flag depends
// on the form for "je" and not just on the first letter: "advenir" starts with a vowel but has no
// such form, and expects false.
INSTANTIATE_TEST_SUITE_P(
    Verbiste, VerbfamilienTest,
    testing::Values(
        Familie{
            "cer", "placer", {"place", "places", "place", "plaçons", "placez", "placent"}, false},
        Familie{"ger", "nager", {"nage", "nages", "nage", "nageons", "nagez", "nagent"}, false},
        Familie{"eler_doppelt",
                "appeler",
                {"appelle", "appelles", "appelle", "appelons", "appelez", "appellent"},
                true},
        Familie{
            "eler_Gravis", "geler", {"gèle", "gèles", "gèle", "gelons", "gelez", "gèlent"}, false},
        Familie{"eter_doppelt",
                "jeter",
                {"jette", "jettes", "jette", "jetons", "jetez", "jettent"},
                false},
        Familie{"eter_Gravis",
                "acheter",
                {"achète", "achètes", "achète", "achetons", "achetez", "achètent"},
                true},
        Familie{"e_akut_er",
                "espérer",
                {"espère", "espères", "espère", "espérons", "espérez", "espèrent"},
                true},
        Familie{
            "e_er_lever", "lever", {"lève", "lèves", "lève", "levons", "levez", "lèvent"}, false},
        Familie{
            "e_er_mener", "mener", {"mène", "mènes", "mène", "menons", "menez", "mènent"}, false},
        Familie{"oyer_envoyer",
                "envoyer",
                {"envoie", "envoies", "envoie", "envoyons", "envoyez", "envoient"},
                true},
        Familie{"oyer",
                "nettoyer",
                {"nettoie", "nettoies", "nettoie", "nettoyons", "nettoyez", "nettoient"},
                false},
        Familie{"ayer_erste_Variante",
                "essayer",
                {"essaie", "essaies", "essaie", "essayons", "essayez", "essaient"},
                true},
        Familie{"cevoir",
                "recevoir",
                {"reçois", "reçois", "reçoit", "recevons", "recevez", "reçoivent"},
                false},
        Familie{"cevoir_elidiert",
                "apercevoir",
                {"aperçois", "aperçois", "aperçoit", "apercevons", "apercevez", "aperçoivent"},
                true},
        Familie{"eindre",
                "peindre",
                {"peins", "peins", "peint", "peignons", "peignez", "peignent"},
                false},
        Familie{"aindre",
                "craindre",
                {"crains", "crains", "craint", "craignons", "craignez", "craignent"},
                false},
        Familie{"uire",
                "conduire",
                {"conduis", "conduis", "conduit", "conduisons", "conduisez", "conduisent"},
                false},
        Familie{"aitre",
                "paraître",
                {"parais", "parais", "paraît", "paraissons", "paraissez", "paraissent"},
                false},
        Familie{"venir",
                "devenir",
                {"deviens", "deviens", "devient", "devenons", "devenez", "deviennent"},
                false},
        Familie{"tenir",
                "obtenir",
                {"obtiens", "obtiens", "obtient", "obtenons", "obtenez", "obtiennent"},
                true},
        Familie{"prendre",
                "surprendre",
                {"surprends", "surprends", "surprend", "surprenons", "surprenez", "surprennent"},
                false},
        Familie{"mettre",
                "promettre",
                {"promets", "promets", "promet", "promettons", "promettez", "promettent"},
                false},
        Familie{"h_aspire_hair",
                "haïr",
                {"hais", "hais", "hait", "haïssons", "haïssez", "haïssent"},
                false},
        Familie{"h_aspire_hanter",
                "hanter",
                {"hante", "hantes", "hante", "hantons", "hantez", "hantent"},
                false},
        Familie{"h_aspire_hurler",
                "hurler",
                {"hurle", "hurles", "hurle", "hurlons", "hurlez", "hurlent"},
                false},
        Familie{"h_aspire_hausser",
                "hausser",
                {"hausse", "hausses", "hausse", "haussons", "haussez", "haussent"},
                false},
        Familie{"h_muet_habiter",
                "habiter",
                {"habite", "habites", "habite", "habitons", "habitez", "habitent"},
                true},
        Familie{"h_muet_hesiter",
                "hésiter",
                {"hésite", "hésites", "hésite", "hésitons", "hésitez", "hésitent"},
                true},
        Familie{
            "Analogie_verifier",
            "revérifier",
            {"revérifie", "revérifies", "revérifie", "revérifions", "revérifiez", "revérifient"},
            false},
        Familie{"Analogie_gerer",
                "autogérer",
                {"autogère", "autogères", "autogère", "autogérons", "autogérez", "autogèrent"},
                true},
        Familie{
            "Analogie_cevoir",
            "reconcevoir",
            {"reconçois", "reconçois", "reconçoit", "reconcevons", "reconcevez", "reconçoivent"},
            false},
        Familie{"unpersoenlich_falloir", "falloir", {"", "", "faut", "", "", ""}, false},
        Familie{"unpersoenlich_pleuvoir", "pleuvoir", {"", "", "pleut", "", "", "pleuvent"}, false},
        Familie{"unpersoenlich_neiger", "neiger", {"", "", "neige", "", "", ""}, false},
        Familie{"ohne_nous_vous", "clore", {"clos", "clos", "clôt", "", "", "closent"}, false},
        Familie{"berichtigt_matir",
                "matir",
                {"matis", "matis", "matit", "matissons", "matissez", "matissent"},
                false},
        Familie{"berichtigt_accroitre",
                "accroître",
                {"accrois", "accrois", "accroît", "accroissons", "accroissez", "accroissent"},
                true},
        Familie{"berichtigt_advenir", "advenir", {"", "", "advient", "", "", "adviennent"}, false},
        Familie{"berichtigt_enclore",
                "enclore",
                {"enclos", "enclos", "enclôt", "enclosons", "enclosez", "enclosent"},
                true},
        Familie{"berichtigt_chevrer",
                "chevrer",
                {"chèvre", "chèvres", "chèvre", "chevrons", "chevrez", "chèvrent"},
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The second argument is the tick that forbids elision. "hésiter" elides without it, as its row in
// the table above shows, so the tick has to override what the data says about the h. The text
// after the verb must still arrive as Zusatz.
TEST(Verbiste, HakenVerhindertElisionAuchBeiBibliotheksverben) {
    const auto karte = Konjugiere("hésiter zögern", true);
    ASSERT_TRUE(karte.has_value());
    EXPECT_FALSE(karte->Elidiert);
    EXPECT_EQ(karte->Zusatz, "zögern");
}

// Listed without any present form: no form is invented, not even by analogy
// with "acquérir".
TEST(Verbiste, VerbOhnePraesensWirdAbgelehnt) {
    EXPECT_FALSE(Konjugiere("quérir", false).has_value());
    EXPECT_FALSE(Konjugiere("forclore", false).has_value());
}

// Every listed verb as the library's own engine conjugates it, first variant
// where it gives several (the last for "dépecer" and "prédire", whose first
// is wrong). The built-in tables win, the few weather verbs that the data
// conjugates in every person keep just "il", and the verbs whose data is
// wrong are mended (each has its row in the table above).
TEST(Verbiste, JedesBekannteVerbWieDieBibliothek) {
    const auto dateien = VerbisteDaten::StandardDateien();
    // This engine is the independent yardstick: it builds the forms from the data files with the
    // library's own code, not with VerbisteDaten.
    const verbiste::FrenchVerbDictionary bibliothek(dateien.Vorlagen, dateien.Verben, false,
                                                    verbiste::FrenchVerbDictionary::FRENCH);
    // Two counters keep the loop honest: one shows that enough verbs were really compared, the
    // other limits how often the exception for weather verbs may apply.
    std::size_t geprueft = 0;
    std::size_t nurIl = 0;
    for (auto eintrag = bibliothek.beginKnownVerbs(); eintrag != bibliothek.endKnownVerbs();
         ++eintrag) {
        const std::string& verb = eintrag->first;
        if (std::ranges::find(Berichtigungen, verb, &Berichtigung::Verb) != Berichtigungen.end()) {
            continue;
        }
        // Created anew for each verb, so an empty first form after the lookup means that the
        // built-in tables do not list the verb, and not that something was left from the verb
        // before.
        std::array<std::string, 6> tabelle;
        SucheInDatenbank(verb, tabelle);
        if (!tabelle[0].empty()) {
            continue;
        }
        // The library keeps a collection of template names for each verb; the first one decides
        // here.
        const std::string vorlage = *eintrag->second.begin();
        std::vector<std::vector<std::string>> personen;
        const bool aspiriert = bibliothek.isVerbStartingWithAspirateH(verb);
        // getRadical cuts the template's ending off the verb: "battre" with "bat:tre" leaves
        // "bat". The false before aspiriert asks for forms without pronouns, since Formen holds
        // none; the last one says that the language is not Italian.
        ASSERT_TRUE(
            bibliothek.generateTense(verbiste::FrenchVerbDictionary::getRadical(verb, vorlage),
                                     *bibliothek.getTemplate(vorlage), INDICATIVE_MODE,
                                     PRESENT_TENSE, personen, false, aspiriert, false));
        std::array<std::string, 6> erwartet;
        // The library may return fewer than six persons, or a person without any variant. Both
        // leave the expected form empty, which is how a card marks a missing person.
        for (std::size_t person = 0; person < 6 && person < personen.size(); ++person) {
            if (!personen[person].empty()) {
                // The choice hangs on the template and not on the verb, so any other verb that
                // shares one of these two templates is also compared with its last variant.
                erwartet[person] = vorlage == "dép:ecer" || vorlage == "préd:ire"
                                       ? personen[person].back()
                                       : personen[person].front();
            }
        }
        const auto karte = Konjugiere(verb, false);
        // With no present form at all the verb must be refused; a card with six empty forms would
        // be wrong. Such verbs are not counted as compared.
        if (std::ranges::all_of(erwartet, [](const std::string& f) { return f.empty(); })) {
            EXPECT_FALSE(karte.has_value()) << verb;
            continue;
        }
        ASSERT_TRUE(karte.has_value()) << verb;
        // Tolerates a card that keeps only "il" although the library gives more persons. The form
        // for "il" itself must still agree, otherwise the comparison below fails. A verb that has
        // just "il" on both sides is not counted here but goes through that comparison.
        if (karte->Formen == std::array<std::string, 6>{"", "", erwartet[2], "", "", ""} &&
            karte->Formen != erwartet) {
            ++nurIl;
        } else {
            EXPECT_EQ(karte->Formen, erwartet) << verb;
        }
        // One byte is enough, because only the ASCII letter h matters; an accented first letter
        // yields a lead byte that never equals it. Without a form for "je" there is nothing to
        // elide, so the zero byte skips the check.
        const char erster = erwartet[0].empty() ? '\0' : erwartet[0][0];
        if (erster == 'h') {
            // Elision before h is expected only if neither the library marks the h as aspirate nor
            // Konsonantisch claims the verb. Either one alone is enough to forbid it.
            EXPECT_EQ(karte->Elidiert, !aspiriert && !Konsonantisch(verb)) << verb;
        }
        ++geprueft;
    }
    // Without this bound the test would pass with an empty or shortened verb list, because the
    // loop would have nothing to compare.
    EXPECT_GT(geprueft, 6900u);
    // Keeps the exception for "il" narrow: if more verbs lost their other persons, the loop alone
    // would accept it.
    EXPECT_LE(nurIl, 11u);
}

// Gives each test an empty folder of its own and the paths of the two data files in it. The files
// do not exist until a test writes them with Schreibe, so a test that writes nothing checks the
// case of missing data.
class DatendateienTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test programs that run at the same time out of each other's
        // folder. Within one process the tests run one after another and TearDown clears the
        // folder, so they can share the name.
        ordner = std::filesystem::temp_directory_path() /
                 ("tormelin-verbiste-" + std::to_string(::getpid()));
        std::filesystem::create_directories(ordner);
        dateien = {(ordner / "conjugation-fr.xml").string(), (ordner / "verbs-fr.xml").string()};
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    void Schreibe(const std::string& datei, const std::string& inhalt) {
        // The stream is a temporary that is destroyed at the end of the statement, so the file is
        // flushed and closed before Lade reads it. An existing file is overwritten.
        std::ofstream(datei, std::ios::binary) << inhalt;
    }

    std::filesystem::path ordner;
    VerbisteDaten::Dateien dateien;
};

// Each p element is one person and each i element in it one variant of the ending. "bat:tre" holds
// the edge cases: two variants for the first person, an empty i for the third, whose form is the
// bare stem "bat", and an empty p for the fourth, which has no form. The imperfect in "aim:er"
// must not get mixed into the present.
const std::string Vorlagen = R"(<?xml version="1.0"?>
<conjugation-fr>
<template name="aim:er">
  <infinitive><infinitive-present><p><i>er</i></p></infinitive-present></infinitive>
  <indicative>
    <present><p><i>e</i></p><p><i>es</i></p><p><i>e</i></p>
      <p><i>ons</i></p><p><i>ez</i></p><p><i>ent</i></p></present>
    <imperfect><p><i>ais</i></p><p><i>ais</i></p><p><i>ait</i></p>
      <p><i>ions</i></p><p><i>iez</i></p><p><i>aient</i></p></imperfect>
  </indicative>
</template>
<template name="bat:tre">
  <indicative>
    <present><p><i>s</i><i>x</i></p><p><i>s</i></p><p><i></i></p>
      <p></p><p><i>tez</i></p><p><i>tent</i></p></present>
  </indicative>
</template>
</conjugation-fr>
)";

TEST_F(DatendateienTest, LiestNurDenIndikativPraesens) {
    Schreibe(dateien.Vorlagen, Vorlagen);
    Schreibe(dateien.Verben, "<verbs-fr><v><i>battre</i><t>bat:tre</t></v>"
                             "<v><i>huer</i><t>aim:er</t><aspirate-h/></v></verbs-fr>");
    const auto daten = VerbisteDaten::Lade(dateien);
    ASSERT_TRUE(daten.has_value());
    EXPECT_EQ(daten->Verbzahl(), 2u);
    const auto battre = daten->Suche("battre");
    ASSERT_TRUE(battre.has_value());
    // The stem "bat" takes the first of the two variants, giving "bats" and not "batx". The third
    // person is the stem alone, while the fourth is empty: an empty ending and a missing form must
    // stay distinct.
    EXPECT_EQ(battre->Formen,
              (VerbisteDaten::Sechs{"bats", "bats", "bat", "", "battez", "battent"}));
    EXPECT_FALSE(battre->AspiriertesH);
    const auto huer = daten->Suche("huer");
    ASSERT_TRUE(huer.has_value());
    EXPECT_EQ(huer->Formen[5], "huent");
    EXPECT_TRUE(huer->AspiriertesH);
    // A conjugated form is not taken for an infinitive, although "hue" belongs to a listed verb.
    EXPECT_FALSE(daten->Suche("hue").has_value());
}

// The other simple tenses and the past participle are read from the moods
// that hold them; the subjonctif imparfait and the imperative are not.
TEST_F(DatendateienTest, LiestEinfacheZeitenUndPartizip) {
    Schreibe(dateien.Vorlagen, R"(<conjugation-fr><template name="aim:er">
  <indicative><present><p><i>e</i></p><p><i>es</i></p><p><i>e</i></p>
      <p><i>ons</i></p><p><i>ez</i></p><p><i>ent</i></p></present>
    <future><p><i>erai</i></p><p><i>eras</i></p><p><i>era</i></p>
      <p><i>erons</i></p><p><i>erez</i></p><p><i>eront</i></p></future></indicative>
  <subjunctive><present><p><i>e</i></p><p><i>es</i></p><p><i>e</i></p>
      <p><i>ions</i></p><p><i>iez</i></p><p><i>ent</i></p></present>
    <imperfect><p><i>asse</i></p></imperfect></subjunctive>
  <imperative><imperative-present><p><i>e</i></p></imperative-present></imperative>
  <participle><present-participle><p><i>ant</i></p></present-participle>
    <past-participle><p><i>é</i></p><p><i>és</i></p></past-participle></participle>
</template></conjugation-fr>)");
    Schreibe(dateien.Verben, "<verbs-fr><v><i>aimer</i><t>aim:er</t></v></verbs-fr>");
    const auto daten = VerbisteDaten::Lade(dateien);
    ASSERT_TRUE(daten.has_value());
    const auto futur = daten->Suche("aimer", EinfacheZeit::FuturSimple);
    ASSERT_TRUE(futur.has_value());
    EXPECT_EQ(futur->Formen[3], "aimerons");
    const auto subjonctif = daten->Suche("aimer", EinfacheZeit::Subjonctif);
    ASSERT_TRUE(subjonctif.has_value());
    EXPECT_EQ(subjonctif->Formen,
              (VerbisteDaten::Sechs{"aime", "aimes", "aime", "aimions", "aimiez", "aiment"}));
    // The indicative here has no imperfect. The lookup still succeeds but with six empty forms,
    // and the subjunctive's "asse" must not slip in as a substitute.
    EXPECT_EQ(daten->Suche("aimer", EinfacheZeit::Imparfait)->Formen, VerbisteDaten::Sechs{});
    // The template lists "é" and "és"; the first one, the masculine singular, is the participle.
    EXPECT_EQ(daten->Partizip("aimer"), "aimé");
    // "blaimer" is not in the list, so its participle comes by analogy with "aimer": the stem
    // "blaim" with the ending "é".
    EXPECT_EQ(daten->Partizip("blaimer"), "blaimé");
}

// Templates enough to fill the 16-bit template number: "t0:er" ...,
// present forms only in the last, so that a verb that gets any other
// template has none.
std::string VieleVorlagen(std::size_t zahl) {
    std::ostringstream text;
    text << "<conjugation-fr>";
    // Writes zahl - 1 templates without any forms, numbered from 0. With 65536 these are t0 to
    // t65534, and t65535 follows below as the only one with forms.
    for (std::size_t nummer = 0; nummer + 1 < zahl; ++nummer) {
        text << "<template name=\"t" << nummer << ":er\"/>";
    }
    // Needs a zahl of at least 1, because zahl - 1 would wrap around for 0.
    text << "<template name=\"t" << zahl - 1 << ":er\"><indicative><present>"
         << "<p><i>e</i></p><p><i>es</i></p><p><i>e</i></p><p><i>ons</i></p><p><i>ez</i></p>"
         << "<p><i>ent</i></p></present></indicative></template></conjugation-fr>";
    return text.str();
}

std::string VerbMitVorlage(std::size_t nummer) {
    return "<verbs-fr><v><i>parler</i><t>t" + std::to_string(nummer) + ":er</t></v></verbs-fr>";
}

// 65535 is the highest number that fits into 16 bits. A limit set one too low would make Lade
// refuse the data, and a wrong number would lead to a template without forms, so "parlons" proves
// that the right one was reached.
TEST_F(DatendateienTest, DieLetzteVonGenau65536VorlagenIstErreichbar) {
    Schreibe(dateien.Vorlagen, VieleVorlagen(65536));
    Schreibe(dateien.Verben, VerbMitVorlage(65535));
    const auto daten = VerbisteDaten::Lade(dateien);
    ASSERT_TRUE(daten.has_value());
    const auto parler = daten->Suche("parler");
    ASSERT_TRUE(parler.has_value());
    EXPECT_EQ(parler->Formen[3], "parlons");
}

struct Unlesbar {
    const char* name;
    std::string vorlagen; // empty: no file
    std::string verben;
};

std::ostream& operator<<(std::ostream& os, const Unlesbar& fall) {
    return os << fall.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UnlesbareDatenTest : public DatendateienTest, public testing::WithParamInterface<Unlesbar> {};

// Data that would conjugate wrongly is no data at all: the conjugation then
// goes on with its own tables and rules.
TEST_P(UnlesbareDatenTest, ErgibtNichts) {
    const Unlesbar& fall = GetParam();
    // An empty template text stands for missing files, so the verb list is not written either.
    if (!fall.vorlagen.empty()) {
        Schreibe(dateien.Vorlagen, fall.vorlagen);
        Schreibe(dateien.Verben, fall.verben);
    }
    EXPECT_FALSE(VerbisteDaten::Lade(dateien).has_value());
}

// One bad entry spoils the whole data, even after a good one: "battre" is valid in the rows with a
// missing template and with an empty entry. The aborted list lacks only its closing tag. A
// template name without a colon does not say where the stem ends. With 65537 templates the last
// number, 65536, would wrap to 0 in 16 bits and point to the wrong template.
INSTANTIATE_TEST_SUITE_P(
    Verbiste, UnlesbareDatenTest,
    testing::Values(
        Unlesbar{"Dateien_fehlen", "", ""},
        Unlesbar{"Verbliste_abgebrochen", Vorlagen, "<verbs-fr><v><i>battre</i><t>bat:tre</t></v>"},
        Unlesbar{"unbekannte_Vorlage", Vorlagen,
                 "<verbs-fr><v><i>battre</i><t>unbekannt:re</t></v></verbs-fr>"},
        Unlesbar{"Verb_ohne_Vorlage", Vorlagen,
                 "<verbs-fr><v><i>battre</i><t>bat:tre</t></v><v><i>parler</i></v></verbs-fr>"},
        Unlesbar{"leerer_Verbeintrag", Vorlagen,
                 "<verbs-fr><v><i>battre</i><t>bat:tre</t></v><v/></verbs-fr>"},
        Unlesbar{"Vorlage_ohne_Endung",
                 R"(<conjugation-fr><template name="aimer"/></conjugation-fr>)",
                 "<verbs-fr><v><i>aimer</i><t>aimer</t></v></verbs-fr>"},
        Unlesbar{"mehr_als_65536_Vorlagen", VieleVorlagen(65537), VerbMitVorlage(65536)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tormelin
