#include "ausgabe/schreibfehler.h"

#include <cerrno>

namespace tormelin::ausgabe {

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
    case Schreibgrund::EinAusgabefehler:
        break;
    }
    return "Ein-/Ausgabefehler";
}

} // namespace tormelin::ausgabe

namespace tormelin::ausgabe {

namespace {

bool IstFolgebyte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string Anzeigename(std::string_view name, std::size_t hoechstens) {
    std::size_t zeichen = 0;
    for (const char byte : name) {
        zeichen += IstFolgebyte(byte) ? 0 : 1;
    }
    std::string anzeige;
    if (zeichen <= hoechstens) {
        anzeige = name;
    } else {
        // Cut at character boundaries: keep the first and the last characters.
        const std::size_t vorn = hoechstens / 2;
        const std::size_t hinten = hoechstens - vorn - 1;
        std::size_t anfang = 0;
        for (std::size_t gezaehlt = 0; anfang < name.size(); ++anfang) {
            if (!IstFolgebyte(name[anfang]) && gezaehlt++ == vorn) {
                break;
            }
        }
        std::size_t ende = name.size();
        for (std::size_t gezaehlt = 0; ende > anfang && gezaehlt < hinten;) {
            --ende;
            gezaehlt += IstFolgebyte(name[ende]) ? 0 : 1;
        }
        anzeige.append(name.substr(0, anfang)).append("…").append(name.substr(ende));
    }
    for (char& byte : anzeige) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
            byte = '?';
        }
    }
    return anzeige;
}

} // namespace tormelin::ausgabe

namespace tormelin::ausgabe {

std::string Schreibmeldung(std::string_view datei, const Schreibfehler& fehler) {
    return "Die Datei „" + Anzeigename(datei) +
           "“ kann nicht geschrieben werden: " + std::string(Grundtext(fehler.grund));
}

} // namespace tormelin::ausgabe
