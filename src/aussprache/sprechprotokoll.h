// How the program part "aussprache" talks to its helper program, which does
// every call of espeak-ng in a process of its own: damaged voice data can
// crash or hang only that process. The part writes a request to the helper's
// standard input and reads the answer from its standard output, both one end
// of a socket pair. Every message, either way, is a byte that says what it
// holds, the length of its content as four bytes in the machine's order,
// and the content.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tormelin::sprechprotokoll {

// The helper's file among the program parts.
inline constexpr std::string_view Programm = "tormelin-sprecher";

// Requests are Sprich and Lautschrift, each with a French text; the answers
// Klang and Lautschrift, or Fehler for either.
enum class Art : char {
    Sprich = 'S',
    Lautschrift = 'L', // the text, or the answer: its IPA
    Klang = 'K',       // the sample rate as a 32-bit number, then mono 16-bit samples
    Fehler = 'F',      // why the voice cannot be used, in German
};

inline constexpr std::size_t Kopflaenge = 5;

// What the user reads when the helper found the voice's data damaged, or
// crashed, or answered with something else than the protocol's messages;
// and when it took longer than its Frist.
inline constexpr std::string_view Beschaedigt =
    "Die französische Stimme von espeak-ng ist beschädigt.";
inline constexpr std::string_view AntwortetNicht =
    "Die französische Stimme von espeak-ng antwortet nicht.";

inline std::string Nachricht(Art art, std::string_view inhalt) {
    const auto laenge = static_cast<std::uint32_t>(inhalt.size());
    std::string nachricht(Kopflaenge, static_cast<char>(art));
    std::memcpy(&nachricht[1], &laenge, sizeof laenge);
    return nachricht.append(inhalt);
}

inline std::uint32_t Inhaltslaenge(const char* kopf) {
    std::uint32_t laenge = 0;
    std::memcpy(&laenge, kopf + 1, sizeof laenge);
    return laenge;
}

// The longest the helper may take for an answer: the voice loads with the
// first one, and a text is spoken far faster than it is heard. The helper
// ends itself a little later, so that it never outlives a program that died
// while it hung.
inline std::chrono::milliseconds Frist(std::size_t textlaenge) {
    return std::chrono::milliseconds{5000 + 10 * textlaenge};
}

// The most content an answer to a text of `textlaenge` bytes can have: a
// byte of French text is heard for far less than a second.
inline std::size_t Hoechstinhalt(std::size_t textlaenge) {
    constexpr std::size_t hoechsteRate = 48000;
    return 4 + 2 * hoechsteRate * (10 + textlaenge);
}

} // namespace tormelin::sprechprotokoll
