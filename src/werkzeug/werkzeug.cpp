#include "werkzeug/werkzeug.h"

#include "ausgabe/lauf.h"
#include "ausgabe/schreibfehler.h"
#include "aussprache/vertonung.h"
#include "grundlage/reflexiv.h"
#include "grundlage/text.h"
#include "konjugation/konjugation.h"
#include "konjugation/naheverben.h"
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
#include <ranges>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace tormelin {
namespace {

// The value of --zeit for every row of the table of tenses.
constexpr std::string_view AlleZeiten = "alle";

constexpr std::string_view Hilfeanfang =
    R"(Aufruf: tormelin-karte [OPTIONEN] [--liste DATEI | [--] EINGABE ...]
       tormelin-karte [OPTIONEN] [--png DATEI] [--bmp DATEI] [--] EINGABE
       tormelin-karte [OPTIONEN] --ordner ORDNER [--liste DATEI | [--] EINGABE ...]
       tormelin-karte [OPTIONEN] --anki DATEI.apkg [--stapel NAME] [--aussprache]
                      [--liste DATEI | [--] EINGABE ...]
       tormelin-karte [OPTIONEN] --pdf DATEI.pdf [--papier a4|letter]
                      [--liste DATEI | [--] EINGABE ...]
OPTIONEN: [--konsonantisches-h] [--zeit ZEITEN] [--nach-zeitform] [--verneint]
          [--uebersetzen] [--lautschrift]

Konjugiert französische Verben im Präsens oder in den Zeitformen ZEITEN, wie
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

Mit --verneint steht jede Form verneint, "ne ... pas" um das konjugierte
Verb und sein Pronomen: "ne mange pas", "n'aime pas", "ne me lave pas",
"n'ai pas mangé", "ne vais pas manger", im Impératif "ne te lève pas". Die
Ergänzung einer Verbphrase folgt dem Partizip oder Infinitiv; ein
unbestimmter oder Teilungsartikel vor ihr wird "de" ("ne fais pas de
sport", "ne bois pas d'eau"), nicht nach "être" und nicht, wo das "de" zum
Verb gehört ("ne joue pas du piano"). Das letzte Feld ist dann 0; Dateien,
Notizen und Schlagwörter nennen die Verneinung ("entrer (verneint).bmp").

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

ZEITEN ist eine Zeitform (siehe unten), mehrere durch Kommas getrennt
("praesens,passe-compose,futur-compose") oder "alle". In mehreren Zeitformen
ergibt jede Eingabe eine Zeile je Zeitform, in der Reihenfolge von ZEITEN,
und jede Zeile hat als zehntes Feld die Zeitform, wie ZEITEN sie nennt
("passe-compose"), vor der Lautschrift von --lautschrift; eine abgelehnte
hat dafür die Felder 4 bis 9 leer. Mit einer Zeitform bleibt die Zeile, wie
sie ist. Bilder-Ordner, Stapel und Bögen bekommen jede Eingabe in jeder
Zeitform, Eingabe für Eingabe, mit --nach-zeitform Zeitform für Zeitform.
Auch in mehreren Zeitformen entstehen höchstens 200.000 Karten (Eingaben
mal Zeitformen); mehr wird abgelehnt, bevor eine Karte entsteht.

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
Präsens mit der Zeitform in Klammern ("entrer (Passé composé).bmp", mit
--verneint "entrer (Passé composé, verneint).bmp"); fehlt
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
einer Ausgabe lassen alles, wie es war: Das Werkzeug entfernt, was es
angelegt hat, und endet dann durch das Signal.

Optionen:
)";

constexpr std::string_view Hilfeende = R"(
Ergibt bei --ordner, --anki oder --pdf keine Eingabe eine Karte, entsteht
keine Datei und kein Ordner; die Standardfehlerausgabe sagt es. Die
Zieldatei von --anki und --pdf wird geprüft, bevor eine Karte entsteht.

Rückgabewert: 0, wenn jede Eingabe eine Karte ergibt; 1, wenn nicht (auch
ohne jede Karte); 2 bei einem Bedienfehler; 3, wenn eine Datei, die
Standardausgabe oder die Standardeingabe nicht gelesen oder geschrieben
werden kann oder die Stimme für --aussprache und --lautschrift fehlt,
beschädigt ist oder nicht antwortet.

)";

// An option's line in the help: the option and its value, then the text
// from the 24th column.
std::string Optionszeile(std::string_view option, std::string_view text) {
    std::string zeile = "  " + std::string(option);
    zeile.resize(std::max<std::size_t>(zeile.size() + 1, 23), ' ');
    return zeile.append(text).append("\n");
}

// The help: the options of the outputs from the table of formats.
std::string Hilfetext() {
    std::string text(Hilfeanfang);
    text += Optionszeile("--konsonantisches-h",
                         "ein h am Wortanfang verhindert die Verkürzung von \"Je\"\n" +
                             std::string(23, ' ') + "und eines reflexiven Pronomens");
    text += Optionszeile("--zeit ZEITEN", "in den Zeitformen ZEITEN konjugieren (siehe unten)");
    text += Optionszeile("--nach-zeitform", "Karten von --ordner, --anki und --pdf Zeitform für\n" +
                                                std::string(23, ' ') +
                                                "Zeitform statt Eingabe für Eingabe");
    text += Optionszeile("--verneint", "jede Form verneinen: \"ne mange pas\", \"n'ai pas\n" +
                                           std::string(23, ' ') +
                                           "mangé\", \"ne fais pas de sport\" (siehe unten)");
    text += Optionszeile("--uebersetzen", "fehlende Übersetzungen aus dem Wörterbuch ergänzen");
    text += Optionszeile("--liste DATEI", "die Eingaben aus der Vokabelliste DATEI lesen");
    text += Optionszeile("--lautschrift", "jede Zeile um die Lautschrift des Infinitivs ergänzen");
    for (const auto& angabe : ausgabe::Ausgabeformate) {
        if (!angabe.Option.empty()) {
            text += Optionszeile(std::string(angabe.Option) + " " + std::string(angabe.Wert),
                                 angabe.Hilfe);
        }
    }
    text += Optionszeile("--stapel NAME", "der Name des Anki-Stapels");
    text += Optionszeile("--aussprache", "im Anki-Stapel jedes Verb und seine Formen vorsprechen");
    text += Optionszeile("--papier PAPIER", "a4 (Vorgabe) oder letter für --pdf");
    text += Optionszeile("--help", "diese Hilfe anzeigen");
    return text.append(Hilfeende);
}

// The help's list of tenses, from the one table of tenses, each with the
// first persons of two verbs as this run conjugates them.
std::string Zeitformenhilfe() {
    std::string text = "Zeitformen für --zeit, mit den ersten Personen von entrer und manger\n"
                       "(\"alle\" wählt jede):\n";
    for (const auto& angabe : Zeitformen) {
        std::string zeile = "  " + std::string(angabe.Kurzname);
        // A name too long for the column has its tense on the next line.
        zeile.append(zeile.size() < 20 ? "" : "\n")
            .append(zeile.size() < 20 ? 20 - zeile.size() : 20, ' ');
        zeile.append(angabe.Name).append(angabe.Zeit == Zeitform::Praesens ? " (ohne --zeit)" : "");
        std::string_view trenner = ": ";
        for (const std::string_view verb : {"entrer", "manger"}) {
            if (const auto karte = Konjugiere(verb, false, angabe.Zeit)) {
                // The first person the tense has: the imperative's is "tu".
                const auto form = std::ranges::find_if_not(karte->Formen, &std::string::empty);
                zeile.append(std::exchange(trenner, ", ")).append(MitAsciiApostroph(*form));
            }
        }
        if (!angabe.Einleitung.empty()) {
            const auto anfaenge = Zeilenanfaenge(angabe.Zeit, false);
            const auto ohneNummer = [](std::string_view anfang) {
                return anfang.substr(2, anfang.size() - 3);
            };
            zeile.append(";\n")
                .append(20, ' ')
                .append("die Karte schreibt \"")
                .append(ohneNummer(anfaenge[0]))
                .append("\", \"")
                .append(ohneNummer(anfaenge[2]))
                .append("\" vor die Formen");
        }
        text.append(zeile).append("\n");
    }
    return text + "Mit être steht die Angleichung in Klammern: suis entré(e), sommes entré(e)s.\n"
                  "Die zusammengesetzten Zeitformen, das Futur composé und das Passé récent\n"
                  "haben jede Person, auch wenn sie dem Präsens fehlt (clore: avons clos);\n"
                  "unpersönliche Verben wie falloir und pleuvoir behalten nur die dritte Person.\n"
                  "Der Impératif présent hat nur die Personen 2, 4 und 5, ohne Pronomen: Die\n"
                  "Felder der Personen 1, 3 und 6 bleiben leer, ein reflexives Verb hängt sein\n"
                  "Pronomen an (lève-toi, va-t'en). Ein Verb, dem die Verbiste-Daten keinen\n"
                  "vollständigen Impératif geben (pouvoir), und ein unpersönliches Verb haben\n"
                  "keinen.\n"
                  "Ein Verb, das in der Zeitform keine Formen hat, wird abgelehnt (\"!\" mit\n"
                  "\"Dieses Verb hat im Imparfait keine Formen.\").\n";
}

// The refusal of --zeit without a value or with an unknown tense `name`.
std::string UnbekannteZeit(std::optional<std::string_view> name) {
    std::string text = "die Option \"--zeit\" ";
    if (name) {
        text +=
            "kennt die Zeitform \"" + ausgabe::Anzeigename(std::string(*name)) + "\" nicht; sie ";
    }
    text += "braucht eine dieser Zeitformen:";
    for (const auto& angabe : Zeitformen) {
        text.append(angabe.Zeit == Zeitform::Praesens ? " " : ", ").append(angabe.Kurzname);
    }
    return text + ", durch Kommas getrennt, oder " + std::string(AlleZeiten);
}

// The tenses of --zeit: names from the table of tenses, joined by commas,
// each once in the order given, or every row; the first unknown name else.
Wert<std::vector<Zeitform>> ZeitenNamens(std::string_view liste) {
    std::vector<Zeitform> zeiten;
    if (liste == AlleZeiten) {
        for (const auto& angabe : Zeitformen) {
            zeiten.push_back(angabe.Zeit);
        }
        return zeiten;
    }
    for (const auto name : std::views::split(liste, ',')) {
        const std::string_view kurzname(name.begin(), name.end());
        const auto zeit = ZeitformNamens(kurzname);
        if (!zeit) {
            return Fehler{UnbekannteZeit(kurzname)};
        }
        if (std::ranges::find(zeiten, *zeit) == zeiten.end()) {
            zeiten.push_back(*zeit);
        }
    }
    return zeiten;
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

// A field holds no control characters: a tab would split it, and ESC or BEL
// from a hostile list would reach the terminal.
void OhneSteuerzeichen(std::string& feld) {
    std::ranges::replace_if(feld, IstSteuerzeichen, ' ');
}

// An argument or a line of standard input, read like a line of a list:
// split at a TAB or ";", its accents composed. A line that a list would
// skip, such as an empty one, is conjugated as it stands and so refused:
// every line gets its output line.
ausgabe::Ausgabeeintrag Zeileneingabe(std::string_view zeile) {
    ausgabe::Ausgabeeintrag eingabe{0, std::string(zeile), std::string(zeile)};
    if (!IstGueltigesUtf8(zeile)) {
        return eingabe;
    }
    // The list reader takes a NUL for binary data; here it is one more
    // control character.
    std::ranges::replace_if(
        eingabe.Eingabe, [](char zeichen) { return zeichen != '\t' && IstSteuerzeichen(zeichen); },
        ' ');
    const auto gelesen = LeseListe(eingabe.Eingabe);
    if (const auto* liste = std::get_if<Liste>(&gelesen); liste && liste->Eintraege.size() == 1) {
        eingabe.Eingabe = liste->Eintraege.front().Eingabe;
    }
    return eingabe;
}

// What the command line asks for.
struct Aufruf {
    bool hilfe = false;
    bool konsonantischesH = false;
    bool verneint = false;
    bool uebersetzen = false;
    bool aussprache = false;
    bool lautschrift = false;
    std::vector<Zeitform> zeiten = {Zeitform::Praesens};
    bool nachZeitform = false;
    // The outputs and their targets, by the options of the table of formats:
    // one output of all inputs, or the pictures of one card. None: lines.
    std::vector<std::pair<ausgabe::Ausgabeformat, std::string>> ausgaben;
    std::optional<std::string> stapel;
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
    {"--stapel", "einen Namen", &Aufruf::stapel},
    {"--liste", "einen Dateinamen", &Aufruf::liste},
    {"--papier", "ein Papierformat", &Aufruf::papier},
};

// The row of the format whose option is `option`, if one is.
const ausgabe::Formatangabe* FormatOption(std::string_view option) {
    for (const auto& angabe : ausgabe::Ausgabeformate) {
        if (!angabe.Option.empty() && angabe.Option == option) {
            return &angabe;
        }
    }
    return nullptr;
}

bool EinzelneKarte(ausgabe::Ausgabeformat format) {
    return ausgabe::AngabeZu(format).Ziel == ausgabe::Zielart::KartenDatei;
}

bool Mit(const Aufruf& aufruf, ausgabe::Ausgabeformat format) {
    return std::ranges::any_of(aufruf.ausgaben,
                               [&](const auto& ausgabe) { return ausgabe.first == format; });
}

// The command line, or what is wrong with it.
Wert<Aufruf> LiesAufruf(std::span<const std::string> argumente) {
    Aufruf aufruf;
    bool optionenEnde = false;
    for (auto argument = argumente.begin(); argument != argumente.end(); ++argument) {
        const auto option = std::ranges::find(Wertoptionen, *argument, &Wertoption::name);
        const auto* format = FormatOption(*argument);
        const auto wert = [&]() -> std::optional<std::string> {
            if (std::next(argument) == argumente.end()) {
                return std::nullopt;
            }
            return *++argument;
        };
        if (optionenEnde || !argument->starts_with("--")) {
            aufruf.eingaben.push_back(*argument);
        } else if (*argument == "--") {
            optionenEnde = true;
        } else if (*argument == "--konsonantisches-h") {
            aufruf.konsonantischesH = true;
        } else if (*argument == "--verneint") {
            aufruf.verneint = true;
        } else if (*argument == "--uebersetzen") {
            aufruf.uebersetzen = true;
        } else if (*argument == "--aussprache") {
            aufruf.aussprache = true;
        } else if (*argument == "--lautschrift") {
            aufruf.lautschrift = true;
        } else if (*argument == "--nach-zeitform") {
            aufruf.nachZeitform = true;
        } else if (*argument == "--zeit") {
            const auto name = wert();
            if (!name) {
                return Fehler{UnbekannteZeit(std::nullopt)};
            }
            auto zeiten = ZeitenNamens(*name);
            if (auto* fehler = std::get_if<Fehler>(&zeiten)) {
                return std::move(*fehler);
            }
            aufruf.zeiten = std::get<std::vector<Zeitform>>(std::move(zeiten));
        } else if (format != nullptr) {
            const std::string name = *argument;
            const auto ziel = wert();
            if (!ziel) {
                return Fehler{"die Option \"" + name + "\" braucht " +
                              (format->Ziel == ausgabe::Zielart::Ordner ? "einen Ordner"
                                                                        : "einen Dateinamen")};
            }
            // Given twice, the later target counts.
            std::erase_if(aufruf.ausgaben,
                          [&](const auto& ausgabe) { return ausgabe.first == format->Format; });
            aufruf.ausgaben.emplace_back(format->Format, *ziel);
        } else if (option != std::end(Wertoptionen)) {
            const std::string name = *argument;
            const auto gegeben = wert();
            if (!gegeben) {
                return Fehler{"die Option \"" + name + "\" braucht " + std::string(option->wert)};
            }
            aufruf.*(option->ziel) = *gegeben;
        } else if (*argument == "--help") {
            aufruf.hilfe = true;
            return aufruf;
        } else {
            return Fehler{"unbekannte Option \"" + ausgabe::Anzeigename(*argument) + "\""};
        }
    }
    // The pictures of one card go together; any other output stands alone.
    std::vector<std::string_view> allein;
    for (const auto& angabe : ausgabe::Ausgabeformate) {
        const bool einzeln = EinzelneKarte(angabe.Format);
        if (Mit(aufruf, angabe.Format) &&
            (!einzeln || allein.empty() || !EinzelneKarte(FormatOption(allein.back())->Format))) {
            allein.push_back(angabe.Option);
        }
    }
    if (allein.size() > 1) {
        return Fehler{"\"" + std::string(allein[0]) + "\" geht nicht zusammen mit \"" +
                      std::string(allein[1]) + "\""};
    }
    if (aufruf.stapel && !Mit(aufruf, ausgabe::Ausgabeformat::Anki)) {
        return Fehler{std::string("\"--stapel\" gilt nur mit \"--anki\"")};
    }
    if (aufruf.aussprache && !Mit(aufruf, ausgabe::Ausgabeformat::Anki)) {
        return Fehler{std::string("\"--aussprache\" gilt nur mit \"--anki\"")};
    }
    if (aufruf.papier && !Mit(aufruf, ausgabe::Ausgabeformat::Pdf)) {
        return Fehler{std::string("\"--papier\" gilt nur mit \"--pdf\"")};
    }
    if (aufruf.papier && *aufruf.papier != "a4" && *aufruf.papier != "letter") {
        return Fehler{"\"--papier\" kennt nur a4 und letter, nicht \"" +
                      ausgabe::Anzeigename(*aufruf.papier) + "\""};
    }
    if (aufruf.nachZeitform &&
        (aufruf.ausgaben.empty() || EinzelneKarte(aufruf.ausgaben.front().first))) {
        return Fehler{std::string(
            "\"--nach-zeitform\" gilt nur mit \"--ordner\", \"--anki\" oder \"--pdf\"")};
    }
    if (aufruf.liste && !aufruf.eingaben.empty()) {
        return Fehler{std::string("mit \"--liste\" ist keine EINGABE anzugeben")};
    }
    if (!aufruf.ausgaben.empty() && EinzelneKarte(aufruf.ausgaben.front().first)) {
        const std::string option(ausgabe::AngabeZu(aufruf.ausgaben.front().first).Option);
        if (aufruf.eingaben.size() != 1) {
            return Fehler{"mit \"" + option + "\" ist genau eine EINGABE anzugeben"};
        }
        if (aufruf.zeiten.size() != 1) {
            return Fehler{"mit \"" + option + "\" ist genau eine Zeitform anzugeben"};
        }
    }
    return aufruf;
}

// The streams of one run. Every failure to read or write them is reported
// once, in German, and ends the run with Schreibfehler.
class Lauf {
  public:
    Lauf(std::istream& eingabe, std::ostream& ausgabe, std::ostream& fehler, bool fortschritt,
         const Aufruf& aufruf)
        : eingabe_(eingabe), ausgabe_(ausgabe), fehler_(fehler), fortschritt_(fortschritt),
          lautschrift_(aufruf.lautschrift), zeiten_(aufruf.zeiten) {}

    // What became of an input in one tense: the hint on its verb, once for
    // all its tenses, then its line; false once the run cannot go on.
    bool Zeige(const ausgabe::Ausgabeeintrag& eingabe, const ausgabe::Eintragsausgang& ausgang) {
        if (ausgang.Zeit == zeiten_.front()) {
            SchlageVor(eingabe, ausgang.Hinweis);
        }
        if (ausgang.Karte) {
            GibAus(*ausgang.Karte);
        } else {
            LehneAb(ausgang.Grund, eingabe, ausgang.Zeit);
        }
        return !gescheitert_;
    }

    // A missing translation from the dictionary's first choice; a missing
    // dictionary is reported once, and the inputs stay as they are.
    void Uebersetze(ausgabe::Ausgabeeintrag& eingabe) {
        if (!eingabe.Abgelehnt.empty()) {
            return;
        }
        auto& woerterbuch = Standardwoerterbuch();
        if (const auto vorschlag = Vorschlag(woerterbuch, eingabe.Eingabe)) {
            eingabe.Eingabe = MitUebersetzung(eingabe.Eingabe, *vorschlag);
        } else if (const auto& fehler = woerterbuch.Fehler(); fehler && !woerterbuchGemeldet_) {
            Melde(*fehler);
            woerterbuchGemeldet_ = true;
        }
    }

    // Calls `bearbeite` for each input: the entries of the list file, the
    // arguments, or else each line of standard input, until an output fails.
    // Standard input is read line by line, so that a pipe gets each answer
    // as soon as its line is complete.
    template <typename Bearbeite> void FuerJedeEingabe(const Aufruf& aufruf, Bearbeite jede) {
        const auto bearbeite = [&](ausgabe::Ausgabeeintrag eingabe) {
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
                bearbeite({eintrag.Zeile, eintrag.Eingabe, eintrag.Eingabe, eintrag.Abgelehnt});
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
        // Read up to each LF, so that a line is answered as soon as it is
        // typed; the LF is put back for the line rule, which also ends
        // lines at CR.
        std::string stueck;
        bool erstesStueck = true;
        while (!gescheitert_ && std::getline(eingabe_, stueck)) {
            if (!eingabe_.eof()) {
                stueck += '\n';
            }
            std::string_view text = stueck;
            if (std::exchange(erstesStueck, false) && text.starts_with("\xEF\xBB\xBF")) {
                text.remove_prefix(3);
            }
            Zeilenfolge zeilen(text);
            for (auto zeile = zeilen.Naechste(); zeile && !gescheitert_;
                 zeile = zeilen.Naechste()) {
                bearbeite(Zeileneingabe(zeile->Inhalt));
            }
        }
        if (eingabe_.bad()) {
            Melde("Die Standardeingabe kann nicht gelesen werden: " +
                  std::string(ausgabe::Grundtext(ausgabe::GrundZurFehlernummer(errno))) + ".");
            gescheitert_ = true;
        }
    }

    // All inputs at once, for an output that needs them all; empty when
    // reading them failed. Standard input is bounded like a list file.
    std::vector<ausgabe::Ausgabeeintrag> AlleEingaben(const Aufruf& aufruf) {
        std::vector<ausgabe::Ausgabeeintrag> eingaben;
        FuerJedeEingabe(aufruf, [&](ausgabe::Ausgabeeintrag einzeln) {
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

    // "Karte i von n" on one terminal line, rewritten while the cards of a
    // long list are made.
    void ZeigeFortschritt(const ausgabe::Laufstand& stand) {
        if (fortschritt_ && stand.Phase == ausgabe::Laufphase::Karten && stand.Gesamt > 50 &&
            stand.Erledigt > 0) {
            fehler_ << "\rKarte " << stand.Erledigt << " von " << stand.Gesamt << std::flush;
            fortschrittszeile_ = true;
        }
    }

    // How a run of a file output ended, on standard error, and its exit
    // status: the reason it wrote nothing, the card files it could not
    // write, no card at all; on a terminal what it made.
    int Bericht(ausgabe::Ausgabeformat format, const ausgabe::Ausgabebericht& bericht) {
        if (bericht.Gescheitert) {
            Melde(Meldungssatz(bericht.Gescheitert->Meldung));
            return Ende(true);
        }
        bool schreibfehler = false;
        for (const auto* posten : {&bericht.Unschreibbar, &bericht.NameBelegt}) {
            for (const auto& einzeln : *posten) {
                Melde(Meldungssatz(ausgabe::Schreibmeldung(einzeln.Datei, *einzeln.Fehlschlag)));
                schreibfehler = true;
            }
        }
        if (bericht.OhneKarte) {
            Melde(ausgabe::KeineKarteSatz(format));
            keineKarte_ = true;
        } else if (fortschritt_) {
            BeendeFortschritt();
            // In several tenses an input may be refused in some of them only.
            const bool jeZeitform = zeiten_.size() > 1;
            fehler_ << bericht.Geschrieben << (bericht.Geschrieben == 1 ? " Karte" : " Karten")
                    << " geschrieben, " << abgelehnt_
                    << (jeZeitform        ? (abgelehnt_ == 1 ? " Karte" : " Karten")
                        : abgelehnt_ == 1 ? " Eingabe"
                                          : " Eingaben")
                    << " abgelehnt\n";
            if (jeZeitform) {
                fehler_ << ausgabe::Zeitformsatz(bericht) << '\n';
            }
        }
        return Ende(schreibfehler);
    }

    void Melde(std::string_view meldung) {
        BeendeFortschritt();
        fehler_ << "tormelin-karte: " << meldung << '\n';
    }

    bool Gescheitert() const { return gescheitert_; }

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
    // An unknown verb is named with the verb it is conjugated like, and with
    // the known verb it may stand for: typed without its accents or with a
    // typo. Its card is still made as typed, so that the output follows the
    // input.
    void SchlageVor(const ausgabe::Ausgabeeintrag& eingabe, const Verbhinweis& hinweis) {
        std::vector<std::string> gemeint;
        for (const auto& vorschlag : hinweis.Vorschlaege) {
            gemeint.push_back(vorschlag.Verb);
        }
        if (hinweis.Vorbild.empty() && gemeint.empty() && hinweis.Kandidaten.empty()) {
            return;
        }
        std::string meldung = "Unbekanntes Verb in \"" + Anzeigbar(eingabe.Gegeben) + '"';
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

    // "!", the reason and the input on one line; in several tenses the
    // tense in the field where a card's line has it.
    void LehneAb(std::string_view meldung, const ausgabe::Ausgabeeintrag& eingabe, Zeitform zeit) {
        ausgabe_ << "!\t" << meldung << '\t' << Anzeigbar(eingabe.Gegeben);
        if (zeiten_.size() > 1) {
            ausgabe_ << std::string(7, '\t') << AngabeZu(zeit).Kurzname;
        }
        ausgabe_ << '\n';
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
        if (zeiten_.size() > 1) {
            ausgabe_ << '\t' << AngabeZu(karte.Zeit).Kurzname;
        }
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
                ? Wert<std::string>(std::get<Fehler>(werk))
                : std::get<const Sprechwerk*>(werk)->Lautschrift(SprechtexteZur(karte).Infinitiv);
        if (const auto* fehler = std::get_if<Fehler>(&lautschrift)) {
            Melde(fehler->Meldung);
            gescheitert_ = true;
            return {};
        }
        return std::get<std::string>(std::move(lautschrift));
    }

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
    bool lautschrift_;
    std::vector<Zeitform> zeiten_;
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

// Without an output, a line for each input as soon as it is read.
int SchreibeZeilen(const Aufruf& aufruf, Lauf& lauf) {
    lauf.FuerJedeEingabe(aufruf, [&](const ausgabe::Ausgabeeintrag& einzeln) {
        for (const Zeitform zeit : aufruf.zeiten) {
            if (!lauf.Zeige(einzeln, ausgabe::Entscheide(einzeln, zeit, aufruf.konsonantischesH,
                                                         aufruf.verneint))) {
                return;
            }
        }
    });
    return lauf.Ende();
}

// The outputs through the run of both front ends: its checks come before
// the inputs are read; Ctrl+C, SIGTERM and SIGHUP cancel it, so that it
// leaves nothing, and the program then ends by the signal.
int SchreibeAusgaben(const Aufruf& aufruf, Lauf& lauf) {
    ausgabe::Ausgabeauftrag auftrag;
    auftrag.Zeiten = aufruf.zeiten;
    auftrag.NachZeitform = aufruf.nachZeitform;
    auftrag.KonsonantischesH = aufruf.konsonantischesH;
    auftrag.Verneint = aufruf.verneint;
    auftrag.Bogenpapier = aufruf.papier == "letter" ? ausgabe::Papier::Letter : ausgabe::Papier::A4;
    auftrag.Stapelname = aufruf.stapel;
    auftrag.MitAussprache = aufruf.aussprache;
    if (!EinzelneKarte(aufruf.ausgaben.front().first)) {
        std::tie(auftrag.Format, auftrag.Ziel) = aufruf.ausgaben.front();
        if (const auto fehler = ausgabe::PruefeAuftrag(auftrag)) {
            lauf.Melde(Meldungssatz(fehler->Meldung));
            return lauf.Ende(true);
        }
    }
    auftrag.Eintraege = lauf.AlleEingaben(aufruf);
    if (lauf.Gescheitert()) {
        return lauf.Ende(true);
    }
    Bildausgabe bilder;
    const Signalwache wache;
    const auto weiter = [&](const ausgabe::Laufstand& stand) {
        lauf.ZeigeFortschritt(stand);
        return !wache.Eingetroffen() && !lauf.Gescheitert();
    };
    const ausgabe::Eintragsmelder zeige = [&](const ausgabe::Ausgabeeintrag& eingabe,
                                              const ausgabe::Eintragsausgang& ausgang) {
        return lauf.Zeige(eingabe, ausgang);
    };
    int status = AlleUnterstuetzt;
    // The pictures of one card: its line once, each picture file in turn.
    for (std::size_t i = 0; i < aufruf.ausgaben.size(); ++i) {
        std::tie(auftrag.Format, auftrag.Ziel) = aufruf.ausgaben[i];
        const auto bericht =
            ausgabe::FuehreAus(auftrag, weiter, i == 0 ? zeige : ausgabe::Eintragsmelder{});
        // A signal may have ended the speech's helpers before the run
        // noticed it: their failure is the signal's too.
        if (wache.Eingetroffen()) {
            return lauf.Ende(true);
        }
        status = std::max(status, lauf.Bericht(auftrag.Format, bericht));
        if (!bericht.Abgelehnt.empty()) {
            break;
        }
    }
    return status;
}

} // namespace

int Abbruchsignal() {
    return abbruchsignal;
}

int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler, bool fortschritt) {
    const auto gelesen = LiesAufruf(argumente);
    if (const auto* bedienfehler = std::get_if<Fehler>(&gelesen)) {
        return MeldeBedienfehler(fehler, bedienfehler->Meldung);
    }
    const auto& aufruf = std::get<Aufruf>(gelesen);
    Lauf lauf(eingabe, ausgabe, fehler, fortschritt, aufruf);
    if (aufruf.hilfe) {
        ausgabe << Hilfetext() << Zeitformenhilfe();
        return lauf.Ende();
    }
    if (aufruf.ausgaben.empty()) {
        return SchreibeZeilen(aufruf, lauf);
    }
    return SchreibeAusgaben(aufruf, lauf);
}

} // namespace tormelin
