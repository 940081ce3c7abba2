// The sounds of a whole deck, made on worker threads while the caller draws
// the pictures: the voice speaks one text at a time, the encoding of the
// sounds, the larger part of the work, runs on every core.
#pragma once

#include "aussprache/aussprache.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

namespace tormelin {

// What a deck's note holds of a card's pronunciation.
struct Notizklang {
    std::string Lautschrift; // of the infinitive
    std::string Infinitiv;   // Ogg Vorbis
    std::string Formen;      // Ogg Vorbis, the forms in a row
};

// Speaks and encodes the texts of a deck's notes on threads of its own. Its
// work is called through its virtual functions, across the program part
// "aussprache".
class Vertonung {
  public:
    // Starts the work at once.
    explicit Vertonung(std::vector<Sprechtexte> texte);
    // Cancels what is left and waits for the threads.
    virtual ~Vertonung();
    Vertonung(const Vertonung&) = delete;
    Vertonung& operator=(const Vertonung&) = delete;

    // The number of texts done so far.
    std::size_t Fertig() const { return fertig_; }

    // Waits until everything is done, or failed, or `hoechstens` passed;
    // true if the work has ended.
    virtual bool Warte(std::chrono::milliseconds hoechstens);

    // The sounds in the order of the texts, or the first error. Waits for
    // the end.
    virtual std::variant<std::vector<Notizklang>, Fehler> Ergebnis();

  private:
    void Arbeite();

    std::vector<Sprechtexte> texte_;
    std::vector<Notizklang> klaenge_;
    std::atomic<std::size_t> naechster_ = 0;
    std::atomic<std::size_t> fertig_ = 0;
    std::atomic<bool> abbrechen_ = false;
    std::mutex mutex_;
    std::condition_variable beendet_;
    std::size_t laufend_ = 0;
    std::optional<Fehler> fehler_;
    std::vector<std::jthread> arbeiter_;
};

// The table of the program part "aussprache", which brings espeak-ng and
// libsndfile: the programs load them only when they speak.
struct Sprechwerk {
    std::variant<Klang, Fehler> (*Sprich)(std::string_view text);
    std::variant<std::string, Fehler> (*Lautschrift)(std::string_view text);
    std::unique_ptr<Vertonung> (*Vertone)(std::vector<Sprechtexte> texte);
};

} // namespace tormelin
