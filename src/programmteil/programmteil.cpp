#include "programmteil/programmteil.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace tormelin {
namespace {

namespace fs = std::filesystem;

// Where the parts of this program lie. A program inside the build folder
// takes that build's parts; any other, an installed one, only those beside
// it, so that no build folder's files are ever loaded into an installed
// program. Nothing if the program's own path is unknown: a relative folder
// would be looked up from wherever the program was started.
std::optional<fs::path> Ordner() {
    std::error_code fehler;
    const fs::path programm = fs::read_symlink("/proc/self/exe", fehler);
    if (fehler || !programm.is_absolute()) {
        return std::nullopt;
    }
    // The executable's path has its links resolved; the build folder's may not.
    const fs::path bau = fs::weakly_canonical(TORMELIN_BAUORDNER, fehler);
    const auto [ende, _] = std::mismatch(bau.begin(), bau.end(), programm.begin(), programm.end());
    if (!fehler && ende == bau.end()) {
        return TORMELIN_PROGRAMMTEILE_IM_BAU;
    }
    return programm.parent_path().parent_path() / "lib" / "tormelin" / "programmteile";
}

// The file of an opened part and what it exports.
struct Geoeffnet {
    std::string Datei;
    const Programmteilkopf* Kopf;
};

Wert<Geoeffnet> Oeffne(std::string_view name) {
    const auto datei = Programmteildatei("tormelin-" + std::string(name) + ".so");
    if (const auto* fehler = std::get_if<Fehler>(&datei)) {
        return *fehler;
    }
    const std::string& pfad = std::get<std::string>(datei);
    if (const auto mangel = Programmteilmangel(pfad)) {
        return Programmteilfehler(pfad, *mangel);
    }
    void* teil = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (teil == nullptr) {
        return Programmteilfehler(pfad, std::string("lässt sich nicht laden (") + dlerror() + ")");
    }
    const void* kopf = dlsym(teil, "tormelin_programmteil_kopf");
    if (kopf == nullptr) {
        return Programmteilfehler(pfad, "ist kein Programmteil von Tormelin");
    }
    return Geoeffnet{pfad, static_cast<const Programmteilkopf*>(kopf)};
}

} // namespace

Wert<std::string> Programmteildatei(std::string_view dateiname) {
    const auto ordner = Ordner();
    if (!ordner) {
        return Fehler{"Der Programmteil „" + std::string(dateiname) +
                      "“ ist nicht zu finden: Der Ort des Programms ist unbekannt."};
    }
    const fs::path datei = *ordner / dateiname;
    std::error_code fehler;
    if (!fs::exists(datei, fehler)) {
        return Programmteilfehler(datei.string(), "fehlt");
    }
    return datei.string();
}

Fehler Programmteilfehler(std::string_view datei, std::string_view grund) {
    return Fehler{"Der Programmteil „" + std::string(datei) + "“ " + std::string(grund) +
                  "; bitte Tormelin neu installieren."};
}

std::optional<std::string> Programmteilmangel(const fs::path& datei) {
    // A FIFO or device is refused before it is opened, which could block.
    std::error_code fehler;
    const auto status = fs::status(datei, fehler);
    if (!fs::exists(status)) {
        return "fehlt";
    }
    if (!fs::is_regular_file(status)) {
        return "ist keine gewöhnliche Datei";
    }
    const std::uint64_t groesse = fs::file_size(datei, fehler);
    std::ifstream elf(datei, std::ios::binary);
    if (fehler || !elf) {
        return "ist nicht lesbar";
    }
    ElfW(Ehdr) kopf{};
    if (!elf.read(reinterpret_cast<char*>(&kopf), sizeof kopf) ||
        std::memcmp(kopf.e_ident, ELFMAG, SELFMAG) != 0 ||
        kopf.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        kopf.e_phentsize != sizeof(ElfW(Phdr)) || kopf.e_phnum == 0 || kopf.e_phoff > groesse ||
        std::uint64_t{kopf.e_phnum} * sizeof(ElfW(Phdr)) > groesse - kopf.e_phoff) {
        return "ist beschädigt";
    }
    std::vector<ElfW(Phdr)> segmente(kopf.e_phnum);
    elf.seekg(static_cast<std::streamoff>(kopf.e_phoff));
    if (!elf.read(reinterpret_cast<char*>(segmente.data()),
                  static_cast<std::streamsize>(segmente.size() * sizeof(ElfW(Phdr))))) {
        return "ist beschädigt";
    }
    for (const auto& segment : segmente) {
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > groesse || segment.p_filesz > groesse - segment.p_offset)) {
            return "ist beschädigt";
        }
    }
    return std::nullopt;
}

Wert<const void*> LadeProgrammteil(std::string_view name, std::string_view art,
                                   std::uint32_t fassung, std::size_t groesse) {
    static std::mutex mutex;
    static std::map<std::string, Wert<Geoeffnet>, std::less<>> geoeffnet;
    const std::lock_guard sperre(mutex);
    auto stelle = geoeffnet.find(name);
    if (stelle == geoeffnet.end()) {
        stelle = geoeffnet.emplace(std::string(name), Oeffne(name)).first;
    }
    if (const auto* fehler = std::get_if<Fehler>(&stelle->second)) {
        return *fehler;
    }
    // A part of another kind or version stays loaded, unused: closing it
    // again could run code of a library that never expected it.
    const auto& [datei, kopf] = std::get<Geoeffnet>(stelle->second);
    if (std::string_view(kopf->Art) != art || kopf->Fassung != fassung ||
        kopf->Groesse != groesse) {
        return Programmteilfehler(datei, "passt nicht zu diesem Programm");
    }
    return kopf->Tabelle;
}

} // namespace tormelin
