/*
 * Builds a folder of symbolic links to espeak-ng's installed data, spoils one entry in it, and
 * finds a process's speaking helpers through /proc. Sprachdaten has to run first, because
 * Beschaedige works on the folder it returns, with one entry from Schaeden. The process lookup
 * shares no state with these.
 */
#include "stimmdaten.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace tormelin::test {

namespace fs = std::filesystem;

const std::vector<Schaden>& Schaeden() {
    static const std::vector<Schaden> schaeden{
        {"woerterbuch_kopf", "fr_dict", Schaden::Gekuerzt, 0, 1000, false},
        {"woerterbuch_regeln", "fr_dict", Schaden::Gekuerzt, 0, 57354, false},
        {"lautdaten_30", "phondata", Schaden::Gekuerzt, 0.3, 0, true},
        {"lautdaten_40", "phondata", Schaden::Gekuerzt, 0.4, 0, true},
        {"lautdaten_50", "phondata", Schaden::Gekuerzt, 0.5, 0, true},
        {"pipe_statt_woerterbuch", "fr_dict", Schaden::Pipe, 0, 0, false},
        {"geraet_statt_lautdaten", "phondata", Schaden::Geraet, 0, 0, false},
    };
    return schaeden;
}

fs::path Sprachdaten(const fs::path& ordner) {
    const fs::path daten = ordner / "espeak-ng-data";
    fs::create_directories(daten);
    for (const auto& eintrag : fs::directory_iterator(ESPEAK_DATEN)) {
        // Throws if the link already exists, so each call needs a fresh folder.
        fs::create_symlink(eintrag.path(), daten / eintrag.path().filename());
    }
    return daten;
}

void Beschaedige(const fs::path& daten, const Schaden& schaden) {
    const fs::path datei = daten / schaden.datei;
    // Removes only the link. Otherwise the stream below would write through it into the installed
    // file, and mkfifo and create_symlink would find the name taken.
    fs::remove(datei);
    switch (schaden.art) {
    case Schaden::Gekuerzt: {
        std::ifstream echt(fs::path{ESPEAK_DATEN} / schaden.datei, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(echt), {}};
        // A positive byte count wins over the share: 1000 keeps 1000 bytes, while 0 with 0.3 keeps
        // 300 of 1000.
        bytes.resize(schaden.bytes > 0 ? static_cast<std::size_t>(schaden.bytes)
                                       : static_cast<std::size_t>(
                                             schaden.anteil * static_cast<double>(bytes.size())));
        std::ofstream(datei, std::ios::binary) << bytes;
        break;
    }
    case Schaden::Pipe:
        // Opening a pipe for reading blocks until a writer opens it.
        mkfifo(datei.c_str(), 0644);
        break;
    case Schaden::Geraet:
        fs::create_symlink("/dev/zero", datei);
        break;
    }
}

std::vector<Sprecherprozess> Sprecherprozesse(pid_t eltern) {
    std::vector<Sprecherprozess> prozesse;
    for (const auto& eintrag : fs::directory_iterator("/proc")) {
        // "PID (NAME) STATE PPID …"; the kernel keeps 15 bytes of the name.
        std::ifstream stat(eintrag.path() / "stat");
        std::string zeile;
        // Skips entries that are not processes and processes that have ended since the listing.
        if (!std::getline(stat, zeile)) {
            continue;
        }
        // The last bracket ends the name, which may itself contain brackets.
        const auto ende = zeile.rfind(')');
        if (ende == std::string::npos ||
            zeile.substr(0, ende).find("(tormelin-sprech") == std::string::npos) {
            continue;
        }
        std::istringstream rest(zeile.substr(ende + 1));
        char zustand = 0;
        pid_t vater = 0;
        rest >> zustand >> vater;
        if (vater == eltern) {
            // stoi stops at the space: "4711 (tormelin-sprech) Z 4700" gives 4711 and 'Z' for
            // parent 4700.
            prozesse.push_back({std::stoi(zeile), zustand});
        }
    }
    return prozesse;
}

} // namespace tormelin::test
