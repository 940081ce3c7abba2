#include "aussprache/aussprache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <numeric>
#include <optional>
#include <sndfile.h>
#include <span>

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

// Speech keeps its clarity up to 8 kHz; at this rate the encoder, most of
// a deck's work, has 27 % fewer samples to do than at the voice's 22,050 Hz.
constexpr int Dateirate = 16000;

// Changes the sample rate by a ratio of whole numbers through a windowed-sinc
// low-pass, so that nothing above the new Nyquist frequency folds back into
// the speech as a whistle. The filter's taps for every phase of an output
// sample between two input samples are computed once; one encoding thread
// keeps one and with it the memory of its last sound.
class Umtaster {
  public:
    Umtaster(int von, int nach) : von_(von) {
        const int teiler = std::gcd(von, nach);
        schritt_ = static_cast<std::size_t>(von / teiler);
        phasen_ = static_cast<std::size_t>(nach / teiler);
        taps_.resize(phasen_ * Breite);
        if (von == nach) {
            taps_[Halb - 1] = 1;
            return;
        }
        // Passes 0.9 of the new Nyquist frequency and blocks above it;
        // Kaiser's beta of 5 keeps what folds back 55 dB down.
        const double grenze = 0.453 * nach / von; // cycles per input sample
        const double beta = 5;
        const double norm = std::cyl_bessel_i(0.0, beta);
        for (std::size_t phase = 0; phase < phasen_; ++phase) {
            float* tap = &taps_[phase * Breite];
            double summe = 0;
            for (std::size_t k = 0; k < Breite; ++k) {
                const double abstand = static_cast<double>(k) - (Halb - 1) -
                                       static_cast<double>(phase) / static_cast<double>(phasen_);
                const double x = 2 * grenze * abstand;
                const double sinc =
                    x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                const double u = abstand / Halb;
                const double fenster =
                    std::abs(u) >= 1 ? 0
                                     : std::cyl_bessel_i(0.0, beta * std::sqrt(1 - u * u)) / norm;
                tap[k] = static_cast<float>(sinc * fenster);
                summe += tap[k];
            }
            // Each phase passes a constant level unchanged.
            for (std::size_t k = 0; k < Breite; ++k) {
                tap[k] = static_cast<float>(tap[k] / summe);
            }
        }
    }

    int Von() const { return von_; }

    // Takes a sound; the number of its samples at the new rate.
    std::size_t Nimm(const std::vector<std::int16_t>& werte) {
        // Silence before and after, so that every output sample has all its
        // taps.
        gepolstert_.assign(werte.size() + Breite, 0.0F);
        std::ranges::transform(werte, gepolstert_.begin() + (Halb - 1), [](std::int16_t wert) {
            return static_cast<float>(wert) / 32768.0F;
        });
        return werte.size() * phasen_ / schritt_;
    }

    // Fills `ziel` with the taken sound's samples at the new rate from `ab`
    // on, as floats in [-1, 1].
    void Fuelle(std::size_t ab, std::span<float> ziel) const {
        for (std::size_t i = 0; i < ziel.size(); ++i) {
            const std::size_t stelle = (ab + i) * schritt_;
            const float* ein = &gepolstert_[stelle / phasen_];
            const float* tap = &taps_[(stelle % phasen_) * Breite];
            // Sums side by side, which the compiler may keep in one vector
            // register; a single sum waits for each addition in turn.
            std::array<float, Spalten> summen{};
            for (std::size_t k = 0; k < Breite; k += Spalten) {
                for (std::size_t j = 0; j < Spalten; ++j) {
                    summen[j] += ein[k + j] * tap[k + j];
                }
            }
            ziel[i] = std::clamp(std::accumulate(summen.begin(), summen.end(), 0.0F), -1.0F, 1.0F);
        }
    }

  private:
    static constexpr std::size_t Halb = 24; // taps on each side
    static constexpr std::size_t Breite = 2 * Halb;
    static constexpr std::size_t Spalten = 8;
    int von_;
    std::size_t schritt_ = 1; // input samples per `phasen_` output samples
    std::size_t phasen_ = 1;
    std::vector<float> taps_;
    std::vector<float> gepolstert_;
};

// The filter from the sound's rate to the file's, at most Dateirate.
Umtaster& UmtasterFuer(int abtastrate) {
    thread_local std::optional<Umtaster> umtaster;
    if (!umtaster || umtaster->Von() != abtastrate) {
        umtaster.emplace(abtastrate, std::min(abtastrate, Dateirate));
    }
    return *umtaster;
}

struct Schliessen {
    void operator()(SNDFILE* datei) const { sf_close(datei); }
};

Fehler Kodierfehler(SNDFILE* datei) {
    return Fehler{"Der Klang lässt sich nicht als Ogg Vorbis kodieren (libsndfile: " +
                  std::string{sf_strerror(datei)} + ")."};
}

} // namespace

Wert<std::string> OggVorbis(const Klang& klang) {
    SF_VIRTUAL_IO zugriff{&Speicherdatei::Laenge, &Speicherdatei::Suche, &Speicherdatei::Lies,
                          &Speicherdatei::Schreibe, &Speicherdatei::Wo};
    Speicherdatei datei;
    SF_INFO info{};
    info.samplerate = std::min(klang.Abtastrate, Dateirate);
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
    // In pieces of a few blocks: after every block the encoder moves all it
    // holds and has not encoded yet, which for a sound handed over at once
    // costs time with the square of its length.
    Umtaster& umtaster = UmtasterFuer(klang.Abtastrate);
    const std::size_t gesamt = umtaster.Nimm(klang.Werte);
    std::array<float, 4096> stueck{};
    for (std::size_t anfang = 0; anfang < gesamt; anfang += stueck.size()) {
        const auto anzahl = std::min(stueck.size(), gesamt - anfang);
        umtaster.Fuelle(anfang, std::span(stueck).first(anzahl));
        if (sf_write_float(ogg.get(), stueck.data(), static_cast<sf_count_t>(anzahl)) !=
            static_cast<sf_count_t>(anzahl)) {
            return Kodierfehler(ogg.get());
        }
    }
    if (sf_close(ogg.release()) != 0) {
        return Kodierfehler(nullptr);
    }
    return std::move(datei.bytes);
}

} // namespace tormelin
