#include "werkzeug/werkzeug.h"

#include "konjugation/konjugation.h"
#include "konjugation/reflexiv.h"
#include "konjugation/text.h"
#include "werkzeug/bild.h"

#include <filesystem>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace tormelin {
namespace {

constexpr std::string_view Hilfetext =
    R"(Aufruf: tormelin-karte [--konsonantisches-h] [--] [EINGABE ...]
       tormelin-karte [--konsonantisches-h] [--png DATEI] [--bmp DATEI] [--] EINGABE
       tormelin-karte [--konsonantisches-h] --ordner ORDNER [--] [EINGABE ...]

Konjugiert französische Verben im Präsens, wie sie auf einer Vokabelkarte
von Tormelin stehen. Jede EINGABE ist ein Infinitiv, wahlweise gefolgt von
einem Leerzeichen und weiterem Text (etwa der Übersetzung). Ohne EINGABE
wird jede Zeile der Standardeingabe als eine Eingabe gelesen (UTF-8).

Ein reflexives Verb beginnt mit "se ", "s'en " oder, vor Vokal und h,
mit "s'" (auch mit ’ oder ´ geschrieben): "se laver", "s'appeler".

Für jede Eingabe erscheint eine Zeile mit neun durch Tabulatoren getrennten
Feldern: Infinitiv, Zusatz, die sechs Formen (je, tu, il, nous, vous, ils)
und 1, wenn die erste Person zu "J´" verkürzt wird, sonst 0. Die Formen
eines reflexiven Verbs tragen ihr Pronomen, verkürzt mit ' ("me lave",
"m'appelle"); sein letztes Feld ist 0.
Ein nicht unterstütztes Verb ergibt "!", einen Tabulator und die Meldung.

Mit --png wird zusätzlich die Vokabelkarte der einen EINGABE als PNG-Bild
von 379 mal 265 Pixeln in DATEI geschrieben, mit --bmp als Bitmap-Datei mit
16 Farben, wie Tormelin sie exportiert; für ein nicht unterstütztes Verb
entsteht keine Datei. Ohne Bildschirm wird offscreen gezeichnet.

Mit --ordner entsteht für jede unterstützte Eingabe eine solche Bitmap-Datei
in ORDNER, benannt nach der Eingabe mit angehängtem ".bmp". Schrägstriche
und ein Punkt am Anfang werden dabei zu "_", damit jede Datei in ORDNER
bleibt. Nicht unterstützte Eingaben werden gemeldet und übersprungen. Bei
mehr als 50 Eingaben zeigt ein Terminal den Fortschritt.

Optionen:
  --konsonantisches-h  ein h am Wortanfang verhindert die Verkürzung von "Je"
                       und eines reflexiven Pronomens
  --png DATEI          die Karte als PNG-Bild in DATEI schreiben
  --bmp DATEI          die Karte als Bitmap-Datei in DATEI schreiben
  --ordner ORDNER      für jede Eingabe eine Bitmap-Datei in ORDNER schreiben
  --help               diese Hilfe anzeigen

Rückgabewert: 0, wenn jede Eingabe unterstützt wird; 1, wenn nicht;
2 bei einem Bedienfehler; 3, wenn eine Datei nicht geschrieben werden kann.
)";

constexpr std::string_view UngueltigeKodierung = "Ungültige Zeichenkodierung in der Eingabe";

// Writes one result line; returns the card data if the input was conjugated.
std::optional<Kartendaten> GibAus(std::string_view eingabe, bool konsonantischesH,
                                  std::ostream& ausgabe) {
    if (!IstGueltigesUtf8(eingabe)) {
        ausgabe << "!\t" << UngueltigeKodierung << '\n';
        return std::nullopt;
    }
    auto karte = Konjugiere(eingabe, konsonantischesH);
    if (!karte) {
        ausgabe << "!\t" << NichtUnterstuetzt << '\n';
        return std::nullopt;
    }
    ausgabe << karte->Verb << '\t' << karte->Zusatz;
    for (const auto& form : karte->Formen) {
        ausgabe << '\t' << (karte->Reflexiv ? MitApostroph(form) : form);
    }
    ausgabe << '\t' << (karte->Elidiert ? '1' : '0') << '\n';
    return karte;
}

int MeldeBedienfehler(std::ostream& fehler, std::string_view meldung) {
    fehler << "tormelin-karte: " << meldung << "\nMehr dazu mit: tormelin-karte --help\n";
    return Bedienfehler;
}

// Calls `bearbeite` for each input: the arguments, or else each line of
// standard input.
template <typename Bearbeite>
void FuerJedeEingabe(const std::vector<std::string_view>& eingaben, std::istream& eingabe,
                     Bearbeite bearbeite) {
    if (!eingaben.empty()) {
        for (const auto einzeln : eingaben) {
            bearbeite(einzeln);
        }
        return;
    }
    std::string zeile;
    while (std::getline(eingabe, zeile)) {
        if (zeile.ends_with('\r')) {
            zeile.pop_back();
        }
        bearbeite(zeile);
    }
}

// The file name for an input, without extension, that stays inside its
// folder: "/" and NUL become "_", and so does a leading ".".
std::string Dateiname(std::string_view eingabe) {
    std::string name(eingabe);
    for (char& zeichen : name) {
        if (zeichen == '/' || zeichen == '\0') {
            zeichen = '_';
        }
    }
    if (name.starts_with('.')) {
        name.front() = '_';
    }
    return name;
}

// Writes one BMP file per input into `ordner`.
int SchreibeOrdner(const std::string& ordner, const std::vector<std::string>& eingaben,
                   bool konsonantischesH, bool fortschritt, std::ostream& ausgabe,
                   std::ostream& fehler) {
    if (!std::filesystem::is_directory(ordner)) {
        fehler << "tormelin-karte: Den Ordner \"" << ordner << "\" gibt es nicht.\n";
        return Schreibfehler;
    }
    fortschritt = fortschritt && eingaben.size() > 50;
    Bildausgabe bilder;
    bool abgelehnt = false;
    bool schreibfehler = false;
    for (std::size_t i = 0; i < eingaben.size(); ++i) {
        if (fortschritt) {
            fehler << "\rKarte " << i + 1 << " von " << eingaben.size() << std::flush;
        }
        const auto karte = GibAus(eingaben[i], konsonantischesH, ausgabe);
        if (!karte) {
            abgelehnt = true;
            continue;
        }
        const auto datei = std::filesystem::path(ordner) / (Dateiname(eingaben[i]) + ".bmp");
        if (!bilder.SchreibeBmp(*karte, datei.string(), fehler)) {
            schreibfehler = true;
        }
    }
    if (fortschritt) {
        fehler << '\n';
    }
    ausgabe.flush();
    return schreibfehler ? Schreibfehler : abgelehnt ? EinigeAbgelehnt : AlleUnterstuetzt;
}

} // namespace

int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler, bool fortschritt) {
    bool konsonantischesH = false;
    std::optional<std::string> pngdatei;
    std::optional<std::string> bmpdatei;
    std::optional<std::string> ordner;
    std::vector<std::string_view> eingaben;
    bool optionenEnde = false;
    for (auto argument = argumente.begin(); argument != argumente.end(); ++argument) {
        if (optionenEnde || !argument->starts_with("--")) {
            eingaben.push_back(*argument);
        } else if (*argument == "--") {
            optionenEnde = true;
        } else if (*argument == "--konsonantisches-h") {
            konsonantischesH = true;
        } else if (*argument == "--png" || *argument == "--bmp" || *argument == "--ordner") {
            if (std::next(argument) == argumente.end()) {
                return MeldeBedienfehler(
                    fehler, "die Option \"" + *argument + "\" braucht " +
                                (*argument == "--ordner" ? "einen Ordner" : "einen Dateinamen"));
            }
            auto& ziel = *argument == "--png" ? pngdatei : *argument == "--bmp" ? bmpdatei : ordner;
            ziel = *++argument;
        } else if (*argument == "--help") {
            ausgabe << Hilfetext;
            return AlleUnterstuetzt;
        } else {
            return MeldeBedienfehler(fehler, "unbekannte Option \"" + *argument + "\"");
        }
    }

    if (ordner) {
        if (pngdatei || bmpdatei) {
            return MeldeBedienfehler(
                fehler, "\"--ordner\" geht nicht zusammen mit \"--png\" oder \"--bmp\"");
        }
        std::vector<std::string> alle;
        FuerJedeEingabe(eingaben, eingabe,
                        [&](std::string_view einzeln) { alle.emplace_back(einzeln); });
        return SchreibeOrdner(*ordner, alle, konsonantischesH, fortschritt, ausgabe, fehler);
    }

    if (pngdatei || bmpdatei) {
        if (eingaben.size() != 1) {
            return MeldeBedienfehler(fehler, std::string("mit \"") +
                                                 (pngdatei ? "--png" : "--bmp") +
                                                 "\" ist genau eine EINGABE anzugeben");
        }
        const auto karte = GibAus(eingaben.front(), konsonantischesH, ausgabe);
        ausgabe.flush();
        if (!karte) {
            return EinigeAbgelehnt;
        }
        Bildausgabe bilder;
        bool geschrieben = true;
        if (pngdatei) {
            geschrieben &= bilder.SchreibePng(*karte, *pngdatei, fehler);
        }
        if (bmpdatei) {
            geschrieben &= bilder.SchreibeBmp(*karte, *bmpdatei, fehler);
        }
        return geschrieben ? AlleUnterstuetzt : Schreibfehler;
    }

    bool alleUnterstuetzt = true;
    FuerJedeEingabe(eingaben, eingabe, [&](std::string_view einzeln) {
        alleUnterstuetzt &= GibAus(einzeln, konsonantischesH, ausgabe).has_value();
    });
    ausgabe.flush();
    return alleUnterstuetzt ? AlleUnterstuetzt : EinigeAbgelehnt;
}

} // namespace tormelin
