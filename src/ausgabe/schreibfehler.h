// Why an output file or stream could not be written (or read), and how a
// name appears in a message. Free of Qt, so that the card tool can report on
// its standard streams with the same words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tormelin::ausgabe {

enum class Schreibgrund {
    KeineBerechtigung,
    Schreibgeschuetzt,
    OrdnerFehlt,
    NameZuLang,
    IstOrdner,
    KeineGewoehnlicheDatei,
    DatentraegerVoll,
    GroessengrenzeErreicht,
    EinAusgabefehler,
};

struct Schreibfehler {
    Schreibgrund grund;
    // False: the file could not be created under its name; true: it was
    // opened, but not every byte reached the disk.
    bool beimSchreiben;
};

// Whether an existing symbolic link under the target's name is written
// through. A folder shared with others refuses links, so that nobody can
// point one of its names at a file elsewhere.
enum class Verknuepfung { Folgen, Verweigern };

// The reason for an errno value; anything unforeseen is an input/output error.
Schreibgrund GrundZurFehlernummer(int fehlernummer);

// "Datenträger voll", "Name zu lang", ...
std::string_view Grundtext(Schreibgrund grund);

// The message for a file that was not written, without the full stop that
// the window's error box adds: "Die Datei „verben.apkg“ kann nicht
// geschrieben werden: Ordner fehlt".
std::string Schreibmeldung(std::string_view datei, const Schreibfehler& fehler);

// The message for a folder that takes no files, worded alike: "In den Ordner
// „karten“ kann nicht geschrieben werden: keine Schreibberechtigung".
std::string Ordnermeldung(std::string_view ordner, Schreibgrund grund);

// Why a file could not be written to `pfad` now, as SchreibeDatei would
// refuse it (the name taken by a folder, a device, a link that is refused, a
// file the user may not write) or as its folder is missing or not writable;
// nothing if it could. For a
// check before long work, so that the work is not done for nothing.
std::optional<Schreibgrund> Schreibhindernis(const std::string& pfad,
                                             Verknuepfung verknuepfung = Verknuepfung::Folgen);

// A path or name for a message: control characters as "?", and a long one
// cut in the middle to `hoechstens` characters.
std::string Anzeigename(std::string_view name, std::size_t hoechstens = 80);

} // namespace tormelin::ausgabe
