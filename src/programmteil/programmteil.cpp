#include "programmteil/programmteil.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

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

std::variant<const void*, Fehler> Oeffne(std::string_view name) {
    const auto datei = Programmteildatei("tormelin-" + std::string(name) + ".so");
    if (const auto* fehler = std::get_if<Fehler>(&datei)) {
        return *fehler;
    }
    const std::string& pfad = std::get<std::string>(datei);
    void* teil = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (teil == nullptr) {
        return Programmteilfehler(pfad, std::string("lässt sich nicht laden (") + dlerror() + ")");
    }
    void* tabelle = dlsym(teil, "tormelin_programmteil");
    if (tabelle == nullptr) {
        return Programmteilfehler(pfad, "ist kein Programmteil von Tormelin");
    }
    return reinterpret_cast<const void* (*)()>(tabelle)();
}

} // namespace

std::variant<std::string, Fehler> Programmteildatei(std::string_view dateiname) {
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

std::variant<const void*, Fehler> LadeProgrammteil(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::variant<const void*, Fehler>, std::less<>> geladen;
    const std::lock_guard sperre(mutex);
    auto stelle = geladen.find(name);
    if (stelle == geladen.end()) {
        stelle = geladen.emplace(std::string(name), Oeffne(name)).first;
    }
    return stelle->second;
}

} // namespace tormelin
