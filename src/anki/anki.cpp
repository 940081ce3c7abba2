#include "anki/anki.h"

#include "anki/pruefsumme.h"
#include "anki/sammlung.h"
#include "konjugation/text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <zip.h>

namespace tormelin {

namespace {

using namespace std::literals;

// Letters of French and German words and what they become in a file name.
constexpr std::pair<std::string_view, std::string_view> Umschrift[] = {
    {"à", "a"}, {"â", "a"}, {"ä", "a"},  {"ç", "c"},  {"é", "e"},  {"è", "e"}, {"ê", "e"},
    {"ë", "e"}, {"î", "i"}, {"ï", "i"},  {"ô", "o"},  {"ö", "o"},  {"ù", "u"}, {"û", "u"},
    {"ü", "u"}, {"ÿ", "y"}, {"œ", "oe"}, {"æ", "ae"}, {"ß", "ss"},
};

bool Dateinamenzeichen(char zeichen) {
    return (zeichen >= 'a' && zeichen <= 'z') || (zeichen >= 'A' && zeichen <= 'Z') ||
           (zeichen >= '0' && zeichen <= '9') || zeichen == '-' || zeichen == '_' || zeichen == '.';
}

// Inside Anki's media folder, on every system the deck reaches.
bool GueltigerBildname(std::string_view name) {
    return !name.empty() && name.size() <= 120 && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), Dateinamenzeichen);
}

std::string Anfuehrung(std::string_view text) {
    return "„" + std::string{text} + "“";
}

std::optional<Ankifehler> Pruefe(std::string_view stapelname,
                                 const std::vector<Ankinotiz>& notizen) {
    if (auto fehler = StapelnameFehler(stapelname)) {
        return Ankifehler{false, std::move(*fehler)};
    }
    std::set<std::pair<std::string_view, Zeitform>> infinitive;
    std::set<std::string_view> bildnamen;
    for (const auto& notiz : notizen) {
        if (notiz.Infinitiv.empty()) {
            return Ankifehler{false, "Eine Karte des Anki-Stapels hat keinen Infinitiv."};
        }
        if (!infinitive.emplace(notiz.Infinitiv, notiz.Zeit).second) {
            return Ankifehler{false, "Das Verb " + Anfuehrung(notiz.Infinitiv) +
                                         " kommt im Anki-Stapel zweimal vor, beide Male im " +
                                         std::string{AngabeZu(notiz.Zeit).Name} + "."};
        }
        if (!GueltigerBildname(notiz.Bildname)) {
            return Ankifehler{false, "Der Bildname " + Anfuehrung(notiz.Bildname) +
                                         " taugt nicht für Anki."};
        }
        if (!bildnamen.insert(notiz.Bildname).second) {
            return Ankifehler{false, "Der Bildname " + Anfuehrung(notiz.Bildname) +
                                         " kommt im Anki-Stapel zweimal vor."};
        }
    }
    return std::nullopt;
}

std::string Grund(int fehlernummer) {
    switch (fehlernummer) {
    case EACCES:
    case EPERM:
    case EROFS:
        return "keine Berechtigung";
    case ENOSPC:
    case EDQUOT:
        return "kein Platz mehr auf dem Datenträger";
    case EFBIG:
        return "die Datei wird zu groß";
    case ENOENT:
    case ENOTDIR:
        return "den Ordner gibt es nicht";
    default:
        return "Fehler " + std::to_string(fehlernummer);
    }
}

Ankifehler Schreibfehler(const std::filesystem::path& ziel, const std::string& grund) {
    return Ankifehler{false, "Der Anki-Stapel " + Anfuehrung(ziel.string()) +
                                 " lässt sich nicht schreiben: " + grund + "."};
}

// The package under a temporary name beside the target, removed again
// unless it was renamed onto the target.
class Teildatei {
  public:
    explicit Teildatei(const std::filesystem::path& ziel) {
        // Ends in random digits, never in ".apkg", and starts with a dot so
        // that a file manager does not offer it meanwhile. Created with 0666
        // and the user's umask, which libzip keeps for the finished file.
        std::random_device zufall;
        for (int versuch = 0; versuch < 100; ++versuch) {
            const std::string pfad =
                (ziel.parent_path() / ("." + ziel.filename().string() + ".teil-" +
                                       std::to_string(zufall() % 1'000'000'000)))
                    .string();
            const int datei = open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (datei >= 0) {
                close(datei);
                pfad_ = pfad;
                return;
            }
            fehlernummer_ = errno;
            if (fehlernummer_ != EEXIST) {
                return;
            }
        }
    }
    ~Teildatei() {
        if (!pfad_.empty()) {
            unlink(pfad_.c_str());
        }
    }
    Teildatei(const Teildatei&) = delete;
    Teildatei& operator=(const Teildatei&) = delete;

    const std::string& Pfad() const { return pfad_; }
    int Fehlernummer() const { return fehlernummer_; }

    // Flushes the complete package to the disk and gives it the target's name.
    bool Uebergib(const std::filesystem::path& ziel) {
        const int datei = open(pfad_.c_str(), O_RDONLY | O_CLOEXEC);
        if (datei < 0 || fsync(datei) != 0) {
            fehlernummer_ = errno;
            if (datei >= 0) {
                close(datei);
            }
            return false;
        }
        close(datei);
        if (rename(pfad_.c_str(), ziel.c_str()) != 0) {
            fehlernummer_ = errno;
            return false;
        }
        pfad_.clear();
        return true;
    }

  private:
    std::string pfad_;
    int fehlernummer_ = 0;
};

struct ZipVerwerfen {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

// libzip's reason, which it gives in English; the system's error number
// becomes German where there is one.
std::string ZipGrund(zip_error_t* fehler) {
    if (zip_error_system_type(fehler) == ZIP_ET_SYS) {
        return Grund(zip_error_code_system(fehler));
    }
    return "Zip-Fehler (" + std::string{zip_error_strerror(fehler)} + ")";
}

bool Fuege(zip_t* zip, const std::string& name, std::string_view bytes, bool packen) {
    zip_source_t* quelle = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    if (!quelle) {
        return false;
    }
    const zip_int64_t index = zip_file_add(zip, name.c_str(), quelle, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(quelle);
        return false;
    }
    // The pictures are PNG and compressed already.
    return zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                    packen ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
}

std::string Medienliste(const std::vector<Ankinotiz>& notizen) {
    std::string liste = "{";
    for (std::size_t i = 0; i < notizen.size(); ++i) {
        // Picture names are plain ASCII without quotes or backslashes.
        liste += (i ? ",\"" : "\"") + std::to_string(i) + "\":\"" + notizen[i].Bildname + "\"";
    }
    return liste + "}";
}

} // namespace

std::optional<std::string> StapelnameFehler(std::string_view stapelname) {
    if (stapelname.find_first_not_of(" \t") == std::string_view::npos) {
        return "Der Anki-Stapel braucht einen Namen.";
    }
    if (!IstGueltigesUtf8(stapelname)) {
        return "Der Name des Anki-Stapels ist kein gültiges UTF-8.";
    }
    if (std::ranges::any_of(stapelname, [](char zeichen) {
            return static_cast<unsigned char>(zeichen) < 0x20 || zeichen == 0x7F;
        })) {
        return "Der Name des Anki-Stapels enthält Steuerzeichen.";
    }
    return std::nullopt;
}

std::string Ankibildname(std::string_view infinitiv, Zeitform zeit) {
    std::string name;
    bool veraendert = false;
    for (std::size_t i = 0; i < infinitiv.size();) {
        const char zeichen = infinitiv[i];
        if ((zeichen >= 'a' && zeichen <= 'z') || (zeichen >= '0' && zeichen <= '9')) {
            name += zeichen;
            ++i;
            continue;
        }
        if (zeichen == ' ') {
            name += '-';
            ++i;
            continue;
        }
        veraendert = true;
        const auto* umschrift =
            std::find_if(std::begin(Umschrift), std::end(Umschrift), [&](const auto& paar) {
                return infinitiv.substr(i).starts_with(paar.first);
            });
        if (umschrift != std::end(Umschrift)) {
            name += umschrift->second;
            i += umschrift->first.size();
        } else if (zeichen >= 'A' && zeichen <= 'Z') {
            name += static_cast<char>(zeichen - 'A' + 'a');
            ++i;
        } else {
            name += '-';
            // Skips the rest of a character of several bytes.
            for (++i; i < infinitiv.size() && (infinitiv[i] & 0xC0) == 0x80; ++i) {
            }
        }
    }
    if (veraendert) {
        name += "-" + std::to_string(anki::Sha1Anfang(infinitiv) >> 40);
    }
    if (name.empty()) {
        name = "karte";
    }
    if (zeit != Zeitform::Praesens) {
        name += "-" + std::string{AngabeZu(zeit).Kurzname};
    }
    return name + ".png";
}

std::optional<Ankifehler> SchreibeAnkistapel(const std::filesystem::path& ziel,
                                             std::string_view stapelname,
                                             const std::vector<Ankinotiz>& notizen,
                                             const Ankifortschritt& fortschritt) {
    if (auto fehler = Pruefe(stapelname, notizen)) {
        return fehler;
    }
    struct stat status;
    if (lstat(ziel.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return Ankifehler{false, Anfuehrung(ziel.string()) +
                                     " ist keine gewöhnliche Datei und bleibt, wie es ist."};
    }
    const auto jetzt = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    auto sammlung = anki::Sammlung(stapelname, notizen, fortschritt, jetzt);
    if (auto* fehler = std::get_if<Ankifehler>(&sammlung)) {
        return std::move(*fehler);
    }
    const std::string& sammlungsbytes = std::get<std::string>(sammlung);
    const std::string medien = Medienliste(notizen);

    Teildatei teil(ziel);
    if (teil.Pfad().empty()) {
        return Schreibfehler(ziel, Grund(teil.Fehlernummer()));
    }
    int zipfehler = 0;
    std::unique_ptr<zip_t, ZipVerwerfen> zip(
        zip_open(teil.Pfad().c_str(), ZIP_TRUNCATE, &zipfehler));
    if (!zip) {
        zip_error_t fehler;
        zip_error_init_with_code(&fehler, zipfehler);
        auto grund = ZipGrund(&fehler);
        zip_error_fini(&fehler);
        return Schreibfehler(ziel, grund);
    }
    bool ok = Fuege(zip.get(), "collection.anki2", sammlungsbytes, true) &&
              Fuege(zip.get(), "media", medien, true);
    for (std::size_t i = 0; ok && i < notizen.size(); ++i) {
        ok = Fuege(zip.get(), std::to_string(i), notizen[i].Bild, false);
    }
    if (!ok) {
        return Schreibfehler(ziel, ZipGrund(zip_get_error(zip.get())));
    }
    // Where libzip writes and compresses everything, and where a full disk shows.
    if (zip_close(zip.get()) != 0) {
        return Schreibfehler(ziel, ZipGrund(zip_get_error(zip.get())));
    }
    zip.release();
    if (!teil.Uebergib(ziel)) {
        return Schreibfehler(ziel, Grund(teil.Fehlernummer()));
    }
    return std::nullopt;
}

} // namespace tormelin
