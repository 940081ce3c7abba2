#include "werkzeug/werkzeug.h"

#include "konjugation/konjugation.h"
#include "konjugation/text.h"
#include "werkzeug/bild.h"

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
       tormelin-karte [--konsonantisches-h] --png DATEI [--] EINGABE

Konjugiert französische Verben im Präsens, wie sie auf einer Vokabelkarte
von Tormelin stehen. Jede EINGABE ist ein Infinitiv, wahlweise gefolgt von
einem Leerzeichen und weiterem Text (etwa der Übersetzung). Ohne EINGABE
wird jede Zeile der Standardeingabe als eine Eingabe gelesen (UTF-8).

Für jede Eingabe erscheint eine Zeile mit neun durch Tabulatoren getrennten
Feldern: Infinitiv, Zusatz, die sechs Formen (je, tu, il, nous, vous, ils)
und 1, wenn die erste Person zu "J´" verkürzt wird, sonst 0.
Ein nicht unterstütztes Verb ergibt "!", einen Tabulator und die Meldung.

Mit --png wird zusätzlich die Vokabelkarte der einen EINGABE als PNG-Bild
von 379 mal 265 Pixeln in DATEI geschrieben; für ein nicht unterstütztes
Verb entsteht keine Datei. Ohne Bildschirm wird offscreen gezeichnet.

Optionen:
  --konsonantisches-h  ein h am Wortanfang verhindert die Verkürzung von "Je"
  --png DATEI          die Karte als PNG-Bild in DATEI schreiben
  --help               diese Hilfe anzeigen

Rückgabewert: 0, wenn jede Eingabe unterstützt wird; 1, wenn nicht;
2 bei einem Bedienfehler; 3, wenn DATEI nicht geschrieben werden kann.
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
        ausgabe << '\t' << form;
    }
    ausgabe << '\t' << (karte->Elidiert ? '1' : '0') << '\n';
    return karte;
}

int MeldeBedienfehler(std::ostream& fehler, std::string_view meldung) {
    fehler << "tormelin-karte: " << meldung << "\nMehr dazu mit: tormelin-karte --help\n";
    return Bedienfehler;
}

} // namespace

int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler) {
    bool konsonantischesH = false;
    std::optional<std::string> bilddatei;
    std::vector<std::string_view> eingaben;
    bool optionenEnde = false;
    for (auto argument = argumente.begin(); argument != argumente.end(); ++argument) {
        if (optionenEnde || !argument->starts_with("--")) {
            eingaben.push_back(*argument);
        } else if (*argument == "--") {
            optionenEnde = true;
        } else if (*argument == "--konsonantisches-h") {
            konsonantischesH = true;
        } else if (*argument == "--png") {
            if (std::next(argument) == argumente.end()) {
                return MeldeBedienfehler(fehler, "die Option \"--png\" braucht einen Dateinamen");
            }
            bilddatei = *++argument;
        } else if (*argument == "--help") {
            ausgabe << Hilfetext;
            return AlleUnterstuetzt;
        } else {
            return MeldeBedienfehler(fehler, "unbekannte Option \"" + *argument + "\"");
        }
    }

    if (bilddatei) {
        if (eingaben.size() != 1) {
            return MeldeBedienfehler(fehler, "mit \"--png\" ist genau eine EINGABE anzugeben");
        }
        const auto karte = GibAus(eingaben.front(), konsonantischesH, ausgabe);
        ausgabe.flush();
        if (!karte) {
            return EinigeAbgelehnt;
        }
        return SchreibeKartenbild(*karte, *bilddatei, fehler) ? AlleUnterstuetzt : Schreibfehler;
    }

    bool alleUnterstuetzt = true;
    if (!eingaben.empty()) {
        for (const auto einzeln : eingaben) {
            alleUnterstuetzt &= GibAus(einzeln, konsonantischesH, ausgabe).has_value();
        }
    } else {
        std::string zeile;
        while (std::getline(eingabe, zeile)) {
            if (zeile.ends_with('\r')) {
                zeile.pop_back();
            }
            alleUnterstuetzt &= GibAus(zeile, konsonantischesH, ausgabe).has_value();
        }
    }
    ausgabe.flush();
    return alleUnterstuetzt ? AlleUnterstuetzt : EinigeAbgelehnt;
}

} // namespace tormelin
