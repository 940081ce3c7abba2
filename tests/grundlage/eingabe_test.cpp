#include "grundlage/eingabe.h"

#include <gtest/gtest.h>

namespace tormelin {
namespace {

struct Zerlegefall {
    const char* eingabe;
    const char* phrase;
    const char* ergaenzung;
    const char* rest;
};

// Only a separator marks off a phrase, and only a French word opens one:
// German before the separator stays translation, as without one.
TEST(Verbphrase, NurMitTrennerUndFranzoesischemWort) {
    const Zerlegefall faelle[] = {
        {"avoir peur;Angst haben", "avoir peur", "peur", "Angst haben"},
        {"prendre le bus\tden Bus nehmen", "prendre le bus", "le bus", "den Bus nehmen"},
        {"avoir peur Angst haben", "avoir", "", "peur Angst haben"},
        {"sortir du lit", "sortir", "", "du lit"},
        {"aller gehen; fahren", "aller", "", "gehen; fahren"},
        {"entrer;eintreten", "entrer;eintreten", "", ""},
        {"avoir peur;", "avoir peur", "peur", ""},
        {"s'en aller de;weggehen", "s'en aller de", "de", "weggehen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        const auto teile = ZerlegeEingabe(fall.eingabe);
        EXPECT_EQ(teile.Phrase, fall.phrase);
        EXPECT_EQ(teile.Ergaenzung, fall.ergaenzung);
        EXPECT_EQ(teile.Rest, fall.rest);
    }
}

struct Verbindefall {
    const char* verbteil;
    const char* uebersetzung;
    const char* eingabe;
    const char* verbteilDarin;
};

// A verb phrase keeps its separator even without a translation, or its
// complement would become translation; either way the input splits back into
// what was joined.
TEST(VerbindeEingabe, ZerlegtSichInVerbteilUndUebersetzung) {
    const Verbindefall faelle[] = {
        {"entrer", "eintreten", "entrer eintreten", "entrer"},
        {"entrer", "", "entrer", "entrer"},
        {"se laver", "sich waschen", "se laver sich waschen", "se laver"},
        {"aller", "gehen; fahren", "aller gehen; fahren", "aller"},
        {"avoir peur", "Angst haben", "avoir peur;Angst haben", "avoir peur"},
        {"avoir peur", "", "avoir peur;", "avoir peur"},
        {"se souvenir de ", "sich erinnern an", "se souvenir de ;sich erinnern an",
         "se souvenir de"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        const auto verbunden = VerbindeEingabe(fall.verbteil, fall.uebersetzung);
        EXPECT_EQ(verbunden.Eingabe, fall.eingabe);
        EXPECT_EQ(verbunden.Verbteil, fall.verbteilDarin);
        const auto teile = ZerlegeEingabe(verbunden.Eingabe);
        EXPECT_EQ(teile.Phrase, fall.verbteilDarin);
        EXPECT_EQ(teile.Rest, fall.uebersetzung);
    }
}

} // namespace
} // namespace tormelin
