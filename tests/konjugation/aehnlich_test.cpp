/*
 * Checks the suggestions for French verbs typed with missing, wrong or surplus accents. One table
 * feeds single verbs to AehnlicheVerben and expects the known spellings; the other feeds whole
 * inputs to Verbesserungen and expects each corrected verb paired with the input rebuilt around
 * it. An empty expected list means that no suggestion may come, be it that the verb is already
 * known or that nothing matches.
 */
#include "konjugation/aehnlich.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tormelin {

void PrintTo(const Verbesserung& verbesserung, std::ostream* os) {
    *os << '"' << verbesserung.Verb << "\" \"" << verbesserung.Eingabe << '"';
}

namespace {

struct Fall {
    const char* name;
    const char* verb;
    std::vector<std::string> erwartet;
};

// PrintToStringParamName builds the test name from this output, so it writes the name alone;
// quotes or blanks from the other fields would make the test name invalid.
std::ostream& operator<<(std::ostream& os, const Fall& fall) {
    return os << fall.name;
}

class AehnlicheVerbenTest : public testing::TestWithParam<Fall> {};

// Vectors compare element by element, so the order counts too: "pecher" must give "pécher" before
// "pêcher".
TEST_P(AehnlicheVerbenTest, FindetDieBekanntenVerbenMitAkzenten) {
    EXPECT_EQ(AehnlicheVerben(GetParam().verb), GetParam().erwartet);
}

// A verb that is known as typed gets no suggestion even if another differs from it only by an
// accent: "pecher" yields two verbs, "pêcher" none.
INSTANTIATE_TEST_SUITE_P(
    Tippfehler, AehnlicheVerbenTest,
    testing::Values(
        // Hits: an accent, a circumflex, a cedilla, a diaeresis left out.
        Fall{"Tabellenverb", "etre", {"être"}}, Fall{"Akut", "ecouter", {"écouter"}},
        Fall{"ZweiAkzente", "reflechir", {"réfléchir"}},
        Fall{"Zirkumflex", "connaitre", {"connaître"}}, Fall{"Cedille", "faconner", {"façonner"}},
        Fall{"Trema", "ouir", {"ouïr"}}, Fall{"FalscherAkzent", "rèfléchir", {"réfléchir"}},
        Fall{"AkzentZuviel", "parlér", {"parler"}},
        Fall{"ZweiKandidaten", "pecher", {"pécher", "pêcher"}},
        Fall{"Grossbuchstaben", "ETRE", {"être"}},
        Fall{"GrossMitAkzent", "REFLÉCHIR", {"réfléchir"}},
        // The data write the ligature out.
        Fall{"Ligatur", "œuvrer", {"oeuvrer"}}, Fall{"LigaturImWort", "écœurer", {"écoeurer"}},
        // Near misses that must not match.
        Fall{"AndererBuchstabe", "etra", {}}, Fall{"BuchstabeFehlt", "ecoute", {}},
        Fall{"BekanntesVerb", "être", {}}, Fall{"BekanntGross", "Écouter", {}},
        Fall{"BekanntOhneAkzent", "parler", {}}, Fall{"EinerVonZweien", "pêcher", {}},
        Fall{"Neuwort", "googler", {}}, Fall{"Leer", "", {}}),
    testing::PrintToStringParamName());

struct Verbesserungsfall {
    const char* name;
    const char* eingabe;
    std::vector<Verbesserung> erwartet;
};

std::ostream& operator<<(std::ostream& os, const Verbesserungsfall& fall) {
    return os << fall.name;
}

class VerbesserungenTest : public testing::TestWithParam<Verbesserungsfall> {};

TEST_P(VerbesserungenTest, SetztDasVerbEinUndBehaeltDenRest) {
    EXPECT_EQ(Verbesserungen(GetParam().eingabe), GetParam().erwartet);
}

// A plain verb comes back in lower case, but a typed pronoun stays as it was in the rebuilt input:
// "Ecouter" turns into "écouter", while "Se reveiller" gives the verb "se réveiller" and the input
// "Se réveiller". The typographic apostrophe of "s’ecrier" is kept in both.
INSTANTIATE_TEST_SUITE_P(
    Eingaben, VerbesserungenTest,
    testing::Values(
        Verbesserungsfall{"Allein", "etre", {{"être", "être"}}},
        Verbesserungsfall{
            "UebersetzungWieGetippt", "Ecouter Musik hören", {{"écouter", "écouter Musik hören"}}},
        Verbesserungsfall{
            "Reflexiv", "Se reveiller sich wecken", {{"se réveiller", "Se réveiller sich wecken"}}},
        Verbesserungsfall{"ReflexivApostroph", "s’ecrier", {{"s’écrier", "s’écrier"}}},
        Verbesserungsfall{"ZweiKandidaten",
                          "pecher sündigen",
                          {{"pécher", "pécher sündigen"}, {"pêcher", "pêcher sündigen"}}},
        Verbesserungsfall{"BekanntReflexiv", "se lever", {}},
        Verbesserungsfall{"NurPronomen", "se", {}}),
    testing::PrintToStringParamName());

} // namespace
} // namespace tormelin
