#include "werkzeug/werkzeug.h"

#include "konjugation/konjugation.h"
#include "konjugation/text.h"

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace tormelin {
namespace {

constexpr std::string_view Hilfetext =
    R"(Aufruf: tormelin-karte [--konsonantisches-h] [--] [EINGABE ...]

Konjugiert französische Verben im Präsens, wie sie auf einer Vokabelkarte
von Tormelin stehen. Jede EINGABE ist ein Infinitiv, wahlweise gefolgt von
einem Leerzeichen und weiterem Text (etwa der Übersetzung). Ohne EINGABE
wird jede Zeile der Standardeingabe als eine Eingabe gelesen (UTF-8).

Für jede Eingabe erscheint eine Zeile mit neun durch Tabulatoren getrennten
Feldern: Infinitiv, Zusatz, die sechs Formen (je, tu, il, nous, vous, ils)
und 1, wenn die erste Person zu "J´" verkürzt wird, sonst 0.
Ein nicht unterstütztes Verb ergibt "!", einen Tabulator und die Meldung.

Optionen:
  --konsonantisches-h  ein h am Wortanfang verhindert die Verkürzung von "Je"
  --help               diese Hilfe anzeigen

Rückgabewert: 0, wenn jede Eingabe unterstützt wird; 1, wenn nicht;
2 bei einem Bedienfehler.
)";

constexpr std::string_view UngueltigeKodierung = "Ungültige Zeichenkodierung in der Eingabe";

// Writes one result line; returns whether the input was conjugated.
bool GibAus(std::string_view eingabe, bool konsonantischesH, std::ostream& ausgabe) {
    if (!IstGueltigesUtf8(eingabe)) {
        ausgabe << "!\t" << UngueltigeKodierung << '\n';
        return false;
    }
    const auto karte = Konjugiere(eingabe, konsonantischesH);
    if (!karte) {
        ausgabe << "!\t" << NichtUnterstuetzt << '\n';
        return false;
    }
    ausgabe << karte->Verb << '\t' << karte->Zusatz;
    for (const auto& form : karte->Formen) {
        ausgabe << '\t' << form;
    }
    ausgabe << '\t' << (karte->Elidiert ? '1' : '0') << '\n';
    return true;
}

} // namespace

int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler) {
    bool konsonantischesH = false;
    std::vector<std::string_view> eingaben;
    bool optionenEnde = false;
    for (const std::string& argument : argumente) {
        if (optionenEnde || !argument.starts_with("--")) {
            eingaben.push_back(argument);
        } else if (argument == "--") {
            optionenEnde = true;
        } else if (argument == "--konsonantisches-h") {
            konsonantischesH = true;
        } else if (argument == "--help") {
            ausgabe << Hilfetext;
            return AlleUnterstuetzt;
        } else {
            fehler << "tormelin-karte: unbekannte Option \"" << argument
                   << "\"\nMehr dazu mit: tormelin-karte --help\n";
            return Bedienfehler;
        }
    }

    bool alleUnterstuetzt = true;
    if (!eingaben.empty()) {
        for (const auto einzeln : eingaben) {
            alleUnterstuetzt &= GibAus(einzeln, konsonantischesH, ausgabe);
        }
    } else {
        std::string zeile;
        while (std::getline(eingabe, zeile)) {
            if (zeile.ends_with('\r')) {
                zeile.pop_back();
            }
            alleUnterstuetzt &= GibAus(zeile, konsonantischesH, ausgabe);
        }
    }
    ausgabe.flush();
    return alleUnterstuetzt ? AlleUnterstuetzt : EinigeAbgelehnt;
}

} // namespace tormelin
