/*
 * Turns a failed write into words for the user: an errno value becomes a Schreibgrund, Grundtext
 * words it, and the message functions set it behind a name that Anzeigename has shortened and
 * cleaned. The functions keep no state and open no file.
 */
#include "ausgabe/schreibfehler.h"

#include "grundlage/text.h"

#include <algorithm>
#include <cerrno>

namespace tormelin::ausgabe {

// KeineGewoehnlicheDatei is never returned here, as no errno value maps to it; code that finds
// such a target must set it itself.
Schreibgrund GrundZurFehlernummer(int fehlernummer) {
    switch (fehlernummer) {
    case EACCES:
    case EPERM:
        return Schreibgrund::KeineBerechtigung;
    case EROFS:
        return Schreibgrund::Schreibgeschuetzt;
    case ENOENT:
    case ENOTDIR:
        return Schreibgrund::OrdnerFehlt;
    case ENAMETOOLONG:
        return Schreibgrund::NameZuLang;
    case EISDIR:
        return Schreibgrund::IstOrdner;
    case ENOSPC:
    case EDQUOT:
        return Schreibgrund::DatentraegerVoll;
    case EFBIG:
        return Schreibgrund::GroessengrenzeErreicht;
    default:
        return Schreibgrund::EinAusgabefehler;
    }
}

std::string_view Grundtext(Schreibgrund grund) {
    switch (grund) {
    case Schreibgrund::KeineBerechtigung:
        return "keine Schreibberechtigung";
    case Schreibgrund::Schreibgeschuetzt:
        return "Dateisystem schreibgeschützt";
    case Schreibgrund::OrdnerFehlt:
        return "Ordner fehlt";
    case Schreibgrund::NameZuLang:
        return "Name zu lang";
    case Schreibgrund::IstOrdner:
        return "ist ein Ordner";
    case Schreibgrund::KeineGewoehnlicheDatei:
        return "keine gewöhnliche Datei";
    case Schreibgrund::DatentraegerVoll:
        return "Datenträger voll";
    case Schreibgrund::GroessengrenzeErreicht:
        return "Dateigrößengrenze erreicht";
    // Leaves the switch for the return below, which also words a value outside the enumeration.
    case Schreibgrund::EinAusgabefehler:
        break;
    }
    return "Ein-/Ausgabefehler";
}

} // namespace tormelin::ausgabe

namespace tormelin::ausgabe {

std::string Anzeigename(std::string_view name, std::size_t hoechstens) {
    std::string anzeige;
    if (Zeichenzahl(name) <= hoechstens) {
        anzeige = name;
    } else {
        // Keep the first and the last characters.
        const std::size_t vorn = hoechstens / 2;
        const std::size_t anfang = BytesDerErsten(name, vorn);
        // The end is taken from what follows the beginning, so the two cannot overlap, and one
        // character is kept back for the ellipsis: with 80, a name of 100 characters keeps its
        // first 40 and last 39.
        const std::size_t hinten = BytesDerLetzten(name.substr(anfang), hoechstens - vorn - 1);
        anzeige.append(name.substr(0, anfang))
            .append("…")
            .append(name.substr(name.size() - hinten));
    }
    std::ranges::replace_if(anzeige, IstSteuerzeichen, '?');
    return anzeige;
}

} // namespace tormelin::ausgabe

namespace tormelin::ausgabe {

// Only the reason shapes the text; beimSchreiben does not change it.
std::string Schreibmeldung(std::string_view datei, const Schreibfehler& fehler) {
    return "Die Datei „" + Anzeigename(datei) +
           "“ kann nicht geschrieben werden: " + std::string(Grundtext(fehler.grund));
}

std::string Ordnermeldung(std::string_view ordner, Schreibgrund grund) {
    return "In den Ordner „" + Anzeigename(ordner) +
           "“ kann nicht geschrieben werden: " + std::string(Grundtext(grund));
}

} // namespace tormelin::ausgabe
