#include "woerterbuch/woerterbuch.h"

#include "grundlage/eingabe.h"
#include "grundlage/sprachpaar.h"
#include "grundlage/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <iterator>
#include <limits>
#include <new>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <zlib.h>

namespace tormelin {

namespace {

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

// Debian's dictionary has an index of 0.8 MB and 3 MB of text, packed into
// 1.1 MB. A file beyond these caps, or one whose size fields claim more, is
// damaged: it costs no more memory than the caps, whatever it claims.
constexpr std::size_t Hoechstindex = std::size_t{16} << 20;
constexpr std::size_t Hoechsttext = std::size_t{64} << 20;

// Why a file of the dictionary cannot serve, in the order of Zustaende.
enum class Mangel { Fehlt, KeineDatei, NichtLesbar, Beschaedigt };
constexpr std::string_view Zustaende[] = {"fehlt", "ist keine gewöhnliche Datei",
                                          "ist nicht lesbar", "ist beschädigt"};

std::string Meldung(Mangel mangel, const std::filesystem::path& datei) {
    std::string meldung = "Das Wörterbuch ";
    meldung.append(Paar.Woerterbuchname)
        .append(" ")
        .append(Zustaende[static_cast<std::size_t>(mangel)])
        .append(" (" + datei.string() + "); Übersetzungen schlägt Tormelin deshalb nicht nach.");
    if (mangel == Mangel::Fehlt) {
        meldung.append(" Es kommt mit dem Paket ").append(Paar.Woerterbuchpaket).append(".");
    }
    return meldung;
}

// A missing file, or one that is no regular file, is found without opening
// it: opening a FIFO would wait for a writer, and opening a device may do
// something to it.
std::optional<Mangel> Dateimangel(const std::filesystem::path& pfad) {
    std::error_code ec;
    const auto status = std::filesystem::status(pfad, ec);
    if (!std::filesystem::exists(status)) {
        return Mangel::Fehlt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Mangel::KeineDatei;
    }
    return std::nullopt;
}

// The whole file, if it is a regular file of at most `hoechstens` bytes.
std::variant<std::string, Mangel> LiesDatei(const std::filesystem::path& pfad,
                                            std::size_t hoechstens) {
    if (const auto mangel = Dateimangel(pfad)) {
        return *mangel;
    }
    // Without blocking, should a FIFO have taken the file's place since.
    struct Offen {
        int fd;
        ~Offen() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    } const datei{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    const int fd = datei.fd;
    if (fd < 0) {
        return errno == ENOENT ? Mangel::Fehlt : Mangel::NichtLesbar;
    }
    struct stat angaben {};
    if (::fstat(fd, &angaben) != 0) {
        return Mangel::NichtLesbar;
    }
    if (!S_ISREG(angaben.st_mode)) {
        return Mangel::KeineDatei;
    }
    if (static_cast<std::uint64_t>(angaben.st_size) > hoechstens) {
        return Mangel::Beschaedigt;
    }
    std::string inhalt(static_cast<std::size_t>(angaben.st_size), '\0');
    std::size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
        const auto stueck = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
        if (stueck < 0 && errno == EINTR) {
            continue;
        }
        if (stueck < 0) {
            return Mangel::NichtLesbar;
        }
        if (stueck == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(stueck);
    }
    inhalt.resize(gelesen);
    return inhalt;
}

std::uint16_t Zweibyte(std::string_view text, std::size_t stelle) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(text[stelle]) |
                                      static_cast<unsigned char>(text[stelle + 1]) << 8);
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

// Inflates a plain gzip file whole, checking its trailer. The output grows
// as it fills up to hoechstens bytes, so that a damaged size field costs no
// memory.
std::optional<std::string> Inflate(std::string_view gepackt, std::size_t hoechstens) {
    z_stream strom{};
    if (inflateInit2(&strom, 16 + MAX_WBITS) != Z_OK) {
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
        ergebnis = inflate(&strom, Z_NO_FLUSH);
        fertig = inhalt.size() - strom.avail_out;
    }
    inflateEnd(&strom);
    if (ergebnis != Z_STREAM_END) {
        return std::nullopt;
    }
    inhalt.resize(fertig);
    return inhalt;
}

// Inflates one dictzip chunk, which ends at a full flush, into exactly
// `ziel`.
bool InflateStueck(std::string_view gepackt, std::span<char> ziel) {
    z_stream strom{};
    if (inflateInit2(&strom, -MAX_WBITS) != Z_OK) {
        return false;
    }
    strom.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.data()));
    strom.avail_in = static_cast<uInt>(gepackt.size());
    strom.next_out = reinterpret_cast<Bytef*>(ziel.data());
    strom.avail_out = static_cast<uInt>(ziel.size());
    // The flush's marker may follow a full `ziel`; a byte more of text there
    // makes the chunk too long.
    Bytef mehr = 0;
    int ergebnis = Z_OK;
    while (ergebnis == Z_OK && strom.avail_in > 0 && strom.total_out <= ziel.size()) {
        if (strom.avail_out == 0) {
            strom.next_out = &mehr;
            strom.avail_out = 1;
        }
        ergebnis = inflate(&strom, Z_SYNC_FLUSH);
    }
    const bool ganz = (ergebnis == Z_OK || ergebnis == Z_STREAM_END) && strom.avail_in == 0 &&
                      strom.total_out == ziel.size();
    inflateEnd(&strom);
    return ganz;
}

// The chunks of a dictzip file: a gzip file whose extra field "RA" lists the
// packed size of every chunk of Laenge bytes.
struct Stuecke {
    std::uint64_t Laenge = 0;          // 0: a plain gzip file
    std::vector<std::size_t> Anfaenge; // in the file; the last is the end of the last chunk
};

// The gzip header (RFC 1952) and the chunk table in its extra field.
std::optional<Stuecke> LiesKopf(std::string_view roh) {
    constexpr unsigned char Extra = 4, Name = 8, Kommentar = 16, Pruefsumme = 2;
    if (roh.size() < 18 || roh[2] != 8) {
        return std::nullopt;
    }
    const auto flaggen = static_cast<unsigned char>(roh[3]);
    std::size_t stelle = 10;
    Stuecke stuecke;
    std::vector<std::size_t> groessen;
    if (flaggen & Extra) {
        const std::size_t ende = stelle + 2 + Zweibyte(roh, stelle);
        if (ende > roh.size()) {
            return std::nullopt;
        }
        for (stelle += 2; stelle + 4 <= ende;) {
            const std::size_t feldlaenge = Zweibyte(roh, stelle + 2);
            if (roh.substr(stelle, 2) == "RA" && feldlaenge >= 6 &&
                stelle + 4 + feldlaenge <= ende) {
                stuecke.Laenge = Zweibyte(roh, stelle + 6);
                const std::size_t anzahl = Zweibyte(roh, stelle + 8);
                if (feldlaenge < 6 + 2 * anzahl || stuecke.Laenge == 0) {
                    return std::nullopt;
                }
                for (std::size_t i = 0; i < anzahl; ++i) {
                    groessen.push_back(Zweibyte(roh, stelle + 10 + 2 * i));
                }
            }
            stelle += 4 + feldlaenge;
        }
        stelle = ende;
    }
    for (const auto flagge : {Name, Kommentar}) {
        if (flaggen & flagge) {
            stelle = roh.find('\0', stelle);
            if (stelle == std::string_view::npos) {
                return std::nullopt;
            }
            ++stelle;
        }
    }
    stelle += flaggen & Pruefsumme ? 2 : 0;
    stuecke.Anfaenge.push_back(stelle);
    for (const auto groesse : groessen) {
        stuecke.Anfaenge.push_back(stuecke.Anfaenge.back() + groesse);
    }
    if (stuecke.Anfaenge.back() > roh.size()) {
        return std::nullopt;
    }
    return stuecke;
}

// Runs `aufgabe` on another thread, or, when the system has no thread to
// spare, on this one at get(): libstdc++ falls back to deferred then.
template <class Aufgabe, class... Argumente>
auto Nebenher(Aufgabe&& aufgabe, Argumente&&... argumente) {
    return std::async(std::launch::async | std::launch::deferred, std::forward<Aufgabe>(aufgabe),
                      std::forward<Argumente>(argumente)...);
}

// The text of the entries file, inflated whole if it is packed: a look-up
// then never waits for a part of the file to inflate. A dictzip file's
// chunks inflate on two cores; the whole text of dict-freedict-fra-deu is
// 3 MB. Memory that runs out on the way counts as damage, as a cap would.
std::variant<std::string, Mangel> LiesEintraege(const std::filesystem::path& pfad) try {
    auto gelesen = LiesDatei(pfad, Hoechsttext);
    const auto* roh = std::get_if<std::string>(&gelesen);
    if (!roh || !roh->starts_with("\x1f\x8b")) {
        return gelesen;
    }
    const auto stuecke = LiesKopf(*roh);
    if (!stuecke) {
        return Mangel::Beschaedigt;
    }
    // The size of the text modulo 2^32 ends the gzip file.
    const std::uint64_t groesse =
        Zweibyte(*roh, roh->size() - 4) | std::uint64_t{Zweibyte(*roh, roh->size() - 2)} << 16;
    if (groesse > Hoechsttext) {
        return Mangel::Beschaedigt;
    }
    if (stuecke->Laenge == 0) {
        auto text = Inflate(*roh, groesse + 1);
        if (!text || text->size() != groesse) {
            return Mangel::Beschaedigt;
        }
        return std::move(*text);
    }
    // Every chunk but the last is full. Deflate packs at most 1,032 to 1: a
    // damaged size field claims no more memory than that.
    const std::size_t anzahl = stuecke->Anfaenge.size() - 1;
    const std::uint64_t laenge = stuecke->Laenge;
    if (anzahl == 0 || groesse <= laenge * (anzahl - 1) || groesse > laenge * anzahl ||
        groesse > 1032 * roh->size()) {
        return Mangel::Beschaedigt;
    }
    std::string text(groesse, '\0');
    const auto inflateVonBis = [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i) {
            const std::string_view gepackt = std::string_view(*roh).substr(
                stuecke->Anfaenge[i], stuecke->Anfaenge[i + 1] - stuecke->Anfaenge[i]);
            const std::uint64_t anfang = i * laenge;
            if (!InflateStueck(
                    gepackt, std::span(text).subspan(anfang, std::min(laenge, groesse - anfang)))) {
                return false;
            }
        }
        return true;
    };
    auto zweiteHaelfte = Nebenher(inflateVonBis, anzahl / 2, anzahl);
    const bool ersteGut = inflateVonBis(0, anzahl / 2);
    if (!zweiteHaelfte.get() || !ersteGut) {
        return Mangel::Beschaedigt;
    }
    return text;
} catch (const std::bad_alloc&) {
    return Mangel::Beschaedigt;
}

} // namespace

struct Woerterbuch::Daten {
    struct Stichwort {
        std::string_view Wort; // into Index
        std::uint64_t Anfang = 0;
        std::uint64_t Laenge = 0;
    };
    std::string Index;
    std::string Eintraege;
    std::vector<Stichwort> Stichwoerter; // sorted by word; one word's entries in the file's order

    std::vector<std::string_view> Suche(std::string_view wort) const {
        // std::equal_range rather than the ranges one, which the fuzzing
        // build's clang 14 cannot compile with libstdc++ 12.
        const auto [von, bis] =
            std::equal_range(Stichwoerter.begin(), Stichwoerter.end(), Stichwort{wort}, NachWort);
        std::vector<std::string_view> gefunden;
        for (auto it = von; it != bis; ++it) {
            gefunden.push_back(std::string_view(Eintraege).substr(it->Anfang, it->Laenge));
        }
        return gefunden;
    }

    static bool NachWort(const Stichwort& a, const Stichwort& b) { return a.Wort < b.Wort; }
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
    const auto index = std::filesystem::is_directory(ort, ec) ? ort / Paar.Woerterbuchindex : ort;
    auto dict = index;
    dict.replace_extension(".dict.dz");
    if (!std::filesystem::exists(dict, ec)) {
        dict = index;
        dict.replace_extension(".dict");
    }
    // A missing file names the index, which the package brings with the entries.
    const auto scheitert = [&](Mangel mangel, const std::filesystem::path& datei) {
        fehler = Meldung(mangel, mangel == Mangel::Fehlt ? index : datei);
        return nullptr;
    };
    for (const auto& datei : {index, dict}) {
        if (const auto mangel = Dateimangel(datei)) {
            return scheitert(*mangel, datei);
        }
    }
    try {
        // The entries inflate on a second core while this one reads the index.
        auto eintraege = Nebenher(LiesEintraege, dict);
        auto indextext = LiesDatei(index, Hoechstindex);
        if (const auto* mangel = std::get_if<Mangel>(&indextext)) {
            return scheitert(*mangel, index);
        }
        auto neu =
            std::make_unique<Daten>(Daten{std::move(std::get<std::string>(indextext)), {}, {}});
        // The shortest line, "w\tA\tA\n", has six bytes.
        neu->Stichwoerter.reserve(
            std::min(static_cast<std::size_t>(std::ranges::count(neu->Index, '\n')),
                     neu->Index.size() / 6) +
            1);
        bool indexLesbar = true;
        for (std::string_view rest = neu->Index; !rest.empty() && indexLesbar;) {
            const auto ende = rest.find('\n');
            const auto zeile = rest.substr(0, ende);
            rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
            const auto tab1 = zeile.find('\t');
            const auto tab2 = tab1 == std::string_view::npos ? tab1 : zeile.find('\t', tab1 + 1);
            const auto anfang = tab2 == std::string_view::npos
                                    ? std::nullopt
                                    : Zahl(zeile.substr(tab1 + 1, tab2 - tab1 - 1));
            const auto laenge =
                tab2 == std::string_view::npos ? std::nullopt : Zahl(zeile.substr(tab2 + 1));
            indexLesbar = anfang && laenge;
            if (indexLesbar) {
                neu->Stichwoerter.push_back({zeile.substr(0, tab1), *anfang, *laenge});
            }
        }
        auto text = eintraege.get();
        if (const auto* mangel = std::get_if<Mangel>(&text)) {
            return scheitert(*mangel, dict);
        }
        neu->Eintraege = std::move(std::get<std::string>(text));
        const std::uint64_t groesse = neu->Eintraege.size();
        if (!indexLesbar || std::ranges::any_of(neu->Stichwoerter, [&](const auto& stichwort) {
                return stichwort.Anfang > groesse || stichwort.Laenge > groesse - stichwort.Anfang;
            })) {
            return scheitert(Mangel::Beschaedigt, index);
        }
        // dictd sorts its index in its own collation; often the bytes agree.
        if (!std::is_sorted(neu->Stichwoerter.begin(), neu->Stichwoerter.end(), Daten::NachWort)) {
            std::stable_sort(neu->Stichwoerter.begin(), neu->Stichwoerter.end(), Daten::NachWort);
        }
        daten = std::move(neu);
    } catch (const std::bad_alloc&) {
        // Within the caps only a machine short of memory gets here.
        return scheitert(Mangel::Beschaedigt, index);
    }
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
    const std::string klein = Kleinschreibung(Zusammengesetzt(Eingabe));
    const auto teile = ZerlegeEingabe(klein);
    const bool reflexiv = teile.Reflexiv.has_value();
    const auto sammeln = [&](std::string_view wort, bool pronominal) {
        for (const auto eintrag : d->Suche(Schluessel(wort))) {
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
    return VerbindeEingabe(std::string(ZerlegeEingabe(Eingabe).Phrase), Uebersetzung).Eingabe;
}

Woerterbuch& Standardwoerterbuch() {
    static Woerterbuch woerterbuch(Woerterbuchort());
    return woerterbuch;
}

} // namespace tormelin
