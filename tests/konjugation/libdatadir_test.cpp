// Runs with LIBDATADIR naming a folder of tiny data files: they, not the
// data compiled into the program, conjugate.
#include "konjugation/konjugation.h"

#include <gtest/gtest.h>

namespace tormelin {
namespace {

TEST(LibDataDir, ErsetztDieEingebautenDaten) {
    const auto placer = Konjugiere("placer", false);
    ASSERT_TRUE(placer.has_value());
    EXPECT_EQ(placer->Formen[3], "placons");
    // Listed only in the compiled-in data, so left to the patterns here.
    const auto nettoyer = Konjugiere("nettoyer", false);
    ASSERT_TRUE(nettoyer.has_value());
    EXPECT_EQ(nettoyer->Formen[0], "nettoye");
}

} // namespace
} // namespace tormelin
