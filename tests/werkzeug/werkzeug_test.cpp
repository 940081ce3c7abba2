// Runs the built card tool as a user would, with real files for its streams,
// and without a display, as on a server.
#include "ausgabe/ausgabe.h"
#include "karte/karte.h"
#include "konjugation/konjugation.h"
#include "stimmdaten.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

// What one run of the tool left behind. status is -1 if the shell did not exit normally; aus and
// fehler are copies of the stream files, so a later run does not change them.
struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

// Base of the tests here. It owns one temporary folder, in which the stream files "ein", "aus" and
// "fehler" lie beside whatever the tool writes, and it runs the tool there through the shell.
// Tests that list the folder must therefore expect these three names too.
class Kartenwerkzeug : public testing::Test {
  protected:
    // The process ID keeps test programs that run side by side apart. Tests within one process
    // take the same name one after another, which works because TearDown removes the folder with
    // all it holds.
    void SetUp() override {
        ordner = std::filesystem::temp_directory_path() /
                 ("tormelin-werkzeug-" + std::to_string(::getpid()));
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }

    // A file that cannot be opened gives an empty string and no failure. A test for whom a missing
    // file and an empty one are different things has to ask for the file's existence as well.
    static std::string Lies(const std::filesystem::path& datei) {
        std::ifstream ein(datei, std::ios::binary);
        std::stringstream inhalt;
        inhalt << ein.rdbuf();
        return inhalt.str();
    }

    // Arguments are passed through the shell in single quotes; the tests use
    // none that contain one. `vorspann` runs in the same shell first (a
    // limit), `aus` takes standard output instead of the file "aus".
    Lauf Starte(const std::string& argumente, const std::string& eingabe = "",
                const std::string& vorspann = "", const std::string& aus = "") {
        // The stream is a temporary and closes at the end of this statement, so the input is
        // complete on disk before the shell opens it.
        std::ofstream(ordner / "ein", std::ios::binary) << eingabe;
        // vorspann stands directly before env, so it may be a command with a semicolon ("ulimit -f
        // 2;"), a variable ("HOME=...") or a program that starts the rest ("timeout 20"). The
        // shell itself opens the three redirections, before such a program changes the user; the
        // tool then needs no rights of its own to these files.
        const std::string befehl =
            vorspann +
            " env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR '" +
            programm + "' " + argumente + " <'" + (ordner / "ein").string() + "' >" +
            (aus.empty() ? Pfad("aus") : aus) + " 2>" + Pfad("fehler");
        const int roh = std::system(("(" + befehl + ")").c_str());
        // An exit code can be read from the raw status only after a normal exit; -1 matches none
        // of the codes 0 to 3 that the tests expect. If aus sends the output elsewhere, the file
        // "aus" is not written, and the field shows what an earlier run left there, or nothing.
        return {WIFEXITED(roh) ? WEXITSTATUS(roh) : -1, Lies(ordner / "aus"),
                Lies(ordner / "fehler")};
    }

    // The names in a folder, sorted.
    static std::vector<std::string> Dateien(const std::filesystem::path& wo) {
        std::vector<std::string> namen;
        for (const auto& eintrag : std::filesystem::directory_iterator(wo)) {
            namen.push_back(eintrag.path().filename().string());
        }
        // The directory iterator promises no order. Sorting by bytes makes the result comparable
        // with a literal list, in which "a_ber (2).bmp" comes before "a_ber x.bmp" and that before
        // "a_ber.bmp", since a blank sorts before a dot.
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    // The list "liste" of `anzahl` made-up verbs of the first group, "vaaer"
    // on, and an empty folder "stapel" for their deck.
    void ErfundeneVerbenFuerEinenStapel(int anzahl) {
        std::string liste;
        for (int i = 0; i < anzahl; ++i) {
            // The second letter runs fastest: 0 gives "vaaer", 1 "vbaer", 26 "vaber" and 299, with
            // 299 % 26 = 13 and 299 / 26 = 11, "vnler". The names stay distinct and within a to z
            // up to 676 verbs.
            liste += std::string{'v', char('a' + i % 26), char('a' + i / 26)} + "er\n";
        }
        std::ofstream(ordner / "liste") << liste;
        std::filesystem::create_directory(ordner / "stapel");
    }

    // A path in the temporary folder, quoted for the shell.
    std::string Pfad(const std::string& name) const { return "'" + (ordner / name).string() + "'"; }

    // The tool copied into a folder "bin" as a package installs it, and run
    // from there from now on; returns the folder where it looks for its
    // program parts, "lib/tormelin/programmteile" beside "bin".
    std::filesystem::path Installiert() {
        std::filesystem::create_directories(ordner / "bin");
        std::filesystem::copy_file(KARTENWERKZEUG, ordner / "bin" / "tormelin-karte");
        // Starte reads this member on each call, so the runs before this line used the build's
        // tool and those after it use the copy. The folder returned is not created here, which
        // lets a test look first at an installation without parts.
        programm = (ordner / "bin" / "tormelin-karte").string();
        return ordner / "lib" / "tormelin" / "programmteile";
    }

    // The build's program parts copied into `teile`, replacing what is there.
    static void KopiereProgrammteile(const std::filesystem::path& teile) {
        std::filesystem::create_directories(teile);
        for (const auto& eintrag : std::filesystem::directory_iterator(PROGRAMMTEILE)) {
            // Without the overwrite option copy_file would throw on a second call. With it, a test
            // can damage a part, call this again and start the next case from whole parts.
            std::filesystem::copy_file(eintrag.path(), teile / eintrag.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The prefix for Starte that runs the tool as an ordinary user, whom no
    // rights of root stand for: as root (CI runs the tests so) the user
    // nobody, who then owns the temporary folder; else the user as is.
    std::string AlsNutzer() const {
        if (geteuid() != 0) {
            return "";
        }
        // The folder goes to nobody with all that the test has laid into it so far, so files that
        // must stand in the way have to be there before this call. As an argument of Starte it
        // runs before the tool does. The mode bits stay, and the owner's bits now apply to nobody.
        EXPECT_EQ(std::system(("chown -R nobody:nogroup " + Pfad("")).c_str()), 0);
        // User, group and supplementary groups are given up together, since a group left over from
        // root could still open a file. HOME leads to the temporary folder, which nobody owns by
        // then.
        return "setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=" + Pfad("");
    }

    std::filesystem::path ordner;
    std::string programm = KARTENWERKZEUG;
};

// The refusal line of an unsupported verb, which names the input.
std::string Abgelehnt(const std::string& eingabe) {
    return "!\tDieses Verb wird von Tormelin nicht unterstützt!\t" + eingabe + "\n";
}

// The text up to the first blank is the verb, the rest the translation, so "sortir du lit" becomes
// "sortir" with "du lit". "Être" is written small while "Sein" keeps its capital. The ninth field
// is 1 where "je" loses its vowel before the first form, as in "j'entre", and 0 before "suis".
TEST_F(Kartenwerkzeug, GibtJedesArgumentAlsZeileAus) {
    const Lauf lauf = Starte("'entrer eintreten' 'sortir du lit' 'Être Sein'");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n"
                        "sortir\tdu lit\tsors\tsors\tsort\tsortons\tsortez\tsortent\t0\n"
                        "être\tSein\tsuis\tes\test\tsommes\têtes\tsont\t0\n");
    EXPECT_EQ(lauf.fehler, "");
}

TEST_F(Kartenwerkzeug, LiestZeilenVonDerStandardeingabe) {
    // Four ways for a line to end or be empty: "\r\n" loses both characters, the blank line is
    // refused as an empty input, and the last line counts without a newline. Only the first blank
    // separates, so the second one behind "entrer" stays in front of "x". The option turns the
    // last field of "habiter" to 0.
    const Lauf lauf = Starte("--konsonantisches-h", "habiter\r\nxyz\n\nentrer  x");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "habiter\t\thabite\thabites\thabite\thabitons\thabitez\thabitent\t0\n" +
                            Abgelehnt("xyz") + Abgelehnt("") +
                            "entrer\t x\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n");
}

TEST_F(Kartenwerkzeug, FehlendePersonenSindLeereFelder) {
    // A person without a form keeps its field, so that column n means the same person in each
    // line: "faut" stands in the fifth of nine fields, behind verb, translation and two empty
    // persons.
    const Lauf lauf = Starte("falloir 'pleuvoir regnen'");
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.aus, "falloir\t\t\t\tfaut\t\t\t\t0\n"
                        "pleuvoir\tregnen\t\t\tpleut\t\t\tpleuvent\t0\n");
}

TEST_F(Kartenwerkzeug, ReflexiveFormenMitPronomenUndApostroph) {
    // Three marks are taken as the apostrophe: ’, ´ and the ASCII one. The first field keeps the
    // mark as typed, while the forms are written with the ASCII one. "se hâter" keeps "me" and
    // "te" whole before its h, and "s'en falloir" has the third person alone, pronoun included.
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

// An unknown verb is named with its model, and with the known verb it may
// stand for: without accents or with a typo. Its card is made as typed.
TEST_F(Kartenwerkzeug, NenntUnbekannteVerbenUndSchlaegtBekannteVor) {
    const Lauf lauf =
        Starte("", "etre sein\npecher\nse reveiller\ngoogler\nécouter\nrecevoire\naler\nprendr\n");
    // The status 1 comes from "prendr" alone, which ends in no known pattern and gets no card. A
    // verb conjugated after a model counts as a success, even if the hint on standard error
    // suggests another verb.
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "etre\tsein\tets\tets\tet\tetons\tetez\tetent\t1\n"
                        "pecher\t\tpeche\tpeches\tpeche\tpechons\tpechez\tpechent\t0\n"
                        "se reveiller\t\tme reveille\tte reveilles\tse reveille\t"
                        "nous reveillons\tvous reveillez\tse reveillent\t0\n"
                        "googler\t\tgoogle\tgoogles\tgoogle\tgooglons\tgooglez\tgooglent\t0\n"
                        "écouter\t\técoute\técoutes\técoute\técoutons\técoutez\técoutent\t1\n"
                        "recevoire\t\trecevois\trecevois\trecevoit\trecevoisons\trecevoisez\t"
                        "recevoisent\t0\n"
                        "aler\t\tale\tales\tale\talons\talez\talent\t1\n"
                        "!\tDieses Verb wird von Tormelin nicht unterstützt!\tprendr\n");
    // The hints follow the order of the input, and "écouter", being known, has none. The wording
    // tells the cases apart: "gemeint ist wohl" for a near match, also for the two verbs that
    // differ from "pecher" by accents, "ähnlich" for the eight neighbours of "aler", and the bare
    // model for "googler", which resembles nothing.
    EXPECT_EQ(lauf.fehler,
              "tormelin-karte: Unbekanntes Verb in \"etre sein\", wie \"vendre\" konjugiert; "
              "gemeint ist wohl \"être\".\n"
              "tormelin-karte: Unbekanntes Verb in \"pecher\", wie \"cacher\" konjugiert; gemeint "
              "ist wohl \"pécher\" oder \"pêcher\".\n"
              "tormelin-karte: Unbekanntes Verb in \"se reveiller\", wie \"veiller\" konjugiert; "
              "gemeint ist wohl \"se réveiller\".\n"
              "tormelin-karte: Unbekanntes Verb in \"googler\", wie \"bigler\" konjugiert.\n"
              "tormelin-karte: Unbekanntes Verb in \"recevoire\", wie \"cuire\" konjugiert; "
              "gemeint ist wohl \"recevoir\".\n"
              "tormelin-karte: Unbekanntes Verb in \"aler\", wie \"cabaler\" konjugiert; ähnlich: "
              "\"aller\", \"axer\", \"caler\", \"haler\", \"hâler\", \"râler\", \"saler\" oder "
              "\"taler\".\n"
              "tormelin-karte: Unbekanntes Verb in \"prendr\"; gemeint ist wohl \"prendre\".\n");
}

TEST_F(Kartenwerkzeug, MeldetUngueltigeKodierungUndMachtWeiter) {
    // The byte E9 opens a longer sequence in UTF-8, and the "t" behind it does not continue it.
    // The line is refused with the byte shown as U+FFFD, so that the output itself stays valid
    // UTF-8, and the next line is read as usual.
    const Lauf lauf = Starte("", "\xE9tudier\nfinir\n");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "!\tUngültige Zeichenkodierung in der Eingabe\t\uFFFDtudier\n"
                        "finir\t\tfinis\tfinis\tfinit\tfinissons\tfinissez\tfinissent\t0\n");
}

TEST_F(Kartenwerkzeug, VertraegtEineZeileVonEinemMegabyte) {
    // Each of the two lines carries 1 << 20 = 1,048,576 letters, one in the translation and the
    // other in the verb, so neither part may rely on a buffer of fixed size.
    const std::string lang = "entrer " + std::string(1 << 20, 'x');
    const Lauf lauf = Starte("", lang + "\n" + std::string(1 << 20, 'y') + "er\n");
    EXPECT_EQ(lauf.status, 0);
    const auto zeilenende = lauf.aus.find('\n');
    ASSERT_NE(zeilenende, std::string::npos);
    // The first line is compared whole; substr(7) drops "entrer " and leaves the million letters.
    // For the second line its end is enough, and the count of newlines shows that nothing was
    // split.
    EXPECT_EQ(lauf.aus.substr(0, zeilenende),
              "entrer\t" + lang.substr(7) + "\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1");
    EXPECT_TRUE(lauf.aus.ends_with("yent\t0\n"));
    EXPECT_EQ(std::count(lauf.aus.begin(), lauf.aus.end(), '\n'), 2);
}

TEST_F(Kartenwerkzeug, UnbekannteOptionIstEinBedienfehler) {
    // The options are judged before the inputs: though "entrer" is a good verb, its line is not
    // printed. Status 2 stands for a wrong call, 1 for refused inputs and 3 for files or data that
    // fail.
    const Lauf lauf = Starte("--farbe entrer");
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_NE(lauf.fehler.find("unbekannte Option"), std::string::npos);
}

TEST_F(Kartenwerkzeug, ZeitformAusOption) {
    const Lauf lauf =
        Starte("--zeit passe-compose 'entrer eintreten' 'manger essen' 'se laver sich waschen'");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    // The last field follows the first word of the form, which is the auxiliary here: "ai mangé"
    // begins with a vowel and gives 1, while "suis entré(e)" gives 0 although "entrer" has 1 in
    // the present. Verbs with "être" carry the optional endings (e) and (e)s.
    EXPECT_EQ(lauf.aus, "entrer\teintreten\tsuis entré(e)\tes entré(e)\test entré(e)"
                        "\tsommes entré(e)s\têtes entré(e)s\tsont entré(e)s\t0\n"
                        "manger\tessen\tai mangé\tas mangé\ta mangé\tavons mangé\tavez mangé"
                        "\tont mangé\t1\n"
                        "se laver\tsich waschen\tme suis lavé(e)\tt'es lavé(e)\ts'est lavé(e)"
                        "\tnous sommes lavé(e)s\tvous êtes lavé(e)s\tse sont lavé(e)s\t0\n");
}

// The elided pronoun stands inside the form here, behind "aller"; the text
// output writes its apostrophe as ASCII all the same.
TEST_F(Kartenwerkzeug, FuturComposeReflexivMitAsciiApostroph) {
    // The argument stands in double quotes because its apostrophe would end a text in single
    // quotes.
    const Lauf lauf = Starte("--zeit futur-compose \"s'appeler heißen\"");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "s'appeler\theißen\tvais m'appeler\tvas t'appeler\tva s'appeler"
                        "\tallons nous appeler\tallez vous appeler\tvont s'appeler\t0\n");
}

// The imperative's line has empty fields for persons 1, 3 and 6 and no
// pronoun; a reflexive verb's pronoun behind the form takes the ASCII
// apostrophe, and a verb without a whole imperative is refused in it.
TEST_F(Kartenwerkzeug, ImperatifLeereFelderOhnePronomen) {
    const Lauf lauf = Starte("--zeit imperatif 'parler sprechen' \"s'en aller\" pouvoir");
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    // The nine fields stay in place here too: the forms stand in fields 4, 6 and 7. The refusal of
    // "pouvoir" alone makes the status 1.
    EXPECT_EQ(lauf.aus, "parler\tsprechen\t\tparle\t\tparlons\tparlez\t\t0\n"
                        "s'en aller\t\t\tva-t'en\t\tallons-nous-en\tallez-vous-en\t\t0\n"
                        "!\tDieses Verb hat im Impératif présent keine Formen.\tpouvoir\n");
}

// Negated lines: "ne … pas" around the auxiliary and its pronoun with the
// ASCII apostrophe, the article of a phrase made "de" behind the
// participle, and the last field 0 also where "Je" would be elided.
TEST_F(Kartenwerkzeug, VerneintZeile) {
    // The tense stands behind three of the inputs and holds for them as well, so the whole command
    // line has to be read before the first verb is conjugated.
    const Lauf lauf = Starte("--verneint 'aimer lieben' \"s'appeler heißen\" "
                             "'faire du sport;Sport treiben' --zeit passe-compose entrer");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus,
              "aimer\tlieben\tn'ai pas aimé\tn'as pas aimé\tn'a pas aimé\tn'avons pas aimé"
              "\tn'avez pas aimé\tn'ont pas aimé\t0\n"
              "s'appeler\theißen\tne me suis pas appelé(e)\tne t'es pas appelé(e)"
              "\tne s'est pas appelé(e)\tne nous sommes pas appelé(e)s"
              "\tne vous êtes pas appelé(e)s\tne se sont pas appelé(e)s\t0\n"
              "faire du sport\tSport treiben\tn'ai pas fait de sport\tn'as pas fait de sport"
              "\tn'a pas fait de sport\tn'avons pas fait de sport\tn'avez pas fait de sport"
              "\tn'ont pas fait de sport\t0\n"
              "entrer\t\tne suis pas entré(e)\tn'es pas entré(e)\tn'est pas entré(e)"
              "\tne sommes pas entré(e)s\tn'êtes pas entré(e)s\tne sont pas entré(e)s\t0\n");
}

// A verb without forms in the tense is named with that reason, also when
// the sheets leave it out.
TEST_F(Kartenwerkzeug, OhneFormenInDerZeitformGenannt) {
    // Two reasons for having no card stand side by side: "clore" is a known verb that lacks this
    // tense, "xyz" is no verb for the tool. Both are told on standard output in the order of the
    // inputs, and the reason for the first names the tense.
    const Lauf lauf = Starte("--zeit imparfait --pdf " + Pfad("bogen.pdf") + " clore xyz");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus,
              "!\tDieses Verb hat im Imparfait keine Formen.\tclore\n" + Abgelehnt("xyz"));
}

TEST_F(Kartenwerkzeug, UnbekannteZeitformIstEinBedienfehler) {
    // An unknown name, an option without its value, and one unknown name between two good ones.
    // The last shows that a list of tenses is refused as a whole instead of being used in part.
    for (const char* argumente :
         {"--zeit futur entrer", "entrer --zeit", "--zeit praesens,futur,imparfait entrer"}) {
        const Lauf lauf = Starte(argumente);
        EXPECT_EQ(lauf.status, 2) << argumente;
        EXPECT_EQ(lauf.aus, "");
        EXPECT_NE(lauf.fehler.find("Zeitformen: praesens, passe-compose,"), std::string::npos)
            << lauf.fehler;
        // Compares two truths: the message must quote "futur" exactly when the call contained it.
        // With "entrer --zeit" there is no name to quote, and the message must not invent one.
        EXPECT_EQ(lauf.fehler.find("\"futur\" nicht") != std::string::npos,
                  std::string_view(argumente).find("futur") != std::string_view::npos)
            << lauf.fehler;
    }
}

TEST_F(Kartenwerkzeug, HilfeIstDeutsch) {
    // Help that was asked for goes to standard output with status 0; the usage errors in the tests
    // above go to standard error with status 2.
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
    // The expected picture is drawn by the same Zeichne as the tool's, so the test ties the file
    // to the drawing and does not say how a card should look. A change of the design needs no new
    // reference picture.
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("entrer eintreten", false));
    // QImage counts pictures of different formats as unequal, and a PNG may be loaded in another
    // format than the one drawn, so the loaded one is converted first.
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
    // Drawn from the same input as the file, the picture shows the card's own apostrophe, whatever
    // mark the text line uses. The two outputs are therefore checked apart.
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("s'appeler heißen", false));
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), erwartet);
}

TEST_F(Kartenwerkzeug, PngFuerAbgelehntesVerbSchreibtNichts) {
    const Lauf lauf = Starte("--png " + Pfad("karte.png") + " xyz");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, Abgelehnt("xyz"));
    // A refused verb must not leave even an empty file, which a writer opened before the
    // conjugation would do.
    EXPECT_FALSE(std::filesystem::exists(ordner / "karte.png"));
}

TEST_F(Kartenwerkzeug, PngBrauchtDateiUndGenauEineEingabe) {
    // The option without a file, a file without an input, and a file with two inputs: a picture
    // holds one card, so anything but one input is a wrong call and not a reason to choose one.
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

TEST_F(Kartenwerkzeug, BmpIstDieExportierteKarte) {
    const Lauf lauf = Starte("--bmp " + Pfad("karte.bmp") + " 'entrer eintreten'");
    EXPECT_EQ(lauf.status, 0);
    // Starte takes XDG_RUNTIME_DIR away, and Qt may then print an English warning of its own. The
    // empty standard error shows that none gets through to the user.
    EXPECT_EQ(lauf.fehler, "") << "nur Deutsch, auch ohne XDG_RUNTIME_DIR";
    EXPECT_EQ(lauf.aus, "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n");

    QImage erwartet;
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("entrer eintreten", false));
    // The export reduces the colours before it writes. The expected bytes must go through the same
    // two steps in this order, as the drawing alone has more colours than the file.
    tormelin::ausgabe::WandleInSechzehnFarben(erwartet);
    const std::string bytes = Lies(ordner / "karte.bmp");
    // The size is pinned by itself. A change in BmpDaten would alter the tool and the expected
    // bytes alike, and the comparison below would not notice it.
    EXPECT_EQ(bytes.size(), 50998u);
    // Compared as a truth and not with EXPECT_EQ, which would print some fifty thousand binary
    // bytes when they differ.
    EXPECT_TRUE(bytes == tormelin::ausgabe::BmpDaten(erwartet).toStdString());
}

// The line for the input 'parler sprechen', which the tests of failing outputs share. The picture
// outputs still print it when their file cannot be written.
const std::string Parler = "parler\tsprechen\tparle\tparles\tparle\tparlons\tparlez\tparlent\t0\n";

// One way in which writing a file fails: the call, the state of the target beforehand, and the
// reason that the message must end in. ziel is relative to the test's folder, and vorspann goes to
// Starte as it stands, so a command such as a limit needs its own semicolon.
struct Bildfehler {
    const char* name;
    const char* option;
    const char* ziel;
    void (*lege)(const std::filesystem::path& ziel); // what stands at the name before
    const char* vorspann;
    const char* grund;
    // --pdf and --anki check their target before any card: nothing is printed.
    bool vorDerArbeit = false;
};

// GoogleTest finds this overload by the argument's type and prints the name. Without it, it would
// dump the bytes of the struct, among them pointers that change from run to run.
void PrintTo(const Bildfehler& fall, std::ostream* aus) {
    *aus << fall.name;
}

// Stands for the file that was there before. Its three bytes are shorter than any output here, so
// a test can tell by content or by size whether the file was replaced.
void GuteDatei(const std::filesystem::path& ziel) {
    std::ofstream(ziel, std::ios::binary) << "gut";
}

class Bilddatei : public Kartenwerkzeug, public testing::WithParamInterface<Bildfehler> {};

// Whatever fails, the tool says which file and why, exits with 3, and leaves
// what was there before as it was, with no temporary file beside it.
TEST_P(Bilddatei, ScheitertMitGrundUndLaesstDasAlteStehen) {
    const Bildfehler& fall = GetParam();
    // The test knows the cases that need a device file by the end of their names, so a new case of
    // this kind has to be named "...Geraetedatei" to be skipped without root.
    if (std::string(fall.name).ends_with("Geraetedatei") && geteuid() != 0) {
        GTEST_SKIP() << "mknod braucht root";
    }
    const auto ziel = ordner / fall.ziel;
    fall.lege(ziel);
    // Asked before the run, as the content can be compared only if a plain file lay there. For a
    // missing folder, a folder, a device or a link into nothing the listing of the folder has to
    // do.
    const bool gut = std::filesystem::is_regular_file(ziel);

    const Lauf lauf = Starte(
        std::string(fall.option) + " " + Pfad(fall.ziel) + " 'parler sprechen'", "", fall.vorspann);

    EXPECT_EQ(lauf.status, 3);
    // The outputs that check their target first print no line at all. The others fail when the
    // card is already conjugated, and its line must not get lost with the file.
    EXPECT_EQ(lauf.aus, fall.vorDerArbeit ? "" : Parler);
    EXPECT_EQ(lauf.fehler, "tormelin-karte: Die Datei „" + ziel.string() +
                               "“ kann nicht geschrieben werden: " + fall.grund + ".\n");
    if (gut) {
        EXPECT_EQ(Lies(ziel), "gut");
    }
    std::vector<std::string> erwartet{"aus", "ein", "fehler"};
    // Looks at the entry itself without following it. A link into nothing would count as missing
    // under plain exists, although it has to be in the folder still and Dateien lists it.
    if (std::filesystem::exists(std::filesystem::symlink_status(ziel))) {
        erwartet.push_back(ziel.filename().string());
    }
    // Dateien returns sorted names, and the target was added at the end.
    std::ranges::sort(erwartet);
    EXPECT_EQ(Dateien(ordner), erwartet) << "keine Zwischendatei";
}

// The cases fail at different moments. A missing folder, a folder in the way or a dead link is
// seen by --anki before the work, hence the true in those rows; a size limit shows only while
// writing, so its rows expect the card's line. Two limits for the deck make it fail at two stages.
// The rows on an existing file, whose content is "gut", also show that it survives.
INSTANTIATE_TEST_SUITE_P(
    Kartenwerkzeug, Bilddatei,
    testing::Values(Bildfehler{"PngOrdnerFehlt", "--png", "fehlt/karte.png", [](const auto&) {}, "",
                               "Ordner fehlt"},
                    Bildfehler{"BmpOrdnerFehlt", "--bmp", "fehlt/karte.bmp", [](const auto&) {}, "",
                               "Ordner fehlt"},
                    Bildfehler{"PngUeberDerGroessengrenze", "--png", "karte.png", GuteDatei,
                               "ulimit -f 2;", "Dateigrößengrenze erreicht"},
                    Bildfehler{"BmpUeberDerGroessengrenze", "--bmp", "karte.bmp", GuteDatei,
                               "ulimit -f 20;", "Dateigrößengrenze erreicht"},
                    Bildfehler{"BmpAufEinenOrdner", "--bmp", "karte.bmp",
                               [](const auto& ziel) { std::filesystem::create_directory(ziel); },
                               "", "ist ein Ordner"},
                    Bildfehler{"BmpAufEineGeraetedatei", "--bmp", "karte.bmp",
                               [](const auto& ziel) {
                                   // Creating a device node needs root, which the test asks for
                                   // beforehand. The expected reason names the kind of file and
                                   // not a failed write, so the tool has to look at the target
                                   // before it sends data to it.
                                   mknod(ziel.c_str(), S_IFCHR | 0666, makedev(1, 7));
                               },
                               "", "keine gewöhnliche Datei"},
                    // Every output says the same for the same fault.
                    Bildfehler{"PdfOrdnerFehlt", "--pdf", "fehlt/karte.pdf", [](const auto&) {}, "",
                               "Ordner fehlt", true},
                    Bildfehler{"AnkiOrdnerFehlt", "--anki", "fehlt/karte.apkg", [](const auto&) {},
                               "", "Ordner fehlt", true},
                    Bildfehler{"AnkiUeberDerGroessengrenze", "--anki", "karte.apkg", GuteDatei,
                               "ulimit -f 2;", "Dateigrößengrenze erreicht"},
                    // Now the pictures fit, the collection does not.
                    Bildfehler{"AnkiSammlungUeberDerGroessengrenze", "--anki", "karte.apkg",
                               GuteDatei, "ulimit -f 20;", "Dateigrößengrenze erreicht"},
                    Bildfehler{"AnkiAufEinenOrdner", "--anki", "karte.apkg",
                               [](const auto& ziel) { std::filesystem::create_directory(ziel); },
                               "", "ist ein Ordner", true},
                    Bildfehler{"AnkiAufEineVerknuepfungInsLeere", "--anki", "karte.apkg",
                               [](const auto& ziel) {
                                   // The target of the link is relative and counts from the link's
                                   // own folder, where "fehlt" does not exist. The tool must
                                   // neither create it nor put a file in the place of the link.
                                   std::filesystem::create_symlink("fehlt/verben.apkg", ziel);
                               },
                               "", "keine gewöhnliche Datei", true}),
    [](const auto& info) { return std::string(info.param.name); });

// An output option with the ending of its files. The ending has no dot, since Name adds it and the
// test of long names counts its letters.
struct Ausgabeart {
    const char* option;
    const char* endung;
};

void PrintTo(const Ausgabeart& art, std::ostream* aus) {
    *aus << art.option;
}

// Every output file goes through the same writer, the deck too.
class Zieldatei : public Kartenwerkzeug, public testing::WithParamInterface<Ausgabeart> {
  protected:
    // Runs the tool with the option of the current case and one file in the test's folder. The
    // input is fixed, as these tests look at the file and its rights and not at the card.
    Lauf Schreibe(const std::string& name) {
        return Starte(std::string(GetParam().option) + " " + Pfad(name) + " 'parler sprechen'");
    }
    std::string Name(const std::string& stamm) const { return stamm + "." + GetParam().endung; }
};

// A link that the user names as the output is followed, and the file behind it replaced, while the
// link stays a link. With --ordner the tool chooses the names itself and refuses links;
// GeteilterOrdner holds it to that.
TEST_P(Zieldatei, SchreibtDurchEineVerknuepfungAufEineGewoehnlicheDatei) {
    GuteDatei(ordner / Name("echt"));
    std::filesystem::create_symlink(Name("echt"), ordner / Name("verweis"));
    const Lauf lauf = Schreibe(Name("verweis"));
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_TRUE(std::filesystem::is_symlink(ordner / Name("verweis")));
    // "gut" has three bytes; more than a hundred show that the output reached the file behind the
    // link, whatever its format.
    EXPECT_GT(Lies(ordner / Name("echt")).size(), 100u);
}

// The longest name the file system takes is the target's own, not a
// temporary one's beside it.
TEST_P(Zieldatei, NimmtEinenNamenVon250Bytes) {
    // The dot makes up the difference to 250: for "png" 246 letters, the dot and 3, for "apkg"
    // 245, the dot and 4. File names on Linux commonly end at 255 bytes, so a temporary name that
    // adds more than five bytes to this one could not be created.
    const std::string name = Name(std::string(249 - std::strlen(GetParam().endung), 'k'));
    ASSERT_EQ(name.size(), 250u);
    const Lauf lauf = Schreibe(name);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_GT(Lies(ordner / name).size(), 100u);
}

// A replaced file keeps its rights. Root may replace a file that its rights
// keep from being written, as with every other program.
TEST_P(Zieldatei, BehaeltDieRechteDerErsetztenDatei) {
    for (const mode_t rechte : {0600U, 0444U}) {
        // For an ordinary user a file with 0444 is refused instead of replaced, which
        // Schreibgeschuetzt covers; the rights after a replacement can be seen there only as root.
        if (rechte == 0444U && geteuid() != 0) {
            continue;
        }
        SCOPED_TRACE(rechte);
        // Each round starts from a new file, so neither the rights nor the content of the round
        // before can pass for the result. In the first round there is nothing to remove, which is
        // no error.
        std::filesystem::remove(ordner / Name("karte"));
        GuteDatei(ordner / Name("karte"));
        ASSERT_EQ(chmod((ordner / Name("karte")).c_str(), rechte), 0);
        const Lauf lauf = Schreibe(Name("karte"));
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_NE(Lies(ordner / Name("karte")), "gut");
        struct stat info {};
        ASSERT_EQ(stat((ordner / Name("karte")).c_str(), &info), 0);
        // The mask keeps the permission bits with setuid, setgid and sticky and drops the file
        // type, which st_mode holds too. A file written anew and renamed into place would show the
        // rights that the umask gives.
        EXPECT_EQ(info.st_mode & 07777, rechte);
    }
}

// Names of test cases may hold letters, digits and underscores, so option + 2 skips the two
// dashes: "--png" becomes "png".
INSTANTIATE_TEST_SUITE_P(Kartenwerkzeug, Zieldatei,
                         testing::Values(Ausgabeart{"--png", "png"}, Ausgabeart{"--bmp", "bmp"},
                                         Ausgabeart{"--pdf", "pdf"}, Ausgabeart{"--anki", "apkg"}),
                         [](const auto& info) { return std::string(info.param.option + 2); });

// A file without write permission and the call that would replace it. argument and ziel differ
// only for --ordner, where the user gives the folder and the tool derives the name from the input
// 'parler sprechen'.
struct Schreibschutz {
    const char* option;
    const char* argument; // the path given to the option
    const char* ziel;     // the file in the way, which its owner may only read
    // --pdf and --anki check their target before any card: nothing is printed.
    bool vorDerArbeit;
};

void PrintTo(const Schreibschutz& fall, std::ostream* aus) {
    *aus << fall.option;
}

class Schreibgeschuetzt : public Kartenwerkzeug,
                          public testing::WithParamInterface<Schreibschutz> {};

// A file that its rights keep from being written stays as it is, though the
// folder would let a new file take its name; every output says so alike.
TEST_P(Schreibgeschuetzt, BleibtStehenUndWirdGenannt) {
    const Schreibschutz& fall = GetParam();
    std::filesystem::create_directory(ordner / "karten");
    const auto ziel = ordner / fall.ziel;
    GuteDatei(ziel);
    // Gives the file the rights 0444 and leaves the folder writable. Writing a new file and
    // renaming it over the old one would succeed here, so the tool has to ask for the file's own
    // rights. This comes before AlsNutzer, which changes the owner and keeps these bits.
    std::filesystem::permissions(ziel, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Taken before the run, so that a temporary file left in the target's folder shows as a
    // difference, whatever its name.
    const auto vorher = Dateien(ziel.parent_path());

    // The prefix is an argument, so the change of owner is done before the tool starts. Run as
    // root, the tool would be allowed to write the file and the test would look at the wrong case.
    const Lauf lauf =
        Starte(std::string(fall.option) + " " + Pfad(fall.argument) + " 'parler sprechen'", "",
               AlsNutzer());

    EXPECT_EQ(lauf.status, 3);
    EXPECT_EQ(lauf.aus, fall.vorDerArbeit ? "" : Parler);
    EXPECT_EQ(lauf.fehler, "tormelin-karte: Die Datei „" + ziel.string() +
                               "“ kann nicht geschrieben werden: keine Schreibberechtigung.\n");
    EXPECT_EQ(Lies(ziel), "gut");
    struct stat info {};
    ASSERT_EQ(stat(ziel.c_str(), &info), 0);
    // Making the file writable for a moment, or replacing it by a copy, could leave other rights
    // behind even where the content is the same.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(Dateien(ziel.parent_path()), vorher) << "keine Zwischendatei";
}

INSTANTIATE_TEST_SUITE_P(
    Kartenwerkzeug, Schreibgeschuetzt,
    testing::Values(Schreibschutz{"--png", "karten/karte.png", "karten/karte.png", false},
                    Schreibschutz{"--bmp", "karten/karte.bmp", "karten/karte.bmp", false},
                    Schreibschutz{"--pdf", "karten/bogen.pdf", "karten/bogen.pdf", true},
                    Schreibschutz{"--anki", "karten/verben.apkg", "karten/verben.apkg", true},
                    Schreibschutz{"--ordner", "karten", "karten/parler sprechen.bmp", false}),
    [](const auto& info) { return std::string(info.param.option + 2); });

// One run that is stopped in the middle. argumente and zeichen are shell text without quotes,
// relative to the temporary folder into which the script changes; the patterns have to expand
// there. karten must be in sorted order, since it is compared with what Dateien returns.
struct Unterbrechung {
    const char* name;
    std::string argumente; // the output, in the temporary folder
    std::string zeichen;   // patterns there: more than three matches show the run at work
    int signal;
    std::vector<std::string> karten = {}; // what the folder "karten" holds before
};

void PrintTo(const Unterbrechung& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Unterbrochen : public Kartenwerkzeug, public testing::WithParamInterface<Unterbrechung> {};

// Ctrl+C or SIGTERM while the folder or the deck is in the making: the run
// removes what it made, a folder of its own too, and then ends by the
// signal, as a shell shows it (128 + the signal).
TEST_P(Unterbrochen, LaesstAllesWieEsWar) {
    const Unterbrechung& fall = GetParam();
    std::string liste;
    // 500 made-up verbs of the first group, "vaaer" to "vftaer".
    for (int i = 0; i < 500; ++i) {
        // The same scheme as for the other made-up lists. The last one, 499, has 499 % 26 = 5 and
        // 499 / 26 = 19, which makes "vftaer". So many verbs keep the run busy long enough to be
        // caught at work.
        liste += std::string{'v', char('a' + i % 26), char('a' + i / 26)} + "er\n";
    }
    std::ofstream(ordner / "liste") << liste;
    std::filesystem::create_directory(ordner / "karten");
    for (const auto& name : fall.karten) {
        GuteDatei(ordner / "karten" / name);
    }
    // The script starts the run in the background and counts files until there are more than
    // three. nullglob lets a pattern without a match vanish, so the array holds real files alone;
    // dotglob counts hidden ones too. kill -0 sends nothing and merely asks whether the process
    // lives, so the loop also ends if the run is over first; its status then shows that no signal
    // ended it.
    std::ofstream(ordner / "unterbrich.sh")
        // Job control, so that the job in the background takes SIGINT.
        << "set -m\nshopt -s nullglob dotglob\ncd " << Pfad("") << "\n"
        << "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen '" << KARTENWERKZEUG << "' "
        << fall.argumente << " --liste " << Pfad("liste") << " >/dev/null 2>&1 &\n"
        << "kind=$!\n"
        << "while kill -0 $kind 2>/dev/null; do\n"
        << "    da=(" << fall.zeichen << ")\n"
        << "    if (( ${#da[@]} > 3 )); then kill -" << fall.signal << " $kind; break; fi\n"
        << "done\n"
        << "wait $kind\n"
        << "echo $? >" << Pfad("status") << "\n";
    // The exit status of bash itself says nothing here; the script writes that of the tool, which
    // wait returns, into the file "status".
    std::system(("bash " + Pfad("unterbrich.sh")).c_str());

    // For SIGINT, 2, this is 130 and for SIGTERM, 15, it is 143. A run that cleaned up and then
    // left with an exit code of its own would show that code instead.
    EXPECT_EQ(Lies(ordner / "status"), std::to_string(128 + fall.signal) + "\n");
    // The listing includes hidden names, so a forgotten ".tormelin-" folder fails the test as well
    // as a finished card does.
    EXPECT_EQ(Dateien(ordner / "karten"), fall.karten);
    for (const auto& name : fall.karten) {
        EXPECT_TRUE(Lies(ordner / "karten" / name) == "gut") << name << " ersetzt";
    }
    // For "neu/tief" the run had to create both levels, and both have to go. The other cases do
    // not use this name.
    EXPECT_FALSE(std::filesystem::exists(ordner / "neu"));
}

// The files laid out beforehand bear names that the run itself would write: "vaaer.bmp" is the
// card of the first verb, "verben.apkg" the deck. A run that replaced them before it was complete
// would be found out by their content.
INSTANTIATE_TEST_SUITE_P(Kartenwerkzeug, Unterbrochen,
                         testing::Values(Unterbrechung{"OrdnerMitStrgC",
                                                       "--ordner karten",
                                                       "karten/* karten/.tormelin-*/*",
                                                       SIGINT,
                                                       {"vaaer.bmp"}},
                                         Unterbrechung{"NeuerOrdnerMitSigterm", "--ordner neu/tief",
                                                       "neu/tief/* neu/tief/.tormelin-*/*",
                                                       SIGTERM},
                                         Unterbrechung{"StapelMitStrgC",
                                                       "--anki karten/verben.apkg",
                                                       "karten/.tormelin-*/*",
                                                       SIGINT,
                                                       {"verben.apkg"}},
                                         Unterbrechung{"StapelMitAusspracheMitSigterm",
                                                       "--anki karten/verben.apkg --aussprache",
                                                       "karten/.tormelin-*/*.ogg",
                                                       SIGTERM,
                                                       {"verben.apkg"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kartenwerkzeug, PngAufVollemDatentraegerLaesstDieAlteStehen) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "braucht root für ein eigenes tmpfs";
    }
    const auto platte = ordner / "platte";
    std::filesystem::create_directory(platte);
    // Mounted inside the test's folder, so the limit of 64 KiB binds this output and leaves the
    // stream files outside it alone.
    ASSERT_EQ(mount("tmpfs", platte.c_str(), "tmpfs", 0, "size=64k"), 0);
    GuteDatei(platte / "gut.png");
    // Offers a megabyte to a disk of 64 KiB, which fills it to the end; that this stream fails is
    // intended. The old picture has to be written before it, or there would be no room for its
    // three bytes.
    std::ofstream(platte / "fuellung", std::ios::binary) << std::string(1 << 20, 'f');

    const Lauf lauf = Starte("--png " + Pfad("platte/gut.png") + " 'parler sprechen'");
    // The picture is read before umount, since it vanishes with the file system, and the checks
    // come after it, so that TearDown finds no mounted folder in its way.
    const std::string gut = Lies(platte / "gut.png");
    umount(platte.c_str());

    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find("kann nicht geschrieben werden: Datenträger voll."),
              std::string::npos)
        << lauf.fehler;
    EXPECT_EQ(gut, "gut");
}

TEST_F(Kartenwerkzeug, PfadeSindDieGegebenenBytes) {
    // The byte E4 is "ä" in Latin-1 and no valid UTF-8 in this place. A path that went through a
    // text type on its way would arrive changed, so the file has to be found under the very same
    // byte.
    const Lauf lauf = Starte("--bmp " + Pfad("karte\xE4.bmp") + " entrer");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_TRUE(std::filesystem::is_regular_file(ordner / "karte\xE4.bmp"));

    // The same for a folder, to which the tool adds a file name of its own: the given bytes and
    // the UTF-8 name have to be joined without converting either.
    std::filesystem::create_directory(ordner / "k\xE4rten");
    const Lauf liste = Starte("--ordner " + Pfad("k\xE4rten") + " entrer");
    EXPECT_EQ(liste.status, 0) << liste.fehler;
    EXPECT_TRUE(std::filesystem::is_regular_file(ordner / "k\xE4rten" / "entrer.bmp"));
}

TEST_F(Kartenwerkzeug, VolleStandardausgabeIstSchreibfehler) {
    // Each line takes 52 bytes, about a megabyte in all, far more than one output buffer holds.
    // The device fails long before the last verb, and the message still has to come once and not
    // per line.
    std::string liste;
    for (int i = 0; i < 20000; ++i) {
        liste += "entrer\n";
    }
    // /dev/full takes no data and reports a full disk on writing. It replaces the file "aus", so
    // the field aus of this run has no meaning.
    const Lauf lauf = Starte("", liste, "", "/dev/full");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_EQ(lauf.fehler,
              "tormelin-karte: Die Standardausgabe kann nicht geschrieben werden: Datenträger "
              "voll.\n");
}

TEST_F(Kartenwerkzeug, UnlesbareStandardeingabeIstEinFehler) {
    // Opening a folder for reading succeeds, and only read fails on it, so the error shows first
    // inside the tool. Starte feeds the file "ein" to each run, which is why the command is built
    // by hand here.
    const std::string befehl =
        std::string("'") + KARTENWERKZEUG + "' </ >" + Pfad("aus") + " 2>" + Pfad("fehler");
    const int roh = std::system(befehl.c_str());
    EXPECT_EQ(WIFEXITED(roh) ? WEXITSTATUS(roh) : -1, 3);
    EXPECT_EQ(Lies(ordner / "fehler"),
              "tormelin-karte: Die Standardeingabe kann nicht gelesen werden: ist ein Ordner.\n");
}

TEST_F(Kartenwerkzeug, SteuerzeichenWerdenLeerzeichen) {
    // The suffix s keeps the NUL byte, at which a plain literal would end. Tab, escape, bell and
    // NUL each turn into one blank, so that a translation cannot add a field to the line or steer
    // a terminal. A lone "\r" ends a line, two make an empty one that is refused, and "\r\n"
    // counts once.
    const Lauf lauf = Starte("", "parler d\tt\x1b[2J\a\0x\r\rfinir\rentrer\r\n"s);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "parler\td t [2J  x\tparle\tparles\tparle\tparlons\tparlez\tparlent\t0\n" +
                            Abgelehnt("") +
                            "finir\t\tfinis\tfinis\tfinit\tfinissons\tfinissez\tfinissent\t0\n"
                            "entrer\t\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n");
}

// Inputs from standard input, the arguments or a list file (`liste`, read
// with --liste): what each line becomes.
struct Eingabefall {
    const char* name;
    std::string argumente;
    std::string eingabe;
    std::string liste;
    std::string aus;
    std::string fehler = {};
};

void PrintTo(const Eingabefall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Eingaben : public Kartenwerkzeug, public testing::WithParamInterface<Eingabefall> {};

TEST_P(Eingaben, ErgebenIhreZeilen) {
    std::string argumente = GetParam().argumente;
    // An empty liste means that the case does without a list file. With one, the option is added
    // behind the other arguments, and the text in eingabe is still offered on standard input, so a
    // case can show that the list takes its place.
    if (!GetParam().liste.empty()) {
        std::ofstream(ordner / "liste", std::ios::binary) << GetParam().liste;
        argumente += " --liste " + Pfad("liste");
    }
    const Lauf lauf = Starte(argumente, GetParam().eingabe);
    EXPECT_EQ(lauf.aus, GetParam().aus);
    // The status is not written down in the cases but follows from the expected text: one line
    // beginning with "!" and a tab makes it 1. Hints on unknown verbs go to standard error and
    // leave it 0.
    EXPECT_EQ(lauf.status, GetParam().aus.find("!\t") == std::string::npos ? 0 : 1);
    EXPECT_EQ(lauf.fehler, GetParam().fehler);
}

// The notice comes once per list and does not count as an error. It appears only for a list
// without valid UTF-8 letters beyond ASCII; the cases below show both sides.
const std::string Windows1252 =
    "tormelin-karte: Die Liste ist kein UTF-8; sie wird als Windows-1252 gelesen.\n";
const std::string Entrer = "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n";
const std::string Laver =
    "se laver\tsich waschen\tme lave\tte laves\tse lave\tnous lavons\tvous lavez\tse lavent\t0\n";
const std::string Etre = "être\tsein\tsuis\tes\test\tsommes\têtes\tsont\t0\n";
const std::string Preferer = "préférer\tvorziehen\tpréfère\tpréfères\tpréfère\tpréférons\t"
                             "préférez\tpréfèrent\t0\n";
// A complement in front of the semicolon belongs to the verb and follows the six forms; the text
// behind it is the translation, even if it has blanks.
const std::string PenserA = "penser à\tan etwas denken\tpense à\tpenses à\tpense à\tpensons à\t"
                            "pensez à\tpensent à\t0\n";

// The encodings of a list are told apart by its content. One byte outside ASCII that is no UTF-8
// makes it Windows-1252, while a list with many valid UTF-8 letters stays UTF-8 and loses only its
// third line. In a list, blank lines and those with # are skipped, while standard input refuses a
// blank line. Some literals are cut in two because a hex escape would swallow a following a or e:
// "\x92appeler" would not mean the byte 92.
INSTANTIATE_TEST_SUITE_P(
    Kartenwerkzeug, Eingaben,
    testing::Values(
        Eingabefall{"BomAmAnfangWirdUebersprungen", "", "\xEF\xBB\xBF\xC3\xAAtre sein\n", "", Etre},
        Eingabefall{"TabulatorUndSemikolonTrennen", "",
                    "entrer\teintreten\nse laver;sich waschen\n", "", Entrer + Laver},
        Eingabefall{"AnfuehrungszeichenFallenWeg", "", "\"avoir\";\"peur\"\n", "",
                    "avoir\tpeur\tai\tas\ta\tavons\tavez\tont\t1\n"},
        Eingabefall{"ArgumenteMitTrennzeichen", "'entrer;eintreten' 'se laver\tsich waschen'", "",
                    "", Entrer + Laver},
        Eingabefall{"AblehnungNenntDieEingabe", "", "xy\x1b[2Jz\n", "", Abgelehnt("xy [2Jz")},
        // "ê" as "e" and a combining circumflex, as some systems write it,
        // gives the card of "être", from every source.
        Eingabefall{"ZerlegteAkzenteVonDerStandardeingabe", "",
                    "e\u0302tre sein\npre\u0301fe\u0301rer;vorziehen\npenser a\u0300;an etwas "
                    "denken\n",
                    "", Etre + Preferer + PenserA},
        Eingabefall{"ZerlegteAkzenteAlsArgument",
                    "'e\u0302tre sein' 'penser a\u0300;an etwas denken'", "", "", Etre + PenserA},
        Eingabefall{"ZerlegteAkzenteInDerListe", "", "", "e\u0302tre;sein\n", Etre},
        Eingabefall{"ListeInUtf16", "", "finir\n",
                    // The whole literal, its NUL bytes included.
                    "\xFF\xFE"
                    "e\0n\0t\0r\0e\0r\0\t\0e\0i\0n\0t\0r\0e\0t\0e\0n\0\r\0\n\0"
                    "#\0 \0x\0\r\0\n\0q\0w\0x\0\r\0\n\0"s,
                    Entrer + Abgelehnt("qwx")},
        Eingabefall{"ListeInWindows1252", "", "", "\xEAtre;sein\n\n", Etre, Windows1252},
        Eingabefall{"Utf8ListeMitFalschemByte", "", "",
                    "être;sein\nécouter\thören\nfinir\xFF\nélever\nréfléchir;überlegen\n"
                    "préférer;vorziehen\nôter\n",
                    Etre +
                        "écouter\thören\técoute\técoutes\técoute\técoutons\técoutez\técoutent\t1\n"
                        "!\tZeile 3 enthält Bytes, die kein UTF-8 sind (hier als � gezeigt).\t"
                        "finir�\n"
                        "élever\t\télève\télèves\télève\télevons\télevez\télèvent\t1\n"
                        "réfléchir\tüberlegen\tréfléchis\tréfléchis\tréfléchit\tréfléchissons\t"
                        "réfléchissez\tréfléchissent\t0\n"
                        "préférer\tvorziehen\tpréfère\tpréfères\tpréfère\tpréférons\tpréférez\t"
                        "préfèrent\t0\n"
                        "ôter\t\tôte\tôtes\tôte\tôtons\tôtez\tôtent\t1\n"},
        Eingabefall{"ReflexivMitApostrophAusWindows1252", "", "",
                    "s\x92"
                    "appeler;hei\xDF"
                    "en\n",
                    "s’appeler\theißen\tm'appelle\tt'appelles\ts'appelle\tnous appelons\tvous "
                    "appelez\ts'appellent\t0\n",
                    Windows1252},
        // In several tenses each line ends in its tense, a refusal too, whose
        // fields 4 to 9 stay empty; the hint on an unknown verb comes once.
        Eingabefall{
            "ZeitformImZehntenFeld", "--zeit praesens,imparfait entrer clore", "", "",
            "entrer\t\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\tpraesens\n"
            "entrer\t\tentrais\tentrais\tentrait\tentrions\tentriez\tentraient\t1\t"
            "imparfait\n"
            "clore\t\tclos\tclos\tclôt\t\t\tclosent\t0\tpraesens\n"
            "!\tDieses Verb hat im Imparfait keine Formen.\tclore\t\t\t\t\t\t\timparfait\n"},
        Eingabefall{"ZeitformVorDerLautschrift", "--zeit passe-compose,praesens --lautschrift",
                    "entrer\nxyz\n", "",
                    "entrer\t\tsuis entré(e)\tes entré(e)\test entré(e)\tsommes entré(e)s\t"
                    "êtes entré(e)s\tsont entré(e)s\t0\tpasse-compose\tɑ̃tʁˈe\n"
                    "entrer\t\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\tpraesens\t"
                    "ɑ̃tʁˈe\n"
                    "!\tDieses Verb wird von Tormelin nicht unterstützt!\txyz\t\t\t\t\t\t\t"
                    "passe-compose\n"
                    "!\tDieses Verb wird von Tormelin nicht unterstützt!\txyz\t\t\t\t\t\t\t"
                    "praesens\n"},
        Eingabefall{"HinweisEinmalFuerAlleZeitformen", "--zeit praesens,imparfait recevoire", "",
                    "",
                    "recevoire\t\trecevois\trecevois\trecevoit\trecevoisons\trecevoisez\t"
                    "recevoisent\t0\tpraesens\n"
                    "recevoire\t\trecevoisais\trecevoisais\trecevoisait\trecevoisions\t"
                    "recevoisiez\trecevoisaient\t0\timparfait\n",
                    "tormelin-karte: Unbekanntes Verb in \"recevoire\", wie \"cuire\" konjugiert; "
                    "gemeint ist wohl \"recevoir\".\n"},
        // A tense named twice is one tense: the line stays as it always was.
        Eingabefall{"ZweimalGenannteZeitformIstEine", "--zeit praesens,praesens", "",
                    "entrer;eintreten\n", Entrer}),
    [](const auto& info) { return std::string(info.param.name); });

// "alle" is every row of the table of tenses, in its order.
TEST_F(Kartenwerkzeug, AlleZeitformen) {
    // "finir" has forms in all the tenses of the table, so no refusal disturbs the count of lines
    // and the status is 0.
    const Lauf lauf = Starte("--zeit alle finir");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    std::istringstream zeilen(lauf.aus);
    std::string zeile;
    // Walks the table beside the output. A tense added to the table needs no change here, but one
    // that the tool leaves out, repeats or puts elsewhere ends the match of the short names in the
    // last field.
    for (const auto& angabe : tormelin::Zeitformen) {
        ASSERT_TRUE(std::getline(zeilen, zeile)) << angabe.Kurzname;
        EXPECT_TRUE(zeile.starts_with("finir\t")) << zeile;
        EXPECT_TRUE(zeile.ends_with("\t" + std::string(angabe.Kurzname))) << zeile;
    }
    // After the last row no line may be left, or the tool printed more than the table holds.
    EXPECT_FALSE(std::getline(zeilen, zeile)) << zeile;
}

// Sheets and decks in several tenses: every input in every tense, input by
// input or, with --nach-zeitform, tense by tense; a picture holds one card.
TEST_F(Kartenwerkzeug, BoegenInMehrerenZeitformen) {
    // The first person of each card, in the order of the sheets.
    const std::string aimais = "1 J´ aimais\n", aime = "1 J´ aime\n",
                      finissais = "1 Je finissais\n", finis = "1 Je finis\n";
    // Two inputs with both tenses make four cards; the pair of lists shows the second and third of
    // them change places. "clore" is not in the lists: it has no imparfait, which accounts for the
    // status 1.
    for (const auto& [option, reihe] :
         {std::tuple{"", std::vector{aimais, aime, finissais, finis}},
          std::tuple{"--nach-zeitform ", std::vector{aimais, finissais, aime, finis}}}) {
        SCOPED_TRACE(option);
        const Lauf lauf = Starte(std::string(option) + "--zeit imparfait,praesens --pdf " +
                                 Pfad("boegen.pdf") + " aimer clore finir");
        EXPECT_EQ(lauf.status, 1) << lauf.fehler;
        // With -raw the text comes in the order in which it was drawn and not as laid out on the
        // page, so it shows the order of the cards.
        const std::string befehl = "pdftotext -raw " + Pfad("boegen.pdf") + " " + Pfad("text");
        ASSERT_EQ(std::system(befehl.c_str()), 0);
        const std::string text = Lies(ordner / "text");
        std::size_t stelle = 0;
        for (const auto& karte : reihe) {
            // Each search starts where the last card was found, which tests the order and not just
            // the presence. If one is missing, stelle becomes npos and the later ones fail too, so
            // the first message is the one to read.
            stelle = text.find(karte, stelle);
            EXPECT_NE(stelle, std::string::npos) << karte << " in\n" << text;
        }
    }
    // Three wrong calls: a picture in two tenses, the order by tense without sheets or deck, and
    // this order for a picture. None prints a line.
    for (const std::string& argumente :
         {"--zeit praesens,imparfait --png " + Pfad("k.png") + " entrer", "--nach-zeitform entrer"s,
          "--nach-zeitform --png " + Pfad("k.png") + " entrer"}) {
        const Lauf lauf = Starte(argumente);
        EXPECT_EQ(lauf.status, 2) << argumente;
        EXPECT_EQ(lauf.aus, "");
    }
}

// A small dictionary, uncompressed, which the reader takes as well as a
// dictzip file.
TEST_F(Kartenwerkzeug, UebersetzenErgaenztFehlendeUebersetzungen) {
    // The dictionary in the format of dictd: the index gives for each headword the offset and the
    // length in base-64 digits, in which A is 0, V is 21 and Z is 25. The first entry thus covers
    // bytes 0 to 20 and the second the 25 bytes from 21 on, where "ü" counts as two.
    const std::string eintraege = "entrer <v>\neintreten\navoir peur <v>\nfürchten\n";
    std::ofstream(ordner / "fra-deu.index") << "entrer\tA\tV\navoir peur\tV\tZ\n";
    std::ofstream(ordner / "fra-deu.dict") << eintraege;
    // Guards the numbers written into the index: whoever edits an entry's text without them is
    // stopped here and not by a strange translation further down.
    ASSERT_EQ(eintraege.size(), 21u + 25u);
    // The lines differ in what they bring along: no translation, one of their own, which is kept,
    // and an empty one behind the semicolon, which is looked up like a missing one. "xyz" is
    // refused with or without a dictionary.
    std::ofstream(ordner / "liste.txt") << "entrer\nentrer;hineingehen\navoir peur;\nxyz\n";
    const std::string woerterbuch = "TORMELIN_WOERTERBUCH=" + Pfad("fra-deu.index");
    const Lauf lauf = Starte("--uebersetzen --liste " + Pfad("liste.txt"), "", woerterbuch);
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(
        lauf.aus,
        "entrer\teintreten\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n"
        "entrer\thineingehen\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n"
        "avoir peur\tfürchten\tai peur\tas peur\ta peur\tavons peur\tavez peur\tont peur\t1\n" +
            Abgelehnt("xyz"));

    // Without a dictionary the inputs stay as they are, and it is said once.
    const Lauf ohne =
        Starte("--uebersetzen entrer laver", "", "TORMELIN_WOERTERBUCH=" + Pfad("fehlt"));
    EXPECT_EQ(ohne.status, 0);
    // The second run serves as the measure, so the test does not repeat the forms. It writes over
    // the file "aus", but ohne already holds its own copy.
    EXPECT_EQ(ohne.aus, Starte("entrer laver").aus);
    EXPECT_EQ(ohne.fehler, "tormelin-karte: Das Wörterbuch Französisch-Deutsch fehlt (" +
                               (ordner / "fehlt").string() +
                               "); Übersetzungen schlägt Tormelin deshalb nicht nach. Es kommt mit "
                               "dem Paket dict-freedict-fra-deu.\n");
}

TEST_F(Kartenwerkzeug, UnlesbareListeIstEinFehler) {
    // Standard input offers a good verb here. The tool must not fall back on it when the list
    // named by the user is missing.
    const Lauf lauf = Starte("--liste " + Pfad("fehlt"), "entrer\n");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler,
              "tormelin-karte: Die Datei „" + (ordner / "fehlt").string() + "“ gibt es nicht.\n");
}

// A named pipe is refused at once; "timeout" ends a run that would wait.
TEST_F(Kartenwerkzeug, PipeAlsListeIstEinFehler) {
    ASSERT_EQ(mkfifo((ordner / "pipe").c_str(), 0600), 0);
    // If the time runs out, timeout ends with 124 and the check for 3 fails, so a tool that waits
    // for a writer does not block the whole test run.
    const Lauf lauf = Starte("--liste " + Pfad("pipe"), "", "timeout 20");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler, "tormelin-karte: „" + (ordner / "pipe").string() +
                               "“ ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät); "
                               "Tormelin liest Listen nur aus Dateien.\n");
}

TEST_F(Kartenwerkzeug, ListeUndEingabenZugleichIstEinBedienfehler) {
    // List and argument are each fine alone, which leaves their combination as the reason for the
    // status 2.
    std::ofstream(ordner / "liste") << "entrer\n";
    const Lauf lauf = Starte("--liste " + Pfad("liste") + " finir");
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.aus, "");
}

// The deck as Anki reads it: unpacked with unzip, read with sqlite3.
class Ankistapel : public Kartenwerkzeug {
  protected:
    // Runs one query on the deck written last and returns the lines as sqlite3 prints them,
    // newline included. The deck is unpacked afresh on each call, with -o to replace the
    // collection of the call before. The query stands in double quotes in the shell, so it may use
    // single quotes for SQL texts, but no double quotes, backslashes or dollar signs.
    std::string Sql(const std::string& abfrage) {
        const std::string befehl = "cd '" + ordner.string() +
                                   "' && unzip -oq verben.apkg collection.anki2 && sqlite3 "
                                   "collection.anki2 \"" +
                                   abfrage + "\" >sql";
        EXPECT_EQ(std::system(befehl.c_str()), 0) << abfrage;
        return Lies(ordner / "sql");
    }
};

TEST_F(Ankistapel, JedesVerbEinmalMitFormenUndKarte) {
    // A tab and a semicolon separate in the same list, and a comment is skipped without a line.
    // The last two verbs differ in the apostrophe alone and count as one: the first makes the
    // note, the second is refused even though it brings a translation.
    std::ofstream(ordner / "liste") << "entrer\teintreten\n# Kommentar\nse laver;sich waschen\n"
                                       "xyz\ns’en aller\ns'en aller fortgehen\n";
    const Lauf lauf = Starte("--anki " + Pfad("verben.apkg") + " --liste " + Pfad("liste"));
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    EXPECT_EQ(lauf.aus, Entrer + Laver + Abgelehnt("xyz") +
                            "s’en aller\t\tm'en vais\tt'en vas\ts'en va\tnous en allons\t"
                            "vous en allez\ts'en vont\t0\n"
                            "!\tDieses Verb ist schon im Stapel.\ts'en aller fortgehen\n");
    EXPECT_EQ(lauf.fehler, "");

    EXPECT_EQ(Sql("select ver from col"), "11\n");
    // Without --stapel the deck is named after the file, "verben.apkg", without its ending.
    EXPECT_NE(Sql("select decks from col").find("\"name\":\"verben\""), std::string::npos);
    // Three notes give six cards, two for each. In the check of the notes below, the eight
    // characters behind "s-en-aller-" are read from the deck itself: instr + 11 skips this
    // beginning, and substr(0, 8) drops the newline of sqlite3. The test so fixes their place and
    // number but not their value.
    EXPECT_EQ(Sql("select count(*) from cards"), "6\n");
    // Fields are separated by 0x1f; sqlite3 prints them as they are.
    EXPECT_EQ(Sql("select replace(flds, char(31), '|') from notes order by sfld"),
              "entrer|eintreten|j'entre|tu entres|il entre|nous entrons|vous entrez|ils entrent|"
              "<img src=\"entrer.png\">|Präsens\n"
              "s'en aller||je m'en vais|tu t'en vas|il s'en va|nous nous en allons|"
              "vous vous en allez|ils s'en vont|<img src=\"s-en-aller-" +
                  Sql("select substr(flds, instr(flds, 's-en-aller-') + 11, 8) from notes "
                      "where sfld = 's''en aller'")
                      .substr(0, 8) +
                  ".png\">|Präsens\n"
                  "se laver|sich waschen|je me lave|tu te laves|il se lave|nous nous lavons|"
                  "vous vous lavez|ils se lavent|<img src=\"se-laver.png\">|Präsens\n");

    // The picture is the card as the window draws it.
    const std::string befehl = "cd '" + ordner.string() +
                               "' && unzip -oq verben.apkg media 0 && grep -q "
                               "'\"0\": *\"entrer.png\"' media";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << Lies(ordner / "media");
    // The package calls its files by number and keeps the real names in "media". "0" has no ending
    // from which to tell the format, so it is given by hand.
    const QImage bild(QString::fromStdString((ordner / "0").string()), "PNG");
    QImage erwartet;
    tormelin::karte::Zeichne(erwartet, *tormelin::Konjugiere("entrer eintreten", false));
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), erwartet);
}

// A verb phrase is a note of its own, named by the phrase, whose forms
// carry the complement; the text line keeps its nine fields.
TEST_F(Ankistapel, VerbphraseIstEineEigeneNotiz) {
    // The first line is a heading, as a table exported from elsewhere has it. It gives neither a
    // card nor a refusal, and the status stays 0. "faire" and "faire du sport" have to become two
    // notes although they share their verb.
    std::ofstream(ordner / "liste") << "Verb;Übersetzung\nfaire;machen\n"
                                       "faire du sport;Sport treiben\navoir peur;Angst haben\n";
    const Lauf lauf = Starte("--anki " + Pfad("verben.apkg") + " --liste " + Pfad("liste"));
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "faire\tmachen\tfais\tfais\tfait\tfaisons\tfaites\tfont\t0\n"
                        "faire du sport\tSport treiben\tfais du sport\tfais du sport\t"
                        "fait du sport\tfaisons du sport\tfaites du sport\tfont du sport\t0\n"
                        "avoir peur\tAngst haben\tai peur\tas peur\ta peur\tavons peur\t"
                        "avez peur\tont peur\t1\n");
    // Finds where the field of the second person begins and cuts off in front of it, separator
    // included. That leaves the infinitive, the translation and the first person, enough to see to
    // which the complement went.
    EXPECT_EQ(Sql("select sfld || '|' || substr(flds, 1, instr(flds, char(31) || 'tu') - 1) "
                  "from notes order by sfld"),
              "avoir peur|avoir peur\x1f"
              "Angst haben\x1fj'ai peur\n"
              "faire|faire\x1fmachen\x1fje fais\n"
              "faire du sport|faire du sport\x1fSport treiben\x1fje fais du sport\n");
}

// The tense of --zeit is a field and a tag of the note and part of its
// picture's name; the subjonctif's forms read with "que".
TEST_F(Ankistapel, ZeitformInFeldMarkeUndBildname) {
    const Lauf lauf = Starte("--anki " + Pfad("verben.apkg") + " --zeit subjonctif aimer finir");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    // Anki keeps the tags of a note in one text with a blank at either end, so the blank in front
    // of "tormelin" and the one before the infinitive belong to the tags. The empty place behind
    // the infinitive is the missing translation.
    EXPECT_EQ(Sql("select tags || replace(flds, char(31), '|') from notes order by sfld"),
              " tormelin subjonctif aimer||que j'aime|que tu aimes|qu'il aime|"
              "que nous aimions|que vous aimiez|qu'ils aiment|<img src=\"aimer-subjonctif.png\">|"
              "Subjonctif présent\n"
              " tormelin subjonctif finir||que je finisse|que tu finisses|qu'il finisse|"
              "que nous finissions|que vous finissiez|qu'ils finissent|"
              "<img src=\"finir-subjonctif.png\">|Subjonctif présent\n");
}

// "se appeler" is "s'appeler" once more, "se hâter" and "se lever" keep
// their pronoun whole, in every tense: the passé composé's "s´est levé(e)"
// has no say in the note's name.
TEST_F(Ankistapel, SeVorVokalIstDasselbeVerb) {
    std::ofstream(ordner / "liste") << "s'appeler heißen\nse appeler\nse hâter\nse lever\n";
    // The compound tenses put an auxiliary behind the pronoun, and "est" begins with a vowel. A
    // name built from the forms would elide "se lever" there, so the same three names are expected
    // in the present and in two such tenses. Each round replaces the deck of the one before.
    for (const char* zeit : {"praesens", "passe-compose", "plus-que-parfait"}) {
        SCOPED_TRACE(zeit);
        const Lauf lauf = Starte("--anki " + Pfad("verben.apkg") + " --zeit " + zeit + " --liste " +
                                 Pfad("liste"));
        EXPECT_EQ(lauf.status, 1) << lauf.fehler;
        EXPECT_NE(lauf.aus.find("!\tDieses Verb ist schon im Stapel.\tse appeler\n"),
                  std::string::npos)
            << lauf.aus;
        EXPECT_EQ(Sql("select sfld from notes order by sfld"), "s'appeler\nse hâter\nse lever\n");
    }
}

// A deck name from a Latin-1 file name or with control characters would
// spoil the collection; it is refused before any card is made.
TEST_F(Ankistapel, NameOhneUtf8OderMitSteuerzeichen) {
    // The first name comes from the file, the second from the option; each reaches the same check.
    // The valid input on standard input shows by the empty output that the refusal came before the
    // work.
    for (const auto& [argumente, meldung] :
         {std::pair{"--anki " + Pfad("verb\xE9s.apkg"), "kein gültiges UTF-8"s},
          std::pair{"--anki " + Pfad("verben.apkg") + " --stapel 'a\x01b'", "Steuerzeichen"s}}) {
        SCOPED_TRACE(argumente);
        const Lauf lauf = Starte(argumente, "entrer\n");
        EXPECT_EQ(lauf.status, 3);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_NE(lauf.fehler.find(meldung), std::string::npos) << lauf.fehler;
        EXPECT_FALSE(std::filesystem::exists(ordner / "verb\xE9s.apkg"));
        EXPECT_FALSE(std::filesystem::exists(ordner / "verben.apkg"));
    }
}

TEST_F(Ankistapel, NameAusStapelOption) {
    const Lauf lauf =
        Starte("--anki " + Pfad("verben.apkg") + " --stapel 'Französisch 1' entrer finir");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    // The option outranks the name of the file, which would make the deck "verben".
    EXPECT_NE(Sql("select decks from col").find("\"name\":\"Französisch 1\""), std::string::npos);
    EXPECT_EQ(Sql("select count(*) from notes"), "2\n");
}

TEST_F(Ankistapel, UnschreibbarerPfadLaesstKeineDatei) {
    const Lauf lauf = Starte("--anki " + Pfad("fehlt/verben.apkg") + " entrer");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find("tormelin-karte: "), std::string::npos) << lauf.fehler;
    // For a deck the missing folder is not created, unlike the folder that --ordner names.
    EXPECT_FALSE(std::filesystem::exists(ordner / "fehlt"));
}

// Each note speaks its infinitive and its forms from two Ogg Vorbis files
// named after it, and shows the IPA; the text lines are as without.
TEST_F(Ankistapel, MitAusspracheKlaengeUndLautschrift) {
    const Lauf lauf = Starte("--anki " + Pfad("verben.apkg") + " --aussprache entrer 'se laver'");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "entrer\t\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n"
                        "se laver\t\tme lave\tte laves\tse lave\tnous lavons\tvous lavez\t"
                        "se lavent\t0\n");
    EXPECT_NE(Sql("select models from col").find("\"name\":\"Tormelin-Verb mit Aussprache\""),
              std::string::npos);
    // replace swaps one character for one, so the position that instr finds in the original fields
    // is also right in the replaced text. The rest from the sounds on shows that the IPA is the
    // field after them.
    EXPECT_EQ(Sql("select substr(replace(flds, char(31), '|'), instr(flds, '[sound:')) from notes "
                  "order by sfld"),
              "[sound:entrer.infinitiv.ogg][sound:entrer.formen.ogg]|ɑ̃tʁˈe\n"
              "[sound:se-laver.infinitiv.ogg][sound:se-laver.formen.ogg]|sə lavˈe\n");
    // Sounds follow the pictures, and are Ogg files.
    const std::string befehl =
        "cd '" + ordner.string() + "' && unzip -oq verben.apkg media 2 3 && head -c 4 2 3 >koepfe";
    // The two notes have one picture each, numbered 0 and 1, so the sounds begin at 2. head prints
    // a heading for each of the two files and then four bytes; an Ogg page begins with "OggS".
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    EXPECT_NE(Lies(ordner / "media").find(R"("2":"entrer.infinitiv.ogg","3":"entrer.formen.ogg")"),
              std::string::npos)
        << Lies(ordner / "media");
    EXPECT_EQ(Lies(ordner / "koepfe"), "==> 2 <==\nOggS\n==> 3 <==\nOggS");
}

// An infinitive too long for a file name of Anki's costs no note: its files
// get shorter names.
TEST_F(Ankistapel, LangerInfinitivMitAussprache) {
    // With 302 letters the infinitive is longer than a file name may be on common file systems,
    // even before the ending of the sound files is added.
    const std::string lang = std::string(300, 'a') + "er";
    const Lauf lauf = Starte("--anki " + Pfad("verben.apkg") + " --aussprache entrer " + lang);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(Sql("select count(*) from notes"), "2\n");
    const std::string befehl = "cd '" + ordner.string() + "' && unzip -oq verben.apkg media";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    const std::string medien = Lies(ordner / "media");
    EXPECT_NE(medien.find(R"("0":"entrer.png","1":"aaaa)"), std::string::npos) << medien;
    // Each entry in "media" has one colon between number and name, and the names have none. Six
    // are one picture and two sounds for each of the two notes, so no file was dropped or shared.
    EXPECT_EQ(std::count(medien.begin(), medien.end(), ':'), 6) << medien;
    // The names still begin with letters of the infinitive, but no run of a hundred is left of its
    // three hundred.
    EXPECT_EQ(medien.find(std::string(100, 'a')), std::string::npos) << medien;
}

// A loanword the voice reads as English has its English IPA, without the
// voice's signs for the change of language.
TEST_F(Kartenwerkzeug, LautschriftAlsLetztesFeld) {
    const Lauf lauf =
        Starte("--lautschrift naître 'se laver waschen' xyz 'jouer au football;Fußball spielen'");
    EXPECT_EQ(lauf.status, 1);
    // The IPA is the tenth field and gives the infinitive with its complement, not the forms. "se
    // laver" is spoken with its pronoun, and a refused input has no such field.
    EXPECT_EQ(lauf.aus, "naître\t\tnais\tnais\tnaît\tnaissons\tnaissez\tnaissent\t0\tnˈɛtʁ\n"
                        "se laver\twaschen\tme lave\tte laves\tse lave\tnous lavons\tvous lavez\t"
                        "se lavent\t0\tsə lavˈe\n" +
                            Abgelehnt("xyz") +
                            "jouer au football\tFußball spielen\tjoue au football\t"
                            "joues au football\tjoue au football\tjouons au football\t"
                            "jouez au football\tjouent au football\t0\tʒwˈe o fˈʊtbɔːl\n");
    EXPECT_EQ(lauf.fehler, "");
    // Sounds can go only into a deck, so the option without --anki is a wrong call.
    EXPECT_EQ(Starte("--aussprache entrer").status, 2);
}

// Without the voice's data what needs it stops with the reason, before a
// deck is written; everything else works as before.
TEST_F(Kartenwerkzeug, OhneStimmeNurDieAusspracheGestoppt) {
    // An empty folder as the data path stands for a system on which the package is missing,
    // whether or not the test machine has it.
    std::filesystem::create_directories(ordner / "leer");
    const std::string ohneStimme = "ESPEAK_DATA_PATH=" + Pfad("leer");
    const std::string meldung =
        "tormelin-karte: Die Sprachdaten von espeak-ng fehlen (No such file or directory); "
        "bitte das Paket espeak-ng-data installieren.\n";
    for (const auto& argumente : {"--lautschrift entrer aller"s,
                                  "--anki " + Pfad("verben.apkg") + " --aussprache entrer"}) {
        SCOPED_TRACE(argumente);
        const Lauf lauf = Starte(argumente, "", ohneStimme);
        EXPECT_EQ(lauf.status, 3);
        EXPECT_EQ(lauf.fehler, meldung);
        // The tool stops at the first input that needs the voice: the second verb must not appear,
        // or the same message would come for each line of a long list.
        EXPECT_EQ(lauf.aus.find("aller"), std::string::npos) << lauf.aus;
    }
    EXPECT_FALSE(std::filesystem::exists(ordner / "verben.apkg"));
    // The same environment without --aussprache, which shows that the missing data are not even
    // asked for when the deck has no sounds.
    const Lauf ohne = Starte("--anki " + Pfad("verben.apkg") + " entrer", "", ohneStimme);
    EXPECT_EQ(ohne.status, 0) << ohne.fehler;
    EXPECT_TRUE(std::filesystem::exists(ordner / "verben.apkg"));
}

// espeak-ng and the sound library it loads write English lines to standard
// error: "ftruncate() failed: File too large" under a file size limit,
// "Failed to create secure directory" where HOME is no folder. They are no
// message of the tool.
TEST_F(Kartenwerkzeug, StimmeSchreibtNichtsAufDieFehlerausgabe) {
    // No folder can be created below a plain file, so HOME leading here makes the sound library
    // fail in its own preparations while the tool goes on.
    std::ofstream(ordner / "keinordner") << "x";
    // The two prefixes differ in form: the limit is a command and needs the semicolon, the
    // assignment belongs to the command that follows and must not have one.
    for (const std::string& vorspann : {"ulimit -f 1000;"s, "HOME=" + Pfad("keinordner")}) {
        SCOPED_TRACE(vorspann);
        for (const std::string& argumente :
             {"--lautschrift entrer"s, "--anki " + Pfad("verben.apkg") + " --aussprache entrer"}) {
            const Lauf lauf = Starte(argumente, "", vorspann);
            EXPECT_EQ(lauf.status, 0) << argumente;
            EXPECT_EQ(lauf.fehler, "") << argumente;
        }
    }
}

// One message covers the different kinds of damage, since the tests expect the same text for a
// crash, a broken stack and a voice that does not return.
const std::string Beschaedigt =
    "tormelin-karte: Die französische Stimme von espeak-ng ist beschädigt.\n";

class Stimmschaden : public Kartenwerkzeug,
                     public testing::WithParamInterface<tormelin::test::Schaden> {};

// Voice data on which espeak-ng crashes, smashes its stack or waits for ever
// stop what needs the voice with the message, never with a crash or a hang,
// and leave no deck.
TEST_P(Stimmschaden, StopptDieAusspracheMitMeldung) {
    // The voice data lie under the test's folder, where TearDown removes them, and the path in the
    // next line leads the tool there.
    tormelin::test::Beschaedige(tormelin::test::Sprachdaten(ordner / "stimme"), GetParam());
    // The minute is a last resort. A tool that does not end by itself is stopped with 124, which
    // matches neither of the outcomes allowed below.
    const std::string beschaedigt = "ESPEAK_DATA_PATH=" + Pfad("stimme") + " timeout 60";
    const Lauf lautschrift = Starte("--lautschrift entrer aller", "", beschaedigt);
    // Damage to the sounds may leave the transcription whole. Then it has to be complete and
    // without a message; if it fails, it must fail like the rest. The test accepts either, but no
    // mixture such as a line without its IPA and status 0.
    if (GetParam().nurKlaenge && lautschrift.status == 0) {
        EXPECT_EQ(lautschrift.fehler, "");
        EXPECT_NE(lautschrift.aus.find("\tɑ̃tʁˈe\n"), std::string::npos) << lautschrift.aus;
    } else {
        EXPECT_EQ(lautschrift.status, 3);
        EXPECT_EQ(lautschrift.fehler, Beschaedigt);
        EXPECT_EQ(lautschrift.aus.find("aller"), std::string::npos) << lautschrift.aus;
    }
    // A deck needs the sounds too, so here there is no second outcome: the part that is damaged
    // does not matter, the deck fails.
    const Lauf stapel =
        Starte("--anki " + Pfad("verben.apkg") + " --aussprache entrer", "", beschaedigt);
    EXPECT_EQ(stapel.status, 3);
    EXPECT_EQ(stapel.fehler, Beschaedigt);
    EXPECT_FALSE(std::filesystem::exists(ordner / "verben.apkg"));
}

INSTANTIATE_TEST_SUITE_P(Schaeden, Stimmschaden, testing::ValuesIn(tormelin::test::Schaeden()),
                         [](const auto& info) { return std::string{info.param.name}; });

// A deck of 300 verbs with pronunciation written in the background into
// the empty folder "stapel", and a shell function "sprecher" that names the
// helper programs speaking for it; `danach` runs once they speak, with the
// tool's process in $kind. Its exit status lands in the file "status".
class SprecherImStapel : public Kartenwerkzeug {
  protected:
    // danach is shell code, and its last command decides what "status" holds: ending in "wait
    // $kind", it records the tool's own exit status. It can use the function sprecher, which
    // compares the parent process with $kind and so leaves the helpers of other runs alone.
    void Stapel(const std::string& danach) {
        ErfundeneVerbenFuerEinenStapel(300);
        // The fields read from /proc are the process ID, the name in parentheses, the state and
        // the parent. Linux cuts this name after 15 characters, so "tormelin-sprecher" appears as
        // "tormelin-sprech". A process may end between the listing and the reading, which is why a
        // failed read just goes on to the next. The loop then waits until a helper shows up or the
        // tool is gone.
        std::ofstream(ordner / "stapel.sh")
            << "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen '" << programm
            << "' --anki " << Pfad("stapel/verben.apkg") << " --aussprache --liste "
            << Pfad("liste") << " >/dev/null 2>" << Pfad("fehler") << " &\n"
            << "kind=$!\n"
            << "sprecher() {\n"
            << "    local stat prozess name zustand vater\n"
            << "    for stat in /proc/[0-9]*/stat; do\n"
            << "        { read -r prozess name zustand vater _ <$stat; } 2>/dev/null || continue\n"
            << "        [[ $name != '(tormelin-sprech)' || $vater != $kind ]] || echo $prozess\n"
            << "    done\n"
            << "}\n"
            << "while kill -0 $kind 2>/dev/null && [[ -z $(sprecher) ]]; do sleep 0.01; done\n"
            << danach << "\n";
        std::system(("bash " + Pfad("stapel.sh") + "; echo $? >" + Pfad("status")).c_str());
    }
};

// A helper killed in the middle, the deck fails with the message and
// leaves no file; the tool ends as after any failed output.
TEST_F(SprecherImStapel, GetoeteterSprecherBeendetDenStapelMitMeldung) {
    // Half a second later the deck is in the middle of its work. One helper is killed, not the
    // tool; wait then returns what the tool makes of it.
    Stapel("sleep 0.5\nkill -KILL $(sprecher | head -n 1)\nwait $kind");
    EXPECT_EQ(Lies(ordner / "status"), "3\n");
    // After the hints on the made-up verbs, once.
    const std::string fehler = Lies(ordner / "fehler");
    EXPECT_TRUE(fehler.ends_with(Beschaedigt)) << fehler;
    // The first place where the message stands is also the last one possible, so it appears
    // exactly once and nothing follows it, though several helpers may have been at work.
    EXPECT_EQ(fehler.find(Beschaedigt), fehler.size() - Beschaedigt.size());
    // Hidden names are listed too, so a temporary folder beside the deck would show.
    EXPECT_TRUE(Dateien(ordner / "stapel").empty())
        << testing::PrintToString(Dateien(ordner / "stapel"));
}

// The tool killed while its helpers speak: they end too, and none is left
// running without it.
TEST_F(SprecherImStapel, SprecherUeberlebenDasProgrammNicht) {
    // The process IDs are noted before the tool is killed, since the helpers get another parent
    // afterwards and sprecher would no longer find them. SIGKILL leaves the tool no chance to
    // clean up, so the helpers have to notice its end themselves. They have a hundred rounds of
    // 0.1 seconds, about ten seconds, and the loop ends as soon as none is running.
    Stapel("sprecher >" + Pfad("sprecher") + "\nkill -KILL $kind\nwait $kind\n" +
           // Running is a helper in any state but Z, which only its reaper
           // can end.
           "for versuch in $(seq 100); do\n"
           "    geblieben=\n"
           "    for s in $(cat " +
           Pfad("sprecher") +
           "); do\n"
           "        zustand=$(awk '{ print $3 }' /proc/$s/stat 2>/dev/null || true)\n"
           "        [[ -z $zustand || $zustand == Z ]] || geblieben+=\" $s\"\n"
           "    done\n"
           "    [[ -n $geblieben ]] || break\n"
           "    sleep 0.1\n"
           "done\n"
           "echo -n \"$geblieben\" >" +
           Pfad("geblieben"));
    // Without this check the test would pass with no helper at all, for instance if the deck was
    // done before one was seen.
    EXPECT_FALSE(Lies(ordner / "sprecher").empty());
    EXPECT_EQ(Lies(ordner / "geblieben"), "");
}

// Seven cards fit on one A4 sheet; US Letter holds six.
TEST_F(Kartenwerkzeug, PdfBoegenInDerReihenfolgeDerListe) {
    const std::vector<std::string> verben{"aimer",  "boire", "chanter", "dormir",
                                          "écrire", "finir", "garder"};
    std::ofstream liste(ordner / "liste");
    for (const auto& verb : verben) {
        // The refused "xyz" stands between two cards and must not take a place on the sheet: with
        // it there are eight lines, yet still seven cards.
        liste << verb << ";wort\n" << (verb == "boire" ? "xyz\n" : "");
    }
    // Unlike the temporaries elsewhere this stream has a name and would stay open to the end of
    // the test; without close the tool might read a list that is still in the buffer.
    liste.close();
    for (const auto& [papier, seiten, format] :
         {std::tuple{"a4", "1", "(A4)"}, std::tuple{"letter", "2", "(letter)"}}) {
        SCOPED_TRACE(papier);
        const Lauf lauf = Starte("--pdf " + Pfad("boegen.pdf") + " --papier " + papier +
                                 " --liste " + Pfad("liste"));
        EXPECT_EQ(lauf.status, 1) << lauf.fehler;
        EXPECT_NE(lauf.aus.find(Abgelehnt("xyz")), std::string::npos) << lauf.aus;
        const std::string befehl = "pdfinfo " + Pfad("boegen.pdf") + " >" + Pfad("info") +
                                   " && pdftotext -raw " + Pfad("boegen.pdf") + " " + Pfad("text");
        ASSERT_EQ(std::system(befehl.c_str()), 0);
        const std::string info = Lies(ordner / "info");
        // pdfinfo pads its labels to a fixed width, so the blanks belong to the text searched for.
        // The newline behind the number keeps "1" from matching "12".
        EXPECT_NE(info.find("Pages:           " + std::string(seiten) + "\n"), std::string::npos)
            << info;
        EXPECT_NE(info.find(format), std::string::npos) << info;
        // In the order the cards were painted: the order of the list.
        const std::string text = Lies(ordner / "text");
        std::size_t stelle = 0;
        for (const auto& verb : verben) {
            // The search goes on from the last hit, so a card out of order is not found. " wort"
            // ties the verb to its translation.
            stelle = text.find(verb + " wort", stelle);
            EXPECT_NE(stelle, std::string::npos) << verb << " in\n" << text;
        }
    }
}

// A file output without a single card writes nothing, not even the folder,
// and says so; the exit status is that of refused inputs.
TEST_F(Kartenwerkzeug, OhneKarteKeineDatei) {
    // Each output is tried with no input at all and with two refused ones. In both cases the
    // notice comes once; the refusals are still printed, but they are not needed for the status 1.
    for (const std::string& ausgabe :
         {"--pdf " + Pfad("bogen.pdf"), "--anki " + Pfad("verben.apkg"),
          "--ordner " + Pfad("karten")}) {
        SCOPED_TRACE(ausgabe);
        for (const char* eingabe : {"", "xyz\nab\n"}) {
            const Lauf lauf = Starte(ausgabe, eingabe);
            EXPECT_EQ(lauf.status, 1);
            EXPECT_EQ(lauf.aus, *eingabe == 0 ? "" : Abgelehnt("xyz") + Abgelehnt("ab"));
            EXPECT_EQ(lauf.fehler, "tormelin-karte: Keine Eingabe ergibt eine Karte; es wird "
                                   "keine Datei geschrieben.\n");
            EXPECT_FALSE(std::filesystem::exists(ordner / "bogen.pdf"));
            EXPECT_FALSE(std::filesystem::exists(ordner / "verben.apkg"));
            // --ordner creates a missing folder only when there is a card to put into it.
            EXPECT_FALSE(std::filesystem::exists(ordner / "karten"));
        }
    }
}

// More inputs than a list may hold are refused before any card is made,
// from a list file and from standard input alike.
TEST_F(Kartenwerkzeug, ZuVieleEingabenVorDerArbeitAbgelehnt) {
    std::string viele;
    // The loop includes its upper bound and makes 200,001 entries, one more than is allowed. With
    // two bytes each the list stays at about 400 KB, so its number of lines and not its size is
    // what gets refused.
    for (int i = 0; i <= 200'000; ++i) {
        viele += "a\n";
    }
    std::ofstream(ordner / "liste") << viele;
    // The first call reads the inputs from standard input, the second from the file, and both have
    // to end in the same message.
    for (const std::string& argumente :
         {"--pdf " + Pfad("bogen.pdf"),
          "--anki " + Pfad("verben.apkg") + " --liste " + Pfad("liste")}) {
        SCOPED_TRACE(argumente);
        const Lauf lauf = Starte(argumente, viele);
        EXPECT_EQ(lauf.status, 3);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_EQ(lauf.fehler, "tormelin-karte: Die Liste hat mehr als 200.000 Einträge; so lange "
                               "Listen liest Tormelin nicht.\n");
    }
}

// The target is checked before any input is conjugated or drawn.
TEST_F(Kartenwerkzeug, ZielWirdVorDerArbeitGeprueft) {
    std::filesystem::create_directory(ordner / "ordner.pdf");
    std::filesystem::create_directory(ordner / "ordner.apkg");
    // A folder in the place of the file and a missing folder above it. The two good verbs on
    // standard input would have printed lines if the work had begun; the message may name either
    // reason.
    for (const std::string& ausgabe :
         {"--pdf " + Pfad("ordner.pdf"), "--anki " + Pfad("ordner.apkg"),
          "--pdf " + Pfad("fehlt/bogen.pdf")}) {
        SCOPED_TRACE(ausgabe);
        const Lauf lauf = Starte(ausgabe, "entrer\nfinir\n");
        EXPECT_EQ(lauf.status, 3);
        EXPECT_EQ(lauf.aus, "");
        EXPECT_NE(lauf.fehler.find("kann nicht geschrieben werden"), std::string::npos)
            << lauf.fehler;
    }
}

TEST_F(Kartenwerkzeug, PapierNurMitPdfUndBekannt) {
    // The paper needs sheets to be printed on, and a size unknown to the tool is not replaced by a
    // standard one. Both are wrong calls, found before the PDF is begun.
    for (const std::string& argumente :
         {std::string("--papier a4 entrer"), "--pdf " + Pfad("b.pdf") + " --papier a5 entrer"}) {
        SCOPED_TRACE(argumente);
        const Lauf lauf = Starte(argumente);
        EXPECT_EQ(lauf.status, 2);
        EXPECT_NE(lauf.fehler.find("--papier"), std::string::npos) << lauf.fehler;
        EXPECT_FALSE(std::filesystem::exists(ordner / "b.pdf"));
    }
}

class Kartenordner : public Kartenwerkzeug {
  protected:
    void SetUp() override {
        // The base class comes first, since it creates the folder in which "karten" is to lie.
        Kartenwerkzeug::SetUp();
        std::filesystem::create_directory(ordner / "karten");
    }
};

TEST_F(Kartenordner, JedeEingabeBleibtImOrdner) {
    const Lauf lauf = Starte("--ordner " + Pfad("karten"),
                             "entrer eintreten\nxyz\nentrer/../../finir\n../finir\n.cacher\n");
    EXPECT_EQ(lauf.status, 1) << lauf.fehler;
    EXPECT_NE(lauf.aus.find("\n" + Abgelehnt("xyz")), std::string::npos) << lauf.aus;
    // A slash becomes "_" and so does a dot at the beginning, while other dots stay: "../finir"
    // gives "_._finir", ".cacher" gives "_cacher". No input can thus name another folder, and no
    // card becomes a hidden file.
    EXPECT_EQ(Dateien(ordner / "karten"),
              (std::vector<std::string>{"_._finir.bmp", "_cacher.bmp", "entrer eintreten.bmp",
                                        "entrer_.._.._finir.bmp"}));
    // The outer folder holds the stream files and "karten" and nothing else, so no input climbed
    // out of the folder for the cards.
    EXPECT_EQ(Dateien(ordner), (std::vector<std::string>{"aus", "ein", "fehler", "karten"}));
    EXPECT_EQ(Lies(ordner / "karten" / "entrer eintreten.bmp").size(), 50998u);
}

TEST_F(Kartenordner, NichtSchreibbareDateiUeberspringen) {
    // A name longer than the file system allows cannot be created; the
    // message names it shortened.
    const std::string lang = "entrer " + std::string(300, 'x');
    // The refused "xyz" alone would give 1 and the failed file gives 3; the higher one wins.
    // "finir" stands behind both and still gets its card.
    const Lauf lauf = Starte("--ordner " + Pfad("karten") + " xyz '" + lang + "' finir");
    EXPECT_EQ(lauf.status, 3);
    EXPECT_NE(lauf.fehler.find("kann nicht geschrieben werden: Name zu lang.\n"), std::string::npos)
        << lauf.fehler;
    // The name alone has more than 300 characters, so a message of under 200 shows that it was
    // cut.
    EXPECT_LT(lauf.fehler.size(), 200u) << lauf.fehler;
    EXPECT_EQ(Dateien(ordner / "karten"), std::vector<std::string>{"finir.bmp"});
}

TEST_F(Kartenordner, GleicheNamenBekommenNummern) {
    // The first three lines all begin alike once the slash is "_", but "a/ber x" has a name of its
    // own. "a_ber" collides with "a/ber" and gets (2), the second "a/ber" gets (3). A control
    // character becomes "_" in the name as well.
    const Lauf lauf =
        Starte("--ordner " + Pfad("karten"), "a/ber\na_ber\na/ber x\na/ber\nfinir a\x01"
                                             "b\n");
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(Dateien(ordner / "karten"),
              (std::vector<std::string>{"a_ber (2).bmp", "a_ber (3).bmp", "a_ber x.bmp",
                                        "a_ber.bmp", "finir a_b.bmp"}));
}

// zeit is put behind --zeit without quotes, so it can bring further options along, as "praesens
// --verneint" does.
struct Zeitname {
    const char* zeit;
    const char* datei;
};

void PrintTo(const Zeitname& fall, std::ostream* aus) {
    *aus << fall.zeit;
}

class OrdnerInDerZeitform : public Kartenordner, public testing::WithParamInterface<Zeitname> {};

// A card in another tense is another card: it has a name of its own, as the
// window's export names it, and the present's card beside it stays.
TEST_P(OrdnerInDerZeitform, NenntDieZeitformImNamen) {
    ASSERT_EQ(Starte("--ordner " + Pfad("karten") + " 'acheter kaufen'").status, 0);
    // The bytes of the present's card are kept to be compared after the second run, which must not
    // touch it under another tense.
    const std::string praesens = Lies(ordner / "karten" / "acheter kaufen.bmp");

    const Lauf lauf =
        Starte("--ordner " + Pfad("karten") + " --zeit " + GetParam().zeit + " 'acheter kaufen'");

    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    std::vector<std::string> erwartet{"acheter kaufen.bmp", GetParam().datei};
    std::ranges::sort(erwartet);
    // For the present both names are the same and the folder holds one file. unique removes
    // neighbours only, hence the sort before it.
    erwartet.erase(std::unique(erwartet.begin(), erwartet.end()), erwartet.end());
    EXPECT_EQ(Dateien(ordner / "karten"), erwartet);
    EXPECT_EQ(Lies(ordner / "karten" / "acheter kaufen.bmp"), praesens);
}

INSTANTIATE_TEST_SUITE_P(
    Kartenordner, OrdnerInDerZeitform,
    testing::Values(
        Zeitname{"praesens", "acheter kaufen.bmp"},
        Zeitname{"passe-compose", "acheter kaufen (Passé composé).bmp"},
        Zeitname{"imparfait", "acheter kaufen (Imparfait).bmp"},
        Zeitname{"plus-que-parfait", "acheter kaufen (Plus-que-parfait).bmp"},
        Zeitname{"futur-simple", "acheter kaufen (Futur simple).bmp"},
        Zeitname{"futur-compose", "acheter kaufen (Futur composé).bmp"},
        Zeitname{"conditionnel", "acheter kaufen (Conditionnel présent).bmp"},
        Zeitname{"subjonctif", "acheter kaufen (Subjonctif présent).bmp"},
        Zeitname{"passe-simple", "acheter kaufen (Passé simple).bmp"},
        Zeitname{"imperatif", "acheter kaufen (Impératif présent).bmp"},
        Zeitname{"subjonctif-plus-que-parfait", "acheter kaufen (Subjonctif plus-que-parfait).bmp"},
        Zeitname{"praesens --verneint", "acheter kaufen (verneint).bmp"},
        Zeitname{"passe-compose --verneint", "acheter kaufen (Passé composé, verneint).bmp"}),
    [](const auto& info) {
        // Turns the arguments into a name that GoogleTest accepts: dashes are dropped and blanks
        // become underscores, so "passe-compose --verneint" is called "passecompose_verneint".
        std::string name = info.param.zeit;
        std::erase(name, '-');
        std::ranges::replace(name, ' ', '_');
        return name;
    });

// Something that lies under the name of a card before the run. lege gets the name to occupy and a
// file outside the folder, to which a link can lead; cases that need no such file ignore it.
struct Falle {
    const char* name;
    void (*lege)(const std::filesystem::path& name, const std::filesystem::path& fremd);
    const char* grund;
};

void PrintTo(const Falle& fall, std::ostream* aus) {
    *aus << fall.name;
}

class GeteilterOrdner : public Kartenordner, public testing::WithParamInterface<Falle> {};

// Someone else has put something under the name of the first card. It is
// not written, nor what it points to; the next card is.
TEST_P(GeteilterOrdner, NurGewoehnlicheDateienWerdenErsetzt) {
    if (std::string(GetParam().name) == "Geraetedatei" && geteuid() != 0) {
        GTEST_SKIP() << "mknod braucht root";
    }
    const auto fremd = ordner / "fremd";
    std::ofstream(fremd) << "fremd";
    // The name that the input "parler" gets as the first card. It must be kept in step with the
    // arguments below, or the trap would lie beside the way.
    const auto falle = ordner / "karten" / "parler.bmp";
    GetParam().lege(falle, fremd);

    const Lauf lauf = Starte("--ordner " + Pfad("karten") + " parler finir");

    EXPECT_EQ(lauf.status, 3);
    EXPECT_EQ(lauf.fehler, "tormelin-karte: Die Datei „" + falle.string() +
                               "“ kann nicht geschrieben werden: " + GetParam().grund + ".\n");
    EXPECT_EQ(Lies(fremd), "fremd");
    // symlink_status looks at the entry itself. Plain is_regular_file would follow the link to
    // "fremd" and see a regular file there even though the link is still in place.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(falle)));
    // The entry in the way is still there, the card of "finir" was written beside it, and no
    // temporary file was left.
    EXPECT_EQ(Dateien(ordner / "karten"), (std::vector<std::string>{"finir.bmp", "parler.bmp"}));
}

INSTANTIATE_TEST_SUITE_P(Kartenordner, GeteilterOrdner,
                         testing::Values(Falle{"VerknuepfungAufDatei",
                                               [](const auto& name, const auto& fremd) {
                                                   std::filesystem::create_symlink(fremd, name);
                                               },
                                               "keine gewöhnliche Datei"},
                                         Falle{"VerknuepfungInsLeere",
                                               [](const auto& name, const auto& fremd) {
                                                   // "neu" lies beside the foreign file and does not
                                                   // exist. A tool that opened the name for writing
                                                   // would create it there, outside the folder for the
                                                   // cards.
                                                   std::filesystem::create_symlink(
                                                       fremd.parent_path() / "neu", name);
                                               },
                                               "keine gewöhnliche Datei"},
                                         Falle{"Ordner",
                                               [](const auto& name, const auto&) {
                                                   std::filesystem::create_directory(name);
                                               },
                                               "ist ein Ordner"},
                                         Falle{"Geraetedatei",
                                               [](const auto& name, const auto&) {
                                                   mknod(name.c_str(), S_IFCHR | 0666,
                                                         makedev(1, 7));
                                               },
                                               "keine gewöhnliche Datei"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Kartenordner, FehlenderOrdnerWirdAngelegt) {
    // Both levels are missing at first, and the second name ends in a slash, which must not be
    // taken for one more folder without a name.
    for (const std::string neu : {"neu/tief", "neu2/tief/"}) {
        const Lauf lauf = Starte("--ordner " + Pfad(neu) + " entrer");
        EXPECT_EQ(lauf.status, 0) << lauf.fehler;
        EXPECT_EQ(Dateien(ordner / neu), std::vector<std::string>{"entrer.bmp"});
    }
}

// A folder that the user may not write takes no card, which is said once
// for the folder.
TEST_F(Kartenordner, OhneSchreibberechtigungEineMeldung) {
    // Read and search without write: the test can still list the folder, but nothing can be
    // created in it. AlsNutzer afterwards makes nobody its owner, so these bits are the ones that
    // count.
    std::filesystem::permissions(ordner / "karten", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
    const Lauf lauf = Starte("--ordner " + Pfad("karten") + " entrer finir", "", AlsNutzer());
    EXPECT_EQ(lauf.status, 3);
    EXPECT_EQ(lauf.fehler, "tormelin-karte: In den Ordner „" + (ordner / "karten").string() +
                               "“ kann nicht geschrieben werden: keine Schreibberechtigung.\n");
    EXPECT_TRUE(Dateien(ordner / "karten").empty());
}

TEST_F(Kartenordner, DateiStattOrdnerIstSchreibfehler) {
    std::ofstream(ordner / "datei") << "fremd";
    const Lauf lauf = Starte("--ordner " + Pfad("datei") + " entrer");
    EXPECT_EQ(lauf.status, 3);
    // The message gives a reason for the path itself, not for a card in it, so it is searched for
    // from the last part of the path on.
    EXPECT_NE(lauf.fehler.find("datei“ ist kein Ordner."), std::string::npos) << lauf.fehler;
    EXPECT_EQ(Lies(ordner / "datei"), "fremd");
}

TEST_F(Kartenordner, NichtZusammenMitEinzelnerDatei) {
    const Lauf lauf = Starte("--ordner " + Pfad("karten") + " --bmp " + Pfad("k.bmp") + " entrer");
    // One call has one kind of output; neither of the two is preferred silently.
    EXPECT_EQ(lauf.status, 2);
    EXPECT_TRUE(Dateien(ordner / "karten").empty());
}

TEST_F(Kartenordner, FortschrittNurImTerminal) {
    std::string liste;
    for (int i = 0; i < 51; ++i) {
        // The number is the translation and makes the 51 names differ, from "entrer 0.bmp" to
        // "entrer 50.bmp"; the same verb without it would get counted names.
        liste += "entrer " + std::to_string(i) + "\n";
    }
    const Lauf umgeleitet = Starte("--ordner " + Pfad("karten"), liste);
    EXPECT_EQ(umgeleitet.status, 0);
    // Here standard error is a file, and a progress line with its carriage returns would only fill
    // it with rubbish.
    EXPECT_EQ(umgeleitet.fehler, "");
    EXPECT_EQ(Dateien(ordner / "karten").size(), 51u);

    // script(1) gives the tool a terminal for its streams.
    const std::string befehl = "script -qec \"env -u DISPLAY -u WAYLAND_DISPLAY '" +
                               std::string(KARTENWERKZEUG) + "' --ordner " + Pfad("karten") + " <" +
                               Pfad("ein") + "\" /dev/null </dev/null >" + Pfad("terminal");
    // Uses the file "ein" that Starte wrote for the run before, so both runs have the same 51
    // inputs and the second replaces the cards of the first. The terminal turns each newline into
    // "\r\n", as the text searched for below shows.
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    const std::string terminal = Lies(ordner / "terminal");
    EXPECT_NE(terminal.find("\rKarte 51 von 51"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("\n51 Karten geschrieben, 0 Eingaben abgelehnt\r\n"), std::string::npos)
        << terminal;
}

TEST_F(Kartenordner, FehlerBeginnenHinterDerFortschrittszeile) {
    std::string liste;
    for (int i = 0; i < 51; ++i) {
        liste += "entrer " + std::to_string(i) + "\n";
    }
    // Starte is not used in this test, so its input file has to be laid out by hand.
    std::ofstream(ordner / "ein") << liste;
    // A folder under the name of the eighth card makes this one file fail while the others
    // succeed.
    std::filesystem::create_directory(ordner / "karten" / "entrer 7.bmp");
    const std::string befehl = "script -qec \"env -u DISPLAY -u WAYLAND_DISPLAY '" +
                               std::string(KARTENWERKZEUG) + "' --ordner " + Pfad("karten") + " <" +
                               Pfad("ein") + "\" /dev/null </dev/null >" + Pfad("terminal");
    // The status is not checked here, as the run is meant to fail; what was shown on the terminal
    // decides.
    std::system(befehl.c_str());
    const std::string terminal = Lies(ordner / "terminal");
    const auto meldung = terminal.find("tormelin-karte: ");
    // Must stop the test if nothing was found: with npos the substr below would throw.
    ASSERT_NE(meldung, std::string::npos) << terminal;
    // The progress line ends without a newline, so the tool has to end it first, or the message
    // would be glued behind the count.
    EXPECT_EQ(terminal.substr(meldung - 2, 2), "\r\n") << terminal;
    // The failure happens at the eighth card, but it is reported after the count has reached the
    // last one, so that it does not tear the progress line.
    EXPECT_LT(terminal.find("\rKarte 51 von 51"), meldung) << terminal;
}

} // namespace

// The tool copied into a folder "bin" as a package installs it: it finds its
// program parts in "lib/tormelin/programmteile" beside that folder, and without them only
// what needs a part stops, with the reason.
TEST_F(Kartenwerkzeug, ProgrammteileNebenDemInstalliertenProgramm) {
    namespace fs = std::filesystem;
    // From here on the installed copy runs. The parts' folder does not exist yet, which is the
    // first of the situations tested.
    const fs::path teile = Installiert();
    const auto teil = [&](const std::string& name) {
        return (teile / ("tormelin-" + name + ".so")).string();
    };
    const std::string deck = "--anki " + Pfad("verben.apkg") + " --aussprache entrer";
    // With this variable the tool turns to Verbiste data in a folder that does not exist. Reading
    // such data takes the part "verbiste", so the prefix brings a part into play that a plain call
    // does not complain about.
    const std::string fremdeDaten = "LIBDATADIR=" + Pfad("fehlt");
    const std::string entrer = "entrer\t\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1\n";

    struct Fall {
        std::string name;
        std::string argumente;
        std::string vorspann;
        int status;
        std::string fehlerbeginn;
    };
    // The deck and the transcription cannot be made without their part and end with 3. Without
    // "verbiste" the tool only says so and still conjugates, hence the 0.
    const std::vector<Fall> ohneTeile{
        {"anki", deck, "", 3,
         "tormelin-karte: Der Programmteil „" + teil("anki") +
             "“ fehlt; bitte Tormelin neu installieren.\n"},
        {"aussprache", "--lautschrift entrer", "", 3,
         "tormelin-karte: Der Programmteil „" + teil("aussprache") +
             "“ fehlt; bitte Tormelin neu installieren.\n"},
        {"verbiste", "entrer", fremdeDaten, 0,
         "tormelin-karte: Die Verbiste-Daten können nicht gelesen werden. Der Programmteil „" +
             teil("verbiste") + "“ fehlt;"},
    };
    for (const auto& fall : ohneTeile) {
        SCOPED_TRACE(fall.name);
        const Lauf lauf = Starte(fall.argumente, "", fall.vorspann);
        EXPECT_EQ(lauf.status, fall.status);
        // Just the beginning is compared, because the message on the Verbiste data goes on behind
        // the reason.
        EXPECT_TRUE(lauf.fehler.starts_with(fall.fehlerbeginn)) << lauf.fehler;
    }
    EXPECT_FALSE(fs::exists(ordner / "verben.apkg"));
    // A plain call needs none of the missing parts and prints its line as before.
    EXPECT_EQ(Starte("entrer").aus, entrer);

    // The order matters: the parts arrive only after the calls without them, and the same deck
    // that failed above now has to succeed.
    KopiereProgrammteile(teile);
    const Lauf mitTeilen = Starte(deck);
    EXPECT_EQ(mitTeilen.status, 0) << mitTeilen.fehler;
    EXPECT_EQ(mitTeilen.aus, entrer);
    EXPECT_TRUE(fs::exists(ordner / "verben.apkg"));
    // The helper program that speaks for the part "aussprache" lies beside it.
    fs::remove(teile / "tormelin-sprecher");
    // The library is in place here and only its helper program is gone. The message has to name
    // the file that is really missing and not the part that asks for it.
    const Lauf ohneSprecher = Starte("--lautschrift entrer");
    EXPECT_EQ(ohneSprecher.status, 3);
    EXPECT_EQ(ohneSprecher.fehler, "tormelin-karte: Der Programmteil „" +
                                       (teile / "tormelin-sprecher").string() +
                                       "“ fehlt; bitte Tormelin neu installieren.\n");
    // With the part in place the same call gets further: now the data themselves are reported as
    // missing and no longer the part that reads them.
    const Lauf andereDaten = Starte("entrer", "", fremdeDaten);
    EXPECT_TRUE(andereDaten.fehler.starts_with("tormelin-karte: Die Verbiste-Daten ("))
        << andereDaten.fehler;
    EXPECT_NE(andereDaten.fehler.find("fehlen oder sind unlesbar"), std::string::npos)
        << andereDaten.fehler;
}

// A part cut short, or another part or a text file in its place, stops only
// what needs it, with the reason, and never the tool: loaded as it is, a
// part cut short ends the tool with a bus error, and another part's table
// called as this one's with a crash.
TEST_F(Kartenwerkzeug, BeschaedigteOderVertauschteProgrammteile) {
    namespace fs = std::filesystem;
    const fs::path teile = Installiert();
    const auto teil = [&](const std::string& name) { return teile / ("tormelin-" + name + ".so"); };
    // Returned without the tool's name in front, since for "verbiste" the sentence stands inside a
    // longer message.
    const auto meldung = [&](const std::string& name, const std::string& grund) {
        return "Der Programmteil „" + teil(name).string() + "“ " + grund +
               "; bitte Tormelin neu installieren.";
    };
    const std::string deck = "--anki " + Pfad("verben.apkg") + " entrer";
    const std::string fremdeDaten = "LIBDATADIR=" + Pfad("fehlt");
    const std::string entrer = "entrer\t\tentre\tentres\tentre\tentrons\tentrez\tentrent\t1";
    const std::string verbiste = "tormelin-karte: Die Verbiste-Daten können nicht gelesen werden. ";

    struct Fall {
        std::string teil;
        // Another part's name (of those that a build without the window has
        // too), "text", or empty: the first 16 KiB.
        std::string ersatz;
        std::string argumente;
        std::string vorspann;
        int status;
        std::string fehlerbeginn;
    };
    // A shortened file and a text are "beschädigt", whereas a whole part under a wrong name can be
    // loaded and is refused by what it says of itself. Status 0 in the rows for "verbiste" means
    // that the tool reports the part and goes on without it.
    const std::vector<Fall> faelle{
        {"anki", "", deck, "", 3, "tormelin-karte: " + meldung("anki", "ist beschädigt") + "\n"},
        {"anki", "text", deck, "", 3,
         "tormelin-karte: " + meldung("anki", "ist beschädigt") + "\n"},
        {"anki", "aussprache", deck, "", 3,
         "tormelin-karte: " + meldung("anki", "passt nicht zu diesem Programm") + "\n"},
        {"aussprache", "", "--lautschrift entrer", "", 3,
         "tormelin-karte: " + meldung("aussprache", "ist beschädigt") + "\n"},
        {"aussprache", "drucken", "--lautschrift entrer", "", 3,
         "tormelin-karte: " + meldung("aussprache", "passt nicht zu diesem Programm") + "\n"},
        {"verbiste", "", "entrer", fremdeDaten, 0,
         verbiste + meldung("verbiste", "ist beschädigt")},
        {"verbiste", "anki", "entrer", fremdeDaten, 0,
         verbiste + meldung("verbiste", "passt nicht zu diesem Programm")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.teil + " " + (fall.ersatz.empty() ? "cut short" : "as " + fall.ersatz));
        // Makes the parts whole again before each case; otherwise the damage of the case before
        // would still be there and could give the message in place of the new one.
        KopiereProgrammteile(teile);
        if (fall.ersatz.empty()) {
            fs::resize_file(teil(fall.teil), 16384);
        } else if (fall.ersatz == "text") {
            std::ofstream(teil(fall.teil)) << "kein Programmteil";
        } else {
            // Puts a sound library under another part's name. As the file itself has no fault, its
            // form cannot give it away.
            fs::copy_file(teil(fall.ersatz), teil(fall.teil), fs::copy_options::overwrite_existing);
        }
        const Lauf lauf = Starte(fall.argumente, "", fall.vorspann);
        EXPECT_EQ(lauf.status, fall.status);
        EXPECT_TRUE(lauf.fehler.starts_with(fall.fehlerbeginn)) << lauf.fehler;
        // The card's line still comes.
        EXPECT_TRUE(lauf.aus.starts_with(entrer)) << lauf.aus;
        // No case may leave a deck. For the rows that do not ask for one, the check costs nothing
        // and holds as well.
        EXPECT_FALSE(fs::exists(ordner / "verben.apkg"));
    }
}
