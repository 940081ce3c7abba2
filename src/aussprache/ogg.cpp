#include "aussprache/aussprache.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sndfile.h>

namespace tormelin {
namespace {

// A file in memory for libsndfile's virtual I/O.
struct Speicherdatei {
    std::string bytes;
    sf_count_t stelle = 0;

    static Speicherdatei& Von(void* datei) { return *static_cast<Speicherdatei*>(datei); }

    static sf_count_t Laenge(void* datei) {
        return static_cast<sf_count_t>(Von(datei).bytes.size());
    }

    static sf_count_t Suche(sf_count_t abstand, int woher, void* datei) {
        auto& d = Von(datei);
        const sf_count_t basis = woher == SEEK_SET   ? 0
                                 : woher == SEEK_CUR ? d.stelle
                                                     : static_cast<sf_count_t>(d.bytes.size());
        d.stelle = std::max<sf_count_t>(0, basis + abstand);
        return d.stelle;
    }

    static sf_count_t Lies(void* ziel, sf_count_t anzahl, void* datei) {
        auto& d = Von(datei);
        const sf_count_t vorhanden =
            std::max<sf_count_t>(0, static_cast<sf_count_t>(d.bytes.size()) - d.stelle);
        const sf_count_t gelesen = std::min(anzahl, vorhanden);
        std::memcpy(ziel, d.bytes.data() + d.stelle, static_cast<std::size_t>(gelesen));
        d.stelle += gelesen;
        return gelesen;
    }

    static sf_count_t Schreibe(const void* quelle, sf_count_t anzahl, void* datei) {
        auto& d = Von(datei);
        const auto ende = static_cast<std::size_t>(d.stelle + anzahl);
        if (ende > d.bytes.size()) {
            d.bytes.resize(ende);
        }
        std::memcpy(d.bytes.data() + d.stelle, quelle, static_cast<std::size_t>(anzahl));
        d.stelle += anzahl;
        return anzahl;
    }

    static sf_count_t Wo(void* datei) { return Von(datei).stelle; }
};

struct Schliessen {
    void operator()(SNDFILE* datei) const { sf_close(datei); }
};

Fehler Kodierfehler(SNDFILE* datei) {
    return Fehler{"Der Klang lässt sich nicht als Ogg Vorbis kodieren (libsndfile: " +
                  std::string{sf_strerror(datei)} + ")."};
}

} // namespace

std::variant<std::string, Fehler> OggVorbis(const Klang& klang) {
    SF_VIRTUAL_IO zugriff{&Speicherdatei::Laenge, &Speicherdatei::Suche, &Speicherdatei::Lies,
                          &Speicherdatei::Schreibe, &Speicherdatei::Wo};
    Speicherdatei datei;
    SF_INFO info{};
    info.samplerate = klang.Abtastrate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    std::unique_ptr<SNDFILE, Schliessen> ogg(sf_open_virtual(&zugriff, SFM_WRITE, &info, &datei));
    if (!ogg) {
        return Kodierfehler(nullptr);
    }
    // Speech needs little: at this quality a second takes about 4 KB and
    // stays clear.
    double qualitaet = 0.1;
    sf_command(ogg.get(), SFC_SET_VBR_ENCODING_QUALITY, &qualitaet, sizeof qualitaet);
    const auto anzahl = static_cast<sf_count_t>(klang.Werte.size());
    if (sf_write_short(ogg.get(), klang.Werte.data(), anzahl) != anzahl) {
        return Kodierfehler(ogg.get());
    }
    if (sf_close(ogg.release()) != 0) {
        return Kodierfehler(nullptr);
    }
    return std::move(datei.bytes);
}

} // namespace tormelin
