#include "woerterbuch/woerterbuch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Deflates `text` on `strom` up to `flush`.
std::string Deflate(z_stream& strom, std::string_view text, int flush) {
    std::string aus(deflateBound(&strom, text.size()) + 32, '\0');
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    strom.avail_in = static_cast<uInt>(text.size());
    strom.next_out = reinterpret_cast<Bytef*>(aus.data());
    strom.avail_out = static_cast<uInt>(aus.size());
    deflate(&strom, flush);
    aus.erase(aus.size() - strom.avail_out);
    return aus;
}

// The gzip header of a dictzip file, whose extra field "RA" lists the
// compressed size of every chunk of Stueck bytes.
std::string Dictzipkopf(std::size_t stueck, const std::vector<std::size_t>& groessen) {
    std::string extra = "RA";
    Zweibyte(extra, 6 + 2 * groessen.size());
    Zweibyte(extra, 1);
    Zweibyte(extra, stueck);
    Zweibyte(extra, groessen.size());
    for (const auto groesse : groessen) {
        Zweibyte(extra, groesse);
    }
    std::string kopf = "\x1f\x8b\x08\x04"s + std::string(6, '\0');
    Zweibyte(kopf, extra.size());
    return kopf + extra;
}

// The end of a gzip file: the text's CRC-32 and its size modulo 2^32.
void Schluss(std::string& datei, uLong pruefsumme, std::uint64_t groesse) {
    Zweibyte(datei, pruefsumme & 0xFFFF);
    Zweibyte(datei, pruefsumme >> 16 & 0xFFFF);
    Zweibyte(datei, groesse & 0xFFFF);
    Zweibyte(datei, groesse >> 16 & 0xFFFF);
}

// A dictzip file: every chunk of Stueck bytes deflated to a full flush.
std::string Dictzip(std::string_view text, std::size_t stueck) {
    z_stream strom{};
    deflateInit2(&strom, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string daten;
    std::vector<std::size_t> groessen;
    for (std::size_t anfang = 0; anfang < text.size(); anfang += stueck) {
        const auto aus = Deflate(strom, text.substr(anfang, stueck),
                                 anfang + stueck >= text.size() ? Z_FINISH : Z_FULL_FLUSH);
        groessen.push_back(aus.size());
        daten += aus;
    }
    deflateEnd(&strom);
    std::string datei = Dictzipkopf(stueck, groessen) + daten;
    Schluss(datei,
            crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())),
            text.size());
    return datei;
}

std::string Gzip(std::string_view text) {
    z_stream strom{};
    deflateInit2(&strom, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    auto aus = Deflate(strom, text, Z_FINISH);
    deflateEnd(&strom);
    return aus;
}

// A gzip file of `mebibytes` MiB of zeros that gives its true size, made
// without ever holding them: the deflated bytes of 1 MiB of zeros up to a
// full flush need no earlier data, so that repeated they stay a valid
// stream; an empty last block ends it.
std::string GzipAusNullen(std::size_t mebibytes) {
    const std::string nullen(std::size_t{1} << 20, '\0');
    z_stream strom{};
    deflateInit2(&strom, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    const std::string block = Deflate(strom, nullen, Z_FULL_FLUSH);
    const std::string ende = Deflate(strom, {}, Z_FINISH);
    deflateEnd(&strom);

    std::string datei = "\x1f\x8b\x08\x00"s + std::string(6, '\0');
    const auto pruefsummeMiB =
        crc32(0, reinterpret_cast<const Bytef*>(nullen.data()), static_cast<uInt>(nullen.size()));
    auto pruefsumme = crc32(0, nullptr, 0);
    for (std::size_t i = 0; i < mebibytes; ++i) {
        datei += block;
        pruefsumme = crc32_combine(pruefsumme, pruefsummeMiB, static_cast<z_off_t>(nullen.size()));
    }
    datei += ende;
    Schluss(datei, pruefsumme, std::uint64_t{mebibytes} << 20);
    return datei;
}

// A dictzip file whose chunk table claims 32,000 chunks of 65,535 bytes,
// almost 2 GB of text, each packed into 70 bytes that the file does hold.
std::string DictzipMitGrosserBehauptung() {
    constexpr std::size_t Anzahl = 32000, Gepackt = 70, Stueck = 65535;
    std::string datei = Dictzipkopf(Stueck, std::vector<std::size_t>(Anzahl, Gepackt)) +
                        std::string(Anzahl * Gepackt, '\0');
    Schluss(datei, 0, std::uint64_t{Stueck} * Anzahl);
    return datei;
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
        // A field separator, ESC, BEL, a tab or a carriage return in a word
        // or gloss would reach a deck's fields or the terminal.
        {"control characters",
         "lire\t<v>\n1.\tlesen\x1f, vor\x1blesen\r\n\aComprendre\tbien \r\n",
         {{{"lesen", "vor lesen"}, "Comprendre bien", false}}},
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

TEST(Verbbedeutungen, PronunciationHasNoControlCharacters) {
    std::string aussprache;
    Verbbedeutungen("lire /\tli\x1b[1mʁ\r/ <v>\nlesen\n", &aussprache);
    EXPECT_EQ(aussprache, "li [1mʁ");
}

// Reads the dictionary in `ordner` in a child process, as `vorher` leaves
// the child, and ends it with 0 if the dictionary's error is `erwartet`;
// the error goes to standard error.
void LiesImKind(const std::filesystem::path& ordner, const std::optional<std::string>& erwartet,
                const std::function<void()>& vorher) {
    const auto lies = [&] {
        vorher();
        Woerterbuch woerterbuch(ordner);
        const auto& fehler = woerterbuch.Fehler();
        std::fputs(fehler.value_or("gelesen").c_str(), stderr);
        std::_Exit(fehler == erwartet ? 0 : 1);
    };
    EXPECT_EXIT(lies(), testing::ExitedWithCode(0), "");
}

std::string Meldung(std::string_view zustand, const std::filesystem::path& datei) {
    return "Das Wörterbuch Französisch-Deutsch "s.append(zustand) + " (" + datei.string() +
           "); Übersetzungen schlägt Tormelin deshalb nicht nach.";
}

// Ends a child process that cannot set itself up as the test needs.
[[noreturn]] void Scheitert(const char* was) {
    std::perror(was);
    std::_Exit(2);
}

// Limits the process's address space to 1 GiB: far more than the
// dictionary's caps allow it, far less than a damaged file may claim.
// AddressSanitizer reserves terabytes for its shadow memory, so its build
// reads without the limit.
void BegrenzeAdressraum() {
#ifndef __SANITIZE_ADDRESS__
    constexpr rlimit Grenze{rlim_t{1} << 30, rlim_t{1} << 30};
    if (::setrlimit(RLIMIT_AS, &Grenze) != 0) {
        Scheitert("setrlimit");
    }
#endif
}

TEST_F(Woerterbuchordner, FilesClaimingGigabytesAreDamagedInLimitedMemory) {
    struct Fall {
        std::string_view Name;
        std::function<void()> Beschaedige;
        std::string_view Datei; // empty: the dictionary reads
    };
    const Fall faelle[] = {
        {"intact", [] {}, ""},
        {"chunk table claiming 2 GB",
         [&] { Schreibe("freedict-fra-deu.dict.dz", DictzipMitGrosserBehauptung()); },
         "freedict-fra-deu.dict.dz"},
        {"gzip of 3.7 GB of zeros",
         [&] { Schreibe("freedict-fra-deu.dict.dz", GzipAusNullen(3700)); },
         "freedict-fra-deu.dict.dz"},
        {"sparse index of 2 GiB",
         [&] {
             std::filesystem::resize_file(ordner / "freedict-fra-deu.index",
                                          std::uintmax_t{2} << 30);
         },
         "freedict-fra-deu.index"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        SchreibeFixture(Packung::Dictzip);
        fall.Beschaedige();
        LiesImKind(ordner,
                   fall.Datei.empty()
                       ? std::nullopt
                       : std::optional(Meldung("ist beschädigt", ordner / fall.Datei)),
                   BegrenzeAdressraum);
    }
}

// Gives up root's rights for the rest of the process, as setpriv
// --reuid=nobody --regid=nogroup --clear-groups does: root reads a file
// whatever its mode.
void OhneRootrechte() {
    if (::geteuid() != 0) {
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (!nobody || !nogroup || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(nogroup->gr_gid, nogroup->gr_gid, nogroup->gr_gid) != 0 ||
        ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0) {
        Scheitert("nobody");
    }
}

// Each is named at once: a FIFO opened to be read would keep the look-up
// waiting for a writer, and /dev/zero would be read without end.
TEST_F(Woerterbuchordner, UnreadableFilesAndOthersInTheirPlaceAreNamed) {
    enum class Ersatz { OhneRechte, Fifo, Geraet, Ordner };
    struct Fall {
        std::string_view Datei;
        Ersatz Anstelle;
        std::string_view Zustand;
    };
    const Fall faelle[] = {
        {"freedict-fra-deu.index", Ersatz::OhneRechte, "ist nicht lesbar"},
        {"freedict-fra-deu.dict.dz", Ersatz::OhneRechte, "ist nicht lesbar"},
        {"freedict-fra-deu.index", Ersatz::Fifo, "ist keine gewöhnliche Datei"},
        {"freedict-fra-deu.dict.dz", Ersatz::Fifo, "ist keine gewöhnliche Datei"},
        {"freedict-fra-deu.dict.dz", Ersatz::Geraet, "ist keine gewöhnliche Datei"},
        {"freedict-fra-deu.index", Ersatz::Ordner, "ist keine gewöhnliche Datei"},
    };
    for (const auto& fall : faelle) {
        const auto datei = ordner / fall.Datei;
        SCOPED_TRACE(datei.string() + " " + std::string(fall.Zustand));
        SchreibeFixture(Packung::Dictzip);
        switch (fall.Anstelle) {
        case Ersatz::OhneRechte:
            std::filesystem::permissions(datei, std::filesystem::perms::none);
            break;
        case Ersatz::Fifo:
            std::filesystem::remove(datei);
            ASSERT_EQ(::mkfifo(datei.c_str(), 0644), 0);
            break;
        case Ersatz::Geraet:
            std::filesystem::remove(datei);
            std::filesystem::create_symlink("/dev/zero", datei);
            break;
        case Ersatz::Ordner:
            std::filesystem::remove(datei);
            std::filesystem::create_directory(datei);
            break;
        }
        LiesImKind(ordner, Meldung(fall.Zustand, datei), OhneRootrechte);
        // The fixture is written anew, never into a FIFO.
        std::filesystem::remove_all(datei);
    }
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
