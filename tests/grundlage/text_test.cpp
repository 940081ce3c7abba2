#include "grundlage/text.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace tormelin {
namespace {

using namespace std::literals;

TEST(Kleinschreibung, AenderNurGrossbuchstaben) {
    EXPECT_EQ(Kleinschreibung("ABC xyz 123"), "abc xyz 123");
    EXPECT_EQ(Kleinschreibung("ÀÉÊÎÔÙÇÆÞ"), "àéêîôùçæþ");
    EXPECT_EQ(Kleinschreibung("ŠŒŽŸ"), "šœžÿ");
    EXPECT_EQ(Kleinschreibung("×ß€´Ω"), "×ß€´Ω");
    EXPECT_EQ(Kleinschreibung("\xFF\xC3"), "\xFF\xC3");
    // Stray continuation bytes and an overlong lead stay as they are; decoded
    // they would become a blank.
    EXPECT_EQ(Kleinschreibung("\xA0\xA0s"), "\xA0\xA0s");
    EXPECT_EQ(Kleinschreibung("\xC0\xA0"), "\xC0\xA0");
}

// Every sequence of one or two bytes, and of three with a last byte of each
// kind: malformed bytes come out unchanged, and ASCII comes only from ASCII,
// A to Z lower-cased. A cut-short lead before a letter must not take it along.
TEST(Kleinschreibung, KopiertFehlgeformteBytesUnveraendert) {
    // Only a well-formed two-byte character may change its bytes.
    const auto zweibytezeichen = [](const std::string& text, std::size_t anfang) {
        return anfang + 2 <= text.size() && static_cast<unsigned char>(text[anfang]) < 0xE0 &&
               IstGueltigesUtf8(text.substr(anfang, 2));
    };
    const auto pruefe = [&](const std::string& text) {
        const std::string klein = Kleinschreibung(text);
        ASSERT_EQ(klein.size(), text.size()) << testing::PrintToString(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                ASSERT_EQ(klein[i], byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte)
                    << testing::PrintToString(text);
            } else if (klein[i] != text[i]) {
                ASSERT_TRUE(zweibytezeichen(text, i) || (i > 0 && zweibytezeichen(text, i - 1)))
                    << testing::PrintToString(text);
            }
        }
    };
    constexpr std::array<unsigned char, 12> letzte{0x00, 0x20, 0x41, 0x61, 0x7F, 0x80,
                                                   0x9F, 0xA0, 0xBF, 0xC0, 0xC3, 0xFF};
    for (int erstes = 0; erstes < 256; ++erstes) {
        pruefe(std::string(1, static_cast<char>(erstes)));
        for (int zweites = 0; zweites < 256; ++zweites) {
            const std::string paar{static_cast<char>(erstes), static_cast<char>(zweites)};
            pruefe(paar);
            for (const unsigned char drittes : letzte) {
                pruefe(paar + static_cast<char>(drittes));
            }
        }
    }
    EXPECT_EQ(Kleinschreibung("\xE0\xA0"), "\xE0\xA0");
    EXPECT_EQ(Kleinschreibung("\xC3W"), "\xC3w");
    EXPECT_EQ(Kleinschreibung("\xF0\x9F\x99X"), "\xF0\x9F\x99x");
}

// "ê" written as "e" and a combining circumflex, as some systems save it,
// becomes the one character a keyboard gives; marks are put in their order
// first. Composed text, the apostrophes of "s’appeler" and "s´appeler", and
// bytes that are no UTF-8 stay as they are.
TEST(Zusammengesetzt, WieVonDerTastatur) {
    const std::pair<std::string, std::string> faelle[] = {
        {"e\u0302tre", "être"},
        {"PRE\u0301FE\u0301RER", "PRÉFÉRER"},
        {"c\u0327a", "ça"},
        {"o\u0302\u0323 o\u0323\u0302", "\u1ED9 \u1ED9"},
        {"être s’appeler s´appeler 😀", "être s’appeler s´appeler 😀"},
        {"e\u0301\xFF"
         "e\u0301",
         "é\xFF"
         "é"},
        {"\xFF\u0301", "\xFF\u0301"},
        {"a\u0300\0a\u0300"s, "à\0à"s},
        {"", ""},
    };
    for (const auto& [text, erwartet] : faelle) {
        EXPECT_EQ(Zusammengesetzt(text), erwartet) << testing::PrintToString(text);
    }
}

TEST(Zeichenbereich, ZaehltZeichenStattBytes) {
    EXPECT_EQ(Zeichenzahl("être"), 4u);
    EXPECT_EQ(Zeichenbereich("être", 1, 1), "ê");
    EXPECT_EQ(Zeichenbereich("être", 3, 4), "re");
    EXPECT_EQ(Zeichenbereich("être", -5, 2), "êt");
    EXPECT_EQ(Zeichenbereich("être", 3, 99), "re");
    EXPECT_EQ(Zeichenbereich("être", 5, 9), "");
    EXPECT_EQ(Zeichenbereich("être", 3, 2), "");
    EXPECT_EQ(ErstesZeichen(""), "");
}

// Cutting after the first or before the last characters keeps whole
// characters; a stray continuation byte belongs to the character before it.
TEST(Zeichenbereich, SchneidetNurZwischenZeichen) {
    struct Fall {
        std::string_view text;
        std::size_t zeichen;
        std::size_t ersten;
        std::size_t letzten;
    };
    for (const Fall& fall : {
             Fall{"être", 0, 0, 0},
             Fall{"être", 1, 2, 1},
             Fall{"être", 3, 4, 3},
             Fall{"être", 4, 5, 5},
             Fall{"être", 9, 5, 5},
             Fall{"a🙂b", 2, 5, 5},
             Fall{"a\xA0\xA0"
                  "b",
                  1, 3, 1},
             Fall{"", 3, 0, 0},
         }) {
        EXPECT_EQ(BytesDerErsten(fall.text, fall.zeichen), fall.ersten) << fall.text;
        EXPECT_EQ(BytesDerLetzten(fall.text, fall.zeichen), fall.letzten) << fall.text;
    }
}

// Accented letters lose their mark and ligatures are written out, capitals
// lower-cased first; other letters and malformed bytes stay.
TEST(OhneAkzente, SchreibtDenGrundbuchstaben) {
    EXPECT_EQ(OhneAkzente("Réfléchir"), "reflechir");
    EXPECT_EQ(OhneAkzente("àâäçéèêëîïôöùûüÿ"), "aaaceeeeiioouuuy");
    EXPECT_EQ(OhneAkzente("ÉCŒURER"), "ecoeurer");
    EXPECT_EQ(OhneAkzente("æß"), "aess");
    EXPECT_EQ(OhneAkzente("ñ€ \xE9"), "ñ€ \xE9");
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
