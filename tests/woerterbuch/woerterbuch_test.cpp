#include "woerterbuch/woerterbuch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>
#include <zlib.h>

namespace tormelin {

void PrintTo(const Bedeutung& b, std::ostream* aus) {
    for (const auto& wort : b.Woerter) {
        *aus << wort << ", ";
    }
    *aus << "[" << b.Erklaerung << "]" << (b.Pronominal ? " pronominal" : "");
}

namespace {

using namespace std::literals;

// The entries of the fixture, in an order that is not the bytes' order, as
// dictd's own sorting ignores apostrophes and case.
const std::vector<std::pair<std::string, std::string>> Fixtureintraege{
    {"00databaseinfo",
     "Ein kleines Wörterbuch für die Tests, lang genug, dass seine Einträge über "
     "mehrere Stücke der gepackten Datei reichen und die Zahlen zwei Ziffern haben.\n"},
    {"manger", "manger /mɑ̃.ʒe/ <n, masc>\nEssen, essen\n"},
    {"manger",
     "manger /mɑ̃.ʒe/ <v>\n1. genießen, speisen\n2. verzehren\nDissiper\n3. essen, fressen\n"
     "Mâcher et avaler\n4. essen, fressen, speisen\nPrendre un repas\n"},
    {"laver", "laver /la.ve/ <v>\nwaschen, spülen\nnettoyer avec de l’eau\n"},
    {"se lever", "se lever /sə lə.ve/ <v>\nsich erheben\n"},
    {"lever", "lever /lve/ /lə.ve/ <v>\n1. aufrichten\n(Pronominal) Se mettre debout\n"
              "2. heben, aufheben 2.\nFaire qu’une chose soit plus haute\n 3.\nSoulever\n"},
    {"sappeler", "s’appeler /s‿a.pə.le/ <v>\nheißen\n"},
    {"avoir peur", "avoir peur /a.vwaʁ pœʁ/ <v>\nfürchten, Angst haben\n"},
    {"avoir", "avoir /a.vwaʁ/ <v>\n1. haben, besitzen\nPosséder\n"},
    {"souvenir", "souvenir /su.və.niʁ/ <n, masc>\nErinnerung\n"},
    {"mourir",
     "mourir /mu.ʁiʁ/ <v>\n1. umkommen\n(Par hyperbole) Subir des tourments\n2. sterben, ableben\n"
     "Cesser de vivre\n"},
};

std::string Ziffern(std::size_t zahl) {
    constexpr std::string_view Alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string ziffern;
    do {
        ziffern.insert(ziffern.begin(), Alphabet[zahl % 64]);
        zahl /= 64;
    } while (zahl > 0);
    return ziffern;
}

void Zweibyte(std::string& ziel, std::size_t zahl) {
    ziel += static_cast<char>(zahl & 0xFF);
    ziel += static_cast<char>(zahl >> 8 & 0xFF);
}

// A dictzip file: gzip whose extra field "RA" lists the compressed size of
// every chunk of Stueck bytes, each deflated to a full flush.
std::string Dictzip(std::string_view text, std::size_t stueck) {
    z_stream strom{};
    deflateInit2(&strom, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string daten;
    std::vector<std::size_t> groessen;
    for (std::size_t anfang = 0; anfang < text.size(); anfang += stueck) {
        const auto teil = text.substr(anfang, stueck);
        std::string aus(deflateBound(&strom, teil.size()) + 16, '\0');
        strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(teil.data()));
        strom.avail_in = static_cast<uInt>(teil.size());
        strom.next_out = reinterpret_cast<Bytef*>(aus.data());
        strom.avail_out = static_cast<uInt>(aus.size());
        deflate(&strom, anfang + stueck >= text.size() ? Z_FINISH : Z_FULL_FLUSH);
        aus.resize(aus.size() - strom.avail_out);
        groessen.push_back(aus.size());
        daten += aus;
    }
    deflateEnd(&strom);
    std::string extra = "RA";
    Zweibyte(extra, 6 + 2 * groessen.size());
    Zweibyte(extra, 1);
    Zweibyte(extra, stueck);
    Zweibyte(extra, groessen.size());
    for (const auto groesse : groessen) {
        Zweibyte(extra, groesse);
    }
    std::string datei = "\x1f\x8b\x08\x04"s + std::string(6, '\0');
    Zweibyte(datei, extra.size());
    datei += extra + daten;
    const auto pruefsumme =
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    Zweibyte(datei, pruefsumme & 0xFFFF);
    Zweibyte(datei, pruefsumme >> 16);
    Zweibyte(datei, text.size() & 0xFFFF);
    Zweibyte(datei, text.size() >> 16);
    return datei;
}

std::string Gzip(std::string_view text) {
    z_stream strom{};
    deflateInit2(&strom, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string aus(deflateBound(&strom, text.size()) + 32, '\0');
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    strom.avail_in = static_cast<uInt>(text.size());
    strom.next_out = reinterpret_cast<Bytef*>(aus.data());
    strom.avail_out = static_cast<uInt>(aus.size());
    deflate(&strom, Z_FINISH);
    aus.resize(aus.size() - strom.avail_out);
    deflateEnd(&strom);
    return aus;
}

enum class Packung { Dictzip, Gzip, Ungepackt };

// Each case in a folder of its own that the test removes again.
class Woerterbuchordner : public testing::Test {
  protected:
    void SetUp() override {
        ordner = std::filesystem::temp_directory_path() /
                 ("woerterbuch_test_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    void Schreibe(const std::string& name, std::string_view bytes) const {
        std::ofstream(ordner / name, std::ios::binary) << bytes;
    }

    // Writes the fixture's index and its entries file; returns the text of
    // the entries.
    std::string SchreibeFixture(Packung packung) const {
        std::string text, index;
        for (const auto& [wort, eintrag] : Fixtureintraege) {
            index += wort + '\t' + Ziffern(text.size()) + '\t' + Ziffern(eintrag.size()) + '\n';
            text += eintrag;
        }
        Schreibe("freedict-fra-deu.index", index);
        switch (packung) {
        case Packung::Dictzip:
            Schreibe("freedict-fra-deu.dict.dz", Dictzip(text, 64));
            break;
        case Packung::Gzip:
            Schreibe("freedict-fra-deu.dict.dz", Gzip(text));
            break;
        case Packung::Ungepackt:
            Schreibe("freedict-fra-deu.dict", text);
            break;
        }
        return text;
    }

    std::filesystem::path ordner;
};

class Fixture : public Woerterbuchordner, public testing::WithParamInterface<Packung> {};

struct Nachschlagfall {
    std::string_view Eingabe;
    std::string_view ErsteWahl; // empty: nothing found
    std::size_t Bedeutungen;
};

TEST_P(Fixture, FindsVerbEntriesAndRanksTheirWords) {
    SchreibeFixture(GetParam());
    Woerterbuch woerterbuch(ordner);
    const Nachschlagfall faelle[] = {
        // The noun entry is skipped; "essen" names two senses first.
        {"manger", "essen", 4},
        {"Manger mangez", "essen", 4},
        {"laver", "waschen", 1},
        // The reflexive entry's sense first, then the verb's.
        {"se lever", "sich erheben", 4},
        {"se laver", "waschen", 1},
        // A pronominal sense counts less for the plain verb; "heben" serves two glosses.
        {"lever", "heben", 3},
        {"s'appeler", "heißen", 1},
        {"s’appeler", "heißen", 1},
        {"avoir peur;Angst haben", "fürchten", 1},
        {"avoir peur", "haben", 1},
        // A special register counts less.
        {"mourir", "sterben", 2},
        {"souvenir", "", 0},
        {"partir", "", 0},
        {"", "", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Eingabe);
        const auto uebersetzungen = woerterbuch.Nachschlagen(fall.Eingabe);
        EXPECT_EQ(uebersetzungen.Bedeutungen.size(), fall.Bedeutungen);
        EXPECT_EQ(uebersetzungen.Vorschlaege.empty() ? "" : uebersetzungen.Vorschlaege.front(),
                  fall.ErsteWahl);
    }
    EXPECT_EQ(woerterbuch.Fehler(), std::nullopt);
}

TEST_P(Fixture, KeepsSensesGlossesAndPronunciation) {
    SchreibeFixture(GetParam());
    Woerterbuch woerterbuch(ordner / "freedict-fra-deu.index");
    const auto manger = woerterbuch.Nachschlagen("manger");
    EXPECT_EQ(manger.Aussprache, "mɑ̃.ʒe");
    ASSERT_EQ(manger.Bedeutungen.size(), 4u);
    EXPECT_EQ(manger.Bedeutungen[0].Woerter, (std::vector<std::string>{"genießen", "speisen"}));
    EXPECT_EQ(manger.Bedeutungen[0].Erklaerung, "");
    EXPECT_EQ(manger.Bedeutungen[2].Erklaerung, "Mâcher et avaler");
    EXPECT_EQ(manger.Vorschlaege,
              (std::vector<std::string>{"essen", "genießen", "speisen", "verzehren", "fressen"}));
    const auto selever = woerterbuch.Nachschlagen("se lever");
    EXPECT_EQ(selever.Aussprache, "sə lə.ve");
    std::vector<bool> pronominal;
    for (const auto& bedeutung : selever.Bedeutungen) {
        pronominal.push_back(bedeutung.Pronominal);
    }
    EXPECT_EQ(pronominal, (std::vector<bool>{true, true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Packungen, Fixture,
                         testing::Values(Packung::Dictzip, Packung::Gzip, Packung::Ungepackt),
                         [](const auto& info) {
                             switch (info.param) {
                             case Packung::Dictzip:
                                 return "Dictzip"s;
                             case Packung::Gzip:
                                 return "Gzip"s;
                             default:
                                 return "Ungepackt"s;
                             }
                         });

struct Eintragsfall {
    std::string_view Name;
    std::string_view Eintrag;
    std::vector<Bedeutung> Erwartet;
};

TEST(Verbbedeutungen, ReadsTheSensesOfAnEntry) {
    const Eintragsfall faelle[] = {
        {"unnumbered",
         "laver /la.ve/ <v>\nwaschen, spülen\nnettoyer\n",
         {{{"waschen", "spülen"}, "nettoyer", false}}},
        {"numbered without gloss",
         "entrer /ɑ̃.tʁe/ <v>\n1. eintreten, hereinkommen\n2. eintreten\nAller du dehors au "
         "dedans\n",
         {{{"eintreten", "hereinkommen"}, "", false},
          {{"eintreten"}, "Aller du dehors au dedans", false}}},
        {"one German line for several glosses",
         "lire /liʁ/ <v>\n1. lesen 2.\nComprendre\n 3.\nS’instruire\n 4.\n",
         {{{"lesen"}, "Comprendre", false},
          {{"lesen"}, "S’instruire", false},
          {{"lesen"}, "", false}}},
        {"pronominal gloss",
         "faire /fɛʁ/ <v>\n1. geschehen\n(Pronominal, impersonnel) Se faire\n2. machen\n",
         {{{"geschehen"}, "(Pronominal, impersonnel) Se faire", true}, {{"machen"}, "", false}}},
        {"gloss with a number",
         "travailler <v>\narbeiten\n(intransitif) 7. Fournir un travail\n",
         {{{"arbeiten"}, "(intransitif) 7. Fournir un travail", false}}},
        {"part of speech with more", "x <v, trans>\nmachen\n", {{{"machen"}, "", false}}},
        {"noun", "pouvoir /pu.vwaʁ/ <n, masc>\n1. Macht\n", {}},
        {"no part of speech", "pouvoir\nkönnen\n", {}},
        {"header only", "pouvoir <v>", {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(Verbbedeutungen(fall.Eintrag), fall.Erwartet);
    }
}

TEST_F(Woerterbuchordner, MissingOrDamagedDictionaryIsReportedAndFindsNothing) {
    struct Fall {
        std::string_view Name;
        std::string_view Index; // empty: as the fixture writes it
        std::string_view Eintraege;
        std::string_view Meldung;
    };
    const std::string text = SchreibeFixture(Packung::Dictzip);
    const std::string dictzip = Dictzip(text, 64);
    // Every chunk starts with the invalid block type 3.
    const std::size_t kopf = 12 + 10 + 2 * ((text.size() + 63) / 64);
    const std::string kaputteStuecke = dictzip.substr(0, kopf) +
                                       std::string(dictzip.size() - kopf - 8, '\xFF') +
                                       dictzip.substr(dictzip.size() - 8);
    // The chunk table says 63 bytes a chunk where each holds 64: read as
    // told, every entry would lie a little off.
    std::string falscheStuecklaenge = dictzip;
    falscheStuecklaenge[12 + 6] = 63;
    const std::string kurzesGzip = Gzip(text).substr(0, 40);
    const Fall faelle[] = {
        {"index without TAB", "manger BA C4\n", "", "beschädigt"},
        {"digit outside base 64", "manger\tB-\tC4\n", "", "beschädigt"},
        {"entry behind the end", "manger\t////\tC4\n", "", "beschädigt"},
        {"truncated gzip", "", kurzesGzip, "beschädigt"},
        {"damaged chunks", "", kaputteStuecke, "beschädigt"},
        {"wrong chunk length", "", falscheStuecklaenge, "beschädigt"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        SchreibeFixture(Packung::Dictzip);
        if (!fall.Index.empty()) {
            Schreibe("freedict-fra-deu.index", fall.Index);
        }
        if (!fall.Eintraege.empty()) {
            Schreibe("freedict-fra-deu.dict.dz", fall.Eintraege);
        }
        Woerterbuch woerterbuch(ordner);
        const auto manger = woerterbuch.Nachschlagen("manger");
        EXPECT_TRUE(manger.Vorschlaege.empty());
        ASSERT_TRUE(woerterbuch.Fehler());
        EXPECT_NE(woerterbuch.Fehler()->find(fall.Meldung), std::string::npos)
            << *woerterbuch.Fehler();
    }

    Woerterbuch fehlt(ordner / "nirgends");
    EXPECT_TRUE(fehlt.Nachschlagen("manger").Bedeutungen.empty());
    EXPECT_EQ(fehlt.Fehler(),
              "Das Wörterbuch Französisch-Deutsch fehlt (" + (ordner / "nirgends").string() +
                  "); Übersetzungen schlägt Tormelin deshalb nicht nach. Es kommt mit dem "
                  "Paket dict-freedict-fra-deu.");
}

TEST(Woerterbuchort, EnvironmentNamesTheDictionary) {
    ::setenv("TORMELIN_WOERTERBUCH", "/irgendwo/fra-deu.index", 1);
    EXPECT_EQ(Woerterbuchort(), "/irgendwo/fra-deu.index");
    ::unsetenv("TORMELIN_WOERTERBUCH");
    EXPECT_EQ(Woerterbuchort(), "/usr/share/dictd");
}

// The last one with "e" and a combining acute, as some systems write "é".
TEST(InstalliertesWoerterbuch, TranslatesCommonVerbs) {
    Woerterbuch woerterbuch("/usr/share/dictd");
    for (const auto& [verb, erwartet] : {std::pair{"entrer", "eintreten"},
                                         {"laver", "waschen"},
                                         {"se laver", "waschen"},
                                         {"pre\u0301fe\u0301rer", "bevorzugen"}}) {
        SCOPED_TRACE(verb);
        const auto uebersetzungen = woerterbuch.Nachschlagen(verb);
        ASSERT_FALSE(uebersetzungen.Vorschlaege.empty()) << woerterbuch.Fehler().value_or("");
        EXPECT_EQ(uebersetzungen.Vorschlaege.front(), erwartet);
    }
}

} // namespace
} // namespace tormelin
