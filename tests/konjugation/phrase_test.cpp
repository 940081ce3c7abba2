/*
 * Checks that a verb typed with a complement conjugates like the bare verb, with the complement
 * after each form. The first test conjugates phrase and verb side by side in every tense, so it
 * would miss a mistake that both share. The second therefore spells out some forms literally.
 */
#include "konjugation/konjugation.h"

#include <gtest/gtest.h>
#include <string>

namespace tormelin {
namespace {

struct Phrasenfall {
    const char* eingabe; // with the French side marked off
    const char* verb;    // conjugated alone for comparison
    const char* phrase;
    const char* ergaenzung;
    const char* uebersetzung;
};

// The French side ends at a semicolon or a tab. Blanks around the semicolon are dropped, and the
// capital of "Faire" is lowered in the expected phrase.
const Phrasenfall Phrasen[] = {
    {"avoir peur;Angst haben", "avoir", "avoir peur", "peur", "Angst haben"},
    {"Faire du sport\tSport treiben", "faire", "faire du sport", "du sport", "Sport treiben"},
    {"se souvenir de ; sich erinnern an", "se souvenir", "se souvenir de", "de",
     "sich erinnern an"},
    // "de" before a vowel stays as typed: the complement is not elided.
    {"avoir envie de;Lust haben", "avoir", "avoir envie de", "envie de", "Lust haben"},
    {"être d'accord;einverstanden sein", "être", "être d'accord", "d'accord", "einverstanden sein"},
    {"penser à;an etwas denken", "penser", "penser à", "à", "an etwas denken"},
};

// In every tense each form is the verb's own, followed by the complement.
TEST(Verbphrase, TraegtDieErgaenzungInJederZeitform) {
    for (const auto& fall : Phrasen) {
        for (const auto& angabe : Zeitformen) {
            SCOPED_TRACE(std::string(fall.eingabe) + " / " + std::string(angabe.Name));
            const auto phrase = Konjugiere(fall.eingabe, false, angabe.Zeit);
            const auto allein = Konjugiere(fall.verb, false, angabe.Zeit);
            // Guards the dereferences below; a refusal ends the whole test, so later rows are not
            // tried.
            ASSERT_TRUE(phrase && allein);
            EXPECT_EQ(phrase->Verb, fall.phrase);
            EXPECT_EQ(phrase->Zusatz, fall.uebersetzung);
            EXPECT_EQ(phrase->Elidiert, allein->Elidiert);
            for (std::size_t person = 0; person < 6; ++person) {
                // A person without a form must stay empty and not turn into a lone complement.
                EXPECT_EQ(phrase->Formen[person],
                          allein->Formen[person].empty()
                              ? std::string()
                              : allein->Formen[person] + ' ' + fall.ergaenzung);
            }
        }
    }
}

TEST(Verbphrase, FormenWieImBuch) {
    // Turns a refused input into a text that matches no form, so the comparison fails instead of
    // reading an empty optional. Persons count from 0, so 3 is "nous".
    const auto form = [](const char* eingabe, Zeitform zeit, std::size_t person) {
        const auto karte = Konjugiere(eingabe, false, zeit);
        return karte ? karte->Formen[person] : std::string("(keine Karte)");
    };
    EXPECT_EQ(form("avoir peur;Angst", Zeitform::Praesens, 0), "ai peur");
    EXPECT_EQ(form("avoir peur;Angst", Zeitform::PasseCompose, 0), "ai eu peur");
    EXPECT_EQ(form("avoir peur;Angst", Zeitform::FuturCompose, 0), "vais avoir peur");
    EXPECT_EQ(form("se souvenir de;x", Zeitform::Praesens, 0), "me souviens de");
    // The reflexive pronoun follows the person and stands before the infinitive, not before
    // "allons".
    EXPECT_EQ(form("se souvenir de;x", Zeitform::FuturCompose, 3), "allons nous souvenir de");
    EXPECT_EQ(form("faire du sport;x", Zeitform::Subjonctif, 0), "fasse du sport");
    EXPECT_EQ(form("avoir envie de;x", Zeitform::Imparfait, 2), "avait envie de");
}

} // namespace
} // namespace tormelin
