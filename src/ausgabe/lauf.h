// One output run below both front ends: the entries of a list, or of the
// card tool's arguments and standard input, become cards in one output
// format. The run checks what can fail before the work, decides which
// entries become cards and notes, tells its progress in phases and ends
// with one report; the card tool and the list window only gather their
// input and show the report. Each output format is a row of one table,
// which the tool's options and help and the list window's buttons read.
#pragma once

#include "ausgabe/schreibfehler.h"
#include "grundlage/ergebnis.h"
#include "konjugation/konjugation.h"
#include "konjugation/naheverben.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin::ausgabe {

class Bogendruck;

enum class Ausgabeformat { Ordner, Anki, Pdf, Drucker, Png, Bmp };

// What the target of a format is.
enum class Zielart {
    Ordner,      // a folder, made if it is missing
    Datei,       // one file for all cards
    Drucker,     // a printer chosen in the print dialog
    KartenDatei, // one file for the one card of one entry
};

// One row of the table of output formats. The tool's option, its value and
// help line; the list window's button (object name in the form, caption,
// tool tip) and its save dialog; what the progress shows while it works.
// Empty where a front end does not offer the format.
struct Formatangabe {
    Ausgabeformat Format;
    Zielart Ziel;
    std::string_view Option;      // "--pdf"
    std::string_view Wert;        // "DATEI", as the help names it
    std::string_view Hilfe;       // the help's line for the option
    std::string_view Knopf;       // the button's object name: "PdfSpeichern"
    std::string_view Aufschrift;  // "Als PDF speichern…"
    std::string_view Dialogtitel; // "Als PDF speichern"
    std::string_view Dateifilter; // "PDF-Dateien (*.pdf)"
    std::string_view Endung;      // "pdf"
    std::string_view Arbeit;      // "Die Bögen werden gespeichert …"
};

inline constexpr std::array<Formatangabe, 6> Ausgabeformate{{
    {Ausgabeformat::Ordner, Zielart::Ordner, "--ordner", "ORDNER",
     "für jede Eingabe eine Bitmap-Datei in ORDNER schreiben", "BitmapsSpeichern",
     "Als Bitmap-Dateien speichern…", "Ordner für die Bitmap-Dateien wählen", "", "",
     "Die Karten werden gespeichert …"},
    {Ausgabeformat::Anki, Zielart::Datei, "--anki", "DATEI",
     "alle Eingaben als Anki-Stapel in DATEI schreiben", "AnkiSpeichern",
     "Als Anki-Stapel speichern…", "Als Anki-Stapel speichern", "Anki-Stapel (*.apkg)", "apkg",
     "Der Anki-Stapel wird gespeichert …"},
    {Ausgabeformat::Pdf, Zielart::Datei, "--pdf", "DATEI",
     "alle Eingaben als Bögen in die PDF-Datei DATEI schreiben", "PdfSpeichern",
     "Als PDF speichern…", "Als PDF speichern", "PDF-Dateien (*.pdf)", "pdf",
     "Die Bögen werden gespeichert …"},
    {Ausgabeformat::Drucker, Zielart::Drucker, "", "", "", "Drucken", "Drucken…", "", "", "",
     "Die Bögen werden gedruckt …"},
    {Ausgabeformat::Png, Zielart::KartenDatei, "--png", "DATEI",
     "die Karte als PNG-Bild in DATEI schreiben", "", "", "", "", "png", ""},
    {Ausgabeformat::Bmp, Zielart::KartenDatei, "--bmp", "DATEI",
     "die Karte als Bitmap-Datei in DATEI schreiben", "", "", "", "", "bmp", ""},
}};

constexpr const Formatangabe& AngabeZu(Ausgabeformat format) {
    for (const auto& angabe : Ausgabeformate) {
        if (angabe.Format == format) {
            return angabe;
        }
    }
    return Ausgabeformate.front();
}

// The paper of sheets.
enum class Papier { A4, Letter };

// One entry to make a card of.
struct Ausgabeeintrag {
    std::size_t Zeile = 0;      // its line in the list; 0 where it has none
    std::string Eingabe;        // the text to conjugate, UTF-8 if it can be a card
    std::string Gegeben;        // as given, which the report names
    std::string Abgelehnt = {}; // why the list refuses it whatever it holds; mostly empty
};

struct Ausgabeauftrag {
    Ausgabeformat Format = Ausgabeformat::Pdf;
    // The file or folder, as the bytes of its path; empty for a printer.
    std::string Ziel;
    std::vector<Ausgabeeintrag> Eintraege;
    // The tenses each entry is made in, at least one; a card for every
    // entry in every one of them.
    std::vector<Zeitform> Zeiten = {Zeitform::Praesens};
    // The cards tense by tense, each tense's entries together; else entry by
    // entry, each entry's tenses together, in the order of Zeiten.
    bool NachZeitform = false;
    bool KonsonantischesH = false;
    bool Verneint = false; // every card negated: "ne mange pas"
    Papier Bogenpapier = Papier::A4;
    // A deck's name; without one, the target's file name without extension.
    std::optional<std::string> Stapelname = {};
    bool MitAussprache = false;
    // The printer the user chose, for Ausgabeformat::Drucker.
    Bogendruck* Drucker = nullptr;
};

// The deck's name for the order: given, or the target file's name without
// its extension ("verben.apkg" is the deck "verben").
std::string Stapelname(const Ausgabeauftrag& auftrag);

// What can fail before the work: no tense, a deck's name, a target that
// cannot take the output (a folder in a file's place, a file in a folder's
// place, a folder the user may not write), no printer, more cards (entries
// times tenses) than a list may have entries, a picture of one card for
// other than one entry in one tense. The
// run checks it first too; a front end may check earlier, before it reads
// its entries.
Ergebnis PruefeAuftrag(const Ausgabeauftrag& auftrag);

// The steps of a run, in this order; a format goes through some of them.
enum class Laufphase {
    Eintraege, // the entries conjugated, for an output that needs all cards first
    Karten,    // the cards drawn, written, painted or printed
    Klaenge,   // the sounds of a deck still being made
    Packen,    // the deck packed
};

struct Laufstand {
    Laufphase Phase = Laufphase::Karten;
    std::size_t Erledigt = 0; // steps of the phase done
    std::size_t Gesamt = 0;
};

// Told where the run stands, at the start and end of each phase and at
// most every few hundredths of a second between; false cancels the run,
// which then ends with Abbruch() and leaves nothing.
using Laufmelder = std::function<bool(const Laufstand&)>;

// What becomes of one entry: its card, or why it makes none, and what the
// conjugation can tell of its verb (an unknown verb's model, the verbs it
// may stand for).
struct Eintragsausgang {
    std::optional<Kartendaten> Karte;
    std::string Grund; // why there is no card
    Verbhinweis Hinweis;
    Zeitform Zeit = Zeitform::Praesens; // the tense it was decided in
};

// The entry conjugated in `zeit`: refused if the list refused it or its
// text is no UTF-8, else as Konjugiere makes it. The run decides each entry
// so; the card tool's lines too.
Eintragsausgang Entscheide(const Ausgabeeintrag& eintrag, Zeitform zeit, bool konsonantischesH,
                           bool verneint = false);

// Told each card's outcome, an entry in one tense, in the order of the
// cards, as soon as the run has decided it (for a deck, a note given twice
// is refused then); false stops the run as a cancel does.
using Eintragsmelder = std::function<bool(const Ausgabeeintrag&, const Eintragsausgang&)>;

// One entry or file that the report names.
struct Berichtsposten {
    std::size_t Zeile = 0;
    std::string Eingabe; // as given
    // Why: the refusal, the verb an unknown one is conjugated like, the
    // reason a file was not written.
    std::string Grund;
    std::string Datei = {};                       // the file concerned, where there is one
    std::optional<Schreibfehler> Fehlschlag = {}; // why that file was not written
    std::string Verb = {};                        // of a card made by analogy: "recevoire"
    // The tense of the card, named where a run makes several.
    std::optional<Zeitform> Zeit = {};
};

// The cards of one tense of a run: made, and refused because the entry
// makes none in it.
struct Zeitformzahl {
    Zeitform Zeit;
    std::size_t Karten = 0;
    std::size_t Abgelehnt = 0;
};

struct Ausgabebericht {
    std::size_t Geschrieben = 0;                  // cards in the output
    std::vector<Berichtsposten> Abgelehnt;        // entries without a card
    std::vector<Berichtsposten> NachAehnlichkeit; // cards of unknown verbs
    std::vector<Berichtsposten> SchonImStapel;    // a deck's note given twice: later ones left out
    std::vector<Berichtsposten> Unschreibbar;     // card files that could not be written
    std::vector<Berichtsposten> NameBelegt;       // names in the folder taken by other things
    std::vector<Zeitformzahl> JeZeitform;         // in the order of the order's tenses
    // No entry makes a card: no file is written and no folder made.
    bool OhneKarte = false;
    // Why the run wrote nothing (Abgebrochen if it was cancelled).
    std::optional<tormelin::Fehler> Gescheitert = {};
};

// Makes the output of `auftrag`. Needs a QGuiApplication for the drawing.
// A failed or cancelled run leaves no file, no hidden folder and no folder
// it made, and earlier files as they were.
Ausgabebericht FuehreAus(const Ausgabeauftrag& auftrag, const Laufmelder& melder = {},
                         const Eintragsmelder& eintragsmelder = {});

// The text a report shows for a group of its entries: a sentence, and the
// entries under a heading, one line each.
struct Berichtsabsatz {
    std::string Satz;
    std::string Ueberschrift;
    std::vector<std::string> Zeilen;
};

// The sentence that the output was made ("Die Bögen wurden als „x.pdf“
// gespeichert.", "12 Karten im Ordner „karten“ gespeichert."), for a report
// that did not fail; `ziel` as the user reads it.
std::string Erledigtsatz(const Ausgabeauftrag& auftrag, const Ausgabebericht& bericht,
                         std::string_view ziel);

// The groups a report names, those without entries left out: entries
// without a card, cards conjugated by analogy ("3 Karten nach Ähnlichkeit
// konjugiert: recevoire, aler, …"), notes left out of a deck, card files not
// written.
std::vector<Berichtsabsatz> Berichtsabsaetze(const Ausgabebericht& bericht);

// "3 Karten nach Ähnlichkeit konjugiert: recevoire, aler, …": the first
// few verbs, each once, then "…".
std::string Aehnlichkeitssatz(const std::vector<Berichtsposten>& posten);

// The cards of each tense of a run in several: "Je Zeitform: 3 Karten im
// Präsens, 2 im Imparfait (1 ohne Karte)."; empty for a run in one tense.
std::string Zeitformsatz(const Ausgabebericht& bericht);

// Said when no entry makes a card: "Keine Eingabe ergibt eine Karte; es
// wird keine Datei geschrieben."
std::string KeineKarteSatz(Ausgabeformat format);

// What the progress says of a phase of the output `format`: "Die Bögen
// werden gespeichert …", "Die Aussprache wird gesprochen …".
std::string_view Arbeitstext(Ausgabeformat format, Laufphase phase);

} // namespace tormelin::ausgabe
