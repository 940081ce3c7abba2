#include "grundlage/text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utf8proc.h>
#include <utility>

namespace tormelin {
namespace {

// Bytes that the character starting with this byte takes; the input must be
// valid UTF-8.
std::size_t Zeichenlaenge(unsigned char erstesByte) {
    if (erstesByte < 0x80) {
        return 1;
    }
    if (erstesByte < 0xE0) {
        return 2;
    }
    if (erstesByte < 0xF0) {
        return 3;
    }
    return 4;
}

// Appends a character below U+0800, which is all that lower-casing produces.
void HaengeAn(std::string& utf8, char32_t zeichen) {
    if (zeichen < 0x80) {
        utf8 += static_cast<char>(zeichen);
    } else {
        utf8 += static_cast<char>(0xC0 | (zeichen >> 6));
        utf8 += static_cast<char>(0x80 | (zeichen & 0x3F));
    }
}

// The letters with a mark or ligatures that French and German words hold, as
// lower-casing leaves them, each written without; all take two bytes.
constexpr std::pair<std::string_view, std::string_view> Grundbuchstaben[] = {
    {"à", "a"}, {"â", "a"}, {"ä", "a"},  {"ç", "c"},  {"é", "e"},  {"è", "e"}, {"ê", "e"},
    {"ë", "e"}, {"î", "i"}, {"ï", "i"},  {"ô", "o"},  {"ö", "o"},  {"ù", "u"}, {"û", "u"},
    {"ü", "u"}, {"ÿ", "y"}, {"œ", "oe"}, {"æ", "ae"}, {"ß", "ss"},
};

// Appends the well-formed UTF-8 `text` in the composed form; as it stands
// if that cannot be made (no memory).
void HaengeZusammengesetztAn(std::string& ziel, std::string_view text) {
    utf8proc_uint8_t* ergebnis = nullptr;
    const utf8proc_ssize_t laenge =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &ergebnis,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> freigabe(ergebnis, &std::free);
    if (laenge < 0) {
        ziel.append(text);
        return;
    }
    ziel.append(reinterpret_cast<const char*>(ergebnis), static_cast<std::size_t>(laenge));
}

char32_t Kleinbuchstabe(char32_t zeichen) {
    if ((zeichen >= U'A' && zeichen <= U'Z') ||
        (zeichen >= U'À' && zeichen <= U'Þ' && zeichen != U'×')) {
        return zeichen + 0x20;
    }
    switch (zeichen) {
    case U'Š':
    case U'Œ':
    case U'Ž':
        return zeichen + 1;
    case U'Ÿ':
        return U'ÿ';
    default:
        return zeichen;
    }
}

} // namespace

// Well-formed: no overlong form, no surrogate, nothing beyond U+10FFFF.
std::size_t GueltigeZeichenlaenge(std::string_view text) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t folgebytes = 0;
    std::uint32_t zeichen = 0;
    if (byte < 0x80) {
        return 1;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
        folgebytes = 1;
        zeichen = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        folgebytes = 2;
        zeichen = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        folgebytes = 3;
        zeichen = byte & 0x07;
    } else {
        return 0;
    }
    if (text.size() <= folgebytes) {
        return 0;
    }
    for (std::size_t k = 1; k <= folgebytes; ++k) {
        if (!IstFolgebyte(text[k])) {
            return 0;
        }
        zeichen = (zeichen << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    }
    const bool ueberlang =
        (folgebytes == 2 && zeichen < 0x800) || (folgebytes == 3 && zeichen < 0x10000);
    if (ueberlang || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF)) {
        return 0;
    }
    return folgebytes + 1;
}

std::string Anzahl(std::size_t zahl, std::string_view eins, std::string_view mehr) {
    return std::to_string(zahl) + ' ' + std::string(zahl == 1 ? eins : mehr);
}

std::optional<Textzeile> Zeilenfolge::Naechste() {
    if (anfang >= text.size()) {
        return std::nullopt;
    }
    const auto ende = std::min(text.find_first_of("\r\n", anfang), text.size());
    std::size_t danach = std::min(ende + 1, text.size());
    if (danach < text.size() && text[ende] == '\r' && text[danach] == '\n') {
        ++danach;
    }
    const Textzeile zeile{text.substr(anfang, ende - anfang), text.substr(ende, danach - ende)};
    anfang = danach;
    return zeile;
}

bool IstGueltigesUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t laenge = GueltigeZeichenlaenge(text.substr(i));
        if (laenge == 0) {
            return false;
        }
        i += laenge;
    }
    return true;
}

std::size_t Zeichenzahl(std::string_view text) {
    std::size_t anzahl = 0;
    for (const char byte : text) {
        anzahl += IstFolgebyte(byte) ? 0 : 1;
    }
    return anzahl;
}

std::size_t BytesDerErsten(std::string_view text, std::size_t zeichen) {
    std::size_t gezaehlt = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IstFolgebyte(text[i]) && gezaehlt++ == zeichen) {
            return i;
        }
    }
    return text.size();
}

std::size_t BytesDerLetzten(std::string_view text, std::size_t zeichen) {
    std::size_t bytes = 0;
    while (zeichen > 0 && bytes < text.size()) {
        ++bytes;
        if (!IstFolgebyte(text[text.size() - bytes])) {
            --zeichen;
        }
    }
    return bytes;
}

std::string Zusammengesetzt(std::string_view text) {
    // Below U+0300 every character is composed and none joins a mark before
    // it; all their bytes are below 0xCC. That is nearly every input, which
    // is then not decoded at all.
    if (std::ranges::none_of(text,
                             [](char byte) { return static_cast<unsigned char>(byte) >= 0xCC; })) {
        return std::string(text);
    }
    std::string zusammen;
    zusammen.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t ende = i;
        while (ende < text.size()) {
            const std::size_t laenge = GueltigeZeichenlaenge(text.substr(ende));
            if (laenge == 0) {
                break;
            }
            ende += laenge;
        }
        if (ende == i) {
            zusammen += text[i++];
            continue;
        }
        HaengeZusammengesetztAn(zusammen, text.substr(i, ende - i));
        i = ende;
    }
    return zusammen;
}

std::string Kleinschreibung(std::string_view text) {
    std::string klein;
    klein.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Every capital that changes is encoded in one or two bytes. A byte
        // that starts no well-formed character is copied alone and unchanged:
        // decoded, a cut-short "\xE0\xA0" or stray "\xA0\xA0" would become a
        // blank and split the verb, and a cut-short lead would swallow the
        // letter behind it.
        const std::size_t laenge = GueltigeZeichenlaenge(text.substr(i));
        if (laenge == 1) {
            klein += static_cast<char>(Kleinbuchstabe(byte));
        } else if (laenge == 2) {
            HaengeAn(klein,
                     Kleinbuchstabe(static_cast<char32_t>(
                         ((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F))));
        } else {
            klein.append(text.substr(i, std::max<std::size_t>(laenge, 1)));
        }
        i += std::max<std::size_t>(laenge, 1);
    }
    return klein;
}

std::string OhneAkzente(std::string_view text) {
    const std::string klein = Kleinschreibung(text);
    std::string ohne;
    ohne.reserve(klein.size());
    for (std::size_t i = 0; i < klein.size();) {
        const std::string_view rest = std::string_view(klein).substr(i);
        const auto* gefunden = std::ranges::find_if(
            Grundbuchstaben, [rest](const auto& paar) { return rest.starts_with(paar.first); });
        if (gefunden != std::end(Grundbuchstaben)) {
            ohne += gefunden->second;
            i += gefunden->first.size();
        } else {
            ohne += klein[i];
            ++i;
        }
    }
    return ohne;
}

std::string Zeichenbereich(std::string_view text, long von, long bis) {
    von = std::max(von, 1L);
    if (bis < von) {
        return {};
    }
    // Byte offsets first, then one copy: a long verb is not built up
    // character by character.
    std::size_t anfang = text.size();
    std::size_t ende = text.size();
    long position = 0;
    for (std::size_t i = 0; i < text.size();) {
        ++position;
        if (position == von) {
            anfang = i;
        }
        if (position > bis) {
            ende = i;
            break;
        }
        i += std::min(Zeichenlaenge(static_cast<unsigned char>(text[i])), text.size() - i);
    }
    return std::string(text.substr(anfang, ende - std::min(anfang, ende)));
}

std::string ErstesZeichen(std::string_view text) {
    return Zeichenbereich(text, 1, 1);
}

std::string_view OhneRand(std::string_view text, std::string_view rand) {
    const auto anfang = text.find_first_not_of(rand);
    if (anfang == std::string_view::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(rand) - anfang + 1);
}

std::string Anzeigbar(std::string_view text) {
    std::string anzeige;
    anzeige.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t laenge = GueltigeZeichenlaenge(text.substr(i))) {
            anzeige += text.substr(i, laenge);
            i += laenge;
        } else {
            anzeige += "\uFFFD";
            ++i;
        }
    }
    std::ranges::replace_if(anzeige, IstSteuerzeichen, ' ');
    return anzeige;
}

} // namespace tormelin
