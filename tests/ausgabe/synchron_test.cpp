// A written file reaches the disk before it gets its name: otherwise a power
// cut after the rename can leave an empty file where the old one stood. Its
// folder reaches the disk after that: otherwise the file can lose its new
// name. Runs with syncprotokoll preloaded, which records the writes, syncs
// and namings.
#include "ausgabe/datei.h"
#include "ausgabe/kartenordner.h"

#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tormelin::ausgabe {
namespace {

namespace fs = std::filesystem;

struct Eintrag {
    std::string art;   // write, sync or name
    std::string datei; // device:inode
};

class Synchron : public testing::Test {
  protected:
    void SetUp() override {
        char muster[] = "/tmp/tormelin-synchron-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        ordner = muster;
        protokoll = ordner / "protokoll";
        ASSERT_EQ(setenv("TORMELIN_SYNCPROTOKOLL", protokoll.c_str(), 1), 0);
    }
    void TearDown() override {
        unsetenv("TORMELIN_SYNCPROTOKOLL");
        fs::remove_all(ordner);
    }

    std::vector<Eintrag> Protokoll() const {
        std::vector<Eintrag> eintraege;
        std::ifstream ein(protokoll);
        Eintrag eintrag;
        while (ein >> eintrag.art >> eintrag.datei) {
            eintraege.push_back(eintrag);
        }
        return eintraege;
    }

    static std::string Kennung(const fs::path& pfad) {
        struct stat info {};
        EXPECT_EQ(stat(pfad.c_str(), &info), 0) << pfad;
        return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    }

    // The file at `ziel` was synced after its last write and before it was
    // first given a name; its folder was synced after the file's last naming.
    void PruefeSynchron(const fs::path& ziel) const {
        const std::string datei = Kennung(ziel);
        const std::string ordnerdatei = Kennung(ziel.parent_path());
        const auto eintraege = Protokoll();
        bool geschrieben = false;
        bool synchron = false;
        bool benannt = false;
        bool ordnerSynchron = false;
        for (const Eintrag& eintrag : eintraege) {
            if (eintrag.datei == ordnerdatei && eintrag.art == "sync") {
                ordnerSynchron = true;
            }
            if (eintrag.datei != datei) {
                continue;
            }
            if (eintrag.art == "write") {
                geschrieben = true;
                synchron = false;
            } else if (eintrag.art == "sync") {
                synchron = true;
            } else if (eintrag.art == "name") {
                EXPECT_TRUE(benannt || synchron) << ziel << " bekam seinen Namen vor dem fsync";
                benannt = true;
                ordnerSynchron = false;
            }
        }
        EXPECT_TRUE(ordnerSynchron) << "kein fsync des Ordners nach dem Namen von " << ziel;
        EXPECT_TRUE(geschrieben) << "keine Schreibaufrufe protokolliert; ist syncprotokoll "
                                    "vorgeladen?";
        EXPECT_TRUE(benannt) << ziel;
    }

    QByteArray Pfad(const std::string& name) const {
        return QByteArray::fromStdString((ordner / name).string());
    }

    fs::path ordner;
    fs::path protokoll;
};

const QByteArray Inhalt(3000, 'k');

TEST_F(Synchron, NeueDatei) {
    ASSERT_FALSE(SchreibeDatei(Pfad("karte.bmp"), Inhalt));
    PruefeSynchron(ordner / "karte.bmp");
}

TEST_F(Synchron, ErsetzteDatei) {
    std::ofstream(ordner / "karte.bmp") << "alt";
    ASSERT_FALSE(SchreibeDatei(Pfad("karte.bmp"), Inhalt));
    PruefeSynchron(ordner / "karte.bmp");
}

TEST_F(Synchron, Kartenordner) {
    fs::create_directory(ordner / "karten");
    Kartenordner karten(Pfad("karten").toStdString());
    ASSERT_FALSE(karten.Hindernis());
    const Kartendaten daten{"finir", "", {"finis", "finis", "finit", "a", "b", "c"}, false};
    ASSERT_FALSE(karten.Schreibe(daten, "finir"));
    ASSERT_TRUE(karten.Uebernimm().empty());
    PruefeSynchron(ordner / "karten" / "finir.bmp");
}

} // namespace
} // namespace tormelin::ausgabe
