/*
 * Carries out an output order from its check to the finished report. FuehreAus lets PruefeAuftrag
 * refuse what cannot work and then picks a writer by the kind of target. Each writer gets its
 * cards through EntscheideAlle, which also fills the report; folders and single pictures are
 * written card by card, while sheets, decks and the printer wait for the full list. One Taktgeber
 * goes through the whole run, so a cancellation in one phase holds for the next. The functions
 * after FuehreAus turn the report into German sentences and paragraphs.
 */
#include "ausgabe/lauf.h"

#include "anki/anki.h"
#include "ausgabe/ausgabe.h"
#include "ausgabe/bogen.h"
#include "ausgabe/druckteil.h"
#include "ausgabe/kartenordner.h"
#include "ausgabe/stapel.h"
#include "grundlage/text.h"
#include "karte/karte.h"
#include "liste/liste.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <unordered_set>

namespace tormelin::ausgabe {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view UngueltigeKodierung = "Ungültige Zeichenkodierung in der Eingabe";
constexpr std::string_view SchonImStapel = "Dieses Verb ist schon im Stapel.";

// Passes the run's progress on: each phase's start and end, and between
// them at most every 40 ms, so that a list of 200,000 entries does not
// spend its time telling the window. Once cancelled, it stays so.
class Taktgeber {
  public:
    // Keeps a reference, so `melder` must outlive this object.
    explicit Taktgeber(const Laufmelder& melder) : melder_(melder) {}

    // Returns whether the run goes on. Without a melder the answer stays true; after a refusal the
    // melder is not called again and the answer stays false.
    bool operator()(const Laufstand& stand) {
        if (!melder_ || !weiter_) {
            return weiter_;
        }
        const auto jetzt = std::chrono::steady_clock::now();
        // The start and end of a phase pass whatever the clock says, so the window sees both 0 and
        // the full count. A phase with nothing to do counts as a boundary too.
        const bool grenze = !phase_ || *phase_ != stand.Phase || stand.Erledigt == 0 ||
                            stand.Erledigt >= stand.Gesamt;
        // A step held back counts as consent: a cancellation is noticed only when a later step is
        // passed on.
        if (!grenze && jetzt - zuletzt_ < std::chrono::milliseconds{40}) {
            return true;
        }
        phase_ = stand.Phase;
        zuletzt_ = jetzt;
        weiter_ = melder_(stand);
        return weiter_;
    }

    // The untyped progress of a step that counts in one phase.
    Fortschritt In(Laufphase phase) {
        // The returned function holds `this` and must not be called once this object is gone.
        return [this, phase](std::size_t erledigt, std::size_t gesamt) {
            return (*this)({phase, erledigt, gesamt});
        };
    }

    Laufmelder Typisiert() {
        return [this](const Laufstand& stand) { return (*this)(stand); };
    }

  private:
    const Laufmelder& melder_;
    std::optional<Laufphase> phase_;
    // Matters only once phase_ is set, because the first step is a boundary anyway.
    std::chrono::steady_clock::time_point zuletzt_;
    bool weiter_ = true;
};

// An entry the report names; with the tense of its card where the run
// makes several.
Berichtsposten Posten(const Ausgabeauftrag& auftrag, const Ausgabeeintrag& eintrag,
                      std::string grund, Zeitform zeit) {
    Berichtsposten posten{eintrag.Zeile, Anzeigbar(eintrag.Gegeben), std::move(grund)};
    // With a single tense the field stays empty, and Postenzeile then leaves the tense out.
    if (auftrag.Zeiten.size() > 1) {
        posten.Zeit = zeit;
    }
    return posten;
}

// Decides the cards one by one, each entry in each tense: its card or why
// it makes none, the report's entries, and for a deck each note once. Calls
// `karte` with each card made, in the order of the cards; false from it or
// the progress ends the loop, and false comes back.
template <typename Karte>
bool EntscheideAlle(const Ausgabeauftrag& auftrag, Ausgabebericht& bericht, Taktgeber& takt,
                    Laufphase phase, const Eintragsmelder& eintragsmelder, Karte karte) {
    // A deck holds each note once: a later card with the same key stays out.
    const bool stapel = auftrag.Format == Ausgabeformat::Anki;
    // Filled for decks only; in the other formats a repeated entry gives a card each time.
    std::unordered_set<std::string> notizen;
    const std::size_t eintraege = auftrag.Eintraege.size();
    const std::size_t zeiten = auftrag.Zeiten.size();
    // PruefeAuftrag has already held this product to MeisteEintraege, so it does not overflow.
    // Without entries it is 0, and the divisions in the loop are never reached.
    const std::size_t anzahl = eintraege * zeiten;
    bericht.JeZeitform.clear();
    // Each tense gets its row before the loop, in the order of Zeiten, so that `stelle` fits both
    // lists and a tense without cards still appears with 0.
    for (const Zeitform zeit : auftrag.Zeiten) {
        bericht.JeZeitform.push_back({zeit});
    }
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (!takt({phase, i, anzahl})) {
            return false;
        }
        // With 3 entries and 2 tenses, i = 4 means tense 4 / 3 = 1 and entry 4 % 3 = 1 when
        // ordered by tense, but tense 4 % 2 = 0 and entry 4 / 2 = 2 when ordered by entry.
        const std::size_t stelle = auftrag.NachZeitform ? i / eintraege : i % zeiten;
        const Ausgabeeintrag& eintrag =
            auftrag.Eintraege[auftrag.NachZeitform ? i % eintraege : i / zeiten];
        const Zeitform zeit = auftrag.Zeiten[stelle];
        Eintragsausgang ausgang =
            Entscheide(eintrag, zeit, auftrag.KonsonantischesH, auftrag.Verneint);
        auto& gemacht = ausgang.Karte;
        // The key is inserted only for a deck and only if there is a card; `second` is false if
        // the key was there before.
        const bool doppelt = stapel && gemacht && !notizen.insert(Ankischluessel(*gemacht)).second;
        if (doppelt) {
            gemacht.reset();
            ausgang.Grund = SchonImStapel;
        }
        // Sees a duplicate already turned into a refusal, with its card gone and its reason set.
        // Stopping here leaves this entry out of the counts and lists.
        if (eintragsmelder && !eintragsmelder(eintrag, ausgang)) {
            return false;
        }
        if (!gemacht) {
            // A duplicate counts neither as a card nor as refused, so the two numbers of a tense
            // may add up to less than the number of entries.
            bericht.JeZeitform[stelle].Abgelehnt += doppelt ? 0 : 1;
            (doppelt ? bericht.SchonImStapel : bericht.Abgelehnt)
                .push_back(Posten(auftrag, eintrag, ausgang.Grund, zeit));
            continue;
        }
        ++bericht.JeZeitform[stelle].Karten;
        // The model verb travels in Grund, where Berichtsabsaetze looks for it. This must come
        // before the call of `karte`, since AlleKarten moves the card away there and Verb would go
        // with it.
        if (!ausgang.Hinweis.Vorbild.empty()) {
            auto posten = Posten(auftrag, eintrag, ausgang.Hinweis.Vorbild, zeit);
            posten.Verb = gemacht->Verb;
            bericht.NachAehnlichkeit.push_back(std::move(posten));
        }
        if (!karte(eintrag, *gemacht)) {
            return false;
        }
    }
    // Also runs when there are no entries, and a refusal at this last step still makes the whole
    // loop return false. For a folder this is the last chance to cancel before the cards get their
    // names.
    return takt({phase, anzahl, anzahl});
}

// The cards of the entries that make one, for an output that needs them all.
std::optional<std::vector<Kartendaten>> AlleKarten(const Ausgabeauftrag& auftrag,
                                                   Ausgabebericht& bericht, Taktgeber& takt,
                                                   const Eintragsmelder& eintragsmelder) {
    std::vector<Kartendaten> karten;
    // The card callback never refuses, so a false result comes from the progress or the entry
    // callback. SchreibeAlle can therefore take the missing list for a cancellation.
    if (!EntscheideAlle(auftrag, bericht, takt, Laufphase::Eintraege, eintragsmelder,
                        [&](const Ausgabeeintrag&, Kartendaten& karte) {
                            karten.push_back(std::move(karte));
                            return true;
                        })) {
        return std::nullopt;
    }
    return karten;
}

// The folders that a run makes for its cards, the outermost first; removed
// again, as far as they are empty, unless the run keeps them.
class NeueOrdner {
  public:
    NeueOrdner() = default;
    NeueOrdner(const NeueOrdner&) = delete;
    NeueOrdner& operator=(const NeueOrdner&) = delete;
    ~NeueOrdner() {
        // Goes from the innermost folder outwards, as a parent is empty only once its child is
        // gone. fs::remove does not delete a folder with content, and the ignored error lets such
        // a folder stay.
        for (auto ordner = angelegt_.rbegin(); ordner != angelegt_.rend(); ++ordner) {
            std::error_code fehler;
            fs::remove(*ordner, fehler);
        }
    }

    // Makes `ordner` with its missing parents; the reason if it cannot.
    std::optional<Schreibgrund> LegeAn(const fs::path& ordner) {
        std::vector<fs::path> fehlend;
        std::error_code fehler;
        // Climbs until a path exists: for a/b/c with only a present, `fehlend` holds a/b/c and
        // then a/b. A relative path ends the climb by becoming empty; the root is its own parent
        // and needs the break below.
        for (auto stufe = ordner; !stufe.empty() && !fs::exists(stufe, fehler);
             stufe = stufe.parent_path()) {
            fehlend.push_back(stufe);
            if (stufe == stufe.parent_path()) {
                break;
            }
        }
        // "karten/" is "karten" once more, which is there by then.
        for (auto stufe = fehlend.rbegin(); stufe != fehlend.rend(); ++stufe) {
            // False without an error means that the folder was there already. It is not recorded
            // then, so the destructor does not remove a folder that this run did not make.
            if (fs::create_directory(*stufe, fehler)) {
                angelegt_.push_back(*stufe);
            } else if (fehler) {
                return GrundZurFehlernummer(fehler.value());
            }
        }
        // The climb stops at anything that exists, a regular file included; this finds a target
        // that is no folder. The system reports no error in that case, so ENOTDIR supplies the
        // reason.
        if (!fs::is_directory(ordner, fehler)) {
            return GrundZurFehlernummer(fehler ? fehler.value() : ENOTDIR);
        }
        return std::nullopt;
    }

    // Forgetting the paths is enough, as the destructor then finds nothing to remove.
    void Behalte() { angelegt_.clear(); }

  private:
    std::vector<fs::path> angelegt_;
};

std::string OrdnerAnlegenMeldung(std::string_view ordner, Schreibgrund grund) {
    return "Den Ordner „" + Anzeigename(ordner) +
           "“ kann Tormelin nicht anlegen: " + std::string(Grundtext(grund));
}

// One BMP file per card, all named at once at the end: a run that fails or
// is cancelled leaves the folder as it was and makes none. Names inside it
// are never followed as links: others may share the folder. The folder is
// made only when there is a card for it.
void SchreibeOrdner(const Ausgabeauftrag& auftrag, Ausgabebericht& bericht, Taktgeber& takt,
                    const Eintragsmelder& eintragsmelder) {
    // Declared before `ordner` and so destroyed after it: the hidden folder must be gone before
    // the new folders around it can be empty and removed.
    NeueOrdner neu;
    std::optional<Kartenordner> ordner;
    // Returns false only after setting Gescheitert, which is how the code after the loop tells a
    // failure from a cancellation.
    const auto karte = [&](const Ausgabeeintrag& eintrag, const Kartendaten& daten) {
        if (!ordner) {
            if (const auto grund = neu.LegeAn(auftrag.Ziel)) {
                bericht.Gescheitert = Fehler{OrdnerAnlegenMeldung(auftrag.Ziel, *grund)};
                return false;
            }
            // Has to follow LegeAn, because a Kartenordner needs a path that exists.
            ordner.emplace(auftrag.Ziel);
            if (const auto grund = ordner->Hindernis()) {
                bericht.Gescheitert = Fehler{Ordnermeldung(Anzeigename(auftrag.Ziel), *grund)};
                return false;
            }
        }
        // One card that cannot be written (its name too long, say) is
        // reported; the others are still written.
        if (auto nicht = ordner->Schreibe(daten, eintrag.Gegeben)) {
            auto posten =
                Posten(auftrag, eintrag, std::string(Grundtext(nicht->fehler.grund)), daten.Zeit);
            posten.Datei = auftrag.Ziel + '/' + nicht->datei;
            posten.Fehlschlag = nicht->fehler;
            bericht.Unschreibbar.push_back(std::move(posten));
        }
        return true;
    };
    if (!EntscheideAlle(auftrag, bericht, takt, Laufphase::Karten, eintragsmelder, karte)) {
        // Still empty if the progress or the entry callback ended the loop, so this was a
        // cancellation. The return skips Uebernimm, and no card gets its name in the folder.
        if (!bericht.Gescheitert) {
            bericht.Gescheitert = Abbruch();
        }
        return;
    }
    if (!ordner) {
        bericht.OhneKarte = true;
        return;
    }
    // Read before Uebernimm, which empties the list behind Anzahl. Each refused name is then taken
    // off: 10 cards stored and 2 refused leave 8.
    bericht.Geschrieben = ordner->Anzahl();
    for (auto& abgewiesen : ordner->Uebernimm()) {
        // Uebernimm returns file names and no entries, so the line is 0 and the entry empty; the
        // report names these cards by their file.
        bericht.NameBelegt.push_back({0,
                                      {},
                                      std::string(Grundtext(abgewiesen.fehler.grund)),
                                      auftrag.Ziel + '/' + abgewiesen.datei,
                                      abgewiesen.fehler});
        --bericht.Geschrieben;
    }
    // Only a run that gets this far keeps its new folders; each return above leaves them to the
    // destructor of `neu`.
    neu.Behalte();
}

// The picture file of the one card of the one entry.
void SchreibeKarte(const Ausgabeauftrag& auftrag, Ausgabebericht& bericht, Taktgeber& takt,
                   const Eintragsmelder& eintragsmelder) {
    // Runs at most once, since PruefeAuftrag demands one entry and one tense for a picture file.
    // If the entry makes no card, Geschrieben stays 0 and the reason stands in Abgelehnt.
    const auto karte = [&](const Ausgabeeintrag&, const Kartendaten& daten) {
        QImage bild;
        karte::Zeichne(bild, daten);
        const QByteArray pfad = QByteArray::fromStdString(auftrag.Ziel);
        // SpeichereBmp reduces `bild` to the palette in place, which is why it is not const.
        const auto fehler = auftrag.Format == Ausgabeformat::Png ? SpeicherePng(bild, pfad)
                                                                 : SpeichereBmp(bild, pfad);
        if (fehler) {
            bericht.Gescheitert = Fehler{Schreibmeldung(auftrag.Ziel, *fehler)};
            return false;
        }
        ++bericht.Geschrieben;
        return true;
    };
    if (!EntscheideAlle(auftrag, bericht, takt, Laufphase::Karten, eintragsmelder, karte) &&
        !bericht.Gescheitert) {
        bericht.Gescheitert = Abbruch();
    }
}

// Outputs of all cards at once: sheets, decks, the printer.
void SchreibeAlle(const Ausgabeauftrag& auftrag, Ausgabebericht& bericht, Taktgeber& takt,
                  const Eintragsmelder& eintragsmelder) {
    const auto karten = AlleKarten(auftrag, bericht, takt, eintragsmelder);
    if (!karten) {
        bericht.Gescheitert = Abbruch();
        return;
    }
    // The loop has run to its end by now, so the report already says why each entry was refused.
    if (karten->empty()) {
        bericht.OhneKarte = true;
        return;
    }
    Ergebnis fehler;
    switch (auftrag.Format) {
    case Ausgabeformat::Anki:
        // The deck gets the typed progress and names its phases itself; sheets and the printer
        // only count, and In adds the phase for them.
        fehler = SpeichereAnkistapel(auftrag.Ziel, Stapelname(auftrag), *karten, takt.Typisiert(),
                                     auftrag.MitAussprache);
        break;
    case Ausgabeformat::Pdf:
        fehler =
            SpeichereBoegen(*karten, auftrag.Bogenpapier, QByteArray::fromStdString(auftrag.Ziel),
                            takt.In(Laufphase::Karten));
        break;
    case Ausgabeformat::Drucker:
        // The pointer is set here, as PruefeAuftrag refuses a printer target without a printer.
        fehler = auftrag.Drucker->Drucke(*karten, takt.In(Laufphase::Karten));
        break;
    case Ausgabeformat::Ordner:
    case Ausgabeformat::Png:
    case Ausgabeformat::Bmp:
        break;
    }
    if (fehler) {
        bericht.Gescheitert = std::move(fehler);
        return;
    }
    // Set only after the output has succeeded as a whole; a failed one leaves it at 0.
    bericht.Geschrieben = karten->size();
}

// The text cut to its first `hoechstens` characters and "…", if it is longer.
std::string Gekuerzt(std::string_view text, std::size_t hoechstens) {
    // The limit counts characters but substr counts bytes, so the byte length is worked out first.
    // Comparing the sizes afterwards shows whether anything was cut.
    std::string kurz(text.substr(0, BytesDerErsten(text, hoechstens)));
    if (kurz.size() < text.size()) {
        kurz.append("…");
    }
    return kurz;
}

// An entry as the report's details name it: cut short if it is long.
std::string Postenzeile(const Berichtsposten& posten, bool mitGrund) {
    std::string zeile;
    if (posten.Zeile > 0) {
        zeile = "Zeile " + std::to_string(posten.Zeile);
    }
    if (posten.Zeit) {
        zeile.append(zeile.empty() ? "" : ", ").append(AngabeZu(*posten.Zeit).Name);
    }
    if (!zeile.empty()) {
        zeile.append(": ");
    }
    zeile.append(Gekuerzt(posten.Eingabe, 200));
    if (mitGrund) {
        zeile.append(" (").append(posten.Grund).append(")");
    }
    return zeile;
}

std::vector<std::string> Postenzeilen(const std::vector<Berichtsposten>& posten,
                                      bool mitGrund = true) {
    std::vector<std::string> zeilen;
    zeilen.reserve(posten.size());
    for (const auto& einzeln : posten) {
        zeilen.push_back(Postenzeile(einzeln, mitGrund));
    }
    return zeilen;
}

} // namespace

std::string Stapelname(const Ausgabeauftrag& auftrag) {
    // Without a name of its own the deck takes the target's file name less its last suffix:
    // "listen/verben.apkg" gives "verben".
    return auftrag.Stapelname.value_or(fs::path(auftrag.Ziel).stem().string());
}

// The first obstacle gives the reason: a refusal the entry brought along, then broken UTF-8, then
// the conjugation. PruefeVerb and Konjugiere therefore see only valid UTF-8. Hinweis is filled
// before it is known whether a card comes out, so callers should look at Karte first.
Eintragsausgang Entscheide(const Ausgabeeintrag& eintrag, Zeitform zeit, bool konsonantischesH,
                           bool verneint) {
    Eintragsausgang ausgang;
    ausgang.Zeit = zeit;
    if (!eintrag.Abgelehnt.empty()) {
        ausgang.Grund = eintrag.Abgelehnt;
    } else if (!IstGueltigesUtf8(eintrag.Eingabe)) {
        ausgang.Grund = UngueltigeKodierung;
    } else {
        ausgang.Hinweis = PruefeVerb(eintrag.Eingabe);
        ausgang.Karte = Konjugiere(eintrag.Eingabe, konsonantischesH, zeit, verneint);
        if (!ausgang.Karte) {
            ausgang.Grund = Ablehnungsgrund(eintrag.Eingabe, zeit);
        }
    }
    return ausgang;
}

Ergebnis PruefeAuftrag(const Ausgabeauftrag& auftrag) {
    const std::size_t zeiten = auftrag.Zeiten.size();
    // Must come first, as the number of tenses is a divisor below.
    if (zeiten == 0) {
        return Fehler{"Es ist keine Zeitform gewählt"};
    }
    if (auftrag.Eintraege.size() > MeisteEintraege) {
        return Fehler{ZuVieleEintraege()};
    }
    // Compared by division: the product of two sizes may overflow.
    if (auftrag.Eintraege.size() > MeisteEintraege / zeiten) {
        // Taking the 200,000 of this message as the limit, 3 tenses allow 200,000 / 3 = 66,666
        // entries. Rounding down keeps the product within the limit, here at 199,998 cards.
        return Fehler{"Die " + std::to_string(auftrag.Eintraege.size()) + " Einträge ergäben in " +
                      std::to_string(zeiten) +
                      " Zeitformen mehr als 200.000 Karten; so viele macht Tormelin in keiner "
                      "Ausgabe. Bitte weniger Zeitformen wählen oder die Liste teilen."};
    }
    const auto& angabe = AngabeZu(auftrag.Format);
    if (auftrag.Format == Ausgabeformat::Anki) {
        // Checks the very name that SchreibeAlle passes on later, as both get it from Stapelname.
        if (auto fehler = StapelnameFehler(Stapelname(auftrag))) {
            return fehler;
        }
    }
    switch (angabe.Ziel) {
    case Zielart::Datei:
        if (const auto grund = Schreibhindernis(auftrag.Ziel)) {
            return Fehler{Schreibmeldung(auftrag.Ziel, {*grund, false})};
        }
        break;
    case Zielart::Ordner: {
        std::error_code fehler;
        const auto status = fs::status(auftrag.Ziel, fehler);
        // A missing folder is no error, because SchreibeOrdner makes it along with the first card.
        // Only something else of that name is refused.
        if (fs::exists(status) && !fs::is_directory(status)) {
            return Fehler{"„" + Anzeigename(auftrag.Ziel) + "“ ist kein Ordner"};
        }
        // Creating a file in a folder takes both write and search permission, hence the two bits.
        if (fs::is_directory(status) && access(auftrag.Ziel.c_str(), W_OK | X_OK) != 0) {
            return Fehler{Ordnermeldung(Anzeigename(auftrag.Ziel), GrundZurFehlernummer(errno))};
        }
        break;
    }
    case Zielart::Drucker:
        if (auftrag.Drucker == nullptr) {
            return Fehler{"Es ist kein Drucker gewählt"};
        }
        break;
    case Zielart::KartenDatei:
        // All cards would go to the same path, so a second one would replace the first.
        if (auftrag.Eintraege.size() != 1) {
            return Fehler{"Ein Kartenbild braucht genau eine Eingabe"};
        }
        if (zeiten != 1) {
            return Fehler{"Ein Kartenbild braucht genau eine Zeitform"};
        }
        break;
    }
    return std::nullopt;
}

Ausgabebericht FuehreAus(const Ausgabeauftrag& auftrag, const Laufmelder& melder,
                         const Eintragsmelder& eintragsmelder) {
    Ausgabebericht bericht;
    // A refused order ends before any entry is decided, so the report carries nothing but
    // Gescheitert.
    if (auto fehler = PruefeAuftrag(auftrag)) {
        bericht.Gescheitert = std::move(fehler);
        return bericht;
    }
    Taktgeber takt(melder);
    switch (AngabeZu(auftrag.Format).Ziel) {
    case Zielart::Ordner:
        SchreibeOrdner(auftrag, bericht, takt, eintragsmelder);
        break;
    case Zielart::KartenDatei:
        SchreibeKarte(auftrag, bericht, takt, eintragsmelder);
        break;
    case Zielart::Datei:
    case Zielart::Drucker:
        SchreibeAlle(auftrag, bericht, takt, eintragsmelder);
        break;
    }
    return bericht;
}

// For a run that has put something out: the sentences state success without looking at Gescheitert
// or OhneKarte. `ziel` appears as given, and the printer's sentence does not use it.
std::string Erledigtsatz(const Ausgabeauftrag& auftrag, const Ausgabebericht& bericht,
                         std::string_view ziel) {
    const std::string genannt = "„" + std::string(ziel) + "“";
    switch (auftrag.Format) {
    case Ausgabeformat::Ordner:
        return Anzahl(bericht.Geschrieben, "Karte", "Karten") + " im Ordner " + genannt +
               " gespeichert.";
    case Ausgabeformat::Anki:
        return "Der Anki-Stapel wurde als " + genannt + " gespeichert.";
    case Ausgabeformat::Pdf:
        return "Die Bögen wurden als " + genannt + " gespeichert.";
    case Ausgabeformat::Drucker:
        return "Die Bögen mit " + Anzahl(bericht.Geschrieben, "Karte", "Karten") +
               " wurden an den Drucker geschickt.";
    case Ausgabeformat::Png:
    case Ausgabeformat::Bmp:
        break;
    }
    return "Die Karte wurde als " + genannt + " gespeichert.";
}

std::string KeineKarteSatz(Ausgabeformat format) {
    return std::string("Keine Eingabe ergibt eine Karte; es wird ") +
           (format == Ausgabeformat::Drucker ? "nichts gedruckt." : "keine Datei geschrieben.");
}

std::string_view Arbeitstext(Ausgabeformat format, Laufphase phase) {
    switch (phase) {
    case Laufphase::Eintraege:
        return "Die Einträge werden konjugiert …";
    case Laufphase::Klaenge:
        return "Die Aussprache wird gesprochen …";
    case Laufphase::Packen:
        return "Der Anki-Stapel wird gepackt …";
    case Laufphase::Karten:
        break;
    }
    // Only the phase of the cards is worded by format; the other phases have returned a fixed text
    // above.
    return AngabeZu(format).Arbeit;
}

std::string Aehnlichkeitssatz(const std::vector<Berichtsposten>& posten) {
    constexpr std::size_t Genannt = 3;
    std::string satz = Anzahl(posten.size(), "Karte", "Karten") + " nach Ähnlichkeit konjugiert: ";
    // A verb made in several tenses is one name.
    std::vector<std::string_view> verben;
    for (const auto& einzeln : posten) {
        if (std::ranges::find(verben, einzeln.Verb) == verben.end()) {
            // The views point into `posten`, which outlives them in this function.
            verben.push_back(einzeln.Verb);
        }
    }
    // Five different verbs give three names and ", …" at the end; up to three end with a full
    // stop. The number in front counts cards, so one verb in two tenses reads as 2 cards and one
    // name.
    for (std::size_t i = 0; i < verben.size() && i < Genannt; ++i) {
        satz.append(i ? ", " : "").append(Gekuerzt(verben[i], 30));
    }
    return satz + (verben.size() > Genannt ? ", …" : ".");
}

std::string Zeitformsatz(const Ausgabebericht& bericht) {
    // A single tense needs no breakdown; Berichtsabsaetze takes the empty text as a sign to leave
    // the paragraph out.
    if (bericht.JeZeitform.size() < 2) {
        return {};
    }
    std::string satz = "Je Zeitform: ";
    for (std::size_t i = 0; i < bericht.JeZeitform.size(); ++i) {
        const Zeitformzahl& zahl = bericht.JeZeitform[i];
        // Only the first number carries the noun, as in "5 Karten im …, 4 im …"; refused cards
        // follow in brackets if there are any.
        satz.append(i ? ", " : "")
            .append(i ? std::to_string(zahl.Karten) : Anzahl(zahl.Karten, "Karte", "Karten"))
            .append(" im ")
            .append(AngabeZu(zahl.Zeit).Name);
        if (zahl.Abgelehnt > 0) {
            satz.append(" (").append(std::to_string(zahl.Abgelehnt)).append(" ohne Karte)");
        }
    }
    return satz + ".";
}

std::vector<Berichtsabsatz> Berichtsabsaetze(const Ausgabebericht& bericht) {
    std::vector<Berichtsabsatz> absaetze;
    const auto absatz = [&](const std::vector<Berichtsposten>& posten, std::string satz,
                            std::string ueberschrift, std::vector<std::string> zeilen) {
        // The arguments are built even for an empty list; this test keeps sentences about 0 cards
        // out of the result.
        if (!posten.empty()) {
            absaetze.push_back({std::move(satz), std::move(ueberschrift), std::move(zeilen)});
        }
    };
    // Does not go through `absatz`, because it depends on the number of tenses and not on a list
    // of entries.
    if (auto satz = Zeitformsatz(bericht); !satz.empty()) {
        std::vector<std::string> zeilen;
        for (const Zeitformzahl& zahl : bericht.JeZeitform) {
            zeilen.push_back(std::string(AngabeZu(zahl.Zeit).Name) + ": " +
                             Anzahl(zahl.Karten, "Karte", "Karten") + ", " +
                             std::to_string(zahl.Abgelehnt) + " ohne Karte");
        }
        absaetze.push_back({std::move(satz), "Je Zeitform:", std::move(zeilen)});
    }
    const std::size_t ohne = bericht.Abgelehnt.size();
    // In several tenses an entry may lack only some of its cards.
    const bool jeZeitform = bericht.JeZeitform.size() > 1;
    // With several tenses this counts cards and not entries: one entry refused in 2 of 3 tenses
    // reads "2 Karten fehlen darin".
    absatz(bericht.Abgelehnt,
           jeZeitform ? Anzahl(ohne, "Karte fehlt", "Karten fehlen") +
                            " darin: Ihr Eintrag ergibt in ihrer Zeitform keine."
           : ohne == 1 ? std::string("1 Eintrag ohne Karte fehlt darin.")
                       : std::to_string(ohne) + " Einträge ohne Karte fehlen darin.",
           "Ohne Karte:", Postenzeilen(bericht.Abgelehnt));
    std::vector<std::string> vorbilder;
    for (const auto& posten : bericht.NachAehnlichkeit) {
        // Grund holds the model verb here and not a refusal, so it is left out of the line and
        // added with "wie" instead.
        auto zeile = Postenzeile(posten, false);
        vorbilder.push_back(zeile.append(" (wie „").append(posten.Grund).append("“)"));
    }
    absatz(bericht.NachAehnlichkeit, Aehnlichkeitssatz(bericht.NachAehnlichkeit),
           "Nach Ähnlichkeit konjugiert:", std::move(vorbilder));
    // The reason is the same for all of these and stands in the sentence, so the lines go without
    // it.
    absatz(bericht.SchonImStapel,
           Anzahl(bericht.SchonImStapel.size(), "Verb stand", "Verben standen") +
               " schon im Stapel und nur einmal gespeichert.",
           "Schon im Stapel:", Postenzeilen(bericht.SchonImStapel, false));
    absatz(bericht.Unschreibbar,
           Anzahl(bericht.Unschreibbar.size(), "Karte", "Karten") +
               " nicht geschrieben, weil die Datei sich nicht schreiben ließ.",
           "Nicht schreibbar:", Postenzeilen(bericht.Unschreibbar));
    std::vector<std::string> belegt;
    for (const auto& posten : bericht.NameBelegt) {
        // These have neither line nor entry, so the file name without its folder identifies them.
        belegt.push_back(fs::path(posten.Datei).filename().string() + ": " + posten.Grund);
    }
    absatz(bericht.NameBelegt,
           Anzahl(bericht.NameBelegt.size(), "Datei", "Dateien") +
               " nicht geschrieben, weil sich eine Datei dieses Namens nicht ersetzen ließ.",
           "Nicht geschrieben:", std::move(belegt));
    return absaetze;
}

} // namespace tormelin::ausgabe
