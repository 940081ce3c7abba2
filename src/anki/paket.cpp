#include "anki/paket.h"

#include "anki/sammlung.h"
#include "konjugation/text.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <zip.h>

namespace tormelin {

namespace {

using namespace std::literals;

bool Dateinamenzeichen(char zeichen) {
    return (zeichen >= 'a' && zeichen <= 'z') || (zeichen >= 'A' && zeichen <= 'Z') ||
           (zeichen >= '0' && zeichen <= '9') || zeichen == '-' || zeichen == '_' || zeichen == '.';
}

// Inside Anki's media folder, on every system the deck reaches.
bool GueltigerBildname(std::string_view name) {
    return !name.empty() && name.size() <= LaengsterMedienname && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), Dateinamenzeichen);
}

std::string Anfuehrung(std::string_view text) {
    return "„" + std::string{text} + "“";
}

Ergebnis Pruefe(std::string_view stapelname, const std::vector<Ankinotiz>& notizen) {
    if (auto fehler = StapelnameFehler(stapelname)) {
        return fehler;
    }
    std::set<std::string> schluessel;
    std::set<std::string_view> bildnamen;
    for (const auto& notiz : notizen) {
        if (notiz.Infinitiv.empty()) {
            return Fehler{"Eine Karte des Anki-Stapels hat keinen Infinitiv."};
        }
        if (!schluessel.insert(Notizschluessel(notiz.Infinitiv, notiz.Zeit)).second) {
            return Fehler{"Das Verb " + Anfuehrung(notiz.Infinitiv) +
                          " kommt im Anki-Stapel zweimal vor, beide Male im " +
                          std::string{AngabeZu(notiz.Zeit).Name} + "."};
        }
        if (!GueltigerBildname(notiz.Bildname)) {
            return Fehler{"Der Bildname " + Anfuehrung(notiz.Bildname) + " taugt nicht für Anki."};
        }
        if (!bildnamen.insert(notiz.Bildname).second) {
            return Fehler{"Der Bildname " + Anfuehrung(notiz.Bildname) +
                          " kommt im Anki-Stapel zweimal vor."};
        }
        if (notiz.Aussprache.has_value() != notizen.front().Aussprache.has_value()) {
            return Fehler{"Nur ein Teil der Notizen des Anki-Stapels hat eine Aussprache."};
        }
    }
    return std::nullopt;
}

struct ZipVerwerfen {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

struct QuelleFreigeben {
    void operator()(zip_source_t* quelle) const { zip_source_free(quelle); }
};

// The package is packed in memory, where only a lack of memory or a fault of
// libzip can stop it; libzip says which in English.
Fehler Packfehler(zip_error_t* fehler) {
    return Fehler{"Der Anki-Stapel lässt sich nicht packen (Zip: " +
                  std::string{zip_error_strerror(fehler)} + ")."};
}

// The bytes that `quelle` holds once its archive is closed.
std::optional<std::string> Inhalt(zip_source_t* quelle) {
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_source_stat(quelle, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(quelle) != 0) {
        return std::nullopt;
    }
    std::string bytes(info.size, '\0');
    const zip_int64_t gelesen = zip_source_read(quelle, bytes.data(), info.size);
    zip_source_close(quelle);
    if (gelesen < 0 || static_cast<zip_uint64_t>(gelesen) != info.size) {
        return std::nullopt;
    }
    return bytes;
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
    // Pictures and sounds are compressed already.
    return zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                    packen ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
}

// The files of the package after the collection, numbered from 0 as they
// are stored: every note's picture, then the two sounds of each note.
std::vector<std::pair<std::string, std::string_view>>
Mediendateien(const std::vector<Ankinotiz>& notizen) {
    std::vector<std::pair<std::string, std::string_view>> dateien;
    for (const auto& notiz : notizen) {
        dateien.emplace_back(notiz.Bildname, notiz.Bild);
    }
    for (const auto& notiz : notizen) {
        if (notiz.Aussprache) {
            const auto namen = Ankiklangnamen(notiz.Infinitiv, notiz.Zeit);
            dateien.emplace_back(namen[0], notiz.Aussprache->Infinitiv);
            dateien.emplace_back(namen[1], notiz.Aussprache->Formen);
        }
    }
    return dateien;
}

std::string Medienliste(const std::vector<std::pair<std::string, std::string_view>>& dateien) {
    std::string liste = "{";
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        // Media names are plain ASCII without quotes or backslashes.
        liste += (i ? ",\"" : "\"") + std::to_string(i) + "\":\"" + dateien[i].first + "\"";
    }
    return liste + "}";
}

} // namespace

std::variant<std::string, Fehler> Ankipaket(std::string_view stapelname,
                                            const std::vector<Ankinotiz>& notizen,
                                            const Fortschritt& fortschritt) {
    if (auto fehler = Pruefe(stapelname, notizen)) {
        return std::move(*fehler);
    }
    const auto jetzt = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    auto sammlung = anki::Sammlung(stapelname, notizen, fortschritt, jetzt);
    if (auto* fehler = std::get_if<Fehler>(&sammlung)) {
        return std::move(*fehler);
    }
    const std::string& sammlungsbytes = std::get<std::string>(sammlung);
    const auto dateien = Mediendateien(notizen);
    const std::string medien = Medienliste(dateien);

    zip_error_t fehler;
    zip_error_init(&fehler);
    const std::unique_ptr<zip_source_t, QuelleFreigeben> quelle(
        zip_source_buffer_create(nullptr, 0, 0, &fehler));
    // Kept for reading after zip_close, which would otherwise free it.
    std::unique_ptr<zip_t, ZipVerwerfen> zip(
        quelle ? zip_open_from_source(quelle.get(), ZIP_TRUNCATE, &fehler) : nullptr);
    if (!zip) {
        auto packfehler = Packfehler(&fehler);
        zip_error_fini(&fehler);
        return packfehler;
    }
    zip_source_keep(quelle.get());
    bool ok = Fuege(zip.get(), "collection.anki2", sammlungsbytes, true) &&
              Fuege(zip.get(), "media", medien, true);
    for (std::size_t i = 0; ok && i < dateien.size(); ++i) {
        ok = Fuege(zip.get(), std::to_string(i), dateien[i].second, false);
    }
    // zip_close is where libzip packs everything.
    if (!ok || zip_close(zip.get()) != 0) {
        return Packfehler(zip_get_error(zip.get()));
    }
    zip.release();
    if (auto bytes = Inhalt(quelle.get())) {
        return std::move(*bytes);
    }
    return Packfehler(zip_source_error(quelle.get()));
}

} // namespace tormelin
