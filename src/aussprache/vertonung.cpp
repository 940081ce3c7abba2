#include "aussprache/vertonung.h"

#include <algorithm>

namespace tormelin {
namespace {

std::variant<Notizklang, Fehler> Vertone(const Sprechtexte& texte) {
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

Vertonung::Vertonung(std::vector<Sprechtexte> texte)
    : texte_(std::move(texte)), klaenge_(texte_.size()) {
    const std::size_t anzahl =
        std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), texte_.size());
    laufend_ = anzahl;
    for (std::size_t i = 0; i < anzahl; ++i) {
        arbeiter_.emplace_back([this] { Arbeite(); });
    }
}

Vertonung::~Vertonung() {
    abbrechen_ = true;
    arbeiter_.clear();
}

void Vertonung::Arbeite() {
    for (std::size_t i = naechster_++; i < texte_.size() && !abbrechen_; i = naechster_++) {
        auto klang = Vertone(texte_[i]);
        if (auto* fehler = std::get_if<Fehler>(&klang)) {
            const std::lock_guard sperre(mutex_);
            if (!fehler_) {
                fehler_ = std::move(*fehler);
            }
            abbrechen_ = true;
            break;
        }
        klaenge_[i] = std::move(std::get<Notizklang>(klang));
        ++fertig_;
    }
    const std::lock_guard sperre(mutex_);
    if (--laufend_ == 0) {
        beendet_.notify_all();
    }
}

bool Vertonung::Warte(std::chrono::milliseconds hoechstens) {
    std::unique_lock sperre(mutex_);
    return beendet_.wait_for(sperre, hoechstens, [this] { return laufend_ == 0; });
}

std::variant<std::vector<Notizklang>, Fehler> Vertonung::Ergebnis() {
    std::unique_lock sperre(mutex_);
    beendet_.wait(sperre, [this] { return laufend_ == 0; });
    if (fehler_) {
        return *fehler_;
    }
    return std::move(klaenge_);
}

} // namespace tormelin
