// Runs the built card tool as a user would, with real files for its streams,
// and without a display, as on a server.
#include "ausgabe/ausgabe.h"
#include "karte/karte.h"
#include "konjugation/konjugation.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

class Kartenwerkzeug : public testing::Test {
  protected:
    void SetUp() override {
        ordner = std::filesystem::temp_directory_path() /
                 ("tormelin-werkzeug-" + std::to_string(::getpid()));
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    static std::string Lies(const std::filesystem::path& datei) {
        std::ifstream ein(datei, std::ios::binary);
        std::stringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    }

    // Arguments are passed through the shell in single quotes; the tests use
    // none that contain one.
    Lauf Starte(const std::string& argumente, const std::string& eingabe = "") {
        std::ofstream(ordner / "ein", std::ios::binary) << eingabe;
        const std::string befehl =
            std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") + KARTENWERKZEUG +
            "' " + argumente + " <'" + (ordner / "ein").string() + "' >'" +
            (ordner / "aus").string() + "' 2>'" + (ordner / "fehler").string() + "'";
        const int roh = std::system(befehl.c_str());
        return {WIFEXITED(roh) ? WEXITSTATUS(roh) : -1, Lies(ordner / "aus"),
                Lies(ordner / "fehler")};
    }

    // A path in the temporary folder, quoted for the shell.
    std::string Pfad(const std::string& name) const { return "'" + (ordner / name).string() + "'"; }

    std::filesystem::path ordner;
};

const std::string Abgelehnt = "!\tDieses Verb wird von Tormelin nicht unterstützt!\n";

TEST_F(Kartenwerkzeug, GibtJedesArgumentAlsZeileAus) {
    const Lauf lauf = Starte("'entrer eintreten' 'sortir du lit' 'Être'");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n"
                        "sortir\tdu lit\tsors\tsors\tsort\tsortons\tsortez\tsortent\t0\n"
                        "être\t\tsuis\tes\test\tsommes\têtes\tsont\t0\n");
    EXPECT_EQ(lauf.fehler, "");
}

TEST_F(Kartenwerkzeug, LiestZeilenVonDerStandardeingabe) {
    const Lauf lauf = Starte("--konsonantisches-h", "habiter\r\nxyz\n\nentrer  x");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "habiter\t\thabite\thabites\thabite\thabitons\thabitez\thabitent\t0\n" +
                            Abgelehnt + Abgelehnt +
                            "entrer\t x\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n");
}

TEST_F(Kartenwerkzeug, FehlendePersonenSindLeereFelder) {
    const Lauf lauf = Starte("falloir 'pleuvoir regnen'");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "falloir\t\t\t\tfaut\t\t\t\t0\n"
                        "pleuvoir\tregnen\t\t\tpleut\t\t\tpleuvent\t0\n");
}

TEST_F(Kartenwerkzeug, ReflexiveFormenMitPronomenUndApostroph) {
    const Lauf lauf = Starte("", "s’appeler heißen\nse laver sich waschen\n"
                                 "se hâter sich beeilen\ns´en aller weggehen\ns'en falloir\n");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus,
              "s’appeler\theißen\tm'appelle\tt'appelles\ts'appelle\tnous appelons\t"
              "vous appelez\ts'appellent\t0\n"
              "se laver\tsich waschen\tme lave\tte laves\tse lave\tnous lavons\tvous lavez\t"
              "se lavent\t0\n"
              "se hâter\tsich beeilen\tme hâte\tte hâtes\tse hâte\tnous hâtons\tvous hâtez\t"
              "se hâtent\t0\n"
              "s´en aller\tweggehen\tm'en vais\tt'en vas\ts'en va\tnous en allons\t"
              "vous en allez\ts'en vont\t0\n"
              "s'en falloir\t\t\t\ts'en faut\t\t\t\t0\n");
}

TEST_F(Kartenwerkzeug, MeldetUngueltigeKodierungUndMachtWeiter) {
    const Lauf lauf = Starte("", "\xE9tudier\nfinir\n");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "!\tUngültige Zeichenkodierung in der Eingabe\n"
                        "finir\t\tfinis\tfinis\tfinit\tfinissons\tfinissez\tfinissent\t0\n");
}

TEST_F(Kartenwerkzeug, VertraegtEineZeileVonEinemMegabyte) {
    const std::string lang = "entrer " + std::string(1 << 20, 'x');
    const Lauf lauf = Starte("", lang + "\n" + std::string(1 << 20, 'y') + "er\n");
    EXPECT_EQ(lauf.status, 0);
    const auto zeilenende = lauf.aus.find('\n');
    ASSERT_NE(zeilenende, std::string::npos);
    EXPECT_EQ(lauf.aus.substr(0, zeilenende),
              "entrer\t" + lang.substr(7) + "\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1");
    EXPECT_TRUE(lauf.aus.ends_with("yent\t0\n"));
    EXPECT_EQ(std::count(lauf.aus.begin(), lauf.aus.end(), '\n'), 2);
}

TEST_F(Kartenwerkzeug, UnbekannteOptionIstEinBedienfehler) {
    const Lauf lauf = Starte("--farbe entrer");
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find("unbekannte Option"), std::string::npos);
}

TEST_F(Kartenwerkzeug, HilfeIstDeutsch) {
    const Lauf lauf = Starte("--help");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_NE(lauf.aus.find("Aufruf: tormelin-karte"), std::string::npos);
}

TEST_F(Kartenwerkzeug, PngIstDieGezeichneteKarte) {
    const Lauf lauf = Starte("--png " + Pfad("karte.png") + " 'entrer eintreten'");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n");

    const QImage bild(QString::fromStdString((ordner / "karte.png").string()), "PNG");
    ASSERT_FALSE(bild.isNull());
    QImage erwartet;
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("entrer eintreten", false));
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), erwartet);
}

// The text line writes the pronoun with ', the picture with the card's mark.
TEST_F(Kartenwerkzeug, PngEinesReflexivenVerbsIstDieGezeichneteKarte) {
    const Lauf lauf = Starte("--png " + Pfad("karte.png") + " \"s'appeler heißen\"");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_TRUE(lauf.aus.starts_with("s'appeler\theißen\tm'appelle\t")) << lauf.aus;

    const QImage bild(QString::fromStdString((ordner / "karte.png").string()), "PNG");
    ASSERT_FALSE(bild.isNull());
    QImage erwartet;
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("s'appeler heißen", false));
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), erwartet);
}

TEST_F(Kartenwerkzeug, PngFuerAbgelehntesVerbSchreibtNichts) {
    const Lauf lauf = Starte("--png " + Pfad("karte.png") + " xyz");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, Abgelehnt);
    EXPECT_FALSE(std::filesystem::exists(ordner / "karte.png"));
}

TEST_F(Kartenwerkzeug, PngBrauchtDateiUndGenauEineEingabe) {
    for (const std::string& argumente : {std::string("--png"), "--png " + Pfad("karte.png"),
                                         "--png " + Pfad("karte.png") + " entrer finir"}) {
        SCOPED_TRACE(argumente);
        const Lauf lauf = Starte(argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_NE(lauf.fehler.find("\"--png\""), std::string::npos) << lauf.fehler;
        EXPECT_FALSE(std::filesystem::exists(ordner / "karte.png"));
    }
}

TEST_F(Kartenwerkzeug, PngInFehlendenOrdnerIstSchreibfehler) {
    const Lauf lauf = Starte("--png " + Pfad("fehlt/karte.png") + " entrer");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find("kann nicht geschrieben werden"), std::string::npos) << lauf.fehler;
}

TEST_F(Kartenwerkzeug, BmpIstDieExportierteKarte) {
    const Lauf lauf = Starte("--bmp " + Pfad("karte.bmp") + " 'entrer eintreten'");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n");

    QImage erwartet;
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("entrer eintreten", false));
    tormelin::ausgabe::WandleInSechzehnFarben(erwartet);
    const std::string bytes = Lies(ordner / "karte.bmp");
    EXPECT_EQ(bytes.size(), 50998u);
    EXPECT_TRUE(bytes == tormelin::ausgabe::BmpDaten(erwartet).toStdString());
}

TEST_F(Kartenwerkzeug, BmpInFehlendenOrdnerIstSchreibfehler) {
    const Lauf lauf = Starte("--bmp " + Pfad("fehlt/karte.bmp") + " entrer");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find("Datei " + (ordner / "fehlt/karte.bmp").string() +
                               " kann nicht erstellt werden."),
              std::string::npos)
        << lauf.fehler;
}

class Kartenordner : public Kartenwerkzeug {
  protected:
    void SetUp() override {
        Kartenwerkzeug::SetUp();
        std::filesystem::create_directory(ordner / "karten");
    }

    std::vector<std::string> Dateien(const std::filesystem::path& wo) const {
        std::vector<std::string> namen;
        for (const auto& eintrag : std::filesystem::directory_iterator(wo)) {
            namen.push_back(eintrag.path().filename().string());
        }
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

TEST_F(Kartenordner, JedeEingabeBleibtImOrdner) {
    const Lauf lauf = Starte("--ordner " + Pfad("karten"),
                             "entrer eintreten\nxyz\nentrer/../../finir\n../finir\n.cacher\n");
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    EXPECT_NE(lauf.aus.find("\n" + Abgelehnt), std::string::npos) << lauf.aus;
    EXPECT_EQ(Dateien(ordner / "karten"),
              (std::vector<std::string>{"_._finir.bmp", "_cacher.bmp", "entrer eintreten.bmp",
                                        "entrer_.._.._finir.bmp"}));
    EXPECT_EQ(Dateien(ordner), (std::vector<std::string>{"aus", "ein", "fehler", "karten"}));
    EXPECT_EQ(Lies(ordner / "karten" / "entrer eintreten.bmp").size(), 50998u);
}

TEST_F(Kartenordner, NichtSchreibbareDateiUeberspringen) {
    // A name longer than the file system allows cannot be created.
    const std::string lang = "entrer " + std::string(300, 'x');
    const Lauf lauf = Starte("--ordner " + Pfad("karten") + " xyz '" + lang + "' finir");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find(lang + ".bmp kann nicht erstellt werden."), std::string::npos)
        << lauf.fehler;
    EXPECT_EQ(Dateien(ordner / "karten"), std::vector<std::string>{"finir.bmp"});
}

TEST_F(Kartenordner, FehlenderOrdnerIstSchreibfehler) {
    const Lauf lauf = Starte("--ordner " + Pfad("fehlt") + " entrer");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find("fehlt\" gibt es nicht"), std::string::npos) << lauf.fehler;
    EXPECT_FALSE(std::filesystem::exists(ordner / "fehlt"));
}

TEST_F(Kartenordner, NichtZusammenMitEinzelnerDatei) {
    const Lauf lauf = Starte("--ordner " + Pfad("karten") + " --bmp " + Pfad("k.bmp") + " entrer");
    EXPECT_EQ(lauf.status, 2);
    EXPECT_TRUE(Dateien(ordner / "karten").empty());
}

TEST_F(Kartenordner, FortschrittNurImTerminal) {
    std::string liste;
    for (int i = 0; i < 51; ++i) {
        liste += "entrer " + std::to_string(i) + "\n";
    }
    const Lauf umgeleitet = Starte("--ordner " + Pfad("karten"), liste);
    EXPECT_EQ(umgeleitet.status, 0);
    EXPECT_EQ(umgeleitet.fehler.find("von 51"), std::string::npos) << umgeleitet.fehler;
    EXPECT_EQ(Dateien(ordner / "karten").size(), 51u);

    // script(1) gives the tool a terminal for its streams.
    const std::string befehl = "script -qec \"env -u DISPLAY -u WAYLAND_DISPLAY '" +
                               std::string(KARTENWERKZEUG) + "' --ordner " + Pfad("karten") + " <" +
                               Pfad("ein") + "\" /dev/null </dev/null >" + Pfad("terminal");
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    const std::string terminal = Lies(ordner / "terminal");
    EXPECT_NE(terminal.find("\rKarte 51 von 51"), std::string::npos) << terminal;
}

} // namespace
