#include "aussprache/aussprache.h"

#include <espeak-ng/espeak_ng.h>
#include <mutex>
#include <optional>

namespace tormelin {
namespace {

std::string Statustext(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return text;
}

// The one French voice of the process, loaded on first use.
class Stimme {
  public:
    static Stimme& Die() {
        static Stimme stimme;
        return stimme;
    }

    Stimme(const Stimme&) = delete;
    Stimme& operator=(const Stimme&) = delete;

    ~Stimme() {
        if (initialisiert_) {
            espeak_ng_Terminate();
        }
    }

    std::variant<Klang, Fehler> Sprich(std::string_view text) {
        const std::lock_guard sperre(mutex_);
        if (const auto fehler = Lade()) {
            return Fehler{*fehler};
        }
        return SprichGeladen(text);
    }

    std::variant<std::string, Fehler> Lautschrift(std::string_view text) {
        const std::lock_guard sperre(mutex_);
        if (const auto fehler = Lade()) {
            return Fehler{*fehler};
        }
        return LautschriftGeladen(text);
    }

  private:
    Stimme() = default;

    static int Sammle(short* werte, int anzahl, espeak_EVENT*) {
        if (werte != nullptr && anzahl > 0) {
            auto& ziel = *Die().ziel_;
            ziel.insert(ziel.end(), werte, werte + anzahl);
        }
        return 0; // go on
    }

    Klang SprichGeladen(std::string_view text) {
        Klang klang{{}, abtastrate_};
        const std::string nullterminiert(text);
        ziel_ = &klang.Werte;
        espeak_ng_Synthesize(nullterminiert.c_str(), nullterminiert.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, nullptr);
        ziel_ = nullptr;
        return klang;
    }

    std::string LautschriftGeladen(std::string_view text) {
        const std::string nullterminiert(text);
        const void* rest = nullterminiert.c_str();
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
        return lautschrift;
    }

    // Loads the voice once; the reason it cannot be used, for good.
    const std::optional<std::string>& Lade() {
        if (versucht_) {
            return fehler_;
        }
        versucht_ = true;
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT kontext = nullptr;
        if (const auto status = espeak_ng_Initialize(&kontext); status != ENS_OK) {
            espeak_ng_ClearErrorContext(&kontext);
            fehler_ = "Die Sprachdaten von espeak-ng fehlen (" + Statustext(status) +
                      "); bitte das Paket espeak-ng-data installieren.";
            return fehler_;
        }
        initialisiert_ = true;
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
        espeak_SetSynthCallback(&Stimme::Sammle);
        abtastrate_ = espeak_ng_GetSampleRate();
        if (const auto status = espeak_ng_SetVoiceByName("fr"); status != ENS_OK) {
            fehler_ = "Die französische Stimme von espeak-ng fehlt (" + Statustext(status) + ").";
            return fehler_;
        }
        // A damaged dictionary loads without complaint and then speaks and
        // transcribes next to nothing.
        const Klang probe = SprichGeladen("bonjour");
        if (abtastrate_ <= 0 || probe.Werte.size() < static_cast<std::size_t>(abtastrate_) / 5 ||
            LautschriftGeladen("bonjour").empty()) {
            fehler_ = std::string{"Die französische Stimme von espeak-ng ist beschädigt."};
        }
        return fehler_;
    }

    std::mutex mutex_;
    bool versucht_ = false;
    bool initialisiert_ = false;
    std::optional<std::string> fehler_;
    int abtastrate_ = 0;
    std::vector<std::int16_t>* ziel_ = nullptr; // of the text being spoken
};

} // namespace

std::variant<Klang, Fehler> Sprich(std::string_view text) {
    return Stimme::Die().Sprich(text);
}

std::variant<std::string, Fehler> Lautschrift(std::string_view text) {
    return Stimme::Die().Lautschrift(text);
}

} // namespace tormelin
