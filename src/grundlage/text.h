// Text rules of the conjugation. Text is UTF-8; lengths and positions count
// characters (code points), not bytes, and positions start at 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin {

// The byte continues a character of several bytes rather than starting one.
constexpr bool IstFolgebyte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A C0 control character or DEL: in a field a tab would split it, and ESC or
// BEL from a hostile file would reach the terminal.
constexpr bool IstSteuerzeichen(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

// A line of a text and the line end behind it, empty at the end of a text
// that ends without one.
struct Textzeile {
    std::string_view Inhalt;
    std::string_view Ende;
};

// The lines of a text one after the other; CR LF, LF and CR end a line:
// the one rule of line ends for lists and for the card tool's input.
class Zeilenfolge {
  public:
    explicit Zeilenfolge(std::string_view text) : text(text) {}

    std::optional<Textzeile> Naechste();

  private:
    std::string_view text;
    std::size_t anfang = 0;
};

// A count and what it counts, in the singular for one: "1 Karte", "3 Karten".
std::string Anzahl(std::size_t zahl, std::string_view eins, std::string_view mehr);

// True when the bytes form valid UTF-8 (no overlong forms, no surrogates).
bool IstGueltigesUtf8(std::string_view text);

// The bytes of the well-formed UTF-8 character at the start of `text`,
// which is not empty; 0 when the bytes there form none.
std::size_t GueltigeZeichenlaenge(std::string_view text);

std::size_t Zeichenzahl(std::string_view text);

// Bytes that the first `zeichen` characters of `text` take, and the last
// `zeichen` ones; all of it when it holds no more. Cutting there never
// splits a character.
std::size_t BytesDerErsten(std::string_view text, std::size_t zeichen);
std::size_t BytesDerLetzten(std::string_view text, std::size_t zeichen);

// The text in Unicode's composed form (NFC): an "e" followed by a combining
// accent, as some systems write "é", becomes the one character "é", so that
// every rule here sees the letters a keyboard gives. Every typed or read
// text passes here where it enters the program. Bytes that form no UTF-8
// character stay as they are, and so does text that is composed already.
std::string Zusammengesetzt(std::string_view text);

// Text that can be shown on any terminal or in any report: bytes that are no
// UTF-8 become U+FFFD, and control characters blanks, so that a hostile
// input cannot split a line or reach the terminal with ESC.
std::string Anzeigbar(std::string_view text);

// Lower-cases A to Z and the accented capitals that French text can hold
// (À to Þ except ×, and Š, Œ, Ž, Ÿ); every other character stays as it is.
// A byte that starts no well-formed UTF-8 character is copied unchanged, and
// the next byte is read as the start of a character: lower-casing never
// makes ASCII out of malformed bytes, and the result has the input's length.
std::string Kleinschreibung(std::string_view text);

// The text lower-cased and without accents, cedillas and diaereses, and
// ligatures written out: "Réfléchir" becomes "reflechir", "reçu" "recu",
// "ouïr" "ouir", "Œuvrer" "oeuvrer".
std::string OhneAkzente(std::string_view text);

// Characters von to bis (1-based, both included). A range that starts before
// 1 starts at 1; one that starts behind the end or runs backwards is empty;
// one that runs past the end stops there.
std::string Zeichenbereich(std::string_view text, long von, long bis);

// The first character, or the empty string for empty text.
std::string ErstesZeichen(std::string_view text);

// The text without the bytes of `rand` at either end.
std::string_view OhneRand(std::string_view text, std::string_view rand = " ");

} // namespace tormelin
