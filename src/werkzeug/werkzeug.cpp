#include "werkzeug/werkzeug.h"

#include "ausgabe/kartenordner.h"
#include "ausgabe/schreibfehler.h"
#include "ausgabe/stapel.h"
#include "aussprache/vertonung.h"
#include "konjugation/konjugation.h"
#include "konjugation/naheverben.h"
#include "konjugation/reflexiv.h"
#include "konjugation/text.h"
#include "liste/liste.h"
#include "programmteil/programmteil.h"
#include "werkzeug/bild.h"
#include "woerterbuch/woerterbuch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tormelin {
namespace {

constexpr std::string_view Hilfetext =
    R"(Aufruf: tormelin-karte [OPTIONEN] [--liste DATEI | [--] EINGABE ...]
       tormelin-karte [OPTIONEN] [--png DATEI] [--bmp DATEI] [--] EINGABE
       tormelin-karte [OPTIONEN] --ordner ORDNER [--liste DATEI | [--] EINGABE ...]
       tormelin-karte [OPTIONEN] --anki DATEI.apkg [--stapel NAME] [--aussprache]
                      [--liste DATEI | [--] EINGABE ...]
       tormelin-karte [OPTIONEN] --pdf DATEI.pdf [--papier a4|letter]
                      [--liste DATEI | [--] EINGABE ...]
OPTIONEN: [--konsonantisches-h] [--zeit ZEIT] [--uebersetzen] [--lautschrift]

Konjugiert französische Verben im Präsens oder in der Zeitform ZEIT, wie
sie auf einer Vokabelkarte von Tormelin stehen. Jede EINGABE ist ein
Infinitiv, wahlweise gefolgt von einem Leerzeichen, einem Tabulator oder ";" und weiterem Text (etwa der
Übersetzung): "entrer eintreten", "se laver;sich waschen". Vor einem
Tabulator oder ";" darf eine Verbphrase stehen, wenn das Wort hinter dem
Infinitiv ein französisches Funktionswort (de, du, le, à, en, y, ne, ...)
oder ein Nomen wie peur, faim, besoin, envie ist: "avoir peur;Angst haben"
ergibt "avoir peur" mit den Formen "ai peur", "as peur" ... Anführungszeichen
um ein Feld fallen weg, wie in CSV. Ohne EINGABE wird jede Zeile der
Standardeingabe als eine Eingabe gelesen (UTF-8; ein Byte-Order-Mark am
Anfang wird übersprungen). Ein Akzent, der als eigenes Zeichen hinter seinem
Buchstaben steht (NFD), wird in jeder Eingabe und Liste mit ihm zu einem
Zeichen zusammengesetzt. Die erste Zeile einer --liste, die Spalten
benennt ("Verb;Übersetzung"), ist die Kopfzeile und ergibt keine Karte.

Mit --liste DATEI kommen die Eingaben aus einer Vokabelliste, wie sie auch
das Fenster öffnet: eine Eingabe je Zeile; leere Zeilen und Zeilen, die mit
"#" beginnen, werden übersprungen. Die Datei darf UTF-8 mit oder ohne
Byte-Order-Mark sein, UTF-16 mit Byte-Order-Mark, sonst gilt Windows-1252,
was die Standardfehlerausgabe dann sagt. Überwiegen in einer Datei ohne
Byte-Order-Mark die Umlaute und Akzente in UTF-8 die ungültigen Bytes
mindestens zehnfach, ist sie UTF-8, und jede Zeile mit ungültigen Bytes wird
mit "!" und ihrer Zeilennummer abgelehnt.
Nur eine gewöhnliche Datei ist eine Liste; eine benannte Pipe oder ein
Gerät wird sofort abgelehnt. Eine Liste hat höchstens 50 MB und 200.000
Einträge; ebenso viele Zeilen liest --ordner, --anki oder --pdf von der
Standardeingabe. Mehr wird abgelehnt, bevor eine Karte entsteht.

Ein reflexives Verb beginnt mit "se ", "s'en " oder, vor Vokal und h,
mit "s'" (auch mit ’ oder ´ geschrieben): "se laver", "s'appeler".

Zeilen dürfen mit LF, CR LF oder CR enden. Für jede Eingabe erscheint eine
Zeile mit neun durch Tabulatoren getrennten Feldern: Infinitiv, Zusatz, die
sechs Formen (je, tu, il, nous, vous, ils) und 1, wenn die erste Person zu
"J´" verkürzt wird, sonst 0. Die Formen eines reflexiven Verbs tragen ihr
Pronomen, verkürzt mit ' ("me lave", "m'appelle"); sein letztes Feld ist 0.
Steuerzeichen (etwa Tabulatoren) werden in den Feldern zu Leerzeichen.
Mit --lautschrift folgt als letztes Feld die Lautschrift des Infinitivs im
Internationalen Phonetischen Alphabet ("naître" ergibt "nˈɛtʁ"), von der
französischen Stimme von espeak-ng.
Eine abgelehnte Eingabe ergibt "!", einen Tabulator, die Meldung, einen
Tabulator und die Eingabe.

Ein Verb, das weder die Tabellen noch Verbiste kennen, wird nach einem
bekannten konjugiert und auf der Standardfehlerausgabe genannt ("googler",
wie "bigler" konjugiert). Unterscheidet es sich von einem bekannten nur
durch Akzente, Cedille oder Trema ("etre") oder liegt genau ein bekanntes
einen Tippfehler entfernt (ein Buchstabe zu viel, fehlend, falsch, zwei
vertauscht; ab acht Buchstaben auch zwei: "recevoire", "prendr"), nennt der
Hinweis es ("gemeint ist wohl "recevoir""); passen mehrere, heißt es
"ähnlich: "aller", "caler" ...". Konjugiert wird wie getippt.

Mit --png wird zusätzlich die Vokabelkarte der einen EINGABE als PNG-Bild
von 379 mal 265 Pixeln in DATEI geschrieben, mit --bmp als Bitmap-Datei mit
16 Farben, wie Tormelin sie exportiert; für ein nicht unterstütztes Verb
entsteht keine Datei. Ohne Bildschirm wird offscreen gezeichnet.

Mit --ordner entsteht für jede unterstützte Eingabe eine solche Bitmap-Datei
in ORDNER, benannt nach der Eingabe mit angehängtem ".bmp", außerhalb des
Präsens mit der Zeitform in Klammern ("entrer (Passé composé).bmp"); fehlt
ORDNER, wird er angelegt. Schrägstriche, Steuerzeichen und ein Punkt am
Anfang werden dabei zu "_", damit jede Datei in ORDNER bleibt. Ergeben zwei
Eingaben denselben Namen, bekommt die spätere eine Nummer ("a_b (2).bmp").
Die Karten entstehen erst in einem versteckten Ordner in ORDNER und bekommen
ihre Namen am Ende alle auf einmal. Ein Name, der in ORDNER schon als etwas
anderes als eine gewöhnliche Datei (etwa als Verknüpfung) oder als Datei
besteht, die man nicht schreiben darf, wird nicht beschrieben. Nicht
unterstützte oder nicht schreibbare Eingaben werden gemeldet und
übersprungen.

Mit --anki werden alle unterstützten Eingaben ein Anki-Stapel (.apkg) namens
NAME, ohne --stapel benannt nach DATEI ohne Endung ("verben.apkg" ergibt
"verben"): je Verb eine Notiz mit zwei Karten, den Formen mit Pronomen
("j'entre", "je me lave", "qu'il entre") und dem Kartenbild; die Zeitform
steht als Feld, als Schlagwort ("imparfait") und auf der Vorderseite. Ein
erneuter Import des Stapels aktualisiert die Notizen, statt sie zu
verdoppeln; ein Verb in einer anderen Zeitform ist eine eigene Notiz. Kommt
ein Infinitiv ein zweites Mal vor (auch "se appeler" nach "s'appeler"),
wird die spätere Eingabe mit "!" gemeldet und übersprungen; die erste
bleibt im Stapel. Der Infinitiv einer Notiz trägt in jeder Zeitform das
Pronomen, das er selbst verlangt: "se lever", "s'appeler", "se hâter". Ein NAME, der kein UTF-8 ist (etwa aus einem Dateinamen
in Latin-1) oder Steuerzeichen enthält, wird abgelehnt, bevor eine Karte
entsteht; dann hilft --stapel.
Mit --aussprache bekommt jede Notiz das Feld "Aussprache" mit dem
gesprochenen Infinitiv und den Formen mit Pronomen, die die Rückseite
abspielt, als zwei Ogg-Vorbis-Dateien, und das Feld "Lautschrift". Solche
Notizen haben einen eigenen Notiztyp ("Tormelin-Verb mit Aussprache"): Wer
die Option wechselt, bekommt beim Import neue Notizen neben den alten.
Bilder und Klänge entstehen in einem versteckten Ordner neben DATEI, aus dem
der Stapel am Ende gepackt wird; ein zu langer Infinitiv bekommt kürzere
Dateinamen mit einer Prüfsumme.

Mit --pdf werden alle unterstützten Eingaben Bögen zum Ausschneiden in einer
PDF-Datei: die Karten in wahrer Größe, auf A4 2 mal 4, mit --papier letter
auf US Letter 2 mal 3, in der Reihenfolge der Eingaben, mit Schnittmarken.

Bei mehr als 50 Eingaben zeigt ein Terminal den Fortschritt; am Ende von
--ordner, --anki und --pdf steht dort eine Zusammenfassung ("18 Karten
geschrieben, 2 Eingaben abgelehnt").

Eine Datei wird erst ersetzt, wenn die neue vollständig geschrieben ist,
und nur, wenn sie eine gewöhnliche Datei ist, die man schreiben darf (root
darf jede); --png, --bmp, --anki und --pdf schreiben auch über eine
Verknüpfung auf eine solche Datei. Strg+C, SIGTERM oder SIGHUP während
--ordner oder --anki lassen den Ordner, wie er war: Das Werkzeug entfernt,
was es angelegt hat, und endet dann durch das Signal.

Optionen:
  --konsonantisches-h  ein h am Wortanfang verhindert die Verkürzung von "Je"
                       und eines reflexiven Pronomens
  --zeit ZEIT          in der Zeitform ZEIT konjugieren (siehe unten)
  --uebersetzen        fehlende Übersetzungen aus dem Wörterbuch ergänzen
  --liste DATEI        die Eingaben aus der Vokabelliste DATEI lesen
  --png DATEI          die Karte als PNG-Bild in DATEI schreiben
  --bmp DATEI          die Karte als Bitmap-Datei in DATEI schreiben
  --ordner ORDNER      für jede Eingabe eine Bitmap-Datei in ORDNER schreiben
  --anki DATEI         alle Eingaben als Anki-Stapel in DATEI schreiben
  --stapel NAME        der Name des Anki-Stapels
  --aussprache         im Anki-Stapel jedes Verb und seine Formen vorsprechen
  --lautschrift        jede Zeile um die Lautschrift des Infinitivs ergänzen
  --pdf DATEI          alle Eingaben als Bögen in die PDF-Datei DATEI schreiben
  --papier PAPIER      a4 (Vorgabe) oder letter für --pdf
  --help               diese Hilfe anzeigen

Ergibt bei --ordner, --anki oder --pdf keine Eingabe eine Karte, entsteht
keine Datei und kein Ordner; die Standardfehlerausgabe sagt es. Die
Zieldatei von --anki und --pdf wird geprüft, bevor eine Karte entsteht.

Rückgabewert: 0, wenn jede Eingabe eine Karte ergibt; 1, wenn nicht (auch
ohne jede Karte); 2 bei einem Bedienfehler; 3, wenn eine Datei, die
Standardausgabe oder die Standardeingabe nicht gelesen oder geschrieben
werden kann oder die Stimme für --aussprache und --lautschrift fehlt,
beschädigt ist oder nicht antwortet.

)";

// The help's list of tenses, from the one table of tenses, each with the
// first persons of two verbs as this run conjugates them.
std::string Zeitformenhilfe() {
    std::string text = "Zeitformen für --zeit, mit den ersten Personen von entrer und manger:\n";
    for (const auto& angabe : Zeitformen) {
        std::string zeile = "  " + std::string(angabe.Kurzname);
        zeile.resize(20, ' ');
        zeile.append(angabe.Name).append(angabe.Zeit == Zeitform::Praesens ? " (ohne --zeit)" : "");
        std::string_view trenner = ": ";
        for (const std::string_view verb : {"entrer", "manger"}) {
            if (const auto karte = Konjugiere(verb, false, angabe.Zeit)) {
                zeile.append(std::exchange(trenner, ", ")).append(karte->Formen[0]);
            }
        }
        if (!angabe.Einleitung.empty()) {
            const auto anfaenge = Zeilenanfaenge(angabe.Zeit, false);
            const auto ohneNummer = [](std::string_view anfang) {
                return anfang.substr(2, anfang.size() - 3);
            };
            zeile.append("; die Karte schreibt\n")
                .append(20, ' ')
                .append("\"")
                .append(ohneNummer(anfaenge[0]))
                .append("\", \"")
                .append(ohneNummer(anfaenge[2]))
                .append("\" vor die Formen");
        }
        text.append(zeile).append("\n");
    }
    return text + "Mit être steht die Angleichung in Klammern: suis entré(e), sommes entré(e)s.\n"
                  "Die zusammengesetzten Zeitformen und das Futur composé haben jede Person,\n"
                  "auch wenn sie dem Präsens fehlt (clore: avons clos); unpersönliche Verben\n"
                  "wie falloir und pleuvoir behalten nur die dritte Person.\n"
                  "Ein Verb, das in der Zeitform keine Formen hat, wird abgelehnt (\"!\" mit\n"
                  "\"Dieses Verb hat im Imparfait keine Formen.\").\n";
}

std::string UnbekannteZeit() {
    std::string text = "die Option \"--zeit\" braucht eine dieser Zeitformen:";
    for (const auto& angabe : Zeitformen) {
        text.append(angabe.Zeit == Zeitform::Praesens ? " " : ", ").append(angabe.Kurzname);
    }
    return text;
}

// The signal that stopped a run which had files in the making, 0 if none.
volatile std::sig_atomic_t abbruchsignal = 0;

extern "C" void NotiereSignal(int signal) {
    abbruchsignal = signal;
}

// While a run makes a folder of cards or a deck, Ctrl+C, SIGTERM and SIGHUP
// are only noted: the run stops at its next step and removes what it made,
// and the program then ends by the signal (Abbruchsignal). A signal ignored
// when the run began stays ignored.
class Signalwache {
  public:
    Signalwache() {
        struct sigaction notieren {};
        notieren.sa_handler = NotiereSignal;
        // Calls under way go on: not every library retries on EINTR.
        notieren.sa_flags = SA_RESTART;
        sigemptyset(&notieren.sa_mask);
        for (std::size_t i = 0; i < Signale.size(); ++i) {
            sigaction(Signale[i], nullptr, &vorher_[i]);
            if (vorher_[i].sa_handler != SIG_IGN) {
                sigaction(Signale[i], &notieren, nullptr);
            }
        }
    }
    ~Signalwache() {
        for (std::size_t i = 0; i < Signale.size(); ++i) {
            sigaction(Signale[i], &vorher_[i], nullptr);
        }
    }
    Signalwache(const Signalwache&) = delete;
    Signalwache& operator=(const Signalwache&) = delete;

    bool Eingetroffen() const { return abbruchsignal != 0; }

  private:
    static constexpr std::array Signale{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, Signale.size()> vorher_{};
};

constexpr std::string_view UngueltigeKodierung = "Ungültige Zeichenkodierung in der Eingabe";
constexpr std::string_view SchonImStapel = "Dieses Verb ist schon im Stapel.";

// A field holds no control characters: a tab would split it, and ESC or BEL
// from a hostile list would reach the terminal.
void OhneSteuerzeichen(std::string& feld) {
    std::ranges::replace_if(feld, IstSteuerzeichen, ' ');
}

// An input for a refusal line: without control characters, and bytes that
// are no UTF-8 as U+FFFD, so that the line stays UTF-8.
std::string Anzeigetext(std::string_view gegeben) {
    std::string text;
    for (std::size_t i = 0; i < gegeben.size();) {
        if (const std::size_t laenge = GueltigeZeichenlaenge(gegeben.substr(i))) {
            text += gegeben.substr(i, laenge);
            i += laenge;
        } else {
            text += "\uFFFD";
            ++i;
        }
    }
    OhneSteuerzeichen(text);
    return text;
}

// One input: the text to conjugate, and the input as given, which a refusal
// names.
struct Eingabe {
    std::string text;
    std::string gegeben;
    std::string abgelehnt = {}; // why the list refuses the line, if it does
};

// An argument or a line of standard input, read like a line of a list:
// split at a TAB or ";", its accents composed. A line that a list would
// skip, such as an empty one, is conjugated as it stands and so refused:
// every line gets its output line.
Eingabe Zeileneingabe(std::string_view zeile) {
    Eingabe eingabe{std::string(zeile), std::string(zeile)};
    if (!IstGueltigesUtf8(zeile)) {
        return eingabe;
    }
    // The list reader takes a NUL for binary data; here it is one more
    // control character.
    std::ranges::replace_if(
        eingabe.text, [](char zeichen) { return zeichen != '\t' && IstSteuerzeichen(zeichen); },
        ' ');
    const auto gelesen = LeseListe(eingabe.text);
    if (const auto* liste = std::get_if<Liste>(&gelesen); liste && liste->Eintraege.size() == 1) {
        eingabe.text = liste->Eintraege.front().Eingabe;
    }
    return eingabe;
}

// What the command line asks for.
struct Aufruf {
    enum class Art { Zeilen, Bild, Ordner, Anki, Pdf, Hilfe };
    Art art = Art::Zeilen;
    bool konsonantischesH = false;
    bool uebersetzen = false;
    bool aussprache = false;
    bool lautschrift = false;
    Zeitform zeit = Zeitform::Praesens;
    std::optional<std::string> pngdatei;
    std::optional<std::string> bmpdatei;
    std::optional<std::string> ordner;
    std::optional<std::string> ankidatei;
    std::optional<std::string> stapel;
    std::optional<std::string> pdfdatei;
    std::optional<std::string> papier;
    std::optional<std::string> liste;
    std::vector<std::string_view> eingaben;
};

struct Wertoption {
    std::string_view name;
    std::string_view wert; // what the option needs, for the message
    std::optional<std::string> Aufruf::*ziel;
};

constexpr Wertoption Wertoptionen[] = {
    {"--png", "einen Dateinamen", &Aufruf::pngdatei},
    {"--bmp", "einen Dateinamen", &Aufruf::bmpdatei},
    {"--ordner", "einen Ordner", &Aufruf::ordner},
    {"--anki", "einen Dateinamen", &Aufruf::ankidatei},
    {"--stapel", "einen Namen", &Aufruf::stapel},
    {"--liste", "einen Dateinamen", &Aufruf::liste},
    {"--pdf", "einen Dateinamen", &Aufruf::pdfdatei},
    {"--papier", "ein Papierformat", &Aufruf::papier},
};

// The command line, or what is wrong with it.
std::variant<Aufruf, std::string> LiesAufruf(std::span<const std::string> argumente) {
    Aufruf aufruf;
    bool optionenEnde = false;
    for (auto argument = argumente.begin(); argument != argumente.end(); ++argument) {
        const auto option = std::ranges::find(Wertoptionen, *argument, &Wertoption::name);
        if (optionenEnde || !argument->starts_with("--")) {
            aufruf.eingaben.push_back(*argument);
        } else if (*argument == "--") {
            optionenEnde = true;
        } else if (*argument == "--konsonantisches-h") {
            aufruf.konsonantischesH = true;
        } else if (*argument == "--uebersetzen") {
            aufruf.uebersetzen = true;
        } else if (*argument == "--aussprache") {
            aufruf.aussprache = true;
        } else if (*argument == "--lautschrift") {
            aufruf.lautschrift = true;
        } else if (*argument == "--zeit") {
            const auto zeit =
                std::next(argument) == argumente.end() ? std::nullopt : ZeitformNamens(*++argument);
            if (!zeit) {
                return UnbekannteZeit();
            }
            aufruf.zeit = *zeit;
        } else if (option != std::end(Wertoptionen)) {
            if (std::next(argument) == argumente.end()) {
                return "die Option \"" + *argument + "\" braucht " + std::string(option->wert);
            }
            aufruf.*(option->ziel) = *++argument;
        } else if (*argument == "--help") {
            aufruf.art = Aufruf::Art::Hilfe;
            return aufruf;
        } else {
            return "unbekannte Option \"" + ausgabe::Anzeigename(*argument) + "\"";
        }
    }
    std::vector<std::string_view> ausgaben;
    if (aufruf.ordner) {
        ausgaben.push_back("--ordner");
    }
    if (aufruf.ankidatei) {
        ausgaben.push_back("--anki");
    }
    if (aufruf.pdfdatei) {
        ausgaben.push_back("--pdf");
    }
    if (aufruf.pngdatei || aufruf.bmpdatei) {
        ausgaben.push_back(aufruf.pngdatei ? "--png" : "--bmp");
    }
    if (ausgaben.size() > 1) {
        return "\"" + std::string(ausgaben[0]) + "\" geht nicht zusammen mit \"" +
               std::string(ausgaben[1]) + "\"";
    }
    if (aufruf.stapel && !aufruf.ankidatei) {
        return std::string("\"--stapel\" gilt nur mit \"--anki\"");
    }
    if (aufruf.aussprache && !aufruf.ankidatei) {
        return std::string("\"--aussprache\" gilt nur mit \"--anki\"");
    }
    if (aufruf.papier && !aufruf.pdfdatei) {
        return std::string("\"--papier\" gilt nur mit \"--pdf\"");
    }
    if (aufruf.papier && *aufruf.papier != "a4" && *aufruf.papier != "letter") {
        return "\"--papier\" kennt nur a4 und letter, nicht \"" +
               ausgabe::Anzeigename(*aufruf.papier) + "\"";
    }
    if (aufruf.liste && !aufruf.eingaben.empty()) {
        return std::string("mit \"--liste\" ist keine EINGABE anzugeben");
    }
    if (aufruf.ordner) {
        aufruf.art = Aufruf::Art::Ordner;
    } else if (aufruf.ankidatei) {
        aufruf.art = Aufruf::Art::Anki;
    } else if (aufruf.pdfdatei) {
        aufruf.art = Aufruf::Art::Pdf;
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
    Lauf(std::istream& eingabe, std::ostream& ausgabe, std::ostream& fehler, bool fortschritt,
         Zeitform zeit, bool lautschrift)
        : eingabe_(eingabe), ausgabe_(ausgabe), fehler_(fehler), fortschritt_(fortschritt),
          zeit_(zeit), lautschrift_(lautschrift) {}

    // The card for an input, or else its refusal line.
    std::optional<Kartendaten> Konjugiert(const Eingabe& eingabe, bool konsonantischesH) {
        if (!IstGueltigesUtf8(eingabe.text) || !eingabe.abgelehnt.empty()) {
            LehneAb(eingabe.abgelehnt.empty() ? UngueltigeKodierung : eingabe.abgelehnt, eingabe);
            return std::nullopt;
        }
        SchlageVor(eingabe);
        auto karte = Konjugiere(eingabe.text, konsonantischesH, zeit_);
        if (!karte) {
            LehneAb(Ablehnungsgrund(eingabe.text, zeit_), eingabe);
        }
        return karte;
    }

    // A missing translation from the dictionary's first choice; a missing
    // dictionary is reported once, and the inputs stay as they are.
    void Uebersetze(Eingabe& eingabe) {
        if (!eingabe.abgelehnt.empty()) {
            return;
        }
        auto& woerterbuch = Standardwoerterbuch();
        if (const auto vorschlag = Vorschlag(woerterbuch, eingabe.text)) {
            eingabe.text = MitUebersetzung(eingabe.text, *vorschlag);
        } else if (const auto& fehler = woerterbuch.Fehler(); fehler && !woerterbuchGemeldet_) {
            Melde(*fehler);
            woerterbuchGemeldet_ = true;
        }
    }

    // An unknown verb is named with the verb it is conjugated like, and with
    // the known verb it may stand for: typed without its accents or with a
    // typo. Its card is still made as typed, so that the output follows the
    // input.
    void SchlageVor(const Eingabe& eingabe) {
        const auto hinweis = PruefeVerb(eingabe.text);
        std::vector<std::string> gemeint;
        for (const auto& vorschlag : hinweis.Vorschlaege) {
            gemeint.push_back(vorschlag.Verb);
        }
        if (hinweis.Vorbild.empty() && gemeint.empty() && hinweis.Kandidaten.empty()) {
            return;
        }
        std::string meldung = "Unbekanntes Verb in \"" + Anzeigetext(eingabe.gegeben) + '"';
        if (!hinweis.Vorbild.empty()) {
            meldung += ", wie \"" + hinweis.Vorbild + "\" konjugiert";
        }
        if (!gemeint.empty()) {
            meldung += "; gemeint ist wohl " + Aufzaehlung(gemeint, "\"", "\"");
        } else if (!hinweis.Kandidaten.empty()) {
            meldung += "; ähnlich: " + Aufzaehlung(hinweis.Kandidaten, "\"", "\"");
        }
        Melde(meldung + '.');
    }

    // "!", the reason and the input on one line.
    void LehneAb(std::string_view meldung, const Eingabe& eingabe) {
        ausgabe_ << "!\t" << meldung << '\t' << Anzeigetext(eingabe.gegeben) << '\n';
        ++abgelehnt_;
        PruefeAusgabe();
    }

    // The line of a conjugated card.
    void GibAus(Kartendaten karte) {
        OhneSteuerzeichen(karte.Verb);
        OhneSteuerzeichen(karte.Zusatz);
        std::ranges::for_each(karte.Formen, OhneSteuerzeichen);
        ausgabe_ << karte.Verb << '\t' << karte.Zusatz;
        for (const auto& form : karte.Formen) {
            ausgabe_ << '\t' << MitAsciiApostroph(form);
        }
        ausgabe_ << '\t' << (karte.Elidiert ? '1' : '0');
        if (lautschrift_) {
            ausgabe_ << '\t' << LautschriftZur(karte);
        }
        ausgabe_ << '\n';
        PruefeAusgabe();
    }

    // Without a voice the run ends after the first line, which has the
    // field empty.
    std::string LautschriftZur(const Kartendaten& karte) {
        const auto werk = Programmteil<Sprechwerk>("aussprache");
        auto lautschrift =
            std::holds_alternative<Fehler>(werk)
                ? std::variant<std::string, Fehler>(std::get<Fehler>(werk))
                : std::get<const Sprechwerk*>(werk)->Lautschrift(SprechtexteZur(karte).Infinitiv);
        if (const auto* fehler = std::get_if<Fehler>(&lautschrift)) {
            Melde(fehler->Meldung);
            gescheitert_ = true;
            return {};
        }
        return std::get<std::string>(std::move(lautschrift));
    }

    // Konjugiert, and the line of the card.
    std::optional<Kartendaten> GibAus(const Eingabe& eingabe, bool konsonantischesH) {
        auto karte = Konjugiert(eingabe, konsonantischesH);
        if (karte) {
            GibAus(*karte);
        }
        return karte;
    }

    // Calls `bearbeite` for each input: the entries of the list file, the
    // arguments, or else each line of standard input, until an output fails.
    // Standard input is read line by line, so that a pipe gets each answer
    // as soon as its line is complete.
    template <typename Bearbeite> void FuerJedeEingabe(const Aufruf& aufruf, Bearbeite jede) {
        const auto bearbeite = [&](Eingabe eingabe) {
            if (aufruf.uebersetzen) {
                Uebersetze(eingabe);
            }
            jede(std::move(eingabe));
        };
        if (aufruf.liste) {
            auto gelesen = LeseListendatei(*aufruf.liste);
            if (const auto* fehler = std::get_if<Fehler>(&gelesen)) {
                Melde(fehler->Meldung);
                gescheitert_ = true;
                return;
            }
            const Liste& liste = std::get<Liste>(gelesen);
            if (liste.Kodierung == Textkodierung::Windows1252) {
                Melde("Die Liste ist kein UTF-8; sie wird als Windows-1252 gelesen.");
            }
            for (const auto& eintrag : liste.Eintraege) {
                if (gescheitert_) {
                    return;
                }
                bearbeite(Eingabe{eintrag.Eingabe, eintrag.Eingabe, eintrag.Abgelehnt});
            }
            return;
        }
        if (!aufruf.eingaben.empty()) {
            for (const auto einzeln : aufruf.eingaben) {
                if (gescheitert_) {
                    return;
                }
                bearbeite(Zeileneingabe(einzeln));
            }
            return;
        }
        // A line ends at LF, CR LF or CR alone.
        std::string zeile;
        bool ersteZeile = true;
        while (!gescheitert_ && std::getline(eingabe_, zeile)) {
            std::string_view rest = zeile;
            if (std::exchange(ersteZeile, false) && rest.starts_with("\xEF\xBB\xBF")) {
                rest.remove_prefix(3);
            }
            const bool mitCr = rest.ends_with('\r');
            for (auto cr = rest.find('\r'); cr != std::string_view::npos && !gescheitert_;
                 cr = rest.find('\r')) {
                bearbeite(Zeileneingabe(rest.substr(0, cr)));
                rest.remove_prefix(cr + 1);
            }
            if (!gescheitert_ && (!rest.empty() || !mitCr)) {
                bearbeite(Zeileneingabe(rest));
            }
        }
        if (eingabe_.bad()) {
            Melde("Die Standardeingabe kann nicht gelesen werden: " +
                  std::string(ausgabe::Grundtext(ausgabe::GrundZurFehlernummer(errno))) + ".");
            gescheitert_ = true;
        }
    }

    // All inputs at once, for an output that needs them all; empty when
    // reading them failed.
    // Standard input is bounded like a list file.
    std::vector<Eingabe> AlleEingaben(const Aufruf& aufruf) {
        std::vector<Eingabe> eingaben;
        FuerJedeEingabe(aufruf, [&](Eingabe einzeln) {
            if (eingaben.size() == MeisteEintraege) {
                if (!gescheitert_) {
                    Melde(ZuVieleEintraege());
                }
                gescheitert_ = true;
                return;
            }
            eingaben.push_back(std::move(einzeln));
        });
        return eingaben;
    }

    // "Karte i von n" on one terminal line, rewritten for each card of a
    // long list.
    void ZeigeFortschritt(std::size_t nummer, std::size_t anzahl) {
        if (fortschritt_ && anzahl > 50) {
            fehler_ << "\rKarte " << nummer << " von " << anzahl << std::flush;
            fortschrittszeile_ = true;
        }
    }

    // On a terminal, what a run of many cards has made.
    void FasseZusammen(std::size_t geschrieben) {
        if (!fortschritt_) {
            return;
        }
        BeendeFortschritt();
        fehler_ << geschrieben << (geschrieben == 1 ? " Karte" : " Karten") << " geschrieben, "
                << abgelehnt_ << (abgelehnt_ == 1 ? " Eingabe" : " Eingaben") << " abgelehnt\n";
    }

    void Melde(std::string_view meldung) {
        BeendeFortschritt();
        fehler_ << "tormelin-karte: " << meldung << '\n';
    }

    void MeldeDatei(const std::string& datei, const ausgabe::Schreibfehler& fehler) {
        Melde(ausgabe::Schreibmeldung(datei, fehler) + ".");
    }

    bool Gescheitert() const { return gescheitert_; }

    // A run of a file output that makes no card writes no file; the exit
    // status says that inputs were refused, even if there were none.
    int OhneKarte() {
        Melde("Keine Eingabe ergibt eine Karte; es wird keine Datei geschrieben.");
        keineKarte_ = true;
        return Ende();
    }

    // Whether `datei` can take the output, checked before the work: a
    // folder in its place fails at once, not after every card was drawn.
    bool ZielBrauchbar(const std::string& datei) {
        if (const auto grund = ausgabe::Schreibhindernis(datei)) {
            MeldeDatei(datei, ausgabe::Schreibfehler{*grund, false});
            return false;
        }
        return true;
    }

    // The exit status: Schreibfehler if a stream failed or `schreibfehler`,
    // else whether every input made a card.
    int Ende(bool schreibfehler = false) {
        BeendeFortschritt();
        ausgabe_.flush();
        PruefeAusgabe();
        return gescheitert_ || schreibfehler   ? Schreibfehler
               : abgelehnt_ > 0 || keineKarte_ ? EinigeAbgelehnt
                                               : AlleUnterstuetzt;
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
    Zeitform zeit_;
    bool lautschrift_;
    bool fortschrittszeile_ = false;
    bool ausgabeGemeldet_ = false;
    bool gescheitert_ = false;
    bool woerterbuchGemeldet_ = false;
    bool keineKarte_ = false;
    std::size_t abgelehnt_ = 0;
};

int MeldeBedienfehler(std::ostream& fehler, std::string_view meldung) {
    fehler << "tormelin-karte: " << meldung << "\nMehr dazu mit: tormelin-karte --help\n";
    return Bedienfehler;
}

int SchreibeZeilen(const Aufruf& aufruf, Lauf& lauf) {
    lauf.FuerJedeEingabe(
        aufruf, [&](const Eingabe& einzeln) { lauf.GibAus(einzeln, aufruf.konsonantischesH); });
    return lauf.Ende();
}

int SchreibeBild(const Aufruf& aufruf, Lauf& lauf) {
    const auto karte = lauf.GibAus(Zeileneingabe(aufruf.eingaben.front()), aufruf.konsonantischesH);
    if (!karte || lauf.Gescheitert()) {
        return lauf.Ende();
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
    return lauf.Ende(!geschrieben);
}

// The folders that a run makes for its cards, the outermost first; removed
// again, as far as they are empty, unless the run keeps them.
class NeueOrdner {
  public:
    NeueOrdner() = default;
    NeueOrdner(const NeueOrdner&) = delete;
    NeueOrdner& operator=(const NeueOrdner&) = delete;
    ~NeueOrdner() {
        for (auto ordner = angelegt_.rbegin(); ordner != angelegt_.rend(); ++ordner) {
            std::error_code fehler;
            std::filesystem::remove(*ordner, fehler);
        }
    }

    // Makes `ordner` with its missing parents; the reason if it cannot.
    std::optional<ausgabe::Schreibgrund> LegeAn(const std::filesystem::path& ordner) {
        std::vector<std::filesystem::path> fehlend;
        std::error_code fehler;
        for (auto stufe = ordner; !stufe.empty() && !std::filesystem::exists(stufe, fehler);
             stufe = stufe.parent_path()) {
            fehlend.push_back(stufe);
            if (stufe == stufe.parent_path()) {
                break;
            }
        }
        // "karten/" is "karten" once more, which is there by then.
        for (auto stufe = fehlend.rbegin(); stufe != fehlend.rend(); ++stufe) {
            if (std::filesystem::create_directory(*stufe, fehler)) {
                angelegt_.push_back(*stufe);
            } else if (fehler) {
                return ausgabe::GrundZurFehlernummer(fehler.value());
            }
        }
        if (!std::filesystem::is_directory(ordner, fehler)) {
            return ausgabe::GrundZurFehlernummer(fehler ? fehler.value() : ENOTDIR);
        }
        return std::nullopt;
    }

    void Behalte() { angelegt_.clear(); }

  private:
    std::vector<std::filesystem::path> angelegt_;
};

// Writes one BMP file per input into the folder, all at once at the end: a
// run that fails or is stopped by a signal leaves the folder as it was, and
// makes no folder. Names inside it are never followed as links: others may
// share the folder. The folder is made only when there is a card for it.
int SchreibeOrdner(const Aufruf& aufruf, Lauf& lauf) {
    const std::string& ordner = *aufruf.ordner;
    if (std::filesystem::exists(ordner) && !std::filesystem::is_directory(ordner)) {
        lauf.Melde("\"" + ausgabe::Anzeigename(ordner) + "\" ist kein Ordner.");
        return lauf.Ende(true);
    }
    const auto eingaben = lauf.AlleEingaben(aufruf);
    if (lauf.Gescheitert()) {
        return lauf.Ende(true);
    }
    Bildausgabe bilder;
    const Signalwache wache;
    NeueOrdner neu;
    std::optional<ausgabe::Kartenordner> karten;
    bool schreibfehler = false;
    for (std::size_t i = 0; i < eingaben.size() && !lauf.Gescheitert() && !wache.Eingetroffen();
         ++i) {
        lauf.ZeigeFortschritt(i + 1, eingaben.size());
        const auto karte = lauf.GibAus(eingaben[i], aufruf.konsonantischesH);
        if (!karte) {
            continue;
        }
        if (!karten) {
            if (const auto grund = neu.LegeAn(ordner)) {
                lauf.Melde("Den Ordner \"" + ausgabe::Anzeigename(ordner) +
                           "\" kann Tormelin nicht anlegen: " +
                           std::string(ausgabe::Grundtext(*grund)) + ".");
                return lauf.Ende(true);
            }
            karten.emplace(ordner);
            if (const auto grund = karten->Hindernis()) {
                lauf.Melde(ausgabe::Ordnermeldung(ordner, *grund) + ".");
                return lauf.Ende(true);
            }
        }
        if (const auto nicht = karten->Schreibe(*karte, eingaben[i].gegeben)) {
            lauf.MeldeDatei(ordner + "/" + nicht->datei, nicht->fehler);
            schreibfehler = true;
        }
    }
    if (lauf.Gescheitert() || wache.Eingetroffen()) {
        return lauf.Ende(true);
    }
    if (!karten) {
        return lauf.OhneKarte();
    }
    std::size_t geschrieben = karten->Anzahl();
    for (const auto& abgewiesen : karten->Uebernimm()) {
        lauf.MeldeDatei(ordner + "/" + abgewiesen.datei, abgewiesen.fehler);
        schreibfehler = true;
        --geschrieben;
    }
    neu.Behalte();
    lauf.FasseZusammen(geschrieben);
    return lauf.Ende(schreibfehler);
}

// Writes all cards as one Anki deck. A verb given twice in the tense would be one note
// twice: the later input is refused.
int SchreibeAnki(const Aufruf& aufruf, Lauf& lauf) {
    const std::filesystem::path datei = *aufruf.ankidatei;
    const std::string stapel = aufruf.stapel.value_or(datei.stem().string());
    if (const auto fehler = StapelnameFehler(stapel)) {
        lauf.Melde(fehler->Meldung);
        return lauf.Ende(true);
    }
    if (!lauf.ZielBrauchbar(*aufruf.ankidatei)) {
        return lauf.Ende(true);
    }
    const auto eingaben = lauf.AlleEingaben(aufruf);
    if (lauf.Gescheitert()) {
        return lauf.Ende(true);
    }
    ausgabe::Stapelauswahl auswahl;
    for (const auto& eingabe : eingaben) {
        auto karte = lauf.Konjugiert(eingabe, aufruf.konsonantischesH);
        if (!karte) {
            continue;
        }
        if (auswahl.Nimm(std::move(*karte))) {
            lauf.GibAus(auswahl.Karten().back());
        } else {
            lauf.LehneAb(SchonImStapel, eingabe);
        }
    }
    const auto& karten = auswahl.Karten();
    if (lauf.Gescheitert()) {
        return lauf.Ende(true);
    }
    if (karten.empty()) {
        return lauf.OhneKarte();
    }
    Bildausgabe bilder;
    const Signalwache wache;
    const auto fehler = ausgabe::SpeichereAnkistapel(
        datei, stapel, karten,
        [&](std::size_t erledigt, std::size_t gesamt) {
            // Drawing the pictures and speaking are the slow part; packing
            // is the last of it.
            const std::size_t vorher = gesamt - karten.size();
            if (erledigt < vorher) {
                lauf.ZeigeFortschritt(erledigt * karten.size() / vorher + 1, karten.size());
            }
            return !wache.Eingetroffen();
        },
        aufruf.aussprache);
    // A signal may have ended the speech's helpers before the run noticed
    // it: their failure is the signal's too.
    if (wache.Eingetroffen()) {
        return lauf.Ende(true);
    }
    if (fehler) {
        lauf.Melde(fehler->Meldung);
        return lauf.Ende(true);
    }
    lauf.FasseZusammen(karten.size());
    return lauf.Ende();
}

// Writes the sheets of all cards as one PDF file.
int SchreibePdf(const Aufruf& aufruf, Lauf& lauf) {
    if (!lauf.ZielBrauchbar(*aufruf.pdfdatei)) {
        return lauf.Ende(true);
    }
    const auto eingaben = lauf.AlleEingaben(aufruf);
    if (lauf.Gescheitert()) {
        return lauf.Ende(true);
    }
    std::vector<Kartendaten> karten;
    for (const auto& eingabe : eingaben) {
        if (auto karte = lauf.GibAus(eingabe, aufruf.konsonantischesH)) {
            karten.push_back(std::move(*karte));
        }
    }
    if (lauf.Gescheitert()) {
        return lauf.Ende(true);
    }
    if (karten.empty()) {
        return lauf.OhneKarte();
    }
    Bildausgabe bilder;
    const auto fehler = bilder.SchreibePdf(karten, aufruf.papier == "letter", *aufruf.pdfdatei,
                                           [&](std::size_t fertig, std::size_t gesamt) {
                                               lauf.ZeigeFortschritt(fertig, gesamt);
                                               return true;
                                           });
    if (fehler) {
        lauf.Melde(fehler->Meldung);
        return lauf.Ende(true);
    }
    lauf.FasseZusammen(karten.size());
    return lauf.Ende();
}

} // namespace

int Abbruchsignal() {
    return abbruchsignal;
}

int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler, bool fortschritt) {
    const auto gelesen = LiesAufruf(argumente);
    if (const auto* bedienfehler = std::get_if<std::string>(&gelesen)) {
        return MeldeBedienfehler(fehler, *bedienfehler);
    }
    const auto& aufruf = std::get<Aufruf>(gelesen);
    Lauf lauf(eingabe, ausgabe, fehler, fortschritt, aufruf.zeit, aufruf.lautschrift);
    switch (aufruf.art) {
    case Aufruf::Art::Hilfe:
        ausgabe << Hilfetext << Zeitformenhilfe();
        return lauf.Ende();
    case Aufruf::Art::Bild:
        return SchreibeBild(aufruf, lauf);
    case Aufruf::Art::Ordner:
        return SchreibeOrdner(aufruf, lauf);
    case Aufruf::Art::Anki:
        return SchreibeAnki(aufruf, lauf);
    case Aufruf::Art::Pdf:
        return SchreibePdf(aufruf, lauf);
    case Aufruf::Art::Zeilen:
        break;
    }
    return SchreibeZeilen(aufruf, lauf);
}

} // namespace tormelin
