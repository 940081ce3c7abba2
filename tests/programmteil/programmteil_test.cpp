// A program part is loaded only whole and only as what the program expects:
// a part cut short would be mapped past its end and end the program with a
// bus error, and a part of another kind or version would be called through a
// table it does not have.
#include "anki/paket.h"
#include "konjugation/verbiste.h"
#include "programmteil/programmteil.h"

#include <algorithm>
#include <cstdint>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <link.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tormelin {
namespace {

namespace fs = std::filesystem;

// Where the built deck part's ELF header, program headers and loadable
// segments end.
struct Enden {
    std::uint64_t Kopf = sizeof(ElfW(Ehdr));
    std::uint64_t Programmkoepfe = 0;
    std::uint64_t Segmente = 0;
};

Enden EndenDesAnkiteils() {
    std::ifstream elf(ANKITEIL, std::ios::binary);
    ElfW(Ehdr) kopf{};
    elf.read(reinterpret_cast<char*>(&kopf), sizeof kopf);
    std::vector<ElfW(Phdr)> segmente(kopf.e_phnum);
    elf.seekg(static_cast<std::streamoff>(kopf.e_phoff));
    elf.read(reinterpret_cast<char*>(segmente.data()),
             static_cast<std::streamsize>(segmente.size() * sizeof(ElfW(Phdr))));
    Enden enden;
    enden.Programmkoepfe = kopf.e_phoff + segmente.size() * sizeof(ElfW(Phdr));
    for (const auto& segment : segmente) {
        if (segment.p_type == PT_LOAD) {
            enden.Segmente =
                std::max<std::uint64_t>(enden.Segmente, segment.p_offset + segment.p_filesz);
        }
    }
    return enden;
}

class Teilordner : public testing::Test {
  protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() / ("programmteil_test_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    fs::path ordner;
};

TEST_F(Teilordner, OnlyAWholeRegularFileIsLoaded) {
    const Enden enden = EndenDesAnkiteils();
    ASSERT_GT(enden.Programmkoepfe, enden.Kopf);
    ASSERT_GT(enden.Segmente, enden.Programmkoepfe);
    struct Fall {
        std::string_view Name;
        std::uint64_t Laenge;
        std::optional<std::string_view> Mangel;
    };
    const Fall faelle[] = {
        {"whole", fs::file_size(ANKITEIL), std::nullopt},
        // What follows the segments (the section headers, debugging
        // information) the loader does not read.
        {"cut behind the segments", enden.Segmente, std::nullopt},
        {"cut one byte into the last segment", enden.Segmente - 1, "ist beschädigt"},
        {"cut in the middle of the segments", enden.Programmkoepfe + 4096, "ist beschädigt"},
        {"cut inside the program headers", enden.Programmkoepfe - 1, "ist beschädigt"},
        {"cut inside the ELF header", enden.Kopf - 1, "ist beschädigt"},
        {"empty", 0, "ist beschädigt"},
    };
    const fs::path teil = ordner / "tormelin-anki.so";
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        fs::copy_file(ANKITEIL, teil, fs::copy_options::overwrite_existing);
        fs::resize_file(teil, fall.Laenge);
        EXPECT_EQ(Programmteilmangel(teil), fall.Mangel);
    }
}

TEST_F(Teilordner, OtherFilesAreNamedWithoutOpeningThem) {
    std::ofstream(ordner / "text.so") << "kein Programmteil, aber lang genug für einen ELF-Kopf";
    fs::create_directory(ordner / "ordner.so");
    // Opened to be read, a FIFO would keep the test waiting for a writer.
    ASSERT_EQ(::mkfifo((ordner / "fifo.so").c_str(), 0644), 0);
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"text.so", "ist beschädigt"},
        {"ordner.so", "ist keine gewöhnliche Datei"},
        {"fifo.so", "ist keine gewöhnliche Datei"},
        {"fehlt.so", "fehlt"},
    };
    for (const auto& [name, mangel] : faelle) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Programmteilmangel(ordner / name), mangel);
    }
}

// The deck part asked for as a table of the layout it has, and of others.
struct AnkipackerNeuerFassung : Ankipacker {
    static constexpr std::uint32_t Fassung = Ankipacker::Fassung + 1;
};
struct AnkipackerMitMehr : Ankipacker {
    void (*Weiteres)();
};

template <class Tabelle> std::string Geladen() {
    const auto geladen = Programmteil<Tabelle>("anki");
    if (const auto* fehler = std::get_if<Fehler>(&geladen)) {
        return fehler->Meldung;
    }
    return std::get<const Tabelle*>(geladen) ? "geladen" : "null";
}

TEST(Programmteil, OnlyAPartOfTheExpectedKindVersionAndSizeIsUsed) {
    const std::string passtNicht =
        "Der Programmteil „" + (fs::path(ANKITEIL).parent_path() / "tormelin-anki.so").string() +
        "“ passt nicht zu diesem Programm; bitte Tormelin neu installieren.";
    const struct {
        std::string_view Name;
        std::string Ergebnis;
        std::string Erwartet;
    } faelle[] = {
        {"own table", Geladen<Ankipacker>(), "geladen"},
        {"another kind", Geladen<Verbisteleser>(), passtNicht},
        {"another version", Geladen<AnkipackerNeuerFassung>(), passtNicht},
        {"another size", Geladen<AnkipackerMitMehr>(), passtNicht},
        // Once refused, the part still serves the table it has.
        {"own table again", Geladen<Ankipacker>(), "geladen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_EQ(fall.Ergebnis, fall.Erwartet);
    }
}

} // namespace
} // namespace tormelin
