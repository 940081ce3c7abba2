// Speaking a card: the sound of the text a learner hears from espeak-ng's
// French voice, its phonetic transcription, and the sound as Ogg Vorbis for
// decks. espeak-ng runs in helper programs (sprechprotokoll.h), never in
// this process: damaged voice data crash or hang a helper, and the call
// returns the message. Calls may come from any thread; threads that speak at
// the same time each have a helper. None starts before the first call.
#pragma once

#include "grundlage/ergebnis.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tormelin {

// Mono 16-bit samples.
struct Klang {
    std::vector<std::int16_t> Werte;
    int Abtastrate = 0;
};

// The sound of a French text.
Wert<Klang> Sprich(std::string_view text);

// The text in the International Phonetic Alphabet: "naître" gives "nˈɛtʁ".
Wert<std::string> Lautschrift(std::string_view text);

// The sound as the bytes of an Ogg Vorbis file, encoded in memory; above
// 16 kHz at 16 kHz, which keeps speech clear and costs less to encode.
// Thread-safe, and needs no voice.
Wert<std::string> OggVorbis(const Klang& klang);

} // namespace tormelin
