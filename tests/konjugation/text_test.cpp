/*
 * Checks the helpers for UTF-8 text: lower-casing, cutting by characters instead of bytes, and
 * validation. Lower-casing hands malformed bytes through unchanged; reporting them is left to
 * IstGueltigesUtf8.
 */
#include "konjugation/text.h"

#include <gtest/gtest.h>

namespace tormelin {
namespace {

TEST(Kleinschreibung, AenderNurGrossbuchstaben) {
    EXPECT_EQ(Kleinschreibung("ABC xyz 123"), "abc xyz 123");
    EXPECT_EQ(Kleinschreibung("ÀÉÊÎÔÙÇÆÞ"), "àéêîôùçæþ");
    EXPECT_EQ(Kleinschreibung("ŠŒŽŸ"), "šœžÿ");
    // The sign × lies among the Latin-1 capitals; the usual offset of 0x20 would make it ÷, and ß
    // would become ÿ.
    EXPECT_EQ(Kleinschreibung("×ß€´Ω"), "×ß€´Ω");
    EXPECT_EQ(Kleinschreibung("\xFF\xC3"), "\xFF\xC3");
    // Stray continuation bytes and an overlong lead stay as they are; decoded
    // they would become a blank.
    EXPECT_EQ(Kleinschreibung("\xA0\xA0s"), "\xA0\xA0s");
    EXPECT_EQ(Kleinschreibung("\xC0\xA0"), "\xC0\xA0");
}

TEST(Zeichenbereich, ZaehltZeichenStattBytes) {
    EXPECT_EQ(Zeichenzahl("être"), 4u);
    // Positions start at 1 and include both ends; ends outside the text are clamped, and a
    // reversed range gives nothing.
    EXPECT_EQ(Zeichenbereich("être", 1, 1), "ê");
    EXPECT_EQ(Zeichenbereich("être", 3, 4), "re");
    EXPECT_EQ(Zeichenbereich("être", -5, 2), "êt");
    EXPECT_EQ(Zeichenbereich("être", 3, 99), "re");
    EXPECT_EQ(Zeichenbereich("être", 5, 9), "");
    EXPECT_EQ(Zeichenbereich("être", 3, 2), "");
    EXPECT_EQ(ErstesZeichen(""), "");
}

TEST(Utf8, ErkenntUngueltigeFolgen) {
    EXPECT_TRUE(IstGueltigesUtf8("entrer élève 🙂"));
    EXPECT_FALSE(IstGueltigesUtf8("\xE9t\xE9"));        // Windows-1252
    EXPECT_FALSE(IstGueltigesUtf8("\xC3"));             // cut short
    EXPECT_FALSE(IstGueltigesUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(IstGueltigesUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IstGueltigesUtf8("\xF4\x90\x80\x80")); // beyond U+10FFFF
}

} // namespace
} // namespace tormelin
