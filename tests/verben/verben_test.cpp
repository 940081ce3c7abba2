/*
 * Cross-checks the verb tables against one another and against fixed spelling rules.
 * SchluesselEindeutig looks for repeated keys within one table; IstUnregelmaessig links the other
 * tables to the irregular verbs. The tests walk whole tables and print the offending entry where
 * the check has a text at hand, and the last one pins chosen rows by index.
 */
#include "verben/verben.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tormelin::verben {
namespace {

template <typename Tabelle, typename Schluessel>
bool SchluesselEindeutig(const Tabelle& tabelle, Schluessel schluessel) {
    // The set holds views, so the key function must yield text that lives on in the table.
    std::set<std::string_view> gesehen;
    for (const auto& zeile : tabelle) {
        // The first key that insert finds already present ends the search; an empty table counts
        // as unique.
        if (!gesehen.insert(schluessel(zeile)).second) {
            return false;
        }
    }
    return true;
}

bool IstUnregelmaessig(std::string_view verb) {
    return std::ranges::any_of(UnregelmaessigeVerben,
                               [&](const auto& zeile) { return zeile.Infinitiv == verb; });
}

TEST(Verbtabellen, SchluesselSindEindeutig) {
    EXPECT_TRUE(SchluesselEindeutig(VorsilbenVerben, [](auto& z) { return z.Infinitiv; }));
    EXPECT_TRUE(SchluesselEindeutig(UnregelmaessigeVerben, [](auto& z) { return z.Infinitiv; }));
    EXPECT_TRUE(SchluesselEindeutig(KonsonantischeVerben, [](auto v) { return v; }));
    EXPECT_TRUE(SchluesselEindeutig(StammErweiterteVerben, [](auto v) { return v; }));
}

TEST(Verbtabellen, VorsilbenverbenVerweisenAufUnregelmaessigeVerben) {
    for (const auto& zeile : VorsilbenVerben) {
        EXPECT_TRUE(IstUnregelmaessig(zeile.Grundverb)) << zeile.Grundverb;
        EXPECT_FALSE(IstUnregelmaessig(zeile.Infinitiv)) << zeile.Infinitiv;
        // Prefix and base verb must join letter by letter.
        EXPECT_EQ(std::string(zeile.Vorsilbe) + std::string(zeile.Grundverb), zeile.Infinitiv);
    }
}

TEST(Verbtabellen, EintraegeSindKleinUndNichtLeer) {
    auto pruefe = [](std::string_view text) {
        EXPECT_FALSE(text.empty());
        // Tests ASCII capitals; the bytes of accented letters lie outside A to Z and pass.
        EXPECT_TRUE(std::ranges::none_of(text, [](char c) { return c >= 'A' && c <= 'Z'; }))
            << text;
    };
    for (const auto& zeile : UnregelmaessigeVerben) {
        pruefe(zeile.Infinitiv);
        std::ranges::for_each(zeile.Formen, pruefe);
    }
    std::ranges::for_each(KonsonantischeVerben, pruefe);
}

TEST(Verbtabellen, KonsonantischeVerbenBeginnenMitH) {
    for (const auto verb : KonsonantischeVerben) {
        EXPECT_TRUE(verb.starts_with('h')) << verb;
    }
}

TEST(Verbtabellen, StammErweiterteVerbenSindSechsbuchstabigeIrVerben) {
    for (const auto verb : StammErweiterteVerben) {
        // size counts bytes, so an accented letter would count twice.
        EXPECT_EQ(verb.size(), 6u) << verb;
        EXPECT_TRUE(verb.ends_with("ir")) << verb;
        EXPECT_FALSE(IstUnregelmaessig(verb)) << verb;
    }
}

TEST(Verbtabellen, ReihenfolgeUndNichtAsciiZeichenStimmen) {
    EXPECT_EQ(UnregelmaessigeVerben[0].Infinitiv, "faire");
    EXPECT_EQ(UnregelmaessigeVerben[29].Infinitiv, "appeler");
    EXPECT_EQ(UnregelmaessigeVerben[20].Infinitiv, "connaître");
    // C3 A7 is "ç" in UTF-8.
    EXPECT_EQ(UnregelmaessigeVerben[27].Formen[3], "commen\xC3\xA7ons");
    EXPECT_EQ(VorsilbenVerben[2].Infinitiv, "apprendre");
    EXPECT_EQ(KonsonantischeVerben[7], "hurler");
    EXPECT_EQ(StammErweiterteVerben[3], "dormir");
}

} // namespace
} // namespace tormelin::verben
