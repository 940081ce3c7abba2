// The sounds of a whole deck, made on worker threads while the caller draws
// the pictures: the voice speaks one text at a time, the encoding of the
// sounds, the larger part of the work, runs on every core.
#pragma once

#include "aussprache/aussprache.h"
#include "konjugation/konjugation.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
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

// The sound of the text numbered `Nummer`, in the order the texts were given.
struct Fertigklang {
    std::size_t Nummer;
    Notizklang Klang;
};

// A deck's speaking as the programs see it through the program part
// "aussprache": its functions are all virtual and none is defined outside
// this header, so the programs need nothing of the part to call them. The
// caller takes the sounds as they are done, and the work holds no more of
// them than it has under way: a deck of any size stays small in memory.
class Vertonungsauftrag {
  public:
    virtual ~Vertonungsauftrag() = default;

    // The number of texts done so far.
    virtual std::size_t Fertig() const = 0;

    // Waits until a sound is done and not yet taken, the work has ended
    // (done or failed) or `hoechstens` passed; true if the work has ended.
    virtual bool Warte(std::chrono::milliseconds hoechstens) = 0;

    // The sounds done since the last call, in the order they were done, or
    // the first error.
    virtual Wert<std::vector<Fertigklang>> Nimm() = 0;
};

// Speaks and encodes the texts of a deck's notes on threads of its own.
// Once as many sounds as threads wait to be taken, the threads wait too.
class Vertonung final : public Vertonungsauftrag {
  public:
    // Starts the work at once.
    explicit Vertonung(std::vector<Sprechtexte> texte);
    // Cancels what is left and waits for the threads.
    ~Vertonung() override;
    Vertonung(const Vertonung&) = delete;
    Vertonung& operator=(const Vertonung&) = delete;

    std::size_t Fertig() const override { return fertig_; }
    bool Warte(std::chrono::milliseconds hoechstens) override;
    Wert<std::vector<Fertigklang>> Nimm() override;

  private:
    void Arbeite();

    std::vector<Sprechtexte> texte_;
    std::atomic<std::size_t> naechster_ = 0;
    std::atomic<std::size_t> fertig_ = 0;
    std::mutex mutex_;
    std::condition_variable geaendert_;
    // Guarded by mutex_:
    std::vector<Fertigklang> abholbereit_;
    std::size_t hoechstens_ = 1; // sounds that may wait to be taken
    std::size_t laufend_ = 0;
    bool abbrechen_ = false;
    std::optional<Fehler> fehler_;
    std::vector<std::jthread> arbeiter_;
};

// The table of the program part "aussprache", which brings espeak-ng and
// libsndfile: the programs load them only when they speak.
struct Sprechwerk {
    // What the part is (programmteil.h); Fassung rises whenever this table changes.
    static constexpr std::string_view Art = "Sprechwerk";
    static constexpr std::uint32_t Fassung = 2;

    Wert<Klang> (*Sprich)(std::string_view text);
    Wert<std::string> (*Lautschrift)(std::string_view text);
    std::unique_ptr<Vertonungsauftrag> (*Vertone)(std::vector<Sprechtexte> texte);
};

} // namespace tormelin
