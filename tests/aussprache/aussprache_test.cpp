#include "aussprache/aussprache.h"
#include "aussprache/vertonung.h"
#include "stimmdaten.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <signal.h>
#include <sndfile.h>
#include <thread>
#include <unistd.h>

namespace tormelin {
namespace {

namespace fs = std::filesystem;

Kartendaten Karte(std::string_view eingabe, Zeitform zeit = Zeitform::Praesens) {
    auto karte = Konjugiere(eingabe, false, zeit);
    EXPECT_TRUE(karte) << eingabe;
    return karte.value_or(Kartendaten{});
}

struct Sprechfall {
    const char* name;
    const char* eingabe;
    Zeitform zeit;
    const char* infinitiv;
    const char* formen;
};

class SprechtexteTest : public testing::TestWithParam<Sprechfall> {};

TEST_P(SprechtexteTest, InfinitivUndFormenMitPronomen) {
    const auto& fall = GetParam();
    const auto texte = SprechtexteZur(Karte(fall.eingabe, fall.zeit));
    EXPECT_EQ(texte.Infinitiv, fall.infinitiv);
    EXPECT_EQ(texte.Formen, fall.formen);
}

INSTANTIATE_TEST_SUITE_P(
    Karten, SprechtexteTest,
    testing::Values(
        Sprechfall{"elidiert", "entrer eintreten", Zeitform::Praesens, "entrer",
                   "j'entre, tu entres, il entre, nous entrons, vous entrez, ils entrent"},
        Sprechfall{"reflexiv", "se laver", Zeitform::Praesens, "se laver",
                   "je me lave, tu te laves, il se lave, nous nous lavons, vous vous lavez, "
                   "ils se lavent"},
        Sprechfall{"reflexiv_elidiert", "se appeler", Zeitform::Praesens, "s'appeler",
                   "je m'appelle, tu t'appelles, il s'appelle, nous nous appelons, "
                   "vous vous appelez, ils s'appellent"},
        // The agreement in brackets is not read out.
        Sprechfall{"angleichung", "entrer", Zeitform::PasseCompose, "entrer",
                   "je suis entré, tu es entré, il est entré, nous sommes entrés, "
                   "vous êtes entrés, ils sont entrés"},
        Sprechfall{"einleitung", "manger", Zeitform::Subjonctif, "manger",
                   "que je mange, que tu manges, qu'il mange, que nous mangions, "
                   "que vous mangiez, qu'ils mangent"},
        // Persons the verb lacks are left out.
        Sprechfall{"unpersoenlich", "falloir", Zeitform::Praesens, "falloir", "il faut"}),
    [](const auto& info) { return std::string{info.param.name}; });

double Sekunden(const Klang& klang) {
    return static_cast<double>(klang.Werte.size()) / klang.Abtastrate;
}

double Effektivwert(const Klang& klang) {
    double summe = 0;
    for (const auto wert : klang.Werte) {
        summe += static_cast<double>(wert) * wert;
    }
    return std::sqrt(summe / static_cast<double>(std::max<std::size_t>(1, klang.Werte.size())));
}

Klang Gesprochen(std::string_view text) {
    auto klang = Sprich(text);
    if (const auto* fehler = std::get_if<Fehler>(&klang)) {
        ADD_FAILURE() << fehler->Meldung;
        return {};
    }
    return std::get<Klang>(std::move(klang));
}

struct Dauerfall {
    const char* text;
    double mindestens; // seconds
    double hoechstens;
};

TEST(Sprich, DauerPasstZumTextUndIstNichtStill) {
    for (const auto& fall : {
             Dauerfall{"entrer", 0.3, 1.5},
             Dauerfall{"j'entre, tu entres, il entre, nous entrons, vous entrez, ils entrent", 2.5,
                       7.0},
         }) {
        const Klang klang = Gesprochen(fall.text);
        EXPECT_EQ(klang.Abtastrate, 22050) << fall.text;
        EXPECT_GE(Sekunden(klang), fall.mindestens) << fall.text;
        EXPECT_LE(Sekunden(klang), fall.hoechstens) << fall.text;
        // Speech at a normal level, far above silence or a click.
        EXPECT_GT(Effektivwert(klang), 500) << fall.text;
    }
}

TEST(Lautschrift, InternationalesPhonetischesAlphabet) {
    const std::pair<const char*, const char*> faelle[] = {
        {"naître", "nˈɛtʁ"},
        // espeak-ng's "-" after a clitic is dropped.
        {"se laver", "sə lavˈe"},
        {"avoir peur", "avwˈaʁ pˈœʁ"},
        // A word the voice reads as English is transcribed as English,
        // without the voice's signs for the change of language.
        {"jouer au football", "ʒwˈe o fˈʊtbɔːl"},
    };
    for (const auto& [text, erwartet] : faelle) {
        const auto lautschrift = Lautschrift(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(lautschrift)) << text;
        EXPECT_EQ(std::get<std::string>(lautschrift), erwartet) << text;
    }
}

// The Ogg file as another program reads it.
struct Gelesen {
    int abtastrate = 0;
    int kanaele = 0;
    std::vector<short> werte;
};

Gelesen LiesOgg(const std::string& bytes) {
    const fs::path datei =
        fs::temp_directory_path() / ("aussprache-ogg-" + std::to_string(getpid()));
    std::ofstream(datei, std::ios::binary) << bytes;
    SF_INFO info{};
    SNDFILE* ogg = sf_open(datei.c_str(), SFM_READ, &info);
    Gelesen gelesen;
    if (ogg) {
        gelesen.abtastrate = info.samplerate;
        gelesen.kanaele = info.channels;
        gelesen.werte.resize(static_cast<std::size_t>(info.frames));
        gelesen.werte.resize(
            static_cast<std::size_t>(sf_read_short(ogg, gelesen.werte.data(), info.frames)));
        sf_close(ogg);
    }
    fs::remove(datei);
    return gelesen;
}

TEST(OggVorbis, KopfNenntAbtastrateUndKlangBleibtErhalten) {
    const Klang klang = Gesprochen("nous naissons");
    const auto ogg = OggVorbis(klang);
    ASSERT_TRUE(std::holds_alternative<std::string>(ogg));
    const std::string& bytes = std::get<std::string>(ogg);
    // The identification header opens the first page: "\x01vorbis", the
    // version, the channels and the sample rate, little-endian.
    ASSERT_GT(bytes.size(), 64U);
    EXPECT_EQ(bytes.substr(0, 4), "OggS");
    const std::size_t paket = 27 + static_cast<unsigned char>(bytes[26]);
    ASSERT_EQ(bytes.substr(paket, 7), "\x01vorbis");
    EXPECT_EQ(bytes[paket + 11], 1);
    std::uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + paket + 12, 4);
    // The voice speaks at 22,050 Hz; the file keeps what speech needs.
    EXPECT_EQ(rate, 16000U);

    const Gelesen gelesen = LiesOgg(bytes);
    EXPECT_EQ(gelesen.abtastrate, 16000);
    EXPECT_EQ(gelesen.kanaele, 1);
    EXPECT_NEAR(static_cast<double>(gelesen.werte.size()), Sekunden(klang) * 16000, 1);
    EXPECT_GT(Effektivwert(Klang{{gelesen.werte.begin(), gelesen.werte.end()}, 16000}), 500);
    // Speech is small: the headers with their code books, then a few
    // kilobytes a second.
    EXPECT_LT(static_cast<double>(bytes.size()), 5000 + 4000 * Sekunden(klang));
}

Klang Ton(double frequenz, int abtastrate) {
    Klang ton{std::vector<std::int16_t>(static_cast<std::size_t>(abtastrate)), abtastrate};
    for (std::size_t i = 0; i < ton.Werte.size(); ++i) {
        ton.Werte[i] = static_cast<std::int16_t>(
            8000 * std::sin(2 * std::numbers::pi * frequenz * static_cast<double>(i) / abtastrate));
    }
    return ton;
}

struct Tonfall {
    double frequenz;
    int abtastrate;
    bool bleibt; // else it must not fold back below the file's 8 kHz
};

TEST(OggVorbis, TiefeToeneBleibenHoheFaltenNichtZurueck) {
    for (const auto& fall : {
             Tonfall{1000, 22050, true},
             Tonfall{5000, 22050, true},
             Tonfall{9000, 22050, false},
             Tonfall{10500, 22050, false},
             // A sound at the file's rate or below is kept as it is.
             Tonfall{5000, 11025, true},
         }) {
        const Klang ton = Ton(fall.frequenz, fall.abtastrate);
        const auto ogg = OggVorbis(ton);
        ASSERT_TRUE(std::holds_alternative<std::string>(ogg)) << fall.frequenz;
        const Gelesen gelesen = LiesOgg(std::get<std::string>(ogg));
        EXPECT_EQ(gelesen.abtastrate, std::min(fall.abtastrate, 16000)) << fall.frequenz;
        const double verhaeltnis =
            Effektivwert(Klang{{gelesen.werte.begin(), gelesen.werte.end()}, gelesen.abtastrate}) /
            Effektivwert(ton);
        if (fall.bleibt) {
            EXPECT_GT(verhaeltnis, 0.8) << fall.frequenz;
            EXPECT_LT(verhaeltnis, 1.2) << fall.frequenz;
        } else {
            EXPECT_LT(verhaeltnis, 0.05) << fall.frequenz;
        }
    }
}

// The sounds of all texts, taken as they are done, by their numbers.
std::map<std::size_t, Notizklang> NimmAlle(Vertonung& vertonung) {
    std::map<std::size_t, Notizklang> klaenge;
    for (bool beendet = false; !beendet;) {
        beendet = vertonung.Warte(std::chrono::milliseconds{50});
        auto fertige = vertonung.Nimm();
        EXPECT_TRUE(std::holds_alternative<std::vector<Fertigklang>>(fertige));
        if (auto* liste = std::get_if<std::vector<Fertigklang>>(&fertige)) {
            for (auto& fertig : *liste) {
                EXPECT_TRUE(klaenge.emplace(fertig.Nummer, std::move(fertig.Klang)).second)
                    << fertig.Nummer << " zweimal";
            }
        }
    }
    return klaenge;
}

TEST(Vertonung, JedeNotizMitIhrerNummer) {
    const std::vector<Kartendaten> karten{Karte("entrer"), Karte("se laver"), Karte("naître")};
    std::vector<Sprechtexte> texte;
    for (const auto& karte : karten) {
        texte.push_back(SprechtexteZur(karte));
    }
    Vertonung vertonung(texte);
    auto klaenge = NimmAlle(vertonung);
    EXPECT_EQ(vertonung.Fertig(), 3U);
    ASSERT_EQ(klaenge.size(), 3U);
    EXPECT_EQ(klaenge[2].Lautschrift, "nˈɛtʁ");
    for (std::size_t i = 0; i < klaenge.size(); ++i) {
        // The forms take longer than the infinitive alone.
        const auto infinitiv = LiesOgg(klaenge[i].Infinitiv).werte.size();
        const auto formen = LiesOgg(klaenge[i].Formen).werte.size();
        EXPECT_GT(infinitiv, 0U) << texte[i].Infinitiv;
        EXPECT_GT(formen, 3 * infinitiv) << texte[i].Formen;
    }
}

// Sounds that nobody takes stop the work once about as many wait as threads
// work: however long the deck, only a few sounds are held at a time. None
// is lost.
TEST(Vertonung, HaeltNurWenigeKlaengeZurueck) {
    const std::size_t faeden = std::max(1U, std::thread::hardware_concurrency());
    const std::vector<Sprechtexte> texte(4 * faeden + 4, SprechtexteZur(Karte("entrer")));
    Vertonung vertonung(texte);
    // Until two seconds pass without a sound done, or all are.
    for (std::size_t vorher = texte.size() + 1;
         vertonung.Fertig() != vorher && vertonung.Fertig() < texte.size();) {
        vorher = vertonung.Fertig();
        std::this_thread::sleep_for(std::chrono::seconds{2});
    }
    EXPECT_LT(vertonung.Fertig(), 2 * faeden);
    EXPECT_EQ(NimmAlle(vertonung).size(), texte.size());
}

// The tests "Kindprozess.…" run only as the child of ImKind, in a process of
// their own: its voice and its helpers start afresh.
bool ImKindprozess() {
    return std::getenv("AUSSPRACHE_KIND") != nullptr;
}

bool OhneUnbegrabene() {
    return std::ranges::none_of(test::Sprecherprozesse(getpid()),
                                [](const auto& sprecher) { return sprecher.zustand == 'Z'; });
}

// Runs this program's test "Kindprozess.`name`" in a fresh process with the
// environment `umgebung`; what it printed if it failed, else nothing.
std::optional<std::string> ImKind(const std::string& name, const std::string& umgebung) {
    const fs::path ausgabe =
        fs::temp_directory_path() / ("aussprache-kind-" + std::to_string(getpid()));
    // The time limit ends a child that waits for ever, as the voice did on a
    // named pipe in its folder.
    const std::string befehl =
        umgebung + " AUSSPRACHE_KIND=1 timeout 60 '" + fs::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=Kindprozess." + name + " >'" + ausgabe.string() + "' 2>&1";
    const int status = std::system(befehl.c_str());
    std::ifstream datei(ausgabe);
    std::string gedruckt{std::istreambuf_iterator<char>(datei), {}};
    fs::remove(ausgabe);
    if (status == 0) {
        return std::nullopt;
    }
    return befehl + "\n" + gedruckt;
}

const std::string Formen = "j'entre, tu entres, il entre, nous entrons, vous entrez, ils entrent";
const std::string Beschaedigt = "Die französische Stimme von espeak-ng ist beschädigt.";

// Writes to the file named by AUSSPRACHE_BERICHT what speaking and
// transcribing say, one line each, and whether encoding still works. A
// helper that crashed has been reaped.
TEST(Kindprozess, Bericht) {
    if (!ImKindprozess()) {
        GTEST_SKIP() << "nur als Kindprozess";
    }
    std::ofstream bericht(std::getenv("AUSSPRACHE_BERICHT"));
    // The forms reach more of the voice's sounds than a word alone.
    const auto gesprochen = Sprich(Formen);
    const auto* fehler = std::get_if<Fehler>(&gesprochen);
    bericht << (fehler ? fehler->Meldung : "gesprochen") << '\n';
    const auto lautschrift = Lautschrift("entrer");
    fehler = std::get_if<Fehler>(&lautschrift);
    bericht << (fehler ? fehler->Meldung : "umschrieben") << '\n';
    const auto ogg = OggVorbis(Klang{std::vector<std::int16_t>(22050, 0), 22050});
    bericht << (std::holds_alternative<std::string>(ogg) ? "kodiert" : "nicht kodiert");
    EXPECT_TRUE(OhneUnbegrabene());
}

// The report of a fresh process whose espeak-ng reads its data from `daten`.
std::string ImKindMitDaten(const fs::path& daten) {
    const fs::path bericht = daten / "bericht";
    const auto fehlschlag =
        ImKind("Bericht", "ESPEAK_DATA_PATH='" + daten.string() + "' AUSSPRACHE_BERICHT='" +
                              bericht.string() + "'");
    EXPECT_FALSE(fehlschlag) << *fehlschlag;
    std::ifstream datei(bericht);
    return {std::istreambuf_iterator<char>(datei), {}};
}

class OhneStimme : public testing::Test {
  protected:
    void TearDown() override { fs::remove_all(ordner_); }
    fs::path ordner_ = fs::temp_directory_path() / ("aussprache-" + std::to_string(getpid()));
};

TEST_F(OhneStimme, FehlendeDatenNenntDasPaket) {
    fs::create_directories(ordner_);
    const std::string meldung = "Die Sprachdaten von espeak-ng fehlen (No such file or directory); "
                                "bitte das Paket espeak-ng-data installieren.";
    EXPECT_EQ(ImKindMitDaten(ordner_), meldung + "\n" + meldung + "\nkodiert");
}

TEST_F(OhneStimme, FehlendeFranzoesischeStimme) {
    const fs::path daten = test::Sprachdaten(ordner_);
    fs::remove(daten / "lang");
    fs::remove(daten / "voices");
    const std::string bericht = ImKindMitDaten(ordner_);
    EXPECT_TRUE(bericht.starts_with("Die französische Stimme von espeak-ng fehlt (")) << bericht;
    EXPECT_TRUE(bericht.ends_with(").\nkodiert")) << bericht;
}

class BeschaedigteStimme : public OhneStimme, public testing::WithParamInterface<test::Schaden> {};

// espeak-ng crashes, smashes its stack or waits for ever on such data; in
// its helper it ends that helper alone, and the process goes on.
TEST_P(BeschaedigteStimme, IstGemeldetUndDerProzessLebtWeiter) {
    test::Beschaedige(test::Sprachdaten(ordner_), GetParam());
    const std::string bericht = ImKindMitDaten(ordner_);
    const std::string beschaedigt = Beschaedigt + "\n" + Beschaedigt + "\nkodiert";
    if (GetParam().nurKlaenge && bericht != beschaedigt) {
        EXPECT_EQ(bericht, Beschaedigt + "\numschrieben\nkodiert");
    } else {
        EXPECT_EQ(bericht, beschaedigt);
    }
}

INSTANTIATE_TEST_SUITE_P(Schaeden, BeschaedigteStimme, testing::ValuesIn(test::Schaeden()),
                         [](const auto& info) { return std::string{info.param.name}; });

// A helper that stops answering is given up after its time, killed and
// reaped; the next text starts a new one.
TEST(Kindprozess, SprecherAntwortetNicht) {
    if (!ImKindprozess()) {
        GTEST_SKIP() << "nur als Kindprozess";
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(Lautschrift("entrer")));
    const auto sprecher = test::Sprecherprozesse(getpid());
    ASSERT_EQ(sprecher.size(), 1U);
    kill(sprecher[0].pid, SIGSTOP);
    const auto lautschrift = Lautschrift("entrer");
    ASSERT_TRUE(std::holds_alternative<Fehler>(lautschrift));
    EXPECT_EQ(std::get<Fehler>(lautschrift).Meldung,
              "Die französische Stimme von espeak-ng antwortet nicht.");
    EXPECT_TRUE(test::Sprecherprozesse(getpid()).empty());
    const auto wieder = Lautschrift("entrer");
    ASSERT_TRUE(std::holds_alternative<std::string>(wieder));
    EXPECT_EQ(std::get<std::string>(wieder), "ɑ̃tʁˈe");
}

// A helper killed while a deck is spoken, in a text or between two: the
// deck fails with the message, and speaking goes on. One killed between two
// texts is reaped when it would speak the next.
TEST(Kindprozess, SprecherStirbtMittenImStapel) {
    if (!ImKindprozess()) {
        GTEST_SKIP() << "nur als Kindprozess";
    }
    Vertonung vertonung(std::vector<Sprechtexte>(200, SprechtexteZur(Karte("entrer"))));
    // A few sounds first, taken as they come: sounds nobody takes hold the work up.
    for (std::size_t genommen = 0; genommen < 4;) {
        vertonung.Warte(std::chrono::milliseconds{5});
        auto fertige = vertonung.Nimm();
        ASSERT_TRUE(std::holds_alternative<std::vector<Fertigklang>>(fertige));
        genommen += std::get<std::vector<Fertigklang>>(fertige).size();
    }
    const auto sprecher = test::Sprecherprozesse(getpid());
    ASSERT_FALSE(sprecher.empty());
    kill(sprecher[0].pid, SIGKILL);
    // The sounds are taken as they come, else the work would wait for that.
    std::optional<Fehler> fehler;
    for (bool beendet = false; !fehler && !beendet;) {
        beendet = vertonung.Warte(std::chrono::milliseconds{50});
        auto fertige = vertonung.Nimm();
        if (auto* gemeldet = std::get_if<Fehler>(&fertige)) {
            fehler = *gemeldet;
        }
    }
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->Meldung, Beschaedigt);
    EXPECT_TRUE(std::holds_alternative<Klang>(Sprich("entrer")));
    EXPECT_TRUE(OhneUnbegrabene());
}

TEST(Sprecher, AntwortetNichtOderStirbt) {
    for (const char* name : {"SprecherAntwortetNicht", "SprecherStirbtMittenImStapel"}) {
        const auto fehlschlag = ImKind(name, "");
        EXPECT_FALSE(fehlschlag) << *fehlschlag;
    }
}

} // namespace
} // namespace tormelin
