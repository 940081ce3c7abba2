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

// Gives each test a temporary folder of its own, so whatever a run leaves behind can be found by
// listing it. Paths go out as UTF-8 strings, the form in which an Ausgabeauftrag takes its target.
class Lauf : public testing::Test {
  protected:
    std::string Pfad(const char* name) const {
        return ordner.filePath(QString::fromUtf8(name)).toStdString();
    }
    // Hidden files and folders are included, so half-finished temporary output counts as something
    // left behind.
    QStringList Dateien() const {
        return QDir(ordner.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir ordner;
};

// Numbers the entries from 1 in the order given, since the size is read before the new entry is
// added. Reports name these numbers as lines.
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

// Takes the folder from Lauf and the case from the parameter, so the formats do not see each
// other's files.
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
    // Verbs appear in the order of the entries, in the spelling that was entered and without the
    // translation behind them.
    EXPECT_EQ(verben, (std::vector<std::string>{"recevoire", "aler"}));
    const auto absaetze = Berichtsabsaetze(bericht);
    // Searches all paragraphs, because the refused entry is reported as well and the position of
    // this sentence is not what matters here.
    EXPECT_TRUE(std::ranges::any_of(absaetze, [](const Berichtsabsatz& absatz) {
        return absatz.Satz == "2 Karten nach Ähnlichkeit konjugiert: recevoire, aler.";
    }));
    // exists() is true for folders as well as files, so one check serves all three formats.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(auftrag.Ziel)));
}

INSTANTIATE_TEST_SUITE_P(Ausgabe, JedesFormat,
                         testing::Values(Dateiformat{Ausgabeformat::Ordner, "karten"},
                                         Dateiformat{Ausgabeformat::Anki, "verben.apkg"},
                                         Dateiformat{Ausgabeformat::Pdf, "boegen.pdf"}));

// Six different verbs are cut to the first three and an ellipsis, which then takes the place of
// the full stop. A list of one or two verbs is written out.
TEST_F(Lauf, AehnlichkeitssatzNenntDieErstenUndDannPunkte) {
    std::vector<Berichtsposten> posten;
    for (const char* verb : {"aler", "recevoire", "finire", "partire", "venire", "tenire"}) {
        posten.push_back({.Eingabe = verb, .Grund = "", .Verb = verb});
    }
    EXPECT_EQ(Aehnlichkeitssatz(posten),
              "6 Karten nach Ähnlichkeit konjugiert: aler, recevoire, finire, …");
    posten.resize(1);
    EXPECT_EQ(Aehnlichkeitssatz(posten), "1 Karte nach Ähnlichkeit konjugiert: aler.");
    // The cards of one verb in several tenses name it once.
    posten.push_back(posten.front());
    // Now there are three cards but two verbs: the number counts cards, while the list names each
    // verb once.
    posten.push_back({.Eingabe = "finire", .Grund = "", .Verb = "finire"});
    EXPECT_EQ(Aehnlichkeitssatz(posten), "3 Karten nach Ähnlichkeit konjugiert: aler, finire.");
}

// What can fail is said before any work, and such a run leaves nothing.
struct Vorabfall {
    const char* name;
    Ausgabeformat format;
    const char* ziel; // "" for a printer
    int eintraege;
    // nullptr leaves the name that the order has by default; "" sets an empty one, which is the
    // error under test.
    const char* stapelname;
    // A part of the expected message, searched for within the whole text.
    const char* meldung;
    std::size_t zeiten = 1; // the first rows of the table of tenses
};

void PrintTo(const Vorabfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Vorab : public Lauf, public testing::WithParamInterface<Vorabfall> {};

TEST_P(Vorab, ScheitertOhneEtwasZuSchreiben) {
    const Vorabfall& fall = GetParam();
    // Puts a folder and a file in place, so that cases can aim a PDF at an existing folder or a
    // card folder at an existing file.
    QDir(ordner.path()).mkdir(QStringLiteral("ordner"));
    QFile datei(ordner.filePath(QStringLiteral("datei.txt")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // Taken after the preparation, so the comparison at the end finds just what the run itself
    // added or removed.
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
    // A new order already has a tense, so without clearing it a count of 0 would not give an order
    // without any.
    auftrag.Zeiten.clear();
    for (std::size_t i = 0; i < fall.zeiten; ++i) {
        auftrag.Zeiten.push_back(Zeitformen[i].Zeit);
    }
    // The check can be asked for on its own, and the run must refuse the same order with the same
    // words. Comparing both messages keeps the two from drifting apart.
    const Ergebnis vorab = PruefeAuftrag(auftrag);
    ASSERT_TRUE(vorab);
    EXPECT_NE(vorab->Meldung.find(fall.meldung), std::string::npos) << vorab->Meldung;
    const Ausgabebericht bericht = FuehreAus(auftrag);
    ASSERT_TRUE(bericht.Gescheitert);
    EXPECT_EQ(bericht.Gescheitert->Meldung, vorab->Meldung);
    EXPECT_EQ(bericht.Geschrieben, 0U);
    EXPECT_EQ(Dateien(), vorher);
}

// The last two cases sit just above the limit of 200,000 cards: 100,001 entries in two tenses make
// 200,002, and 66,667 in three make 200,001.
INSTANTIATE_TEST_SUITE_P(
    Ausgabe, Vorab,
    testing::Values(
        Vorabfall{"StapelOhneNamen", Ausgabeformat::Anki, "v.apkg", 1, "", "Stapel"},
        Vorabfall{"PdfAnStelleEinesOrdners", Ausgabeformat::Pdf, "ordner", 1, nullptr, "ordner"},
        Vorabfall{"OrdnerAnStelleEinerDatei", Ausgabeformat::Ordner, "datei.txt", 1, nullptr,
                  "datei.txt“ ist kein Ordner"},
        Vorabfall{"KartenbildAusZweiEintraegen", Ausgabeformat::Png, "k.png", 2, nullptr,
                  "genau eine Eingabe"},
        Vorabfall{"OhneDrucker", Ausgabeformat::Drucker, "", 1, nullptr, "kein Drucker"},
        Vorabfall{"OhneZeitform", Ausgabeformat::Pdf, "b.pdf", 1, nullptr, "keine Zeitform", 0},
        Vorabfall{"KartenbildInZweiZeitformen", Ausgabeformat::Bmp, "k.bmp", 1, nullptr,
                  "genau eine Zeitform", 2},
        // The limit counts cards: 100,001 entries in two tenses are too many.
        Vorabfall{"ZuVieleKartenInZweiZeitformen", Ausgabeformat::Pdf, "b.pdf", 100'001, nullptr,
                  "mehr als 200.000 Karten", 2},
        Vorabfall{"ZuVieleKartenInDreiZeitformen", Ausgabeformat::Ordner, "karten", 66'667, nullptr,
                  "mehr als 200.000 Karten", 3}),
    [](const testing::TestParamInfo<Vorabfall>& info) { return std::string(info.param.name); });

// Up to the limit, cards of several tenses are fine.
TEST_F(Lauf, GrenzeZaehltKartenAllerZeitformen) {
    Ausgabeauftrag auftrag{.Format = Ausgabeformat::Pdf, .Ziel = Pfad("b.pdf"), .Eintraege = {}};
    // In three tenses this makes 199,998 cards. One more entry would give 200,001 and be refused,
    // as the last case of Vorab shows.
    auftrag.Eintraege.assign(66'666, {1, "entrer", "entrer"});
    auftrag.Zeiten = {Zeitform::Praesens, Zeitform::Imparfait, Zeitform::FuturSimple};
    EXPECT_FALSE(PruefeAuftrag(auftrag));
    // The added entries are blank, which is enough because this check looks at their number. With
    // two tenses left the order comes to exactly 200,000 cards, so the limit itself is still
    // allowed.
    auftrag.Eintraege.resize(100'000);
    auftrag.Zeiten.pop_back();
    EXPECT_FALSE(PruefeAuftrag(auftrag));
}

// Each entry in each tense, in the order asked for: an entry's tenses
// together, or a tense's entries together. "clore" has no imparfait.
struct Reihenfall {
    const char* name;
    bool nachZeitform;
    std::vector<std::string> karten; // "entry/tense" as the run tells them
};

void PrintTo(const Reihenfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Reihenfolge : public Lauf, public testing::WithParamInterface<Reihenfall> {};

TEST_P(Reihenfolge, JederEintragInJederZeitform) {
    // Three entries in two tenses give six outcomes but three cards: "entrer" has both, "clore"
    // has just the present and "xyz" has none.
    Ausgabeauftrag auftrag{.Format = Ausgabeformat::Pdf,
                           .Ziel = Pfad("b.pdf"),
                           .Eintraege = Eintraege({"entrer", "clore", "xyz"})};
    // The report must keep this order of tenses, whichever way the cards themselves are arranged.
    auftrag.Zeiten = {Zeitform::Imparfait, Zeitform::Praesens};
    auftrag.NachZeitform = GetParam().nachZeitform;
    std::vector<std::string> karten;
    const Ausgabebericht bericht =
        FuehreAus(auftrag, {}, [&](const Ausgabeeintrag& eintrag, const Eintragsausgang& ausgang) {
            // The callback also hears of combinations without a card; for these `Karte` is empty.
            EXPECT_EQ(ausgang.Karte.has_value(),
                      eintrag.Eingabe == "entrer" ||
                          (eintrag.Eingabe == "clore" && ausgang.Zeit == Zeitform::Praesens));
            // Records the order of the calls, which is compared with the expected list after the
            // run.
            karten.push_back(eintrag.Eingabe + '/' + std::string(AngabeZu(ausgang.Zeit).Kurzname));
            return true;
        });
    ASSERT_FALSE(bericht.Gescheitert) << bericht.Gescheitert->Meldung;
    EXPECT_EQ(karten, GetParam().karten);
    EXPECT_EQ(bericht.Geschrieben, 3U);
    ASSERT_EQ(bericht.JeZeitform.size(), 2U);
    EXPECT_EQ(bericht.JeZeitform[0].Zeit, Zeitform::Imparfait);
    // Cards and refusals of a tense add up to the three entries: 1 + 2 in the imparfait, 2 + 1 in
    // the present.
    EXPECT_EQ(bericht.JeZeitform[0].Karten, 1U);
    EXPECT_EQ(bericht.JeZeitform[0].Abgelehnt, 2U);
    EXPECT_EQ(bericht.JeZeitform[1].Karten, 2U);
    EXPECT_EQ(bericht.JeZeitform[1].Abgelehnt, 1U);
    // The word "Karte" stands only with the first tense; the second gives the bare number.
    EXPECT_EQ(Zeitformsatz(bericht),
              "Je Zeitform: 1 Karte im Imparfait (2 ohne Karte), 2 im Präsens (1 ohne Karte).");
    // Refusals count per tense, so "xyz" appears twice and "clore" once.
    ASSERT_EQ(bericht.Abgelehnt.size(), 3U);
    // Holds for both arrangements, since "clore" in the imparfait is the first combination to fail
    // either way.
    EXPECT_EQ(bericht.Abgelehnt[0].Zeit, Zeitform::Imparfait);
    const auto absaetze = Berichtsabsaetze(bericht);
    // The first paragraph sums up the tenses, the second lists the missing cards.
    ASSERT_EQ(absaetze.size(), 2U);
    EXPECT_EQ(absaetze[0].Zeilen, (std::vector<std::string>{"Imparfait: 1 Karte, 2 ohne Karte",
                                                            "Präsens: 2 Karten, 1 ohne Karte"}));
    EXPECT_EQ(absaetze[1].Satz,
              "3 Karten fehlen darin: Ihr Eintrag ergibt in ihrer Zeitform keine.");
    // With several tenses a line names its tense next to the entry's number, and the reason is
    // specific to that tense. It must occur exactly once, as "clore" does get its card in the
    // present.
    EXPECT_TRUE(std::ranges::count(absaetze[1].Zeilen,
                                   "Zeile 2, Imparfait: clore (Dieses Verb hat im Imparfait keine "
                                   "Formen.)") == 1);
}

// Both cases expect the same six combinations; only the nesting changes, with the tense running
// faster in the first and the entry in the second.
INSTANTIATE_TEST_SUITE_P(
    Ausgabe, Reihenfolge,
    testing::Values(Reihenfall{"EintragFuerEintrag",
                               false,
                               {"entrer/imparfait", "entrer/praesens", "clore/imparfait",
                                "clore/praesens", "xyz/imparfait", "xyz/praesens"}},
                    Reihenfall{"ZeitformFuerZeitform",
                               true,
                               {"entrer/imparfait", "clore/imparfait", "xyz/imparfait",
                                "entrer/praesens", "clore/praesens", "xyz/praesens"}}),
    [](const testing::TestParamInfo<Reihenfall>& info) { return std::string(info.param.name); });

// A run in one tense reports as it always did: no tense in its lines.
TEST_F(Lauf, EineZeitformNenntSieNicht) {
    // `Zeiten` is left as it is by default, which is a single tense.
    const Ausgabeauftrag auftrag{.Format = Ausgabeformat::Pdf,
                                 .Ziel = Pfad("b.pdf"),
                                 .Eintraege = Eintraege({"entrer", "xyz"})};
    const Ausgabebericht bericht = FuehreAus(auftrag);
    // The sentence is empty rather than a summary of one tense, and the paragraph for it drops out
    // below as well.
    EXPECT_EQ(Zeitformsatz(bericht), "");
    const auto absaetze = Berichtsabsaetze(bericht);
    ASSERT_EQ(absaetze.size(), 1U);
    // Here an entry and a missing card are the same thing, so the wording speaks of entries, not
    // of cards missing in their tense.
    EXPECT_EQ(absaetze[0].Satz, "1 Eintrag ohne Karte fehlt darin.");
    EXPECT_EQ(absaetze[0].Zeilen,
              (std::vector<std::string>{"Zeile 2: xyz (Dieses Verb wird von Tormelin nicht "
                                        "unterstützt!)"}));
}

// Sheets and folders hold a card for each entry in each tense: five
// entries make one A4 sheet of eight cards in one tense, two in two; a
// folder gets a file of its own for every card.
struct Mengenfall {
    Ausgabeformat format;
    const char* ziel;
    std::size_t zeiten;
    int erwartet; // pages or files
};

void PrintTo(const Mengenfall& fall, std::ostream* aus) {
    *aus << fall.ziel << " in " << fall.zeiten;
}

class Menge : public Lauf, public testing::WithParamInterface<Mengenfall> {};

TEST_P(Menge, EineKarteJeEintragUndZeitform) {
    const Mengenfall& fall = GetParam();
    // All five verbs have forms in the three tenses below, so no card is refused and the expected
    // numbers are plain products.
    Ausgabeauftrag auftrag{.Format = fall.format,
                           .Ziel = Pfad(fall.ziel),
                           .Eintraege =
                               Eintraege({"entrer", "finir", "se laver", "aller", "prendre"})};
    auftrag.Zeiten = {Zeitform::Praesens, Zeitform::PasseCompose, Zeitform::FuturCompose};
    // Keeps the first `zeiten` of the three; the value must not exceed 3, or resize would append
    // further entries.
    auftrag.Zeiten.resize(fall.zeiten);
    const Ausgabebericht bericht = FuehreAus(auftrag);
    ASSERT_FALSE(bericht.Gescheitert) << bericht.Gescheitert->Meldung;
    // For example, five entries in three tenses must report 15 cards.
    EXPECT_EQ(bericht.Geschrieben, 5 * fall.zeiten);
    const QString ziel = QString::fromStdString(auftrag.Ziel);
    // Pages are counted for a PDF, files for a folder. Seitenzahl gives -1 for a file it cannot
    // read, which matches none of the expected values.
    EXPECT_EQ(fall.format == Ausgabeformat::Pdf ? Seitenzahl(ziel)
                                                : int(QDir(ziel).entryList(QDir::Files).size()),
              fall.erwartet);
}

INSTANTIATE_TEST_SUITE_P(Ausgabe, Menge,
                         testing::Values(Mengenfall{Ausgabeformat::Pdf, "b.pdf", 1, 1},
                                         Mengenfall{Ausgabeformat::Pdf, "b.pdf", 2, 2},
                                         Mengenfall{Ausgabeformat::Ordner, "karten", 1, 5},
                                         Mengenfall{Ausgabeformat::Ordner, "karten", 3, 15}));

// A cancel at any phase leaves neither the file nor the folder.
TEST_F(Lauf, AbgebrochenBleibtNichts) {
    for (const Ausgabeformat format :
         {Ausgabeformat::Ordner, Ausgabeformat::Anki, Ausgabeformat::Pdf}) {
        // The formats share one target name, so anything left by one of them would also be found
        // in the next round.
        const Ausgabeauftrag auftrag{.Format = format,
                                     .Ziel = Pfad("ziel"),
                                     .Eintraege = Eintraege({"entrer", "finir", "aller"})};
        int meldungen = 0;
        const Ausgabebericht bericht =
            FuehreAus(auftrag, [&meldungen](const Laufstand&) { return ++meldungen < 2; });
        ASSERT_TRUE(bericht.Gescheitert) << AngabeZu(format).Option;
        // A cancelled run also counts as failed; this flag is what tells it apart from a real
        // error.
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
    // A run without cards is not a failure: the error stays empty, `OhneKarte` is set and both
    // entries are listed as refused.
    EXPECT_FALSE(bericht.Gescheitert);
    EXPECT_TRUE(bericht.OhneKarte);
    EXPECT_EQ(bericht.Abgelehnt.size(), 2U);
    EXPECT_EQ(Dateien(), QStringList());
}

} // namespace
} // namespace tormelin::ausgabe
