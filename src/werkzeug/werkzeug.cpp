#include "werkzeug/werkzeug.h"

#include "ausgabe/dateiname.h"
#include "ausgabe/schreibfehler.h"
#include "konjugation/konjugation.h"
#include "konjugation/reflexiv.h"
#include "konjugation/text.h"
#include "werkzeug/bild.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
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

Zeilen dürfen mit LF, CR LF oder CR enden. Für jede Eingabe erscheint eine
Zeile mit neun durch Tabulatoren getrennten Feldern: Infinitiv, Zusatz, die
sechs Formen (je, tu, il, nous, vous, ils) und 1, wenn die erste Person zu
"J´" verkürzt wird, sonst 0. Die Formen eines reflexiven Verbs tragen ihr
Pronomen, verkürzt mit ' ("me lave", "m'appelle"); sein letztes Feld ist 0.
Steuerzeichen (etwa Tabulatoren) werden in den Feldern zu Leerzeichen.
Ein nicht unterstütztes Verb ergibt "!", einen Tabulator und die Meldung.

Mit --png wird zusätzlich die Vokabelkarte der einen EINGABE als PNG-Bild
von 379 mal 265 Pixeln in DATEI geschrieben, mit --bmp als Bitmap-Datei mit
16 Farben, wie Tormelin sie exportiert; für ein nicht unterstütztes Verb
entsteht keine Datei. Ohne Bildschirm wird offscreen gezeichnet.

Mit --ordner entsteht für jede unterstützte Eingabe eine solche Bitmap-Datei
in ORDNER, benannt nach der Eingabe mit angehängtem ".bmp". Schrägstriche,
Steuerzeichen und ein Punkt am Anfang werden dabei zu "_", damit jede Datei
in ORDNER bleibt. Ergeben zwei Eingaben denselben Namen, bekommt die spätere
eine Nummer ("a_b (2).bmp"). Ein Name, der in ORDNER schon als etwas anderes
als eine gewöhnliche Datei besteht (etwa als Verknüpfung), wird nicht
beschrieben. Nicht unterstützte oder nicht schreibbare Eingaben werden
gemeldet und übersprungen. Bei mehr als 50 Eingaben zeigt ein Terminal den
Fortschritt.

Eine Datei wird erst ersetzt, wenn die neue vollständig geschrieben ist,
und nur, wenn sie eine gewöhnliche Datei ist; --png und --bmp schreiben auch
über eine Verknüpfung auf eine solche Datei.

Optionen:
  --konsonantisches-h  ein h am Wortanfang verhindert die Verkürzung von "Je"
                       und eines reflexiven Pronomens
  --png DATEI          die Karte als PNG-Bild in DATEI schreiben
  --bmp DATEI          die Karte als Bitmap-Datei in DATEI schreiben
  --ordner ORDNER      für jede Eingabe eine Bitmap-Datei in ORDNER schreiben
  --help               diese Hilfe anzeigen

Rückgabewert: 0, wenn jede Eingabe unterstützt wird; 1, wenn nicht;
2 bei einem Bedienfehler; 3, wenn eine Datei oder die Standardausgabe nicht
geschrieben oder die Standardeingabe nicht gelesen werden kann.
)";

constexpr std::string_view UngueltigeKodierung = "Ungültige Zeichenkodierung in der Eingabe";

bool IstSteuerzeichen(char zeichen) {
    return static_cast<unsigned char>(zeichen) < 0x20 || zeichen == 0x7F;
}

// A field holds no control characters: a tab would split it, and ESC or BEL
// from a hostile list would reach the terminal.
void OhneSteuerzeichen(std::string& feld) {
    std::ranges::replace_if(feld, IstSteuerzeichen, ' ');
}

// What the command line asks for.
struct Aufruf {
    enum class Art { Zeilen, Bild, Ordner, Hilfe };
    Art art = Art::Zeilen;
    bool konsonantischesH = false;
    std::optional<std::string> pngdatei;
    std::optional<std::string> bmpdatei;
    std::string ordner;
    std::vector<std::string_view> eingaben;
};

// The command line, or what is wrong with it.
std::variant<Aufruf, std::string> LiesAufruf(std::span<const std::string> argumente) {
    Aufruf aufruf;
    std::optional<std::string> ordner;
    bool optionenEnde = false;
    for (auto argument = argumente.begin(); argument != argumente.end(); ++argument) {
        if (optionenEnde || !argument->starts_with("--")) {
            aufruf.eingaben.push_back(*argument);
        } else if (*argument == "--") {
            optionenEnde = true;
        } else if (*argument == "--konsonantisches-h") {
            aufruf.konsonantischesH = true;
        } else if (*argument == "--png" || *argument == "--bmp" || *argument == "--ordner") {
            if (std::next(argument) == argumente.end()) {
                return "die Option \"" + *argument + "\" braucht " +
                       (*argument == "--ordner" ? "einen Ordner" : "einen Dateinamen");
            }
            auto& ziel = *argument == "--png"   ? aufruf.pngdatei
                         : *argument == "--bmp" ? aufruf.bmpdatei
                                                : ordner;
            ziel = *++argument;
        } else if (*argument == "--help") {
            aufruf.art = Aufruf::Art::Hilfe;
            return aufruf;
        } else {
            return "unbekannte Option \"" + ausgabe::Anzeigename(*argument) + "\"";
        }
    }
    if (ordner) {
        if (aufruf.pngdatei || aufruf.bmpdatei) {
            return std::string("\"--ordner\" geht nicht zusammen mit \"--png\" oder \"--bmp\"");
        }
        aufruf.art = Aufruf::Art::Ordner;
        aufruf.ordner = *ordner;
    } else if (aufruf.pngdatei || aufruf.bmpdatei) {
        if (aufruf.eingaben.size() != 1) {
            return std::string("mit \"") + (aufruf.pngdatei ? "--png" : "--bmp") +
                   "\" ist genau eine EINGABE anzugeben";
        }
        aufruf.art = Aufruf::Art::Bild;
    }
    return aufruf;
}

// The streams of one run. Every failure to read or write them is reported
// once, in German, and ends the run with Schreibfehler.
class Lauf {
  public:
    Lauf(std::istream& eingabe, std::ostream& ausgabe, std::ostream& fehler, bool fortschritt)
        : eingabe_(eingabe), ausgabe_(ausgabe), fehler_(fehler), fortschritt_(fortschritt) {}

    // Writes one result line; returns the card data if the input was
    // conjugated.
    std::optional<Kartendaten> GibAus(std::string_view eingabe, bool konsonantischesH) {
        std::optional<Kartendaten> karte;
        if (!IstGueltigesUtf8(eingabe)) {
            ausgabe_ << "!\t" << UngueltigeKodierung << '\n';
        } else if (karte = Konjugiere(eingabe, konsonantischesH); !karte) {
            ausgabe_ << "!\t" << NichtUnterstuetzt << '\n';
        } else {
            OhneSteuerzeichen(karte->Verb);
            OhneSteuerzeichen(karte->Zusatz);
            std::ranges::for_each(karte->Formen, OhneSteuerzeichen);
            ausgabe_ << karte->Verb << '\t' << karte->Zusatz;
            for (const auto& form : karte->Formen) {
                ausgabe_ << '\t' << (karte->Reflexiv ? MitApostroph(form) : form);
            }
            ausgabe_ << '\t' << (karte->Elidiert ? '1' : '0') << '\n';
        }
        PruefeAusgabe();
        return karte;
    }

    // Calls `bearbeite` for each input: the arguments, or else each line of
    // standard input, until an output fails.
    template <typename Bearbeite>
    void FuerJedeEingabe(const std::vector<std::string_view>& eingaben, Bearbeite bearbeite) {
        if (!eingaben.empty()) {
            for (const auto einzeln : eingaben) {
                if (gescheitert_) {
                    return;
                }
                bearbeite(einzeln);
            }
            return;
        }
        // A line ends at LF, CR LF or CR alone.
        std::string zeile;
        while (!gescheitert_ && std::getline(eingabe_, zeile)) {
            std::string_view rest = zeile;
            for (auto cr = rest.find('\r'); cr != std::string_view::npos && !gescheitert_;
                 cr = rest.find('\r')) {
                bearbeite(rest.substr(0, cr));
                rest.remove_prefix(cr + 1);
            }
            if (!gescheitert_ && (!rest.empty() || !zeile.ends_with('\r'))) {
                bearbeite(rest);
            }
        }
        if (eingabe_.bad()) {
            Melde("Die Standardeingabe kann nicht gelesen werden: " +
                  std::string(ausgabe::Grundtext(ausgabe::GrundZurFehlernummer(errno))) + ".");
            gescheitert_ = true;
        }
    }

    // "Karte i von n" on one terminal line, rewritten for each card of a
    // long list.
    void ZeigeFortschritt(std::size_t nummer, std::size_t anzahl) {
        if (fortschritt_ && anzahl > 50) {
            fehler_ << "\rKarte " << nummer << " von " << anzahl << std::flush;
            fortschrittszeile_ = true;
        }
    }

    void Melde(std::string_view meldung) {
        BeendeFortschritt();
        fehler_ << "tormelin-karte: " << meldung << '\n';
    }

    void MeldeDatei(const std::string& datei, const ausgabe::Schreibfehler& fehler) {
        Melde("Die Datei \"" + ausgabe::Anzeigename(datei) + "\" kann nicht geschrieben werden: " +
              std::string(ausgabe::Grundtext(fehler.grund)) + ".");
    }

    bool Gescheitert() const { return gescheitert_; }

    // The exit status: `status`, unless a stream failed.
    int Ende(int status) {
        BeendeFortschritt();
        ausgabe_.flush();
        PruefeAusgabe();
        return gescheitert_ ? Schreibfehler : status;
    }

  private:
    void PruefeAusgabe() {
        if (ausgabe_ || ausgabeGemeldet_) {
            return;
        }
        const auto grund = ausgabe::GrundZurFehlernummer(errno);
        Melde("Die Standardausgabe kann nicht geschrieben werden: " +
              std::string(ausgabe::Grundtext(grund)) + ".");
        ausgabeGemeldet_ = gescheitert_ = true;
    }

    void BeendeFortschritt() {
        if (fortschrittszeile_) {
            fehler_ << '\n';
            fortschrittszeile_ = false;
        }
    }

    std::istream& eingabe_;
    std::ostream& ausgabe_;
    std::ostream& fehler_;
    bool fortschritt_;
    bool fortschrittszeile_ = false;
    bool ausgabeGemeldet_ = false;
    bool gescheitert_ = false;
};

int MeldeBedienfehler(std::ostream& fehler, std::string_view meldung) {
    fehler << "tormelin-karte: " << meldung << "\nMehr dazu mit: tormelin-karte --help\n";
    return Bedienfehler;
}

// Hands out each name once per run: a name given before gets the next free
// number, "a_b (2)".
class Namensvergabe {
  public:
    std::string Vergib(const std::string& name) {
        if (vergeben_.insert(name).second) {
            return name;
        }
        for (int& nummer = naechste_.try_emplace(name, 2).first->second;; ++nummer) {
            std::string kandidat = name + " (" + std::to_string(nummer) + ")";
            if (vergeben_.insert(kandidat).second) {
                return kandidat;
            }
        }
    }

  private:
    std::unordered_set<std::string> vergeben_;
    std::unordered_map<std::string, int> naechste_;
};

int SchreibeZeilen(const Aufruf& aufruf, Lauf& lauf) {
    bool alleUnterstuetzt = true;
    lauf.FuerJedeEingabe(aufruf.eingaben, [&](std::string_view einzeln) {
        alleUnterstuetzt &= lauf.GibAus(einzeln, aufruf.konsonantischesH).has_value();
    });
    return lauf.Ende(alleUnterstuetzt ? AlleUnterstuetzt : EinigeAbgelehnt);
}

int SchreibeBild(const Aufruf& aufruf, Lauf& lauf) {
    const auto karte = lauf.GibAus(aufruf.eingaben.front(), aufruf.konsonantischesH);
    if (!karte || lauf.Gescheitert()) {
        return lauf.Ende(EinigeAbgelehnt);
    }
    Bildausgabe bilder;
    bool geschrieben = true;
    const auto schreibe = [&](const std::string& datei, const auto& fehler) {
        if (fehler) {
            lauf.MeldeDatei(datei, *fehler);
            geschrieben = false;
        }
    };
    if (aufruf.pngdatei) {
        schreibe(*aufruf.pngdatei, bilder.SchreibePng(*karte, *aufruf.pngdatei));
    }
    if (aufruf.bmpdatei) {
        schreibe(*aufruf.bmpdatei, bilder.SchreibeBmp(*karte, *aufruf.bmpdatei));
    }
    return lauf.Ende(geschrieben ? AlleUnterstuetzt : Schreibfehler);
}

// Writes one BMP file per input into the folder. Names inside it are never
// followed as links: others may share the folder.
int SchreibeOrdner(const Aufruf& aufruf, Lauf& lauf) {
    std::vector<std::string> eingaben;
    lauf.FuerJedeEingabe(aufruf.eingaben,
                         [&](std::string_view einzeln) { eingaben.emplace_back(einzeln); });
    if (lauf.Gescheitert()) {
        return lauf.Ende(Schreibfehler);
    }
    std::error_code fehler;
    if (!std::filesystem::is_directory(aufruf.ordner, fehler)) {
        lauf.Melde("Den Ordner \"" + ausgabe::Anzeigename(aufruf.ordner) + "\" gibt es nicht.");
        return lauf.Ende(Schreibfehler);
    }
    Bildausgabe bilder;
    Namensvergabe namen;
    bool abgelehnt = false;
    bool schreibfehler = false;
    for (std::size_t i = 0; i < eingaben.size() && !lauf.Gescheitert(); ++i) {
        lauf.ZeigeFortschritt(i + 1, eingaben.size());
        const auto karte = lauf.GibAus(eingaben[i], aufruf.konsonantischesH);
        if (!karte) {
            abgelehnt = true;
            continue;
        }
        const std::string datei =
            aufruf.ordner + "/" + namen.Vergib(ausgabe::Dateiname(eingaben[i])) + ".bmp";
        if (const auto nicht =
                bilder.SchreibeBmp(*karte, datei, ausgabe::Verknuepfung::Verweigern)) {
            lauf.MeldeDatei(datei, *nicht);
            schreibfehler = true;
        }
    }
    return lauf.Ende(schreibfehler ? Schreibfehler
                     : abgelehnt   ? EinigeAbgelehnt
                                   : AlleUnterstuetzt);
}

} // namespace

int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler, bool fortschritt) {
    const auto gelesen = LiesAufruf(argumente);
    if (const auto* bedienfehler = std::get_if<std::string>(&gelesen)) {
        return MeldeBedienfehler(fehler, *bedienfehler);
    }
    const auto& aufruf = std::get<Aufruf>(gelesen);
    Lauf lauf(eingabe, ausgabe, fehler, fortschritt);
    switch (aufruf.art) {
    case Aufruf::Art::Hilfe:
        ausgabe << Hilfetext;
        return lauf.Ende(AlleUnterstuetzt);
    case Aufruf::Art::Bild:
        return SchreibeBild(aufruf, lauf);
    case Aufruf::Art::Ordner:
        return SchreibeOrdner(aufruf, lauf);
    case Aufruf::Art::Zeilen:
        break;
    }
    return SchreibeZeilen(aufruf, lauf);
}

} // namespace tormelin
