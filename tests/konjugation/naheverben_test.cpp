/*
 * Checks the hint for input that may be a misspelt verb: which known verbs it asks about, which it
 * only names, and whether the input is conjugated after a model verb. The first table compares the
 * parts of the result of PruefeVerb; the second feeds that result to Hinweistext and compares the
 * finished German sentence. The model and the question are independent: "prendr" gets a question
 * without a model, "googler" a model without a question.
 */
#include "konjugation/naheverben.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace tormelin {
namespace {

struct Fall {
    const char* name;
    const char* eingabe;
    std::vector<std::string> gefragt;    // the verbs of the question
    std::vector<std::string> kandidaten; // named only
    bool unbekannt;                      // conjugated like another verb
};

// PrintToStringParamName builds the test name from this output, so each name must be unique within
// its table and consist of letters, digits and underscores only.
std::ostream& operator<<(std::ostream& os, const Fall& fall) {
    return os << fall.name;
}

class PruefeVerbTest : public testing::TestWithParam<Fall> {};

TEST_P(PruefeVerbTest, FragtNurNachEinemNahenVerb) {
    const auto hinweis = PruefeVerb(GetParam().eingabe);
    std::vector<std::string> gefragt;
    for (const auto& vorschlag : hinweis.Vorschlaege) {
        gefragt.push_back(vorschlag.Verb);
    }
    // Whole vectors are compared, so the order of the suggestions counts as well as their choice.
    EXPECT_EQ(gefragt, GetParam().gefragt);
    EXPECT_EQ(hinweis.Kandidaten, GetParam().kandidaten);
    // A model that is not empty is the sign of an unknown verb conjugated by analogy; it is
    // printed on failure.
    EXPECT_EQ(!hinweis.Vorbild.empty(), GetParam().unbekannt) << hinweis.Vorbild;
}

// Two errors are tolerated only in longer words: "demmandr" has eight letters and still leads to
// "demander" (one m dropped, one e added), while "hcatner" has seven, would need two swaps to give
// "chanter", and gets no question.
INSTANTIATE_TEST_SUITE_P(
    Tippfehler, PruefeVerbTest,
    testing::Values(Fall{"BuchstabeZuviel", "recevoire empfangen", {"recevoir"}, {}, true},
                    Fall{"BuchstabeFehlt", "prendr", {"prendre"}, {}, false},
                    Fall{"Vertauscht", "recevior", {"recevoir"}, {}, false},
                    Fall{"Ersetzt", "mqnger essen", {"manger"}, {}, true},
                    Fall{"Reflexiv", "se souvenire", {"se souvenir"}, {}, true},
                    Fall{"ZweiFehlerAbAchtBuchstaben", "recevoirre", {"recevoir"}, {}, true},
                    Fall{"ZweiFehlerBeiAcht", "demmandr", {"demander"}, {}, false},
                    Fall{"ZweiFehlerBeiSieben", "hcatner", {}, {}, true},
                    Fall{"Akzente", "preferer", {"préférer"}, {}, true},
                    Fall{"Mehrere",
                         "aler",
                         {},
                         {"aller", "axer", "caler", "haler", "hâler", "râler", "saler", "taler"},
                         true},
                    Fall{"Neuwort", "googler", {}, {}, true},
                    Fall{"KeinBuchstabe", ".parler", {}, {}, true},
                    Fall{"Bekannt", "Recevoir", {}, {}, false},
                    Fall{"BekanntRegel", "entrer eintreten", {}, {}, false},
                    Fall{"Unsinn", "xyz", {}, {}, false}, Fall{"Leer", "", {}, {}, false}),
    testing::PrintToStringParamName());

struct Hinweisfall {
    const char* name;
    const char* eingabe;
    std::size_t genannt;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const Hinweisfall& fall) {
    return os << fall.name;
}

class HinweistextTest : public testing::TestWithParam<Hinweisfall> {};

TEST_P(HinweistextTest, NenntVorbildUndNaheVerben) {
    EXPECT_EQ(Hinweistext(PruefeVerb(GetParam().eingabe), GetParam().genannt), GetParam().text);
}

// A limit that no list reaches, so every near verb is named.
constexpr std::size_t alle = SIZE_MAX;

// The limit counts the last verb too: with 3 of the eight verbs near "aler", the first two and the
// last are named around the ellipsis. A limit of 0 still names the first and the last, and 8 fits
// exactly, so no ellipsis appears.
INSTANTIATE_TEST_SUITE_P(
    Analogie, HinweistextTest,
    testing::Values(
        Hinweisfall{"Tippfehler", "recevoire empfangen", alle,
                    "Unbekanntes Verb, konjugiert wie „cuire“ – gemeint ist wohl „recevoir“?"},
        Hinweisfall{"ZweiGemeinte", "pecher", alle,
                    "Unbekanntes Verb, konjugiert wie „cacher“ – gemeint ist wohl „pécher“ oder "
                    "„pêcher“?"},
        Hinweisfall{"MehrereNahe", "aler gehen", alle,
                    "Unbekanntes Verb, konjugiert wie „cabaler“ – ähnlich: „aller“, „axer“, "
                    "„caler“, „haler“, „hâler“, „râler“, „saler“ oder „taler“"},
        Hinweisfall{"NaheGekuerzt", "aler", 3,
                    "Unbekanntes Verb, konjugiert wie „cabaler“ – ähnlich: „aller“, „axer“, … "
                    "oder „taler“"},
        Hinweisfall{"NieWenigerAlsZwei", "aler", 0,
                    "Unbekanntes Verb, konjugiert wie „cabaler“ – ähnlich: „aller“, … oder "
                    "„taler“"},
        Hinweisfall{"AlleNahenPassen", "aler", 8,
                    "Unbekanntes Verb, konjugiert wie „cabaler“ – ähnlich: „aller“, „axer“, "
                    "„caler“, „haler“, „hâler“, „râler“, „saler“ oder „taler“"},
        Hinweisfall{"OhneNahe", "googler", alle, "Unbekanntes Verb, konjugiert wie „bigler“"},
        Hinweisfall{"Bekannt", "entrer eintreten", alle, ""},
        Hinweisfall{"NichtKonjugiert", "prendr", alle, ""}),
    testing::PrintToStringParamName());

TEST(Vorbildtext, NenntDasVerb) {
    EXPECT_EQ(Vorbildtext("boire"), "unbekannt, wie „boire“ konjugiert");
    EXPECT_EQ(Aufzaehlung({"a", "b", "c"}), "„a“, „b“ oder „c“");
}

} // namespace
} // namespace tormelin
