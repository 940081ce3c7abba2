#include "anki/anki.h"

#include "anki/pruefsumme.h"
#include "grundlage/text.h"

#include <algorithm>
#include <cstdio>

namespace tormelin {

std::string Notizschluessel(std::string_view infinitiv, Zeitform zeit, bool verneint) {
    std::string schluessel(infinitiv);
    if (NenntZeitform(zeit)) {
        schluessel.append("\x1f").append(AngabeZu(zeit).Kurzname);
    }
    if (verneint) {
        schluessel.append("\x1f").append(Verneintvermerk);
    }
    return schluessel;
}

Ergebnis StapelnameFehler(std::string_view stapelname) {
    if (stapelname.find_first_not_of(" \t") == std::string_view::npos) {
        return Fehler{"Der Anki-Stapel braucht einen Namen."};
    }
    if (!IstGueltigesUtf8(stapelname)) {
        return Fehler{"Der Name des Anki-Stapels ist kein gültiges UTF-8."};
    }
    if (std::ranges::any_of(stapelname, IstSteuerzeichen)) {
        return Fehler{"Der Name des Anki-Stapels enthält Steuerzeichen."};
    }
    return std::nullopt;
}

namespace {

// The name of a file of the note: the infinitive written out in ASCII, the
// tense, then `endung`.
std::string Medienname(std::string_view infinitiv, Zeitform zeit, bool verneint,
                       std::string_view endung) {
    const auto ascii = [](char zeichen) {
        return (zeichen >= 'a' && zeichen <= 'z') || (zeichen >= '0' && zeichen <= '9');
    };
    std::string name;
    // Every other character becomes one "-", a blank too.
    for (const char zeichen : OhneAkzente(infinitiv)) {
        if (ascii(zeichen)) {
            name += zeichen;
        } else if (!IstFolgebyte(zeichen)) {
            name += '-';
        }
    }
    // Names that only differ in what was written out differ in the hash.
    if (!std::ranges::all_of(infinitiv,
                             [&](char zeichen) { return ascii(zeichen) || zeichen == ' '; })) {
        name += "-" + std::to_string(anki::Sha1Anfang(infinitiv) >> 40);
    }
    if (name.empty()) {
        name = "karte";
    }
    std::string zeitteil = NenntZeitform(zeit) ? "-" + std::string{AngabeZu(zeit).Kurzname} : "";
    if (verneint) {
        zeitteil.append("-").append(Verneintvermerk);
    }
    // Only names too long for a deck change; every other one stays as decks
    // made before have it, so that importing them again updates their notes.
    if (name.size() + zeitteil.size() + endung.size() > LaengsterMedienname) {
        char pruefsumme[17];
        std::snprintf(pruefsumme, sizeof pruefsumme, "%016llx",
                      static_cast<unsigned long long>(anki::Sha1Anfang(infinitiv)));
        name.resize(LaengsterMedienname - endung.size() - zeitteil.size() - 17);
        name.append("-").append(pruefsumme);
    }
    return name + zeitteil + std::string{endung};
}

} // namespace

std::string Ankibildname(std::string_view infinitiv, Zeitform zeit, bool verneint) {
    return Medienname(infinitiv, zeit, verneint, ".png");
}

// The names hold no other dot: no picture or sound of another note can take
// these names.
std::array<std::string, 2> Ankiklangnamen(std::string_view infinitiv, Zeitform zeit,
                                          bool verneint) {
    return {Medienname(infinitiv, zeit, verneint, ".infinitiv.ogg"),
            Medienname(infinitiv, zeit, verneint, ".formen.ogg")};
}

} // namespace tormelin
