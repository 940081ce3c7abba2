#include "liste/liste.h"

#include "grundlage/eingabe.h"
#include "grundlage/text.h"
#include "liste/kopfzeile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tormelin {
namespace {

struct Text {
    Textkodierung Kodierung;
    std::string Utf8;
    std::vector<std::size_t> UngueltigeZeilen; // ascending
};

using Dekodiert = Wert<Text>;

// Bytes 0x80 to 0x9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char32_t, 32> Windows1252Mitte{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

void HaengeAn(std::string& ziel, char32_t zeichen) {
    if (zeichen < 0x80) {
        ziel += static_cast<char>(zeichen);
    } else if (zeichen < 0x800) {
        ziel += static_cast<char>(0xC0 | (zeichen >> 6));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else if (zeichen < 0x10000) {
        ziel += static_cast<char>(0xE0 | (zeichen >> 12));
        ziel += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | (zeichen >> 18));
        ziel += static_cast<char>(0x80 | ((zeichen >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (zeichen & 0x3F));
    }
}

// Calls `zeile(nummer, text)` for every line, until it returns false.
template <typename Aufruf> void FuerJedeZeile(std::string_view text, Aufruf zeile) {
    Zeilenfolge folge(text);
    for (std::size_t nummer = 1; const auto naechste = folge.Naechste(); ++nummer) {
        if (!zeile(nummer, naechste->Inhalt)) {
            return;
        }
    }
}

// The line that holds the end of `text`.
std::size_t LetzteZeile(std::string_view text) {
    std::size_t letzte = 1;
    FuerJedeZeile(text, [&](std::size_t nummer, std::string_view) {
        letzte = nummer;
        return true;
    });
    if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        ++letzte;
    }
    return letzte;
}

std::string Zeilenangabe(std::size_t zeile) {
    return "Zeile " + std::to_string(zeile);
}

Dekodiert Utf16(std::string_view bytes, Textkodierung kodierung) {
    if (bytes.size() % 2 != 0) {
        return Fehler{"Die Datei ist als UTF-16 gekennzeichnet, endet aber mitten in einem "
                      "Zeichen."};
    }
    const bool le = kodierung == Textkodierung::Utf16LE;
    const auto einheit = [&](std::size_t i) -> char32_t {
        const auto erstes = static_cast<unsigned char>(bytes[i]);
        const auto zweites = static_cast<unsigned char>(bytes[i + 1]);
        return le ? erstes | zweites << 8 : erstes << 8 | zweites;
    };
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t zeichen = einheit(i);
        if (zeichen >= 0xD800 && zeichen <= 0xDFFF) {
            const bool gepaart = zeichen <= 0xDBFF && i + 3 < bytes.size() &&
                                 einheit(i + 2) >= 0xDC00 && einheit(i + 2) <= 0xDFFF;
            if (!gepaart) {
                return Fehler{"Die Datei ist als UTF-16 gekennzeichnet, enthält aber in " +
                              Zeilenangabe(LetzteZeile(utf8)) +
                              " ein ungepaartes Ersatzzeichen (Surrogat)."};
            }
            i += 2;
            zeichen = 0x10000 + ((zeichen - 0xD800) << 10) + (einheit(i) - 0xDC00);
        }
        HaengeAn(utf8, zeichen);
    }
    return Text{kodierung, std::move(utf8), {}};
}

std::string AusWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto wert = static_cast<unsigned char>(byte);
        HaengeAn(utf8, wert >= 0x80 && wert < 0xA0 ? Windows1252Mitte[wert - 0x80] : wert);
    }
    return utf8;
}

std::optional<Fehler> Nullbytes(std::string_view bytes) {
    const auto stelle = bytes.find('\0');
    if (stelle == std::string_view::npos) {
        return std::nullopt;
    }
    return Fehler{"Die Datei enthält in " + Zeilenangabe(LetzteZeile(bytes.substr(0, stelle))) +
                  " ein Nullbyte und ist keine Textliste (UTF-16 nur mit Byte-Order-Mark)."};
}

// Bytes that are not valid UTF-8, decided by evidence: a UTF-8 file with a
// stray byte would otherwise turn every "ê" into "Ãª". Ten well-formed
// characters of several bytes for each malformed byte make it UTF-8 with
// some broken lines; fewer, and it is Windows-1252, as is a file without any.
Text MitUngueltigenBytes(std::string_view bytes) {
    std::size_t mehrbytig = 0;
    std::size_t ungueltig = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t laenge = GueltigeZeichenlaenge(bytes.substr(i));
        mehrbytig += laenge > 1 ? 1 : 0;
        ungueltig += laenge == 0 ? 1 : 0;
        i += std::max<std::size_t>(laenge, 1);
    }
    if (mehrbytig < 10 * ungueltig) {
        return Text{Textkodierung::Windows1252, AusWindows1252(bytes), {}};
    }
    Text text{Textkodierung::Utf8, {}, {}};
    text.Utf8.reserve(bytes.size() + 2 * ungueltig);
    FuerJedeZeile(bytes, [&](std::size_t nummer, std::string_view zeile) {
        if (!IstGueltigesUtf8(zeile)) {
            text.UngueltigeZeilen.push_back(nummer);
        }
        return true;
    });
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t laenge = GueltigeZeichenlaenge(bytes.substr(i));
        if (laenge == 0) {
            text.Utf8 += "\uFFFD";
            ++i;
        } else {
            text.Utf8.append(bytes.substr(i, laenge));
            i += laenge;
        }
    }
    return text;
}

Dekodiert Dekodiere(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return Utf16(bytes.substr(2), Textkodierung::Utf16LE);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Utf16(bytes.substr(2), Textkodierung::Utf16BE);
    }
    if (auto fehler = Nullbytes(bytes)) {
        return *fehler;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const auto rest = bytes.substr(3);
        if (IstGueltigesUtf8(rest)) {
            return Text{Textkodierung::Utf8MitBom, std::string(rest), {}};
        }
        std::size_t ungueltig = 0;
        FuerJedeZeile(rest, [&](std::size_t nummer, std::string_view zeile) {
            ungueltig = nummer;
            return IstGueltigesUtf8(zeile);
        });
        return Fehler{"Die Datei ist als UTF-8 gekennzeichnet, enthält aber in " +
                      Zeilenangabe(ungueltig) + " ungültige Bytes."};
    }
    if (IstGueltigesUtf8(bytes)) {
        return Text{Textkodierung::Utf8, std::string(bytes), {}};
    }
    return MitUngueltigenBytes(bytes);
}

// A field without its quotes and outer blanks; a TAB that only the quotes
// kept from splitting becomes a blank like any other.
std::string Bereinigt(std::string feld) {
    for (char& zeichen : feld) {
        if (zeichen == '\t') {
            zeichen = ' ';
        }
    }
    return std::string(OhneRand(feld));
}

// The fields of a line, split at TAB and ";" outside double quotes: the
// first one, and the others joined by blanks. A quoted field may be followed
// by more text up to the next separator, and a missing closing quote runs to
// the end of the line: both are taken as they stand.
struct Felder {
    std::string Erstes;
    std::string Weitere;
    bool Getrennt = false;
    char Trennzeichen = 0; // the first one
};

Felder Zerlege(std::string_view zeile) {
    Felder felder;
    std::string feld;
    std::size_t i = 0;
    while (true) {
        feld.clear();
        while (i < zeile.size() && zeile[i] == ' ') {
            ++i;
        }
        if (i < zeile.size() && zeile[i] == '"') {
            for (++i; i < zeile.size(); ++i) {
                if (zeile[i] == '"') {
                    if (i + 1 >= zeile.size() || zeile[i + 1] != '"') {
                        ++i;
                        break;
                    }
                    ++i;
                }
                feld += zeile[i];
            }
        }
        const auto ende = std::min(zeile.find_first_of("\t;", i), zeile.size());
        feld += zeile.substr(i, ende - i);
        if (felder.Getrennt) {
            felder.Weitere += Bereinigt(feld);
            felder.Weitere += ' ';
        } else {
            felder.Erstes = Bereinigt(feld);
        }
        if (ende == zeile.size()) {
            return felder;
        }
        if (!felder.Getrennt) {
            felder.Trennzeichen = zeile[ende];
        }
        felder.Getrennt = true;
        i = ende + 1;
    }
}

// The entry of a line, if it holds one; `trennzeichen` gets the first TAB
// or ";" that split it, 0 if none did.
std::optional<Listeneintrag> Eintrag(std::size_t nummer, std::string_view roh, char& trennzeichen) {
    trennzeichen = 0;
    const auto erstes = roh.find_first_not_of(" \t");
    if (erstes == std::string_view::npos || roh[erstes] == '#') {
        return std::nullopt;
    }
    std::string zeile = Zusammengesetzt(roh);
    std::ranges::replace_if(
        zeile, [](char zeichen) { return IstSteuerzeichen(zeichen) && zeichen != '\t'; }, ' ');
    auto felder = Zerlege(zeile);
    trennzeichen = felder.Trennzeichen;
    Listeneintrag eintrag;
    eintrag.Zeile = nummer;
    eintrag.Uebersetzung = OhneRand(felder.Weitere);
    if (felder.Erstes.empty() && eintrag.Uebersetzung.empty()) {
        return std::nullopt;
    }
    if (!felder.Getrennt) {
        eintrag.Eingabe = std::move(felder.Erstes);
        const auto teile = ZerlegeEingabe(eintrag.Eingabe);
        // "se" with no infinitive behind it keeps no blank: a verb part never
        // ends in one.
        eintrag.Verbteil = OhneRand(teile.Verbteil);
        eintrag.Uebersetzung = OhneRand(teile.Rest);
        return eintrag;
    }
    return Eintragaus(nummer, std::move(felder.Erstes), std::move(eintrag.Uebersetzung));
}

// `name` is the file in quotes, or empty for bytes that come from no file.
Fehler ZuGross(const std::string& name = {}) {
    return {"Die Datei " + (name.empty() ? "" : name + " ") +
            "ist größer als 50 MB; so lange Listen liest Tormelin nicht."};
}

// Closes the file when the reading ends, however it ends.
struct OffeneDatei {
    explicit OffeneDatei(int datei) : datei(datei) {}
    OffeneDatei(const OffeneDatei&) = delete;
    OffeneDatei& operator=(const OffeneDatei&) = delete;
    ~OffeneDatei() { close(datei); }
    int datei;
};

} // namespace

std::string ZuVieleEintraege() {
    return "Die Liste hat mehr als 200.000 Einträge; so lange Listen liest Tormelin nicht.";
}

Listeneintrag Eintragaus(std::size_t Zeile, std::string Verbteil, std::string Uebersetzung) {
    auto verbunden = VerbindeEingabe(std::move(Verbteil), Uebersetzung);
    return {Zeile, std::move(verbunden.Eingabe), std::move(verbunden.Verbteil),
            std::move(Uebersetzung)};
}

std::string_view Kodierungsname(Textkodierung kodierung) {
    switch (kodierung) {
    case Textkodierung::Utf8:
        return "UTF-8";
    case Textkodierung::Utf8MitBom:
        return "UTF-8 mit BOM";
    case Textkodierung::Utf16LE:
        return "UTF-16 LE";
    case Textkodierung::Utf16BE:
        return "UTF-16 BE";
    case Textkodierung::Windows1252:
        return "Windows-1252";
    }
    return {};
}

Listenergebnis LeseListe(std::string_view bytes) {
    if (bytes.size() > GroessteListe) {
        return ZuGross();
    }
    auto dekodiert = Dekodiere(bytes);
    if (auto* fehler = std::get_if<Fehler>(&dekodiert)) {
        return std::move(*fehler);
    }
    const auto& text = std::get<Text>(dekodiert);
    Liste liste;
    liste.Kodierung = text.Kodierung;
    if (const auto ende = text.Utf8.find_first_of("\r\n"); ende != std::string::npos) {
        liste.Zeilenende =
            text.Utf8.compare(ende, 2, "\r\n") == 0 ? "\r\n" : text.Utf8.substr(ende, 1);
    }
    auto ungueltig = text.UngueltigeZeilen.begin();
    bool zuViele = false;
    FuerJedeZeile(text.Utf8, [&](std::size_t nummer, std::string_view zeile) {
        char trennzeichen = 0;
        auto eintrag = Eintrag(nummer, zeile, trennzeichen);
        if (!eintrag) {
            liste.Uebrige.append(zeile) += '\n';
            return true;
        }
        if (liste.Trennzeichen == 0) {
            liste.Trennzeichen = trennzeichen;
        }
        if (liste.Eintraege.empty() && !liste.Kopfzeile && IstKopfzeile(*eintrag)) {
            liste.Kopfzeile = std::move(eintrag);
            return true;
        }
        if (liste.Eintraege.size() == MeisteEintraege) {
            zuViele = true;
            return false;
        }
        ungueltig = std::lower_bound(ungueltig, text.UngueltigeZeilen.end(), nummer);
        if (ungueltig != text.UngueltigeZeilen.end() && *ungueltig == nummer) {
            eintrag->Abgelehnt =
                Zeilenangabe(nummer) + " enthält Bytes, die kein UTF-8 sind (hier als � gezeigt).";
        }
        liste.Eintraege.push_back(std::move(*eintrag));
        return true;
    });
    if (zuViele) {
        return Fehler{ZuVieleEintraege()};
    }
    liste.Rohbytes = bytes;
    return liste;
}

namespace {

// A field as the reader takes it back: in double quotes, each quote doubled,
// where it holds what would split it or begin a quote, or a "#" that would
// make its line a comment.
std::string Feld(std::string_view wert) {
    if (wert.find_first_of("\t;\"") == std::string_view::npos && !wert.starts_with('#')) {
        return std::string(wert);
    }
    std::string feld = "\"";
    for (const char zeichen : wert) {
        feld += zeichen;
        if (zeichen == '"') {
            feld += '"';
        }
    }
    return feld + '"';
}

// The line of an entry: the first of its forms that reads back to it, the
// form of the list's other lines first. The separated form's French side is
// the verb part, or for a verb phrase the input before ";" and the
// translation, as the line had it.
std::string Zeilentext(const Listeneintrag& eintrag, char trennzeichen) {
    const std::string_view eingabe = eintrag.Eingabe;
    const std::size_t vorn =
        eingabe.size() - std::min(eingabe.size(), eintrag.Uebersetzung.size() + 1);
    const auto getrennt = [&](std::string_view franzoesisch) {
        return Feld(franzoesisch) + (trennzeichen == 0 ? ';' : trennzeichen) +
               Feld(eintrag.Uebersetzung);
    };
    std::vector<std::string> formen;
    if (trennzeichen == 0) {
        formen.push_back(eintrag.Eingabe);
        // Quoted as a whole, a line keeps the ";" of its translation and
        // needs no separator.
        formen.push_back(Feld(eintrag.Eingabe));
    } else if (eintrag.Uebersetzung.empty()) {
        formen.push_back(Feld(eintrag.Verbteil));
    }
    formen.push_back(getrennt(eintrag.Verbteil));
    if (eingabe.ends_with(";" + eintrag.Uebersetzung)) {
        formen.push_back(getrennt(eingabe.substr(0, vorn)));
    }
    formen.push_back(eintrag.Eingabe);
    // A line read as one field whose translation holds a ";".
    formen.push_back(Feld(eintrag.Eingabe));
    for (std::string& form : formen) {
        // The reader ends a line there whatever the quotes say.
        std::ranges::replace_if(
            form, [](char zeichen) { return zeichen == '\r' || zeichen == '\n'; }, ' ');
        char gelesen = 0;
        const auto zurueck = Eintrag(eintrag.Zeile, form, gelesen);
        if (zurueck && zurueck->Eingabe == eintrag.Eingabe &&
            zurueck->Verbteil == eintrag.Verbteil &&
            zurueck->Uebersetzung == eintrag.Uebersetzung) {
            return form;
        }
    }
    return getrennt(eintrag.Verbteil);
}

// Calls `zeichen(wert)` for each character of UTF-8 text; a byte that starts
// no character stands for U+FFFD.
template <typename Aufruf> void FuerJedesZeichen(std::string_view text, Aufruf zeichen) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t laenge = GueltigeZeichenlaenge(text.substr(i));
        if (laenge == 0) {
            zeichen(U'\uFFFD');
            ++i;
            continue;
        }
        const auto erstes = static_cast<unsigned char>(text[i]);
        char32_t wert = laenge == 1 ? erstes : erstes & (0x7F >> laenge);
        for (std::size_t folge = 1; folge < laenge; ++folge) {
            wert = wert << 6 | (static_cast<unsigned char>(text[i + folge]) & 0x3F);
        }
        zeichen(wert);
        i += laenge;
    }
}

// Nothing where a character has no byte in Windows-1252, U+FFFD included.
std::optional<std::string> AlsWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    bool passt = true;
    FuerJedesZeichen(utf8, [&](char32_t zeichen) {
        if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) {
            bytes += static_cast<char>(zeichen);
            return;
        }
        const auto stelle = std::ranges::find(Windows1252Mitte, zeichen);
        if (zeichen == 0xFFFD || stelle == Windows1252Mitte.end()) {
            passt = false;
            return;
        }
        bytes += static_cast<char>(0x80 + (stelle - Windows1252Mitte.begin()));
    });
    if (!passt) {
        return std::nullopt;
    }
    return bytes;
}

std::string AlsUtf16(std::string_view utf8, bool le) {
    std::string bytes = le ? "\xFF\xFE" : "\xFE\xFF";
    bytes.reserve(2 * utf8.size() + 2);
    const auto einheit = [&](char32_t wert) {
        const auto hoch = static_cast<char>(wert >> 8);
        const auto tief = static_cast<char>(wert & 0xFF);
        bytes += le ? tief : hoch;
        bytes += le ? hoch : tief;
    };
    FuerJedesZeichen(utf8, [&](char32_t zeichen) {
        if (zeichen < 0x10000) {
            einheit(zeichen);
            return;
        }
        einheit(0xD800 + ((zeichen - 0x10000) >> 10));
        einheit(0xDC00 + ((zeichen - 0x10000) & 0x3FF));
    });
    return bytes;
}

// The lines of the file a list was read from, in step with the lines being
// written: what each reads as, its bytes and its line end. Nothing where
// Rohbytes do not read in the list's encoding.
class Gelesen {
  public:
    struct Zeile {
        std::string_view Text;   // as read, in UTF-8
        std::string_view Roh;    // its bytes; empty in UTF-16, whose text gives them back
        std::string_view Ende;   // its line end, empty for a last line without one
        bool Ungueltig = false;  // holds bytes that are no UTF-8: as an entry, it is refused
        bool Verlustfrei = true; // its text gives its bytes back
    };

    explicit Gelesen(const Liste& liste)
        : kodierung(liste.Kodierung), dekodiert(Dekodiere(liste.Rohbytes)),
          text(std::get_if<Text>(&dekodiert)) {
        if (text && text->Kodierung != kodierung) {
            text = nullptr;
        }
        if (!text) {
            return;
        }
        texte = Zeilenfolge(text->Utf8);
        if (kodierung == Textkodierung::Utf8 || kodierung == Textkodierung::Windows1252) {
            rohe = Zeilenfolge(liste.Rohbytes);
        } else if (kodierung == Textkodierung::Utf8MitBom) {
            rohe = Zeilenfolge(std::string_view(liste.Rohbytes).substr(3));
        }
        ungueltig = text->UngueltigeZeilen.begin();
    }
    Gelesen(const Gelesen&) = delete;
    Gelesen& operator=(const Gelesen&) = delete;

    // Line `nummer` as read; each call asks for a later line than the one before.
    std::optional<Zeile> Bei(std::size_t nummer) {
        if (!text) {
            return std::nullopt;
        }
        std::optional<Textzeile> zeile;
        std::optional<Textzeile> roh;
        for (; naechste <= nummer; ++naechste) {
            zeile = texte.Naechste();
            roh = rohe ? rohe->Naechste() : std::nullopt;
            if (!zeile) {
                return std::nullopt;
            }
        }
        if (!zeile) {
            return std::nullopt;
        }
        ungueltig = std::lower_bound(ungueltig, text->UngueltigeZeilen.end(), nummer);
        const bool falsch = ungueltig != text->UngueltigeZeilen.end() && *ungueltig == nummer;
        // Windows-1252 reads its undefined bytes as U+FFFD, which has no byte.
        const bool verlustfrei =
            !falsch && (kodierung != Textkodierung::Windows1252 ||
                        zeile->Inhalt.find("\uFFFD") == std::string_view::npos);
        return Zeile{zeile->Inhalt, roh ? roh->Inhalt : std::string_view(), zeile->Ende, falsch,
                     verlustfrei};
    }

  private:
    Textkodierung kodierung;
    Dekodiert dekodiert;
    const Text* text;
    Zeilenfolge texte{{}};
    std::optional<Zeilenfolge> rohe;
    std::vector<std::size_t>::const_iterator ungueltig;
    std::size_t naechste = 1;
};

// Whether the line read says what `eintrag` says, a refusal included.
bool SagtDasselbe(const Gelesen::Zeile& zeile, const Listeneintrag& eintrag) {
    char trennzeichen = 0;
    const auto gelesen = Eintrag(eintrag.Zeile, zeile.Text, trennzeichen);
    return gelesen && gelesen->Eingabe == eintrag.Eingabe &&
           gelesen->Verbteil == eintrag.Verbteil && gelesen->Uebersetzung == eintrag.Uebersetzung &&
           zeile.Ungueltig == !eintrag.Abgelehnt.empty();
}

// The lines of a list as text, and as bytes in its encoding while that holds
// them (not for UTF-16, which holds every text).
struct Ausgabe {
    std::string Text;
    std::optional<std::string> Roh;
    std::vector<Zeilenverlust> Verluste;
};

// The list's lines. `umkodiert`: for another encoding than the one read,
// where no line keeps its bytes.
Ausgabe SchreibeZeilen(const Liste& liste, bool umkodiert) {
    Gelesen gelesen(liste);
    Ausgabe aus;
    if (!umkodiert && liste.Kodierung != Textkodierung::Utf16LE &&
        liste.Kodierung != Textkodierung::Utf16BE) {
        aus.Roh.emplace();
    }
    const std::string_view fremd = liste.Kodierung == Textkodierung::Windows1252
                                       ? "in Windows-1252 kein Zeichen"
                                       : "kein UTF-8";
    std::size_t zeile = 1;
    std::size_t uebrig = 0; // the next skipped line in liste.Uebrige
    // Writes line `zeile`: as read where that still says what the line says
    // (`bleibt` tells), else in the form `bilde` gives; a refused entry only
    // as its own bytes.
    const auto schreibe = [&](const auto& bilde, const auto& bleibt, bool abgelehnt) {
        const auto alt = gelesen.Bei(zeile);
        const bool behalten = alt && bleibt(*alt);
        std::string form = behalten ? std::string(alt->Text) : bilde();
        const auto verlust = [&](std::string_view folge) {
            const std::size_t sichtbar = BytesDerErsten(form, 40);
            aus.Verluste.push_back({zeile, Zeilenangabe(zeile) + " („" + form.substr(0, sichtbar) +
                                               (sichtbar < form.size() ? "…" : "") +
                                               "“) enthält Bytes, die " + std::string(fremd) +
                                               " sind; " + std::string(folge)});
        };
        if (behalten && !umkodiert) {
            aus.Text += alt->Text;
            if (aus.Roh) {
                *aus.Roh += alt->Roh;
            }
        } else {
            if (abgelehnt) {
                verlust("sie wird als Kommentar gespeichert und ergibt weiter keine Karte.");
                form.insert(0, "# ");
            } else if (behalten && !alt->Verlustfrei) {
                verlust("sie werden zu „\uFFFD“.");
            }
            aus.Text += form;
            if (aus.Roh && liste.Kodierung == Textkodierung::Windows1252) {
                if (const auto bytes = AlsWindows1252(form)) {
                    *aus.Roh += *bytes;
                } else {
                    aus.Roh.reset();
                }
            } else if (aus.Roh) {
                *aus.Roh += form;
            }
        }
        const std::string_view ende = alt ? alt->Ende : std::string_view(liste.Zeilenende);
        aus.Text += ende;
        if (aus.Roh) {
            *aus.Roh += ende;
        }
        ++zeile;
    };
    const auto uebrigeBis = [&](std::size_t nummer) {
        while (zeile < nummer && uebrig < liste.Uebrige.size()) {
            const auto ende = std::min(liste.Uebrige.find('\n', uebrig), liste.Uebrige.size());
            const auto inhalt = std::string_view(liste.Uebrige).substr(uebrig, ende - uebrig);
            schreibe([&] { return std::string(inhalt); },
                     [&](const Gelesen::Zeile& alt) { return alt.Text == inhalt; }, false);
            uebrig = ende + 1;
        }
    };
    // The header never counts as refused.
    if (liste.Kopfzeile) {
        const Listeneintrag& kopf = *liste.Kopfzeile;
        uebrigeBis(kopf.Zeile);
        schreibe([&] { return Zeilentext(kopf, liste.Trennzeichen); },
                 [&](Gelesen::Zeile alt) {
                     alt.Ungueltig = false;
                     return SagtDasselbe(alt, kopf);
                 },
                 false);
        zeile = std::max(zeile, kopf.Zeile + 1);
    }
    for (const Listeneintrag& eintrag : liste.Eintraege) {
        uebrigeBis(eintrag.Zeile);
        schreibe([&] { return Zeilentext(eintrag, liste.Trennzeichen); },
                 [&](const Gelesen::Zeile& alt) { return SagtDasselbe(alt, eintrag); },
                 !eintrag.Abgelehnt.empty());
        zeile = std::max(zeile, eintrag.Zeile + 1);
    }
    uebrigeBis(std::numeric_limits<std::size_t>::max());
    return aus;
}

} // namespace

Listenbytes SchreibeListe(const Liste& liste) {
    auto aus = SchreibeZeilen(liste, false);
    // Without a mark the reader guesses the encoding: bytes it would take
    // for another one, or for other text, get the mark of UTF-8 instead.
    const auto liestSichAls = [&](Textkodierung kodierung) {
        if (!aus.Roh) {
            return false;
        }
        const auto dekodiert = Dekodiere(*aus.Roh);
        const auto* gelesen = std::get_if<Text>(&dekodiert);
        return gelesen && gelesen->Kodierung == kodierung && gelesen->Utf8 == aus.Text;
    };
    switch (liste.Kodierung) {
    case Textkodierung::Utf8:
    case Textkodierung::Windows1252:
        if (liestSichAls(liste.Kodierung)) {
            return {liste.Kodierung, std::move(*aus.Roh), std::move(aus.Verluste)};
        }
        break;
    case Textkodierung::Utf8MitBom:
        return {liste.Kodierung, "\xEF\xBB\xBF" + *aus.Roh, std::move(aus.Verluste)};
    case Textkodierung::Utf16LE:
    case Textkodierung::Utf16BE:
        return {liste.Kodierung, AlsUtf16(aus.Text, liste.Kodierung == Textkodierung::Utf16LE),
                std::move(aus.Verluste)};
    }
    auto umkodiert = SchreibeZeilen(liste, true);
    return {Textkodierung::Utf8MitBom, "\xEF\xBB\xBF" + umkodiert.Text,
            std::move(umkodiert.Verluste)};
}

namespace {

// The bytes of a file, at most one more than GroessteListe, or why they
// cannot be read: a missing or unreadable file, a folder and anything else
// that is no regular file (a named pipe, a device), without waiting for it.
Wert<std::string> Dateibytes(const std::filesystem::path& pfad) {
    const std::string name = "„" + pfad.string() + "“";
    // Without O_NONBLOCK a named pipe would hold the open until something
    // writes to it; only a regular file is read.
    const int datei = open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (datei < 0) {
        if (errno == ENOENT) {
            return Fehler{"Die Datei " + name + " gibt es nicht."};
        }
        const bool verboten = errno == EACCES || errno == EPERM;
        return Fehler{"Die Datei " + name + " lässt sich nicht lesen" +
                      (verboten ? ": keine Berechtigung." : ".")};
    }
    const OffeneDatei offen(datei);
    struct stat info {};
    if (fstat(datei, &info) != 0) {
        return Fehler{"Die Datei " + name + " lässt sich nicht lesen."};
    }
    if (S_ISDIR(info.st_mode)) {
        return Fehler{name + " ist ein Ordner, keine Datei."};
    }
    if (!S_ISREG(info.st_mode)) {
        return Fehler{name + " ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät); "
                             "Tormelin liest Listen nur aus Dateien."};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > GroessteListe) {
        return ZuGross(name);
    }
    // Bounded, for a file that grows while it is read.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    std::array<char, 1 << 16> puffer;
    while (bytes.size() <= GroessteListe) {
        const ssize_t gelesen = read(datei, puffer.data(), puffer.size());
        if (gelesen < 0 && errno == EINTR) {
            continue;
        }
        if (gelesen < 0) {
            return Fehler{"Die Datei " + name + " lässt sich nicht lesen."};
        }
        if (gelesen == 0) {
            break;
        }
        bytes.append(puffer.data(), static_cast<std::size_t>(gelesen));
    }
    return bytes;
}

} // namespace

Listenergebnis LeseListendatei(const std::filesystem::path& pfad) {
    auto bytes = Dateibytes(pfad);
    if (auto* fehler = std::get_if<Fehler>(&bytes)) {
        return std::move(*fehler);
    }
    return LeseListe(std::get<std::string>(bytes));
}

Dateistand PruefeDatei(const std::filesystem::path& pfad, std::string_view bytes) {
    std::error_code fehler;
    if (!std::filesystem::exists(pfad, fehler) && !fehler) {
        return Dateistand::Fehlt;
    }
    const auto jetzt = Dateibytes(pfad);
    const auto* gelesen = std::get_if<std::string>(&jetzt);
    return gelesen && *gelesen == bytes ? Dateistand::Unveraendert : Dateistand::Veraendert;
}

} // namespace tormelin
