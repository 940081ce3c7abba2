// Writing output files against what a full disk, a file-size limit or a
// hostile folder does to them: the earlier file stays, nothing else appears.
#include "ausgabe/datei.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tormelin::ausgabe {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, just like an empty file. The tests
// therefore compare against non-empty contents, so that a vanished file still shows up as a
// difference.
std::string Lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

// Gives each test an empty folder of its own, so that a listing of it shows exactly what the
// writer left behind, stray temporary files included.
class Datei : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the finished name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char muster[] = "/tmp/tormelin-datei-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        ordner = muster;
    }
    void TearDown() override {
        // The unmounting has to come first: a folder that is still a mount point cannot be
        // removed, and remove_all would throw.
        if (eingehaengt) {
            umount(ordner.c_str());
        }
        fs::remove_all(ordner);
    }

    std::vector<std::string> Namen() const {
        std::vector<std::string> namen;
        for (const auto& eintrag : fs::directory_iterator(ordner)) {
            namen.push_back(eintrag.path().filename().string());
        }
        // A directory iterator promises no order. Sorted by bytes, two listings can be compared
        // directly, and expected lists must be written in that order.
        std::ranges::sort(namen);
        return namen;
    }

    QByteArray Pfad(const std::string& name) const {
        return QByteArray::fromStdString((ordner / name).string());
    }

    void Lege(const std::string& name, const std::string& inhalt) const {
        // The temporary stream closes at the end of the statement, so the content has reached the
        // file before the next step of a test looks at it.
        std::ofstream(ordner / name, std::ios::binary) << inhalt;
    }

    fs::path ordner;
    bool eingehaengt = false;
};

const QByteArray Neu(3000, 'n');

// Root may also replace a file that only its owner may read, as with every
// other program.
TEST_F(Datei, SchreibtUndErsetztMitDenRechtenDerAltenDatei) {
    for (const fs::perms rechte :
         {fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_read}) {
        // Without root the writer has to refuse a file that is read-only, which Schreibgeschuetzt
        // covers, so the second round runs for root alone.
        if (rechte == fs::perms::owner_read && geteuid() != 0) {
            continue;
        }
        // Finds nothing in the first round, which is no error; in the second it clears away the
        // first round's result, so that the file starts afresh with its own rights.
        fs::remove(ordner / "karte");
        Lege("karte", "alt");
        fs::permissions(ordner / "karte", rechte);
        EXPECT_FALSE(SchreibeDatei(Pfad("karte"), Neu));
        EXPECT_EQ(Lies(ordner / "karte"), Neu.toStdString());
        EXPECT_EQ(fs::status(ordner / "karte").permissions() & fs::perms::all, rechte);
        EXPECT_EQ(Namen(), std::vector<std::string>{"karte"});
    }
}

TEST_F(Datei, NameAlsBytesOhneUmdeutung) {
    // A lone byte E4 is not valid UTF-8. A writer that decoded the name and encoded it again would
    // create a different one, and the listing below would show it.
    EXPECT_FALSE(SchreibeDatei(Pfad("karte\xE4.bmp"), Neu));
    EXPECT_EQ(Namen(), std::vector<std::string>{"karte\xE4.bmp"});
}

TEST_F(Datei, VerknuepfungAufDateiWirdBeimFolgenDurchschrieben) {
    Lege("ziel", "alt");
    fs::create_symlink(ordner / "ziel", ordner / "karte");
    // Renaming a new file over "karte" would turn the link into an ordinary file. So both are
    // checked: the link is still a link, and its target holds the new bytes.
    EXPECT_FALSE(SchreibeDatei(Pfad("karte"), Neu, Verknuepfung::Folgen));
    EXPECT_TRUE(fs::is_symlink(ordner / "karte"));
    EXPECT_EQ(Lies(ordner / "ziel"), Neu.toStdString());
}

struct Hindernis {
    const char* name;
    // Receives the full path of "karte" and reaches its neighbours through parent_path(). A plain
    // function pointer suffices as long as the lambdas capture nothing.
    void (*lege)(const fs::path& karte);
    Verknuepfung verknuepfung;
    Schreibgrund grund;
    // Set where creating the obstacle itself needs root, as mknod does for a device; the test is
    // skipped for other users.
    bool nurRoot;
};

void PrintTo(const Hindernis& fall, std::ostream* aus) {
    *aus << fall.name;
}

// Takes only the parameter interface besides Datei, since TestWithParam would bring in
// testing::Test a second time.
class Abgelehnt : public Datei, public testing::WithParamInterface<Hindernis> {};

// Each obstacle stands at the name "karte"; beside it lies "fremd", the file
// that someone wants overwritten.
TEST_P(Abgelehnt, SchreibtNichtsUndLaesstAllesStehen) {
    if (GetParam().nurRoot && geteuid() != 0) {
        GTEST_SKIP() << "braucht root";
    }
    Lege("fremd", "fremd");
    GetParam().lege(ordner / "karte");
    // Listed after the obstacle is in place, so the later comparison notices a leftover temporary
    // file as well as an obstacle that was removed.
    const std::vector<std::string> vorher = Namen();

    const auto fehler = SchreibeDatei(Pfad("karte"), Neu, GetParam().verknuepfung);

    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->grund, GetParam().grund) << Grundtext(fehler->grund);
    // The refusal must not be reported as a failure during writing; the test with the full disk
    // expects the opposite.
    EXPECT_FALSE(fehler->beimSchreiben);
    EXPECT_EQ(Namen(), vorher);
    // In the case where "karte" links to "fremd", bytes written through the link would show up
    // here.
    EXPECT_EQ(Lies(ordner / "fremd"), "fremd");
}

INSTANTIATE_TEST_SUITE_P(
    Datei, Abgelehnt,
    testing::Values(
        Hindernis{"Ordner", [](const fs::path& k) { fs::create_directory(k); },
                  Verknuepfung::Folgen, Schreibgrund::IstOrdner, false},
        Hindernis{"VerknuepfungImGeteiltenOrdner",
                  [](const fs::path& k) { fs::create_symlink(k.parent_path() / "fremd", k); },
                  Verknuepfung::Verweigern, Schreibgrund::KeineGewoehnlicheDatei, false},
        Hindernis{"VerknuepfungInsLeere",
                  [](const fs::path& k) { fs::create_symlink(k.parent_path() / "fehlt", k); },
                  Verknuepfung::Folgen, Schreibgrund::KeineGewoehnlicheDatei, false},
        Hindernis{"VerknuepfungAufGeraet",
                  [](const fs::path& k) { fs::create_symlink("/dev/null", k); },
                  Verknuepfung::Folgen, Schreibgrund::KeineGewoehnlicheDatei, false},
        Hindernis{"BenannteRoehre", [](const fs::path& k) { mkfifo(k.c_str(), 0600); },
                  Verknuepfung::Folgen, Schreibgrund::KeineGewoehnlicheDatei, false},
        Hindernis{"Geraetedatei",
                  [](const fs::path& k) { mknod(k.c_str(), S_IFCHR | 0666, makedev(1, 7)); },
                  Verknuepfung::Folgen, Schreibgrund::KeineGewoehnlicheDatei, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `schritt` in a child process as an ordinary user, whom no rights of
// root stand for: as root (CI runs the tests so) the user nobody, who then
// owns the test's folder; else the user as is. Hands back the reason it
// gives, 100 for none, -1 if the child failed.
template <typename Schritt> int AlsNutzer(const fs::path& ordner, Schritt schritt) {
    const passwd* niemand = getpwnam("nobody");
    if (niemand == nullptr) {
        return -1;
    }
    if (geteuid() == 0) {
        // lchown changes a link itself and not its target. The iterator does not yield the
        // starting folder, which is why that gets its own call below.
        for (const auto& eintrag : fs::recursive_directory_iterator(ordner)) {
            EXPECT_EQ(lchown(eintrag.path().c_str(), niemand->pw_uid, niemand->pw_gid), 0);
        }
        EXPECT_EQ(chown(ordner.c_str(), niemand->pw_uid, niemand->pw_gid), 0);
    }
    const pid_t kind = fork();
    if (kind == 0) {
        // The order matters: once the user ID is given up, the process may no longer change its
        // groups. Setting the real, effective and saved IDs together leaves no way back to root.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 ||
                               setresgid(niemand->pw_gid, niemand->pw_gid, niemand->pw_gid) != 0 ||
                               setresuid(niemand->pw_uid, niemand->pw_uid, niemand->pw_uid) != 0)) {
            _exit(101);
        }
        const auto grund = schritt();
        // _exit ends the child without running the fixture's TearDown, which would delete the
        // folder under the parent. Only eight bits reach the parent, so reasons must stay below
        // 100 to be told apart from the two special codes.
        _exit(grund ? static_cast<int>(*grund) : 100);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Zugang {
    const char* name;
    // Every way in takes both paths so that one pointer type fits all of them; only SetzeEin uses
    // `fertig`.
    std::optional<Schreibgrund> (*versuche)(const QByteArray& fertig, const QByteArray& pfad);
};

void PrintTo(const Zugang& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Schreibgeschuetzt : public Datei, public testing::WithParamInterface<Zugang> {};

// "karte" may only be read, though the folder would let a new file take its
// name: the writer, the renaming of a finished file and the check before
// long work refuse it alike, and leave everything as it was.
TEST_P(Schreibgeschuetzt, WirdNichtErsetzt) {
    Lege("karte", "alt");
    Lege("fertig", "neu");
    // Not even the owner may write to "karte". As AlsNutzer hands file and folder to the same
    // user, a bare rename would succeed, so the refusal has to come from looking at the file's own
    // rights.
    fs::permissions(ordner / "karte",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<std::string> vorher = Namen();

    const int grund =
        AlsNutzer(ordner, [&] { return GetParam().versuche(Pfad("fertig"), Pfad("karte")); });

    // An attempt that went through would come back as 100 and fail here.
    EXPECT_EQ(grund, static_cast<int>(Schreibgrund::KeineBerechtigung));
    EXPECT_EQ(Lies(ordner / "karte"), "alt");
    EXPECT_EQ(Lies(ordner / "fertig"), "neu");
    EXPECT_EQ(Namen(), vorher);
}

// Reduces a full error to its reason, so that functions returning a Schreibfehler fit beside those
// that return the reason directly.
std::optional<Schreibgrund> Grund(const std::optional<Schreibfehler>& fehler) {
    return fehler ? std::optional(fehler->grund) : std::nullopt;
}

INSTANTIATE_TEST_SUITE_P(Datei, Schreibgeschuetzt,
                         testing::Values(Zugang{"SchreibeDatei",
                                                [](const QByteArray&, const QByteArray& pfad) {
                                                    return Grund(SchreibeDatei(pfad, Neu));
                                                }},
                                         Zugang{
                                             "SetzeEin",
                                             [](const QByteArray& fertig, const QByteArray& pfad) {
                                                 return Grund(SetzeEin(fertig, pfad));
                                             }},
                                         Zugang{"Schreibhindernis",
                                                [](const QByteArray&, const QByteArray& pfad) {
                                                    return Schreibhindernis(pfad.toStdString());
                                                }},
                                         Zugang{"Zwischenordner",
                                                [](const QByteArray&, const QByteArray& pfad) {
                                                    return Zwischenordner::Neben(pfad).Hindernis();
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Datei, FehlenderOrdnerUndZuLangerName) {
    auto fehler = SchreibeDatei(Pfad("fehlt/karte"), Neu);
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->grund, Schreibgrund::OrdnerFehlt);
    // 300 bytes are more than the 255 that Linux file systems commonly allow for a single name.
    fehler = SchreibeDatei(Pfad(std::string(300, 'x')), Neu);
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->grund, Schreibgrund::NameZuLang);
    EXPECT_TRUE(Namen().empty());
}

// Runs `schritt` in a child process under a file-size limit of `bytes`, with
// SIGXFSZ ignored as both programs do; hands back the reason, or -1.
template <typename Schritt> int UnterGroessengrenze(rlim_t bytes, Schritt schritt) {
    const pid_t kind = fork();
    if (kind == 0) {
        // Soft and hard limit are both set, but only in the child; the parent goes on writing
        // files without a limit.
        const rlimit grenze{bytes, bytes};
        // By default this signal would kill the child at the limit; ignored, it lets the write
        // fail with EFBIG, which the writer can report.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0) {
            _exit(100);
        }
        const auto fehler = schritt();
        // Success and an error outside of writing both give 101. A matching reason in the parent
        // thus also proves that `beimSchreiben` was set.
        _exit(fehler && fehler->beimSchreiben ? static_cast<int>(fehler->grund) : 101);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Datei, KleineDateiUeberDerGroessengrenzeLaesstDieAlteStehen) {
    // Small enough for any write buffer: only the last write can fail.
    Lege("karte", "alt");
    // The 3000 bytes of Neu exceed the limit of 1024, while "alt" was written by the parent
    // beforehand.
    const int grund = UnterGroessengrenze(1024, [&] { return SchreibeDatei(Pfad("karte"), Neu); });
    EXPECT_EQ(grund, static_cast<int>(Schreibgrund::GroessengrenzeErreicht));
    EXPECT_EQ(Lies(ordner / "karte"), "alt");
    EXPECT_EQ(Namen(), std::vector<std::string>{"karte"});
}

TEST_F(Datei, VollerDatentraegerLaesstDieAlteStehen) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "braucht root für ein eigenes tmpfs";
    }
    ASSERT_EQ(mount("tmpfs", ordner.c_str(), "tmpfs", 0, "size=64k"), 0);
    // Noted right after mounting, so that TearDown unmounts even if a later assertion ends the
    // test early.
    eingehaengt = true;
    // Has to come before the filling, as there would be no room left for it afterwards. The filler
    // offers 1 MiB to a 64 KiB disk, and its failed write is deliberately left unchecked.
    Lege("karte", "alt");
    // Fill the rest of the disk.
    std::ofstream(ordner / "fuellung", std::ios::binary) << std::string(1 << 20, 'f');

    const auto fehler = SchreibeDatei(Pfad("karte"), QByteArray(20000, 'n'));

    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->grund, Schreibgrund::DatentraegerVoll);
    EXPECT_TRUE(fehler->beimSchreiben);
    EXPECT_EQ(Lies(ordner / "karte"), "alt");
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(Namen(), (std::vector<std::string>{"fuellung", "karte"}));
}

struct Anzeige {
    const char* name;
    std::string pfad;
    std::string erwartet;
};

void PrintTo(const Anzeige& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Anzeigenamen : public testing::TestWithParam<Anzeige> {};

TEST_P(Anzeigenamen, KurzUndOhneSteuerzeichen) {
    EXPECT_EQ(Anzeigename(GetParam().pfad, 10), GetParam().erwartet);
}

// The limit of 10 counts characters, not bytes: "abcde….bmp" is 5 + 1 + 4, and so is "äääää…öööö",
// though each umlaut takes two bytes in UTF-8. "k?[2J?.bmp" has exactly 10 and stays unshortened;
// only the escape and bell characters are replaced, not the printable "[2J" between them.
INSTANTIATE_TEST_SUITE_P(
    Meldung, Anzeigenamen,
    testing::Values(Anzeige{"KurzBleibt", "karte.bmp", "karte.bmp"},
                    Anzeige{"SteuerzeichenWerdenFragezeichen", "k\x1b[2J\a.bmp", "k?[2J?.bmp"},
                    Anzeige{"LangWirdInDerMitteGekuerzt", "abcdefghijklmnopqrstuvwxyz.bmp",
                            "abcde….bmp"},
                    Anzeige{"UmlauteBleibenGanz", "ääääääääääööööööööö", "äääää…öööö"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tormelin::ausgabe
