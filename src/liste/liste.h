// Reading a vocabulary list: one entry per line, either as typed into the
// edit field ("entrer eintreten") or with a TAB or ";" between the verb and
// its translation, as spreadsheets and flash-card programs save them.
#pragma once

#include "grundlage/ergebnis.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tormelin {

enum class Textkodierung { Utf8, Utf8MitBom, Utf16LE, Utf16BE, Windows1252 };

// The name to show the user, such as "UTF-16 LE".
std::string_view Kodierungsname(Textkodierung kodierung);

struct Listeneintrag {
    std::size_t Zeile = 0;      // line number in the file, from 1
    std::string Eingabe;        // the text to conjugate, as the edit field would show it
    std::string Verbteil;       // the verb as typed, "se laver" for a reflexive verb
    std::string Uebersetzung;   // may be empty
    std::string Abgelehnt = {}; // why the line makes no card whatever it holds; mostly empty

    friend bool operator==(const Listeneintrag&, const Listeneintrag&) = default;
};

// The entry of a line whose verb part and translation are known apart, as
// after a TAB or ";" or an edit in the list window; its input and verb part
// as VerbindeEingabe (grundlage/eingabe.h) joins them.
Listeneintrag Eintragaus(std::size_t Zeile, std::string Verbteil, std::string Uebersetzung);

struct Liste {
    Textkodierung Kodierung = Textkodierung::Utf8; // how the bytes were read
    std::vector<Listeneintrag> Eintraege;
    // A first entry that names the columns; not among the entries.
    std::optional<Listeneintrag> Kopfzeile;
    // The first TAB or ";" that split a line; 0 where none did.
    char Trennzeichen = 0;
    // The first line end of the file: "\n", "\r\n" or "\r".
    std::string Zeilenende = "\n";
    // The lines that are neither entries nor the header (comments, empty
    // lines), each followed by "\n", in their order: saved, they come back
    // where they were, between the entries with the line numbers around them.
    std::string Uebrige;
    // The file's bytes as read or last saved. Saved in the same encoding, a
    // line that still reads as it did is written as its own bytes again;
    // and the file on disk can be compared with them.
    std::string Rohbytes;
};

// The list, or why it was not read.
using Listenergebnis = Wert<Liste>;

// Larger files are refused before they are read.
inline constexpr std::uintmax_t GroessteListe = 50 * 1024 * 1024;

// Lists with more entries are refused as they are read, before any card is
// made: real vocabulary lists stay far below, and the memory of the entries
// stays bounded (a file of 50 MB could hold 25 million one-letter lines).
inline constexpr std::size_t MeisteEintraege = 200'000;

// The refusal of a list with more than MeisteEintraege entries.
std::string ZuVieleEintraege();

// Reads the list from bytes in memory, such as standard input.
//
// Keeps the bytes in Rohbytes.
//
// Encoding: a byte order mark chooses UTF-8 or UTF-16. Without one the bytes
// are UTF-8 if they are valid UTF-8, and also if their well-formed UTF-8
// characters of several bytes outnumber the malformed bytes ten to one: then
// each malformed byte becomes U+FFFD and its line is refused (Abgelehnt).
// Otherwise they are Windows-1252, whose five undefined bytes become U+FFFD
// so that the line still shows. CR LF, LF and CR end lines. Refused: NUL bytes outside UTF-16,
// broken UTF-16 or UTF-8 behind its mark, more than GroessteListe bytes.
//
// A first entry that names columns ("Verb;Übersetzung") is the header.
//
// Lines: empty lines, lines of blanks, TABs and ";" only, and lines whose
// first character other than a blank or TAB is "#" are skipped. Control
// characters become blanks. Fields are split at TAB and ";" unless inside a
// field in double quotes, where "" stands for one quote; a line end always
// ends the entry. The first field is the verb part, the others joined by
// blanks the translation; a TAB that quotes kept in a field becomes a blank,
// a ";" stays. A line without a
// separator is split where the verb ends, as the conjugation splits it: at
// the first blank behind a reflexive pronoun such as "se " or "s'en ".
Listenergebnis LeseListe(std::string_view bytes);

// A line that a save cannot carry over as it was.
struct Zeilenverlust {
    std::size_t Zeile = 0;
    // What becomes of it, for the question before the save: "Zeile 3
    // („r�ussir;gelingen“) enthält Bytes, die kein UTF-8 sind; sie wird als
    // Kommentar gespeichert und ergibt weiter keine Karte."
    std::string Meldung;

    friend bool operator==(const Zeilenverlust&, const Zeilenverlust&) = default;
};

// The bytes of a saved list, the encoding they are in, and the lines they
// could not carry over; with any, ask before writing them.
struct Listenbytes {
    Textkodierung Kodierung;
    std::string Bytes;
    std::vector<Zeilenverlust> Verluste = {};
};

// The list as a file that reads back to the same entries, header and
// skipped lines. In the encoding read, every line that still reads as it did
// (by Rohbytes) is written as its own bytes and line end, a refused line
// too; the others take the form of the list's other lines: the separator
// read (a field holding a TAB, ";", a quote or a leading "#" in double
// quotes, a quote doubled), or as the edit field shows it in a list without
// separators, and the line end of the line they replace.
//
// Where those bytes would not read back as the list (a Windows-1252 list
// holding a character that Windows-1252 lacks; a UTF-8 list whose bytes,
// kept for its refused lines, would be taken for Windows-1252), the list
// becomes UTF-8 with a byte order mark. A line that cannot be carried over
// unchanged is then named in Verluste: bytes that are no character, kept
// until now, become U+FFFD, and a refused line becomes a comment ("# " before
// it), so that it still makes no card. So does a refused line whose bytes are
// unknown.
Listenbytes SchreibeListe(const Liste& liste);

// How a file stands against the bytes a list was read from.
enum class Dateistand { Unveraendert, Veraendert, Fehlt };

// Whether the file at `pfad` still holds `bytes`. A file that cannot be
// read, or is no regular file, has changed.
Dateistand PruefeDatei(const std::filesystem::path& pfad, std::string_view bytes);

// Reads the list from a file; also refuses a missing or unreadable file, a
// folder and anything else that is no regular file (a named pipe, a device),
// without waiting for it.
Listenergebnis LeseListendatei(const std::filesystem::path& pfad);

} // namespace tormelin
