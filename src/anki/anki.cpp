#include "anki/anki.h"

#include "anki/pruefsumme.h"
#include "konjugation/text.h"

#include <algorithm>

namespace tormelin {

std::string Notizschluessel(std::string_view infinitiv, Zeitform zeit) {
    std::string schluessel(infinitiv);
    if (zeit != Zeitform::Praesens) {
        schluessel.append("\x1f").append(AngabeZu(zeit).Kurzname);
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

// The name of the note's files without their ending.
std::string Medienstamm(std::string_view infinitiv, Zeitform zeit) {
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
    if (zeit != Zeitform::Praesens) {
        name += "-" + std::string{AngabeZu(zeit).Kurzname};
    }
    return name;
}

} // namespace

std::string Ankibildname(std::string_view infinitiv, Zeitform zeit) {
    return Medienstamm(infinitiv, zeit) + ".png";
}

// The stem holds no dot: no picture or sound of another note can take these names.
std::array<std::string, 2> Ankiklangnamen(std::string_view infinitiv, Zeitform zeit) {
    const std::string stamm = Medienstamm(infinitiv, zeit);
    return {stamm + ".infinitiv.ogg", stamm + ".formen.ogg"};
}

} // namespace tormelin
