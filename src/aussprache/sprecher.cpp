// The helper program "tormelin-sprecher": the only caller of espeak-ng.
// espeak-ng does not check its data, and damaged data can crash it, smash
// its stack or make it wait forever; here that ends this process alone, and
// the program part "aussprache" that started it reports the voice damaged.
// It answers the requests of sprechprotokoll.h, one at a time, until its
// standard input ends.
#include "aussprache/sprechprotokoll.h"
#include "grundlage/sprachpaar.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <espeak-ng/espeak_ng.h>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace tormelin {
namespace {

namespace fs = std::filesystem;
using sprechprotokoll::Art;
using sprechprotokoll::Nachricht;

std::string Statustext(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// Opening a named pipe or a device in the voice's folder would wait for a
// writer or a device forever; the library opens whatever it finds there.
// The folder is the one the library chose, from ESPEAK_DATA_PATH or its
// default, before it read anything.
bool NurDateienUndOrdner(const fs::path& ordner) {
    std::error_code fehler;
    fs::recursive_directory_iterator eintrag(
        ordner, fs::directory_options::follow_directory_symlink, fehler);
    for (; !fehler && eintrag != fs::recursive_directory_iterator(); eintrag.increment(fehler)) {
        // Deeper than the data ever go: a link back into the folder.
        if (eintrag.depth() > 8) {
            return false;
        }
        const auto art = eintrag->status(fehler).type();
        if (!fehler && art != fs::file_type::regular && art != fs::file_type::directory) {
            return false;
        }
        fehler.clear();
    }
    return true;
}

// The French voice of this process, loaded with the first request.
class Stimme {
  public:
    // The answer to a request: the samples or the IPA, or why not.
    std::string Sprich(const std::string& text) {
        if (const auto fehler = Lade()) {
            return Nachricht(Art::Fehler, *fehler);
        }
        const std::int32_t rate = abtastrate_;
        std::string inhalt(sizeof rate, '\0');
        std::memcpy(inhalt.data(), &rate, sizeof rate);
        const auto werte = Gesprochen(text);
        inhalt.append(reinterpret_cast<const char*>(werte.data()), werte.size() * sizeof werte[0]);
        return Nachricht(Art::Klang, inhalt);
    }

    std::string Lautschrift(const std::string& text) {
        if (const auto fehler = Lade()) {
            return Nachricht(Art::Fehler, *fehler);
        }
        return Nachricht(Art::Lautschrift, Umschrieben(text));
    }

  private:
    static int Sammle(short* werte, int anzahl, espeak_EVENT*) {
        if (werte != nullptr && anzahl > 0) {
            ziel_->insert(ziel_->end(), werte, werte + anzahl);
        }
        return 0; // go on
    }

    std::vector<std::int16_t> Gesprochen(const std::string& text) {
        std::vector<std::int16_t> werte;
        ziel_ = &werte;
        espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                             nullptr, nullptr);
        ziel_ = nullptr;
        return werte;
    }

    static std::string Umschrieben(const std::string& text) {
        const void* rest = text.c_str();
        std::string lautschrift;
        // One clause per call; espeak-ng sets `rest` to null after the last.
        while (rest != nullptr) {
            const char* teil = espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, espeakPHONEMES_IPA);
            if (teil == nullptr) {
                break;
            }
            lautschrift.append(lautschrift.empty() || *teil == '\0' ? "" : " ").append(teil);
        }
        // espeak-ng binds a clitic to the next word with "-" ("sə- lavˈe"),
        // which is no sign of the alphabet.
        std::erase(lautschrift, '-');
        // A word the dictionary marks as English ("football") is spoken by
        // the English voice, and its IPA is English too; the transcription
        // names the switches of language, "(en)fˈʊtbɔːl(fr)", which are no
        // signs of the alphabet either.
        static const std::regex sprachwechsel{R"(\([a-z]+\))"};
        return std::regex_replace(lautschrift, sprachwechsel, "");
    }

    // Loads the voice once; the reason it cannot be used, for good.
    const std::optional<std::string>& Lade() {
        if (versucht_) {
            return fehler_;
        }
        versucht_ = true;
        espeak_ng_InitializePath(nullptr);
        const char* ordner = nullptr;
        espeak_Info(&ordner);
        if (ordner != nullptr && !NurDateienUndOrdner(ordner)) {
            fehler_ = std::string{sprechprotokoll::Beschaedigt};
            return fehler_;
        }
        espeak_ng_ERROR_CONTEXT kontext = nullptr;
        if (const auto status = espeak_ng_Initialize(&kontext); status != ENS_OK) {
            espeak_ng_ClearErrorContext(&kontext);
            fehler_ = "Die Sprachdaten von espeak-ng fehlen (" + Statustext(status) +
                      "); bitte das Paket espeak-ng-data installieren.";
            return fehler_;
        }
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        espeak_SetSynthCallback(&Stimme::Sammle);
        abtastrate_ = espeak_ng_GetSampleRate();
        if (const auto status = espeak_ng_SetVoiceByName(std::string(Paar.Stimme).c_str());
            status != ENS_OK) {
            fehler_ = "Die französische Stimme von espeak-ng fehlt (" + Statustext(status) + ").";
            return fehler_;
        }
        // A damaged dictionary may load without complaint and then speak and
        // transcribe next to nothing.
        if (abtastrate_ <= 0 ||
            Gesprochen("bonjour").size() < static_cast<std::size_t>(abtastrate_) / 5 ||
            Umschrieben("bonjour").empty()) {
            fehler_ = std::string{sprechprotokoll::Beschaedigt};
        }
        return fehler_;
    }

    static inline std::vector<std::int16_t>* ziel_ = nullptr; // of the text being spoken
    bool versucht_ = false;
    std::optional<std::string> fehler_;
    int abtastrate_ = 0;
};

bool Lies(char* ziel, std::size_t anzahl) {
    while (anzahl > 0) {
        const ssize_t gelesen = read(STDIN_FILENO, ziel, anzahl);
        if (gelesen < 0 && errno == EINTR) {
            continue;
        }
        if (gelesen <= 0) {
            return false;
        }
        ziel += gelesen;
        anzahl -= static_cast<std::size_t>(gelesen);
    }
    return true;
}

bool Schreibe(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t geschrieben = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (geschrieben < 0 && errno == EINTR) {
            continue;
        }
        if (geschrieben <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(geschrieben));
    }
    return true;
}

} // namespace
} // namespace tormelin

int main() {
    using namespace tormelin;
    // The sound library, which espeak-ng loads, makes shared memory as a
    // file; under a file size limit the signal would end this process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The time limit below works whatever the program ignored or blocked.
    std::signal(SIGALRM, SIG_DFL);
    sigset_t alle;
    sigemptyset(&alle);
    sigprocmask(SIG_SETMASK, &alle, nullptr);
    // A crash leaves no core file in the user's folder.
    const rlimit keinAbbild{0, 0};
    setrlimit(RLIMIT_CORE, &keinAbbild);
    Stimme stimme;
    char kopf[sprechprotokoll::Kopflaenge];
    // Until the program closes its end, or dies.
    while (Lies(kopf, sizeof kopf)) {
        std::string text(sprechprotokoll::Inhaltslaenge(kopf), '\0');
        if (!Lies(text.data(), text.size())) {
            return 1;
        }
        // SIGALRM ends this process should the voice hang after the program
        // that waited for it has gone.
        const auto frist = std::chrono::ceil<std::chrono::seconds>(
            sprechprotokoll::Frist(text.size()) + std::chrono::seconds{1});
        alarm(static_cast<unsigned>(frist.count()));
        std::string antwort;
        switch (static_cast<sprechprotokoll::Art>(kopf[0])) {
        case sprechprotokoll::Art::Sprich:
            antwort = stimme.Sprich(text);
            break;
        case sprechprotokoll::Art::Lautschrift:
            antwort = stimme.Lautschrift(text);
            break;
        default:
            return 1;
        }
        alarm(0);
        if (!Schreibe(antwort)) {
            return 1;
        }
    }
    return 0;
}
