// The output run that both front ends share: what it checks before the
// work, which entries become cards, what its report names, and that a
// cancelled or refused run leaves nothing.
#include "ausgabe/lauf.h"
#include "hilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tormelin::ausgabe {
namespace {

class Lauf : public testing::Test {
  protected:
    std::string Pfad(const char* name) const {
        return ordner.filePath(QString::fromUtf8(name)).toStdString();
    }
    QStringList Dateien() const {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir ordner;
};

std::vector<Ausgabeeintrag> Eintraege(const std::vector<std::string>& eingaben) {
    std::vector<Ausgabeeintrag> eintraege;
    for (const auto& eingabe : eingaben) {
        eintraege.push_back({eintraege.size() + 1, eingabe, eingabe});
    }
    return eintraege;
}

struct Dateiformat {
    Ausgabeformat format;
    const char* ziel;
};

void PrintTo(const Dateiformat& fall, std::ostream* aus) {
    *aus << fall.ziel;
}

class JedesFormat : public Lauf, public testing::WithParamInterface<Dateiformat> {};

// An unknown verb is drawn by analogy and named so in every report; an
// entry that is no verb at all is refused with its line.
TEST_P(JedesFormat, NenntKartenNachAehnlichkeitUndAbgelehnte) {
    const Ausgabeauftrag auftrag{
        .Format = GetParam().format,
        .Ziel = Pfad(GetParam().ziel),
        .Eintraege = Eintraege({"entrer eintreten", "recevoire", "xyz nichts", "aler gehen"})};
    const Ausgabebericht bericht = FuehreAus(auftrag);
    ASSERT_FALSE(bericht.Gescheitert) << bericht.Gescheitert->Meldung;
    EXPECT_EQ(bericht.Geschrieben, 3U);
    ASSERT_EQ(bericht.Abgelehnt.size(), 1U);
    EXPECT_EQ(bericht.Abgelehnt[0].Zeile, 3U);
    std::vector<std::string> verben;
    for (const auto& posten : bericht.NachAehnlichkeit) {
        verben.push_back(posten.Verb);
    }
    EXPECT_EQ(verben, (std::vector<std::string>{"recevoire", "aler"}));
    const auto absaetze = Berichtsabsaetze(bericht);
    EXPECT_TRUE(std::ranges::any_of(absaetze, [](const Berichtsabsatz& absatz) {
        return absatz.Satz == "2 Karten nach Ähnlichkeit konjugiert: recevoire, aler.";
    }));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(auftrag.Ziel)));
}

INSTANTIATE_TEST_SUITE_P(Ausgabe, JedesFormat,
                         testing::Values(Dateiformat{Ausgabeformat::Ordner, "karten"},
                                         Dateiformat{Ausgabeformat::Anki, "verben.apkg"},
                                         Dateiformat{Ausgabeformat::Pdf, "boegen.pdf"}));

TEST_F(Lauf, AehnlichkeitssatzNenntDieErstenUndDannPunkte) {
    std::vector<Berichtsposten> posten;
    for (const char* verb : {"aler", "recevoire", "finire", "partire", "venire", "tenire"}) {
        posten.push_back({.Eingabe = verb, .Grund = "", .Verb = verb});
    }
    EXPECT_EQ(Aehnlichkeitssatz(posten),
              "6 Karten nach Ähnlichkeit konjugiert: aler, recevoire, finire, …");
    posten.resize(1);
    EXPECT_EQ(Aehnlichkeitssatz(posten), "1 Karte nach Ähnlichkeit konjugiert: aler.");
}

// What can fail is said before any work, and such a run leaves nothing.
struct Vorabfall {
    const char* name;
    Ausgabeformat format;
    const char* ziel; // "" for a printer
    int eintraege;
    const char* stapelname;
    const char* meldung;
};

void PrintTo(const Vorabfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Vorab : public Lauf, public testing::WithParamInterface<Vorabfall> {};

TEST_P(Vorab, ScheitertOhneEtwasZuSchreiben) {
    const Vorabfall& fall = GetParam();
    QDir(ordner.path()).mkdir(QStringLiteral("ordner"));
    QFile datei(ordner.filePath(QStringLiteral("datei.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    const QStringList vorher = Dateien();

    Ausgabeauftrag auftrag{.Format = fall.format,
                           .Ziel = *fall.ziel ? Pfad(fall.ziel) : std::string(),
                           .Eintraege = {}};
    for (int i = 0; i < fall.eintraege; ++i) {
        auftrag.Eintraege.push_back({1, "entrer", "entrer"});
    }
    if (fall.stapelname != nullptr) {
        auftrag.Stapelname = fall.stapelname;
    }
    const Ergebnis vorab = PruefeAuftrag(auftrag);
    ASSERT_TRUE(vorab);
    EXPECT_NE(vorab->Meldung.find(fall.meldung), std::string::npos) << vorab->Meldung;
    const Ausgabebericht bericht = FuehreAus(auftrag);
    ASSERT_TRUE(bericht.Gescheitert);
    EXPECT_EQ(bericht.Gescheitert->Meldung, vorab->Meldung);
    EXPECT_EQ(bericht.Geschrieben, 0U);
    EXPECT_EQ(Dateien(), vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Ausgabe, Vorab,
    testing::Values(
        Vorabfall{"StapelOhneNamen", Ausgabeformat::Anki, "v.apkg", 1, "", "Stapel"},
        Vorabfall{"PdfAnStelleEinesOrdners", Ausgabeformat::Pdf, "ordner", 1, nullptr, "ordner"},
        Vorabfall{"OrdnerAnStelleEinerDatei", Ausgabeformat::Ordner, "datei.txt", 1, nullptr,
                  "datei.txt“ ist kein Ordner"},
        Vorabfall{"KartenbildAusZweiEintraegen", Ausgabeformat::Png, "k.png", 2, nullptr,
                  "genau eine Eingabe"},
        Vorabfall{"OhneDrucker", Ausgabeformat::Drucker, "", 1, nullptr, "kein Drucker"}),
    [](const testing::TestParamInfo<Vorabfall>& info) { return std::string(info.param.name); });

// A cancel at any phase leaves neither the file nor the folder.
TEST_F(Lauf, AbgebrochenBleibtNichts) {
    for (const Ausgabeformat format :
         {Ausgabeformat::Ordner, Ausgabeformat::Anki, Ausgabeformat::Pdf}) {
        const Ausgabeauftrag auftrag{.Format = format,
                                     .Ziel = Pfad("ziel"),
                                     .Eintraege = Eintraege({"entrer", "finir", "aller"})};
        int meldungen = 0;
        const Ausgabebericht bericht =
            FuehreAus(auftrag, [&meldungen](const Laufstand&) { return ++meldungen < 2; });
        ASSERT_TRUE(bericht.Gescheitert) << AngabeZu(format).Option;
        EXPECT_TRUE(bericht.Gescheitert->Abgebrochen);
        EXPECT_EQ(Dateien(), QStringList()) << AngabeZu(format).Option;
    }
}

// No entry makes a card: no file is written, which the report says.
TEST_F(Lauf, OhneKarteKeineDatei) {
    const Ausgabeauftrag auftrag{.Format = Ausgabeformat::Pdf,
                                 .Ziel = Pfad("leer.pdf"),
                                 .Eintraege = Eintraege({"xyz", "qqq"})};
    const Ausgabebericht bericht = FuehreAus(auftrag);
    EXPECT_FALSE(bericht.Gescheitert);
    EXPECT_TRUE(bericht.OhneKarte);
    EXPECT_EQ(bericht.Abgelehnt.size(), 2U);
    EXPECT_EQ(Dateien(), QStringList());
}

} // namespace
} // namespace tormelin::ausgabe
