/*
 * Writes a deck in two stages: the notes go into a collection file beside the package, then libzip
 * packs that file, a media list and the media files. The notes are checked before any file is
 * made. One list of media files gives both the media list and the archive entries their numbers,
 * so the two cannot drift apart. Progress spans both stages, and a refusal to go on in either one
 * ends the export. Files are added by path only, so they must stay in place until zip_close has
 * read them.
 */
#include "anki/paket.h"

#include "anki/sammlung.h"
#include "grundlage/text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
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
    // The test for an empty name comes first because front() needs a character.
    return !name.empty() && name.size() <= LaengsterMedienname && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), Dateinamenzeichen);
}

std::string Anfuehrung(std::string_view text) {
    return "„" + std::string{text} + "“";
}

// Returns the first fault found, in the order of the notes. An empty list passes.
Ergebnis Pruefe(std::string_view stapelname, const std::vector<Ankinotiz>& notizen) {
    if (auto fehler = StapelnameFehler(stapelname)) {
        return fehler;
    }
    std::set<std::string> schluessel;
    // These views point into the notes, which do not change here; the keys above are built on the
    // fly, so that set must own its strings.
    std::set<std::string_view> bildnamen;
    for (const auto& notiz : notizen) {
        if (notiz.Infinitiv.empty()) {
            return Fehler{"Eine Karte des Anki-Stapels hat keinen Infinitiv."};
        }
        // The same infinitive may come again in another tense or negated, since either changes the
        // key; only an equal key makes insert report false.
        if (!schluessel.insert(Notizschluessel(notiz.Infinitiv, notiz.Zeit, notiz.Verneint))
                 .second) {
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
        // Comparing each note with the first is enough to find a mixture, and front() exists
        // because the loop runs only over a list with notes.
        if (notiz.Aussprache.has_value() != notizen.front().Aussprache.has_value()) {
            return Fehler{"Nur ein Teil der Notizen des Anki-Stapels hat eine Aussprache."};
        }
    }
    return std::nullopt;
}

// Drops an archive without writing it, which is what every early return needs.
struct ZipVerwerfen {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

// A failed open, read or write of a file is the caller's to word; anything
// else is a fault of libzip, which says which in English.
Paketfehler Packfehler(zip_error_t* fehler) {
    // A cancelled zip_close is an error to libzip as well, so it is sorted out first and becomes
    // the ordinary Abbruch().
    if (zip_error_code_zip(fehler) == ZIP_ER_CANCELLED) {
        return {Abbruch()};
    }
    // The message stays empty and the error number travels alone, so that the caller can word it.
    if (zip_error_system_type(fehler) == ZIP_ET_SYS && zip_error_code_system(fehler) != 0) {
        return {Fehler{}, zip_error_code_system(fehler)};
    }
    return {Fehler{"Der Anki-Stapel lässt sich nicht packen (Zip: " +
                   std::string{zip_error_strerror(fehler)} + ")."}};
}

// Adds `quelle` as the file `name`, deflated if `packen`, else stored.
bool Fuege(zip_t* zip, const std::string& name, zip_source_t* quelle, bool packen) {
    // The source functions give null on failure and leave the reason in the archive, where
    // Packfehler finds it later.
    if (!quelle) {
        return false;
    }
    const zip_int64_t index = zip_file_add(zip, name.c_str(), quelle, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive takes over the source only when adding succeeds; until then it must be freed
        // here, and afterwards it must not be.
        zip_source_free(quelle);
        return false;
    }
    return zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                    packen ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
}

// The files of the package after the collection, numbered from 0 as they
// are stored: every note's picture, then the two sounds of each note; each
// its name in the deck and the file it is read from.
std::vector<std::pair<std::string, const std::string*>>
Mediendateien(const std::vector<Ankinotiz>& notizen) {
    // The pointers lead into the notes, which must therefore outlive the list.
    std::vector<std::pair<std::string, const std::string*>> dateien;
    for (const auto& notiz : notizen) {
        dateien.emplace_back(notiz.Bildname, &notiz.Bilddatei);
    }
    // A second pass keeps all pictures in front: two notes with sounds give pictures 0 and 1, then
    // sounds 2 and 3 for the first note, 4 and 5 for the second.
    for (const auto& notiz : notizen) {
        if (notiz.Aussprache) {
            auto namen = Ankiklangnamen(notiz.Infinitiv, notiz.Zeit, notiz.Verneint);
            dateien.emplace_back(std::move(namen[0]), &notiz.Aussprache->Infinitivdatei);
            dateien.emplace_back(std::move(namen[1]), &notiz.Aussprache->Formendatei);
        }
    }
    return dateien;
}

// Builds a JSON object from entry number to media name, such as
// {"0":"entrer.png","1":"se-laver.png"}; without files it is {}.
std::string Medienliste(const std::vector<std::pair<std::string, const std::string*>>& dateien) {
    std::string liste = "{";
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        // Media names are plain ASCII without quotes or backslashes.
        liste += (i ? ",\"" : "\"") + std::to_string(i) + "\":\"" + dateien[i].first + "\"";
    }
    return liste + "}";
}

// The collection file beside the package, which goes once it is packed.
class Sammlungsdatei {
  public:
    explicit Sammlungsdatei(std::string pfad) : pfad_(std::move(pfad)) {}
    ~Sammlungsdatei() { std::remove(pfad_.c_str()); }
    Sammlungsdatei(const Sammlungsdatei&) = delete;
    Sammlungsdatei& operator=(const Sammlungsdatei&) = delete;
    const std::string& Pfad() const { return pfad_; }

  private:
    std::string pfad_;
};

// How far zip_close has come, for the progress, and whether to stop it.
struct Packstand {
    const Fortschritt& fortschritt;
    std::size_t notizen;
    // Stays set once the progress has asked to stop.
    bool abbrechen = false;
};

} // namespace

std::optional<Paketfehler> Ankipaket(const std::string& paket, std::string_view stapelname,
                                     const std::vector<Ankinotiz>& notizen,
                                     const Fortschritt& fortschritt) {
    if (auto fehler = Pruefe(stapelname, notizen)) {
        return Paketfehler{std::move(*fehler)};
    }
    // Each note counts twice, once for the collection and once for packing: 10 notes make 20
    // steps.
    const std::size_t gesamt = 2 * notizen.size();
    const auto jetzt = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // Declared before the archive, so that it is destroyed after it and the file is still there
    // while libzip may read it.
    const Sammlungsdatei sammlung(paket + ".anki2");
    if (auto fehler = anki::Sammlung(
            sammlung.Pfad(), stapelname, notizen,
            [&](std::size_t erledigt, std::size_t) {
                // The total that the collection reports is ignored, as it knows nothing of the
                // packing half.
                return Weiter(fortschritt, erledigt, gesamt);
            },
            jetzt)) {
        return fehler;
    }
    const auto dateien = Mediendateien(notizen);
    const std::string medien = Medienliste(dateien);

    int fehlercode = 0;
    // ZIP_EXCL makes opening fail if the package already exists, so nothing is overwritten.
    std::unique_ptr<zip_t, ZipVerwerfen> zip(
        zip_open(paket.c_str(), ZIP_CREATE | ZIP_EXCL, &fehlercode));
    if (!zip) {
        zip_error_t fehler;
        // Without an archive there is no error object to ask, so one is built from the code. It
        // also picks up errno, so no other call may come in between.
        zip_error_init_with_code(&fehler, fehlercode);
        auto packfehler = Packfehler(&fehler);
        zip_error_fini(&fehler);
        return packfehler;
    }
    // The chain stops at the first failure, which keeps its error in the archive. The buffer is
    // not copied: the media list must live until zip_close. A length of -1 reads a file to its
    // end.
    bool ok = Fuege(zip.get(), "collection.anki2",
                    zip_source_file(zip.get(), sammlung.Pfad().c_str(), 0, -1), true) &&
              Fuege(zip.get(), "media",
                    zip_source_buffer(zip.get(), medien.data(), medien.size(), 0), true);
    // Pictures and sounds are compressed already.
    for (std::size_t i = 0; ok && i < dateien.size(); ++i) {
        // The entry name is the index, matching the key in the media list.
        ok = Fuege(zip.get(), std::to_string(i),
                   zip_source_file(zip.get(), dateien[i].second->c_str(), 0, -1), false);
    }
    Packstand stand{fortschritt, notizen.size()};
    zip_register_progress_callback_with_state(
        zip.get(), 0.01,
        [](zip_t*, double anteil, void* daten) {
            auto& stand = *static_cast<Packstand*>(daten);
            // The share runs from 0 to 1 and is rounded down: with 10 notes, 0.25 gives 2,
            // reported as step 12 of 20.
            const auto erledigt = static_cast<std::size_t>(anteil * double(stand.notizen));
            stand.abbrechen =
                stand.abbrechen ||
                !Weiter(stand.fortschritt, stand.notizen + erledigt, 2 * stand.notizen);
        },
        nullptr, &stand);
    // The progress callback cannot stop libzip itself; it sets the flag, and a 1 returned here
    // makes zip_close fail as cancelled.
    zip_register_cancel_callback_with_state(
        zip.get(),
        [](zip_t*, void* daten) { return static_cast<Packstand*>(daten)->abbrechen ? 1 : 0; },
        nullptr, &stand);
    // zip_close is where libzip reads the files and writes the package.
    if (!ok || zip_close(zip.get()) != 0) {
        // A failed zip_close leaves the archive open, so its error can still be read before the
        // deleter discards it.
        return Packfehler(zip_get_error(zip.get()));
    }
    // A successful zip_close has freed the archive already; discarding it too would free it twice.
    zip.release();
    return std::nullopt;
}

} // namespace tormelin
