#include "woerterbuch/woerterbuch.h"

#include "konjugation/eingabe.h"
#include "konjugation/text.h"
#include "liste/liste.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <zlib.h>

namespace tormelin {

namespace {

constexpr std::string_view Indexname = "freedict-fra-deu.index";

// dictd writes offsets and lengths in base 64, most significant digit first.
std::optional<std::uint64_t> Zahl(std::string_view ziffern) {
    static constexpr std::string_view Alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (ziffern.empty() || ziffern.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t wert = 0;
    for (const char c : ziffern) {
        const auto ziffer = Alphabet.find(c);
        if (ziffer == std::string_view::npos) {
            return std::nullopt;
        }
        wert = wert * 64 + ziffer;
    }
    return wert;
}

std::optional<std::string> LiesDatei(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary | std::ios::ate);
    if (!datei) {
        return std::nullopt;
    }
    std::string inhalt(static_cast<std::size_t>(datei.tellg()), '\0');
    datei.seekg(0);
    if (!datei.read(inhalt.data(), static_cast<std::streamsize>(inhalt.size()))) {
        return std::nullopt;
    }
    return inhalt;
}

std::uint16_t Zweibyte(std::string_view text, std::size_t stelle) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[stelle]) |
                                      static_cast<unsigned char>(text[stelle + 1]) << 8);
}

// Inflates a dictzip chunk, which ends at a full flush, or a whole gzip
// file, which ends in its trailer. The output grows as it fills up to
// hoechstens bytes, so that a damaged size field costs no memory.
std::optional<std::string> Inflate(std::string_view gepackt, std::size_t hoechstens, bool stueck) {
    z_stream strom{};
    if (inflateInit2(&strom, stueck ? -MAX_WBITS : 16 + MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    std::string inhalt;
    std::size_t fertig = 0;
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.data()));
    strom.avail_in = static_cast<uInt>(gepackt.size());
    int ergebnis = Z_OK;
    while (ergebnis == Z_OK && strom.avail_in > 0 && fertig < hoechstens) {
        inhalt.resize(std::min(
            hoechstens, std::max<std::size_t>(2 * inhalt.size(), 4 * gepackt.size() + 1024)));
        strom.next_out = reinterpret_cast<Bytef*>(inhalt.data() + fertig);
        strom.avail_out = static_cast<uInt>(inhalt.size() - fertig);
        ergebnis = inflate(&strom, Z_SYNC_FLUSH);
        fertig = inhalt.size() - strom.avail_out;
    }
    inflateEnd(&strom);
    const bool ganz =
        stueck ? ergebnis != Z_DATA_ERROR && ergebnis != Z_MEM_ERROR && strom.avail_in == 0
               : ergebnis == Z_STREAM_END;
    if (!ganz) {
        return std::nullopt;
    }
    inhalt.resize(fertig);
    return inhalt;
}

// The index's headwords have no apostrophes: "sappeler", "pouvoir dachat".
std::string Schluessel(std::string_view text) {
    std::string schluessel = Kleinschreibung(text);
    for (const auto apostroph : Apostrophe) {
        for (auto stelle = schluessel.find(apostroph); stelle != std::string::npos;
             stelle = schluessel.find(apostroph, stelle)) {
            schluessel.erase(stelle, apostroph.size());
        }
    }
    return schluessel;
}

// The entries file. A dictzip file, a gzip file with a table of its chunks,
// is inflated chunk by chunk as look-ups need them, each chunk once; a plain
// gzip file is inflated whole and an uncompressed file read as it is.
class Eintragsdatei {
  public:
    static std::optional<Eintragsdatei> Oeffne(const std::filesystem::path& pfad) {
        auto roh = LiesDatei(pfad);
        if (!roh) {
            return std::nullopt;
        }
        Eintragsdatei datei;
        if (!roh->starts_with("\x1f\x8b")) {
            datei.ganz = std::move(*roh);
            datei.groesse = datei.ganz.size();
            return datei;
        }
        datei.roh = std::move(*roh);
        if (!datei.LiesKopf()) {
            return std::nullopt;
        }
        return datei;
    }

    std::uint64_t Groesse() const { return groesse; }

    // Empty if a chunk does not inflate.
    std::optional<std::string> Text(std::uint64_t anfang, std::uint64_t laenge) {
        if (stuecklaenge == 0) {
            return ganz.substr(anfang, laenge);
        }
        std::string text;
        for (auto nummer = anfang / stuecklaenge; nummer * stuecklaenge < anfang + laenge;
             ++nummer) {
            auto& stueck = stuecke[nummer];
            if (!stueck) {
                stueck = Inflate(
                    std::string_view(roh).substr(stueckanfang[nummer],
                                                 stueckanfang[nummer + 1] - stueckanfang[nummer]),
                    stuecklaenge + 1, true);
                if (!stueck) {
                    return std::nullopt;
                }
            }
            const auto von = std::max(anfang, nummer * stuecklaenge) - nummer * stuecklaenge;
            const auto bis =
                std::min(anfang + laenge, (nummer + 1) * stuecklaenge) - nummer * stuecklaenge;
            if (bis > stueck->size()) {
                return std::nullopt;
            }
            text.append(*stueck, von, bis - von);
        }
        return text;
    }

  private:
    // The gzip header (RFC 1952) and the chunk table in its extra field "RA".
    bool LiesKopf() {
        constexpr unsigned char Extra = 4, Name = 8, Kommentar = 16, Pruefsumme = 2;
        if (roh.size() < 18 || roh[2] != 8) {
            return false;
        }
        groesse = Zweibyte(roh, roh.size() - 4) | std::uint64_t{Zweibyte(roh, roh.size() - 2)}
                                                      << 16;
        const auto flaggen = static_cast<unsigned char>(roh[3]);
        std::size_t stelle = 10;
        std::vector<std::size_t> stueckgroessen;
        if (flaggen & Extra) {
            const std::size_t ende = stelle + 2 + Zweibyte(roh, stelle);
            if (ende > roh.size()) {
                return false;
            }
            for (stelle += 2; stelle + 4 <= ende;) {
                const std::size_t feldlaenge = Zweibyte(roh, stelle + 2);
                if (roh.compare(stelle, 2, "RA") == 0 && feldlaenge >= 6 &&
                    stelle + 4 + feldlaenge <= ende) {
                    stuecklaenge = Zweibyte(roh, stelle + 6);
                    const std::size_t anzahl = Zweibyte(roh, stelle + 8);
                    if (feldlaenge < 6 + 2 * anzahl || stuecklaenge == 0) {
                        return false;
                    }
                    for (std::size_t i = 0; i < anzahl; ++i) {
                        stueckgroessen.push_back(Zweibyte(roh, stelle + 10 + 2 * i));
                    }
                }
                stelle += 4 + feldlaenge;
            }
            stelle = ende;
        }
        for (const auto flagge : {Name, Kommentar}) {
            if (flaggen & flagge) {
                stelle = roh.find('\0', stelle);
                if (stelle == std::string::npos) {
                    return false;
                }
                ++stelle;
            }
        }
        stelle += flaggen & Pruefsumme ? 2 : 0;
        if (stelle > roh.size()) {
            return false;
        }
        if (stuecklaenge == 0) {
            auto text = Inflate(roh, groesse + 1, false);
            if (!text || text->size() != groesse) {
                return false;
            }
            ganz = std::move(*text);
            roh.clear();
            return true;
        }
        stueckanfang.push_back(stelle);
        for (const auto stueckgroesse : stueckgroessen) {
            stueckanfang.push_back(stueckanfang.back() + stueckgroesse);
        }
        stuecke.resize(stueckgroessen.size());
        return stueckanfang.back() <= roh.size() && groesse <= stuecklaenge * stueckgroessen.size();
    }

    std::string roh;
    std::uint64_t stuecklaenge = 0; // 0: ganz holds the whole text
    std::vector<std::size_t> stueckanfang;
    std::vector<std::optional<std::string>> stuecke;
    std::string ganz;
    std::uint64_t groesse = 0;
};

std::string Beschaedigt(const std::filesystem::path& datei) {
    return "Das Wörterbuch Französisch-Deutsch ist beschädigt (" + datei.string() +
           "); Übersetzungen schlägt Tormelin deshalb nicht nach.";
}

} // namespace

struct Woerterbuch::Daten {
    struct Stichwort {
        std::string_view Wort; // into Index
        std::uint64_t Anfang = 0;
        std::uint64_t Laenge = 0;
    };
    std::string Index;
    Eintragsdatei Eintraege;
    std::vector<Stichwort> Stichwoerter; // sorted by word; one word's entries in the file's order

    // Empty if an entry does not inflate.
    std::optional<std::vector<std::string>> Suche(std::string_view wort) {
        // std::equal_range rather than the ranges one, which the fuzzing
        // build's clang 14 cannot compile with libstdc++ 12.
        const auto [von, bis] = std::equal_range(
            Stichwoerter.begin(), Stichwoerter.end(), Stichwort{wort},
            [](const Stichwort& a, const Stichwort& b) { return a.Wort < b.Wort; });
        std::vector<std::string> gefunden;
        for (auto it = von; it != bis; ++it) {
            auto text = Eintraege.Text(it->Anfang, it->Laenge);
            if (!text) {
                return std::nullopt;
            }
            gefunden.push_back(std::move(*text));
        }
        return gefunden;
    }
};

std::filesystem::path Woerterbuchort() {
    if (const char* ort = std::getenv("TORMELIN_WOERTERBUCH"); ort && *ort) {
        return ort;
    }
    return "/usr/share/dictd";
}

Woerterbuch::Woerterbuch(std::filesystem::path Ort) : ort(std::move(Ort)) {}

Woerterbuch::~Woerterbuch() = default;

Woerterbuch::Daten* Woerterbuch::Geoeffnet() {
    if (versucht) {
        return daten.get();
    }
    versucht = true;
    std::error_code ec;
    const auto index = std::filesystem::is_directory(ort, ec) ? ort / Indexname : ort;
    auto dict = index;
    dict.replace_extension(".dict.dz");
    if (!std::filesystem::exists(dict, ec)) {
        dict = index;
        dict.replace_extension(".dict");
    }
    if (!std::filesystem::is_regular_file(index, ec) ||
        !std::filesystem::is_regular_file(dict, ec)) {
        fehler = "Das Wörterbuch Französisch-Deutsch fehlt (" + index.string() +
                 "); Übersetzungen schlägt Tormelin deshalb nicht nach. Es kommt mit dem Paket "
                 "dict-freedict-fra-deu.";
        return nullptr;
    }
    const auto beschaedigt = [&](const std::filesystem::path& datei) {
        fehler = Beschaedigt(datei);
        return nullptr;
    };
    auto indextext = LiesDatei(index);
    auto eintraege = Eintragsdatei::Oeffne(dict);
    if (!indextext) {
        return beschaedigt(index);
    }
    if (!eintraege) {
        return beschaedigt(dict);
    }
    auto neu = std::make_unique<Daten>(Daten{std::move(*indextext), std::move(*eintraege), {}});
    for (std::string_view rest = neu->Index; !rest.empty();) {
        const auto ende = rest.find('\n');
        const auto zeile = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
        const auto tab1 = zeile.find('\t');
        const auto tab2 = tab1 == std::string_view::npos ? tab1 : zeile.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) {
            return beschaedigt(index);
        }
        const auto anfang = Zahl(zeile.substr(tab1 + 1, tab2 - tab1 - 1));
        const auto laenge = Zahl(zeile.substr(tab2 + 1));
        const auto groesse = neu->Eintraege.Groesse();
        if (!anfang || !laenge || *anfang > groesse || *laenge > groesse - *anfang) {
            return beschaedigt(index);
        }
        neu->Stichwoerter.push_back({zeile.substr(0, tab1), *anfang, *laenge});
    }
    std::stable_sort(neu->Stichwoerter.begin(), neu->Stichwoerter.end(),
                     [](const auto& a, const auto& b) { return a.Wort < b.Wort; });
    daten = std::move(neu);
    return daten.get();
}

const std::optional<std::string>& Woerterbuch::Fehler() {
    Geoeffnet();
    return fehler;
}

Uebersetzungen Woerterbuch::Nachschlagen(std::string_view Eingabe) {
    Uebersetzungen ergebnis;
    auto* d = Geoeffnet();
    if (!d) {
        return ergebnis;
    }
    bool lesbar = true;
    const std::string klein = Kleinschreibung(Eingabe);
    const auto teile = ZerlegeEingabe(klein);
    const bool reflexiv = teile.Reflexiv.has_value();
    const auto sammeln = [&](std::string_view wort, bool pronominal) {
        const auto eintraege = d->Suche(Schluessel(wort));
        if (!eintraege) {
            lesbar = false;
            return;
        }
        for (const auto& eintrag : *eintraege) {
            auto bedeutungen = Verbbedeutungen(
                eintrag, ergebnis.Aussprache.empty() ? &ergebnis.Aussprache : nullptr);
            for (auto& bedeutung : bedeutungen) {
                bedeutung.Pronominal = bedeutung.Pronominal || pronominal;
                ergebnis.Bedeutungen.push_back(std::move(bedeutung));
            }
        }
    };
    if (!teile.Ergaenzung.empty()) {
        sammeln(teile.Phrase, reflexiv);
    }
    if (ergebnis.Bedeutungen.empty()) {
        if (reflexiv) {
            sammeln(teile.Verbteil, true);
        }
        sammeln(teile.Infinitiv, false);
    }
    if (!lesbar) {
        fehler = Beschaedigt(ort);
        return {};
    }
    if (reflexiv) {
        std::stable_partition(ergebnis.Bedeutungen.begin(), ergebnis.Bedeutungen.end(),
                              [](const Bedeutung& b) { return b.Pronominal; });
    }
    ergebnis.Vorschlaege = Rangfolge(ergebnis.Bedeutungen, reflexiv);
    return ergebnis;
}

std::optional<std::string> Vorschlag(Woerterbuch& woerterbuch, std::string_view Eingabe) {
    if (!ZerlegeEingabe(Eingabe).Rest.empty()) {
        return std::nullopt;
    }
    auto vorschlaege = woerterbuch.Nachschlagen(Eingabe).Vorschlaege;
    if (vorschlaege.empty()) {
        return std::nullopt;
    }
    return std::move(vorschlaege.front());
}

std::vector<std::string> Auswahl(const Uebersetzungen& uebersetzungen) {
    std::vector<std::string> auswahl;
    const auto dazu = [&](std::string text) {
        if (std::ranges::find(auswahl, text) == auswahl.end()) {
            auswahl.push_back(std::move(text));
        }
    };
    if (!uebersetzungen.Vorschlaege.empty()) {
        dazu(uebersetzungen.Vorschlaege.front());
    }
    for (const auto& bedeutung : uebersetzungen.Bedeutungen) {
        std::string text;
        for (const auto& wort : bedeutung.Woerter) {
            text += (text.empty() ? "" : ", ") + wort;
        }
        dazu(std::move(text));
    }
    return auswahl;
}

std::string MitUebersetzung(std::string_view Eingabe, std::string Uebersetzung) {
    return Eintragaus(0, std::string(ZerlegeEingabe(Eingabe).Phrase), std::move(Uebersetzung))
        .Eingabe;
}

Woerterbuch& Standardwoerterbuch() {
    static Woerterbuch woerterbuch(Woerterbuchort());
    return woerterbuch;
}

} // namespace tormelin
