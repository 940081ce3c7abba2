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

} // namespace
} // namespace tormelin
