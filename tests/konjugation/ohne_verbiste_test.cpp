// Runs with LIBDATADIR pointing at a folder without the Verbiste data: the
// conjugation goes on with the built-in tables and the patterns.
#include "konjugation/aehnlich.h"
#include "konjugation/konjugation.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tormelin {
namespace {

TEST(OhneVerbiste, KonjugiertMitTabellenUndMusternUndMeldetEsEinmal) {
    testing::internal::CaptureStderr();
    const auto placer = Konjugiere("placer", false);
    const auto etre = Konjugiere("être", false);
    const auto hair = Konjugiere("haïr", false);
    const auto tir = Konjugiere("tir", false);
    const std::string meldung = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(placer.has_value());
    EXPECT_EQ(placer->Formen[3], "placons");
    ASSERT_TRUE(etre.has_value());
    EXPECT_EQ(etre->Formen[0], "suis");
    EXPECT_FALSE(hair.has_value());
    ASSERT_TRUE(tir.has_value());
    EXPECT_EQ(tir->Formen[3], "tissons");

    EXPECT_NE(meldung.find("Verbiste-Daten"), std::string::npos) << meldung;
    EXPECT_EQ(std::ranges::count(meldung, '\n'), 1) << meldung;
}

// Without the data only the built-in verbs are known, and only they are
// suggested for a verb typed without accents.
TEST(OhneVerbiste, SchlaegtNurVerbenDerTabellenVor) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(AehnlicheVerben("etre"), std::vector<std::string>{"être"});
    EXPECT_EQ(AehnlicheVerben("preferer"), std::vector<std::string>{"préférer"});
    EXPECT_EQ(AehnlicheVerben("ecouter"), std::vector<std::string>{});
    testing::internal::GetCapturedStderr();
}

// Only the present has rules of its own; every other tense needs the data.
TEST(OhneVerbiste, AndereZeitenWerdenAbgelehnt) {
    EXPECT_TRUE(Konjugiere("entrer", false).has_value());
    EXPECT_FALSE(Konjugiere("entrer", false, Zeitform::Imparfait).has_value());
    EXPECT_FALSE(Konjugiere("entrer", false, Zeitform::PasseCompose).has_value());
}

} // namespace
} // namespace tormelin
