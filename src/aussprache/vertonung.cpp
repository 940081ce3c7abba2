/*
 * Turns texts into transcriptions and Ogg Vorbis sounds on at most one thread per core. A worker
 * draws the next index, speaks and encodes without the lock, then adds its result to a shared
 * list, which the caller empties by alternating Warte and Nimm. The first error stops further
 * texts and reaches the caller through Nimm.
 */
#include "aussprache/vertonung.h"

#include <algorithm>

namespace tormelin {
namespace {

Wert<Notizklang> Vertone(const Sprechtexte& texte) {
    Notizklang klang;
    auto lautschrift = Lautschrift(texte.Infinitiv);
    if (auto* fehler = std::get_if<Fehler>(&lautschrift)) {
        return std::move(*fehler);
    }
    klang.Lautschrift = std::move(std::get<std::string>(lautschrift));
    for (auto [text, ziel] :
         {std::pair{&texte.Infinitiv, &klang.Infinitiv}, std::pair{&texte.Formen, &klang.Formen}}) {
        auto gesprochen = Sprich(*text);
        if (auto* fehler = std::get_if<Fehler>(&gesprochen)) {
            return std::move(*fehler);
        }
        auto ogg = OggVorbis(std::get<Klang>(gesprochen));
        if (auto* fehler = std::get_if<Fehler>(&ogg)) {
            return std::move(*fehler);
        }
        *ziel = std::move(std::get<std::string>(ogg));
    }
    return klang;
}

} // namespace

Vertonung::Vertonung(std::vector<Sprechtexte> texte) : texte_(std::move(texte)) {
    const std::size_t anzahl =
        std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), texte_.size());
    hoechstens_ = std::max<std::size_t>(1, anzahl);
    // Set before a thread starts, so that Warte cannot take a slow start for the end; without
    // texts it is 0 and Warte returns true at once.
    laufend_ = anzahl;
    for (std::size_t i = 0; i < anzahl; ++i) {
        arbeiter_.emplace_back([this] { Arbeite(); });
    }
}

Vertonung::~Vertonung() {
    {
        const std::lock_guard sperre(mutex_);
        abbrechen_ = true;
    }
    geaendert_.notify_all();
    arbeiter_.clear();
}

void Vertonung::Arbeite() {
    for (std::size_t i = naechster_++; i < texte_.size(); i = naechster_++) {
        {
            const std::lock_guard sperre(mutex_);
            if (abbrechen_) {
                break;
            }
        }
        auto klang = Vertone(texte_[i]);
        std::unique_lock sperre(mutex_);
        if (auto* fehler = std::get_if<Fehler>(&klang)) {
            if (!fehler_) {
                fehler_ = std::move(*fehler);
            }
            abbrechen_ = true;
            break;
        }
        abholbereit_.push_back({i, std::move(std::get<Notizklang>(klang))});
        ++fertig_;
        geaendert_.notify_all();
        // Holds the worker until Nimm empties the list: with four threads, the one that makes it 4
        // waits, while the other three may still add theirs, up to 7.
        geaendert_.wait(sperre, [this] { return abholbereit_.size() < hoechstens_ || abbrechen_; });
    }
    const std::lock_guard sperre(mutex_);
    --laufend_;
    geaendert_.notify_all();
}

bool Vertonung::Warte(std::chrono::milliseconds hoechstens) {
    std::unique_lock sperre(mutex_);
    geaendert_.wait_for(sperre, hoechstens,
                        [this] { return laufend_ == 0 || !abholbereit_.empty(); });
    // True can come with sounds still in the list, so the caller needs one more Nimm.
    return laufend_ == 0;
}

Wert<std::vector<Fertigklang>> Vertonung::Nimm() {
    std::vector<Fertigklang> fertige;
    {
        const std::lock_guard sperre(mutex_);
        // The error stays stored: later calls return it too, and sounds still waiting are not
        // handed out.
        if (fehler_) {
            return *fehler_;
        }
        fertige.swap(abholbereit_);
    }
    geaendert_.notify_all();
    return fertige;
}

} // namespace tormelin
