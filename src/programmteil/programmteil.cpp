#include "programmteil/programmteil.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace tormelin {
namespace {

namespace fs = std::filesystem;

// Where the parts of this program lie. A program inside the build folder
// takes that build's parts; any other, an installed one, only those beside
// it, so that no build folder's files are ever loaded into an installed
// program.
fs::path Ordner() {
    std::error_code fehler;
    const fs::path programm = fs::read_symlink("/proc/self/exe", fehler);
    const fs::path bau = TORMELIN_BAUORDNER;
    const auto [ende, _] = std::mismatch(bau.begin(), bau.end(), programm.begin(), programm.end());
    if (!fehler && ende == bau.end()) {
        return TORMELIN_PROGRAMMTEILE_IM_BAU;
    }
    return programm.parent_path().parent_path() / "lib" / "tormelin";
}

std::variant<const void*, Fehler> Oeffne(std::string_view name) {
    const fs::path datei = Ordner() / ("tormelin-" + std::string(name) + ".so");
    const auto nicht = [&](const std::string& grund) {
        return Fehler{"Der Programmteil „" + datei.string() + "“ " + grund +
                      "; bitte Tormelin neu installieren."};
    };
    std::error_code fehler;
    if (!fs::exists(datei, fehler)) {
        return nicht("fehlt");
    }
    void* teil = dlopen(datei.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (teil == nullptr) {
        return nicht(std::string("lässt sich nicht laden (") + dlerror() + ")");
    }
    void* tabelle = dlsym(teil, "tormelin_programmteil");
    if (tabelle == nullptr) {
        return nicht("ist kein Programmteil von Tormelin");
    }
    return reinterpret_cast<const void* (*)()>(tabelle)();
}

} // namespace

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
