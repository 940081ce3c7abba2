/*
 * Builds test fixtures for Anki deck export and provides the tools to inspect the result. Notes
 * are assembled from generated verb forms and a synthetic PNG, whose bytes go into numbered files
 * in one shared temporary folder, so the notes carry only paths. A deck is written into a folder
 * of its own and copied to its target only on success. The remaining helpers run shell commands,
 * split text and read files back.
 */
#include "hilfe.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <variant>

namespace tormelin::testhilfe {

namespace {

std::uint32_t Crc32(std::string_view daten) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char zeichen : daten) {
        crc ^= static_cast<unsigned char>(zeichen);
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives an all-ones mask when the low bit is set and zero otherwise,
            // so the polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

void Zahl32(std::string& bytes, std::uint32_t zahl) {
    for (int i = 3; i >= 0; --i) {
        bytes += static_cast<char>(zahl >> (8 * i));
    }
}

// The length field counts the content alone, while the checksum also covers the chunk type.
void Abschnitt(std::string& png, std::string_view art, const std::string& inhalt) {
    Zahl32(png, static_cast<std::uint32_t>(inhalt.size()));
    const std::string geprueft = std::string{art} + inhalt;
    png += geprueft;
    Zahl32(png, Crc32(geprueft));
}

} // namespace

std::string PngBild(std::size_t groesse, unsigned saat) {
    const std::uint32_t breite = 64;
    // Each row takes 65 bytes, a filter byte plus 64 pixels, and the extra row pushes the raw data
    // past the requested size: 1000 gives 16 rows, or 1040 bytes.
    const std::uint32_t hoehe = static_cast<std::uint32_t>(groesse / (breite + 1)) + 1;
    std::string pixel;
    for (std::uint32_t zeile = 0; zeile < hoehe; ++zeile) {
        pixel += '\0'; // no filter
        for (std::uint32_t spalte = 0; spalte < breite; ++spalte) {
            pixel += static_cast<char>((zeile * 7 + spalte * 3 + saat * 13) & 0xFF);
        }
    }
    // zlib with stored blocks: a valid stream without a compressor.
    std::string zlib = "\x78\x01";
    // A stored block's length field has 16 bits, so larger data is split; only the block that
    // reaches the end gets the final flag. Length and complement go low byte first, unlike the PNG
    // fields.
    for (std::size_t anfang = 0; anfang < pixel.size(); anfang += 65535) {
        const auto laenge =
            static_cast<std::uint16_t>(std::min<std::size_t>(65535, pixel.size() - anfang));
        zlib += static_cast<char>(anfang + laenge == pixel.size() ? 1 : 0);
        zlib += static_cast<char>(laenge & 0xFF);
        zlib += static_cast<char>(laenge >> 8);
        zlib += static_cast<char>(~laenge & 0xFF);
        zlib += static_cast<char>((~laenge >> 8) & 0xFF);
        zlib += pixel.substr(anfang, laenge);
    }
    // Adler-32 runs over the uncompressed pixels, not the block headers, and is appended high byte
    // first.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char zeichen : pixel) {
        a = (a + static_cast<unsigned char>(zeichen)) % 65521;
        b = (b + a) % 65521;
    }
    Zahl32(zlib, b << 16 | a);

    std::string kopf;
    Zahl32(kopf, breite);
    Zahl32(kopf, hoehe);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    kopf += std::string{"\x08\x00\x00\x00\x00", 5}; // 8-bit grey, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    Abschnitt(png, "IHDR", kopf);
    Abschnitt(png, "IDAT", zlib);
    Abschnitt(png, "IEND", "");
    return png;
}

// Cuts the last two bytes off the infinitive and adds regular -er endings, so "entrer" yields "tu
// entres". Elided, reflexive or irregular forms must be overwritten by the caller. The hash varies
// the picture by verb, but only its low eight bits affect the pixels, so two verbs can share one.
Ankinotiz Notiz(const std::string& infinitiv, const std::string& uebersetzung,
                std::size_t bildgroesse) {
    const std::string stamm = infinitiv.substr(0, infinitiv.size() - 2);
    Ankinotiz notiz;
    notiz.Infinitiv = infinitiv;
    notiz.Uebersetzung = uebersetzung;
    notiz.Formen = {"je " + stamm + "e",     "tu " + stamm + "es",   "il " + stamm + "e",
                    "nous " + stamm + "ons", "vous " + stamm + "ez", "ils " + stamm + "ent"};
    notiz.Bildname = Ankibildname(infinitiv);
    notiz.Bilddatei = Mediendatei(
        PngBild(bildgroesse, static_cast<unsigned>(std::hash<std::string>{}(infinitiv))));
    return notiz;
}

Ankiaussprache Aussprache(const std::string& lautschrift, std::string_view infinitiv,
                          std::string_view formen) {
    return {lautschrift, Mediendatei(infinitiv), Mediendatei(formen)};
}

// Covers elision, a reflexive verb, non-ASCII letters, markup characters and an empty translation.
std::vector<Ankinotiz> Beispielnotizen() {
    std::vector<Ankinotiz> notizen{Notiz("entrer", "eintreten"), Notiz("se laver", "sich waschen"),
                                   Notiz("pêcher", "fischen <Angel> & \"Rute\""),
                                   Notiz("aimer", "")};
    notizen[0].Formen[0] = "j'entre";
    notizen[1].Formen = {"je me lave",       "tu te laves",     "il se lave",
                         "nous nous lavons", "vous vous lavez", "ils se lavent"};
    notizen[3].Formen[0] = "j'aime";
    return notizen;
}

std::vector<Ankinotiz> Notizen(std::size_t anzahl, std::size_t bildgroesse) {
    std::vector<Ankinotiz> notizen;
    for (std::size_t i = 0; i < anzahl; ++i) {
        notizen.push_back(
            Notiz("verb" + std::to_string(i) + "er", "Wort " + std::to_string(i), bildgroesse));
    }
    return notizen;
}

Ergebnis SchreibeStapel(const std::filesystem::path& ziel, std::string_view stapelname,
                        const std::vector<Ankinotiz>& notizen, const Fortschritt& fortschritt) {
    const Ordner ordner;
    const auto paket = ordner.Pfad() / "stapel.apkg";
    if (auto fehler = Ankipaket(paket, stapelname, notizen, fortschritt)) {
        // A non-zero error number takes precedence over the textual reason.
        return fehler->Fehlernummer ? Fehler{std::strerror(fehler->Fehlernummer)}
                                    : std::move(fehler->Grund);
    }
    // Reached only after success, so a failed export leaves an existing target untouched. A
    // failing copy throws instead of returning an error.
    std::filesystem::copy_file(paket, ziel, std::filesystem::copy_options::overwrite_existing);
    return std::nullopt;
}

std::string Mediendatei(std::string_view inhalt) {
    // Being static, the folder outlives every note that refers to it and is removed at program
    // exit. The counter gives equal contents separate files.
    static const Ordner medien;
    static std::size_t nummer = 0;
    const auto datei = medien.Pfad() / std::to_string(nummer++);
    std::ofstream(datei, std::ios::binary) << inhalt;
    return datei;
}

Ordner::Ordner() {
    std::string muster = "/tmp/tormelin-anki-XXXXXX";
    // mkdtemp replaces the X characters in place, so the buffer holds the real path afterwards.
    if (mkdtemp(muster.data())) {
        pfad_ = muster;
    }
}

Ordner::~Ordner() {
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
}

Befehlsergebnis Befehl(const std::string& befehl) {
    Befehlsergebnis ergebnis;
    FILE* rohr = popen(befehl.c_str(), "r");
    if (!rohr) {
        return ergebnis;
    }
    std::array<char, 65536> puffer;
    // Output is drained to the end before pclose waits for the command; standard error is not
    // captured.
    while (const auto gelesen = std::fread(puffer.data(), 1, puffer.size(), rohr)) {
        ergebnis.Ausgabe.append(puffer.data(), gelesen);
    }
    const int status = pclose(rohr);
    // After a failed start or death by signal, the status keeps its initial value.
    if (WIFEXITED(status)) {
        ergebnis.Status = WEXITSTATUS(status);
    }
    return ergebnis;
}

std::vector<std::string> Teile(const std::string& text, char trenner) {
    // Starting with one empty part means n separators give n + 1 parts: "a,,b" has an empty middle
    // one, and empty text yields a single empty part.
    std::vector<std::string> teile{""};
    for (const char zeichen : text) {
        if (zeichen == trenner) {
            teile.emplace_back();
        } else {
            teile.back() += zeichen;
        }
    }
    return teile;
}

std::string LiesDatei(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::ostringstream inhalt;
    // A file that cannot be opened yields an empty string, just like an empty file.
    inhalt << datei.rdbuf();
    return inhalt.str();
}

} // namespace tormelin::testhilfe
