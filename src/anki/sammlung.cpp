/*
 * Builds an Anki collection as an SQLite file from a list of verb notes. Sammlung first derives
 * deck and note type identifiers by hashing names, then opens a Datenbank, creates the tables, and
 * writes the single row of col, whose JSON columns come from the string builders above it. After
 * that each note goes in with its two cards, and a commit ends the transaction. Errors are not
 * checked step by step: Datenbank keeps one success flag that turns later steps into no-ops, and
 * the caller gets the reason from Fehler at the end. Order matters throughout, since tables must
 * exist before statements are prepared, and statements must be finalized before the database
 * closes.
 */
#include "anki/sammlung.h"

#include "anki/pruefsumme.h"
#include "grundlage/text.h"

#include <cerrno>
#include <memory>
#include <sqlite3.h>

namespace tormelin::anki {

namespace {

using namespace std::literals;

// The tense came last, so that the fields of notes from before keep their
// places; the pronunciation's fields follow in a note type of their own.
constexpr std::array<std::string_view, 12> Feldnamen{
    "Infinitiv", "Übersetzung", "Je",    "Tu",       "Il",         "Nous",
    "Vous",      "Ils",         "Karte", "Zeitform", "Aussprache", "Lautschrift"};

// Describes one of the two note types. Felder and Aussprache must agree with what the function
// Felder writes for a note: 10 values without pronunciation, 12 with it.
struct Notiztypangabe {
    std::string_view Name;
    std::size_t Felder; // the first ones of Feldnamen
    bool Aussprache;
};
// Ten cuts Feldnamen after "Zeitform" (index 9), so this type ends before the two pronunciation
// fields. The name is hashed into the note type's identifier, so renaming a type also gives it a
// new identifier.
constexpr Notiztypangabe OhneAussprache{"Tormelin-Verb", 10, false};
constexpr Notiztypangabe MitAussprache{"Tormelin-Verb mit Aussprache", 12, true};
// Anki separates the values in the flds column with this character. Here it also joins the parts
// of hashed keys, so that "ab" with "c" and "a" with "bc" give different keys.
constexpr char Feldtrenner = '\x1f';

// Identifiers in the range of millisecond times from 2001 to 2020, where
// Anki's own identifiers lie (they double as creation times), derived from
// a kind and a name so that every export gives the same ones.
std::int64_t Kennung(std::string_view art, std::string_view name) {
    std::string schluessel{art};
    schluessel += Feldtrenner;
    schluessel += name;
    // The remainder is taken while the value is still unsigned and is below 600'000'000'000, so
    // the cast cannot overflow and the result stays below 1'600'000'000'000.
    return 1'000'000'000'000 + static_cast<std::int64_t>(Sha1Anfang(schluessel) % 600'000'000'000);
}

// Fills the digits from the right, four bits at a time. Missing high digits stay '0' and digits
// beyond `stellen` are dropped: Hex(0x1F, 2) gives "1f", Hex(0xA, 2) gives "0a".
std::string Hex(std::uint64_t zahl, int stellen) {
    std::string text(static_cast<std::size_t>(stellen), '0');
    for (int i = stellen - 1; i >= 0; --i, zahl >>= 4) {
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[zahl & 0xF];
    }
    return text;
}

// Returns the text as a JSON string including its quotes, so callers must not add their own. One
// pass over the input means that the backslashes added here are not escaped again.
std::string Json(std::string_view text) {
    std::string json = "\"";
    for (const char zeichen : text) {
        switch (zeichen) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        default:
            if (IstSteuerzeichen(zeichen)) {
                json += "\\u00" + Hex(static_cast<unsigned char>(zeichen), 2);
            } else {
                json += zeichen;
            }
        }
    }
    return json + '"';
}

// Singular beside plural, as on the card.
constexpr std::string_view Formentabelle = "<table class=\"formen\">"
                                           "<tr><td>{{Je}}</td><td>{{Nous}}</td></tr>"
                                           "<tr><td>{{Tu}}</td><td>{{Vous}}</td></tr>"
                                           "<tr><td>{{Il}}</td><td>{{Ils}}</td></tr>"
                                           "</table>";

// Name, front and back of one card template, which Notiztyp writes as "name", "qfmt" and "afmt".
struct Vorlage {
    std::string_view Name;
    std::string Frage;
    std::string Antwort;
};

// The position in the array is the card's ord. The card loop in Sammlung and the "req" list in
// Notiztyp both count on exactly two templates in this order, so a change here must be made there
// too. Names in double braces must match Feldnamen.
std::array<Vorlage, 2> Vorlagen(bool aussprache) {
    // "<hr id=answer>" is where importers split the back from the repeated front.
    const std::string rueckseite = "{{FrontSide}}\n\n<hr id=answer>\n\n";
    // The sounds play when the answer is shown.
    const std::string bild = "\n<div class=\"karte\">{{Karte}}</div>" +
                             std::string{aussprache ? "\n<div class=\"lautschrift\">"
                                                      "/{{Lautschrift}}/ {{Aussprache}}</div>"
                                                    : ""};
    // Added to the questions only; the answers show it as well because they begin with
    // {{FrontSide}}.
    const std::string zeitform = "\n<div class=\"zeitform\">{{Zeitform}}</div>";
    return {{
        {"Deutsch → Französisch",
         "{{#Übersetzung}}{{Übersetzung}}{{/Übersetzung}}"
         "{{^Übersetzung}}{{Infinitiv}}{{/Übersetzung}}" +
             zeitform,
         rueckseite + "<div class=\"infinitiv\">{{Infinitiv}}</div>\n" +
             std::string{Formentabelle} + bild},
        {"Infinitiv → Präsens", "{{Infinitiv}}" + zeitform,
         rueckseite + std::string{Formentabelle} + bild},
    }};
}

// Common to both note types. Notiztyp appends the .lautschrift rule for the type with
// pronunciation.
constexpr std::string_view Stil = ".card { font-family: sans-serif; font-size: 24px; "
                                  "text-align: center; color: black; background: white; }\n"
                                  ".infinitiv { font-weight: bold; }\n"
                                  ".zeitform { font-size: 18px; color: #555; }\n"
                                  "table.formen { margin: 0.6em auto; }\n"
                                  "table.formen td { padding: 0.1em 0.8em; text-align: left; }\n"
                                  ".karte img { max-width: 100%; }\n";

// Returns the complete object for the models column, outer braces included, with the identifier as
// its single key. `stapel` becomes the note type's deck, `sekunden` its modification time.
std::string Notiztyp(const Notiztypangabe& angabe, std::int64_t notiztyp, std::int64_t stapel,
                     std::int64_t sekunden) {
    std::string felder;
    for (std::size_t i = 0; i < angabe.Felder; ++i) {
        // The comma goes before each entry but the first. The s suffix makes one operand a
        // std::string, as two plain character pointers cannot be added.
        felder += (i ? "," : "") + "{\"name\":"s + Json(Feldnamen[i]) +
                  ",\"ord\":" + std::to_string(i) +
                  ",\"sticky\":false,\"rtl\":false,\"font\":\"Arial\",\"size\":20,\"media\":[]}";
    }
    std::string vorlagen;
    const auto alle = Vorlagen(angabe.Aussprache);
    for (std::size_t i = 0; i < alle.size(); ++i) {
        vorlagen += (i ? "," : "") + "{\"name\":"s + Json(alle[i].Name) +
                    ",\"ord\":" + std::to_string(i) + ",\"qfmt\":" + Json(alle[i].Frage) +
                    ",\"afmt\":" + Json(alle[i].Antwort) +
                    ",\"bqfmt\":\"\",\"bafmt\":\"\",\"did\":null,\"bfont\":\"\",\"bsize\":0}";
    }
    const std::string id = std::to_string(notiztyp);
    // "req": which fields make a card non-empty; the first card needs the
    // translation or the infinitive, the second the infinitive.
    return "{" + Json(id) + ":{\"id\":" + id + ",\"name\":" + Json(angabe.Name) +
           ",\"type\":0,\"mod\":" + std::to_string(sekunden) +
           ",\"usn\":-1,\"sortf\":0,\"did\":" + std::to_string(stapel) + ",\"tmpls\":[" + vorlagen +
           "],\"flds\":[" + felder + "],\"css\":" +
           Json(std::string{Stil} +
                (angabe.Aussprache ? ".lautschrift { font-size: 18px; }\n" : "")) +
           ",\"latexPre\":" +
           Json("\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n"
                "\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb,amsmath}\n"
                "\\pagestyle{empty}\n\\setlength{\\parindent}{0in}\n\\begin{document}\n") +
           ",\"latexPost\":" + Json("\\end{document}") +
           ",\"latexsvg\":false,\"tags\":[],\"vers\":[],"
           "\"req\":[[0,\"any\",[0,1]],[1,\"any\",[0]]]}}";
}

// Returns one "key: object" entry without outer braces, so that the caller can join several into
// the decks object. "conf":1 refers to the options group with the key "1" in Stapeloptionen.
std::string Stapel(std::int64_t id, std::string_view name, std::int64_t sekunden) {
    const std::string kennung = std::to_string(id);
    return Json(kennung) + ":{\"id\":" + kennung + ",\"name\":" + Json(name) +
           ",\"mod\":" + std::to_string(sekunden) +
           ",\"usn\":-1,\"lrnToday\":[0,0],\"revToday\":[0,0],\"newToday\":[0,0],"
           "\"timeToday\":[0,0],\"collapsed\":false,\"browserCollapsed\":false,"
           "\"desc\":\"\",\"dyn\":0,\"conf\":1,\"extendNew\":0,\"extendRev\":0}";
}

// Anki's defaults for the options group that both decks use.
constexpr std::string_view Stapeloptionen =
    "{\"1\":{\"id\":1,\"name\":\"Default\",\"mod\":0,\"usn\":0,\"maxTaken\":60,"
    "\"autoplay\":true,\"timer\":0,\"replayq\":true,\"dyn\":false,"
    "\"new\":{\"bury\":false,\"delays\":[1,10],\"initialFactor\":2500,"
    "\"ints\":[1,4,0],\"order\":1,\"perDay\":20},"
    "\"lapse\":{\"delays\":[10],\"leechAction\":1,\"leechFails\":8,\"minInt\":1,\"mult\":0},"
    "\"rev\":{\"bury\":false,\"ease4\":1.3,\"ivlFct\":1,\"maxIvl\":36500,\"perDay\":200,"
    "\"hardFactor\":1.2}}}";

// The inserts in Sammlung name no columns, so the order of columns here decides where each value
// lands. sfld is declared integer yet receives the infinitive: SQLite treats the type as an
// affinity and keeps text that does not look like a number as text.
constexpr const char* Schema = R"(
create table col (
    id integer primary key, crt integer not null, mod integer not null,
    scm integer not null, ver integer not null, dty integer not null,
    usn integer not null, ls integer not null, conf text not null,
    models text not null, decks text not null, dconf text not null,
    tags text not null);
create table notes (
    id integer primary key, guid text not null, mid integer not null,
    mod integer not null, usn integer not null, tags text not null,
    flds text not null, sfld integer not null, csum integer not null,
    flags integer not null, data text not null);
create table cards (
    id integer primary key, nid integer not null, did integer not null,
    ord integer not null, mod integer not null, usn integer not null,
    type integer not null, queue integer not null, due integer not null,
    ivl integer not null, factor integer not null, reps integer not null,
    lapses integer not null, left integer not null, odue integer not null,
    odid integer not null, flags integer not null, data text not null);
create table revlog (
    id integer primary key, cid integer not null, usn integer not null,
    ease integer not null, ivl integer not null, lastIvl integer not null,
    factor integer not null, time integer not null, type integer not null);
create table graves (usn integer not null, oid integer not null, type integer not null);
create index ix_notes_usn on notes (usn);
create index ix_cards_usn on cards (usn);
create index ix_revlog_usn on revlog (usn);
create index ix_cards_nid on cards (nid);
create index ix_cards_sched on cards (did, queue, due);
create index ix_revlog_cid on revlog (cid);
create index ix_notes_csum on notes (csum);
)";

// sqlite3_close refuses to close while prepared statements are open, so whatever Bereite returned
// must be destroyed before the Datenbank.
struct DatenbankSchliessen {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct AnweisungSchliessen {
    void operator()(sqlite3_stmt* anweisung) const { sqlite3_finalize(anweisung); }
};

// A collection in a new file; each step reports SQLite's reason when it
// fails.
class Datenbank {
  public:
    explicit Datenbank(const std::string& datei) {
        sqlite3* db = nullptr;
        // SQLite usually hands out a handle even when opening fails. It has to be closed all the
        // same and carries the error code for Fehler, so it is stored whatever the result.
        ok_ = sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
        db_.reset(db);
        // A file only for packing: no journal and no syncs, which the
        // package gets as a whole.
        Fuehre("pragma journal_mode = off; pragma synchronous = off");
    }

    void Fuehre(const char* sql) {
        // Once ok_ is false the call is skipped, so the handle still holds the error of the step
        // that failed first.
        ok_ = ok_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Runs a prepared statement once with these values bound to its ?1, ?2, …
    template <typename... Werte> void Fuehre(sqlite3_stmt* anweisung, const Werte&... werte) {
        if (!ok_) {
            return;
        }
        // The fold over the comma operator runs from left to right, so the first value is bound to
        // ?1, the second to ?2, and so on.
        int stelle = 0;
        (Binde(anweisung, ++stelle, werte), ...);
        // Only a statement that yields no rows passes: a result row would return SQLITE_ROW and
        // count as a failure.
        ok_ = ok_ && sqlite3_step(anweisung) == SQLITE_DONE;
        // Without the reset, the next round could not bind new values to the same statement.
        sqlite3_reset(anweisung);
    }

    // Holds null if preparing fails or an earlier step had failed. Fuehre does not touch the
    // pointer then, because ok_ is false in both cases.
    std::unique_ptr<sqlite3_stmt, AnweisungSchliessen> Bereite(const char* sql) {
        sqlite3_stmt* anweisung = nullptr;
        ok_ = ok_ && sqlite3_prepare_v2(db_.get(), sql, -1, &anweisung, nullptr) == SQLITE_OK;
        return std::unique_ptr<sqlite3_stmt, AnweisungSchliessen>(anweisung);
    }

    // Why the collection was not written, once a step failed: a write the
    // caller words as every failed write, or SQLite's reason.
    std::optional<Paketfehler> Fehler() const {
        if (ok_) {
            return std::nullopt;
        }
        // sqlite3_open_v2 leaves the handle null only when it cannot allocate memory for it.
        if (!db_) {
            return Paketfehler{{}, ENOMEM};
        }
        // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266,
        // and 266 & 0xFF is 10, SQLITE_IOERR.
        switch (sqlite3_errcode(db_.get()) & 0xFF) {
        case SQLITE_FULL:
            return Paketfehler{{}, ENOSPC};
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: {
            // The file's own last error: SQLite's sqlite3_system_errno reads
            // errno only after other calls may have changed it.
            int fehlernummer = 0;
            sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_LAST_ERRNO, &fehlernummer);
            if (fehlernummer == 0) {
                fehlernummer = sqlite3_system_errno(db_.get());
            }
            // EIO stands in when neither source knows a number, so that this branch does not
            // report an error number of 0.
            return Paketfehler{{}, fehlernummer != 0 ? fehlernummer : EIO};
        }
        default:
            return Paketfehler{tormelin::Fehler{"Der Anki-Stapel lässt sich nicht zusammenstellen "
                                                "(SQLite: " +
                                                std::string(sqlite3_errmsg(db_.get())) + ")."}};
        }
    }

  private:
    void Binde(sqlite3_stmt* anweisung, int stelle, std::int64_t wert) {
        ok_ = ok_ && sqlite3_bind_int64(anweisung, stelle, wert) == SQLITE_OK;
    }
    void Binde(sqlite3_stmt* anweisung, int stelle, std::string_view text) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the text
        // must live until the statement has run. Temporaries in the argument list of Fuehre do, as
        // they last to the end of the full expression.
        ok_ = ok_ && sqlite3_bind_text64(anweisung, stelle, text.data(), text.size(), SQLITE_STATIC,
                                         SQLITE_UTF8) == SQLITE_OK;
    }

    std::unique_ptr<sqlite3, DatenbankSchliessen> db_;
    // Set by opening the file and afterwards only ever combined with &&, so it cannot return to
    // true after a failure.
    bool ok_ = false;
};

// Joins the note's values in the order of Feldnamen. `Formen` has to supply six values, "Je" to
// "Ils", for the image to land in "Karte" at index 8.
std::string Felder(const Ankinotiz& notiz) {
    std::string felder = Html(notiz.Infinitiv) + Feldtrenner + Html(notiz.Uebersetzung);
    for (const auto& form : notiz.Formen) {
        felder += Feldtrenner + Html(form);
    }
    // The separator is wrapped in a string because a char plus a literal would be pointer
    // arithmetic, not concatenation.
    felder += std::string{Feldtrenner} + "<img src=\"" + Html(notiz.Bildname) + "\">" +
              Feldtrenner + Html(Zeitvermerk(notiz.Zeit, notiz.Verneint, true));
    if (notiz.Aussprache) {
        const auto klaenge = Ankiklangnamen(notiz.Infinitiv, notiz.Zeit, notiz.Verneint);
        felder += std::string{Feldtrenner} + "[sound:" + klaenge[0] + "][sound:" + klaenge[1] +
                  "]" + Feldtrenner + Html(notiz.Aussprache->Lautschrift);
    }
    return felder;
}

} // namespace

// Each input character is replaced once, so "a<b" becomes "a&lt;b" and an existing "&lt;" becomes
// "&amp;lt;". The double quote is escaped because Felder puts text into a quoted attribute; the
// apostrophe is not, so attributes need double quotes.
std::string Html(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (const char zeichen : text) {
        switch (zeichen) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += zeichen;
        }
    }
    return html;
}

std::optional<Paketfehler> Sammlung(const std::string& datei, std::string_view stapelname,
                                    const std::vector<Ankinotiz>& notizen,
                                    const Fortschritt& fortschritt, std::int64_t jetzt) {
    // The mod and scm columns of col take milliseconds, as `jetzt` has them; the other times
    // written here are in seconds.
    const std::int64_t sekunden = jetzt / 1000;
    const std::int64_t stapel = Kennung("stapel", stapelname);
    // The first note decides for the whole list, so either all notes have a pronunciation or none
    // has. An empty list gets the type without.
    const Notiztypangabe& typ =
        !notizen.empty() && notizen.front().Aussprache ? MitAussprache : OhneAussprache;
    const std::int64_t notiztyp = Kennung("notiztyp", typ.Name);

    // Declared before the prepared statements, so that it is destroyed after them on each way out,
    // the early return included.
    Datenbank db(datei);
    db.Fuehre(Schema);
    db.Fuehre("begin");
    // New cards are numbered from 1 in list order, so nextPos is the next free position: 4 for
    // three notes.
    const std::string konfiguration =
        "{\"nextPos\":" + std::to_string(notizen.size() + 1) +
        ",\"estTimes\":true,\"activeDecks\":[" + std::to_string(stapel) +
        "],\"sortType\":\"noteFld\",\"timeLim\":0,\"sortBackwards\":false,\"addToCur\":true,"
        "\"curDeck\":" +
        std::to_string(stapel) +
        ",\"newBury\":true,\"newSpread\":0,\"dueCounts\":true,\"curModel\":" +
        Json(std::to_string(notiztyp)) + ",\"collapseTime\":1200}";
    // Anki expects its default deck 1 in every collection.
    const std::string stapelliste =
        "{" + Stapel(1, "Default", 0) + "," + Stapel(stapel, stapelname, sekunden) + "}";
    {
        // For the day's start, the seconds since midnight are taken off: 1700000000 % 86400 is
        // 80000, which leaves 1699920000. The block finalizes this statement as soon as its one
        // row is written.
        const auto sammlung = db.Bereite("insert into col values "
                                         "(1, ?1, ?2, ?3, 11, 0, 0, 0, ?4, ?5, ?6, ?7, '{}')");
        // The collection's day starts at midnight UTC of the day of writing.
        db.Fuehre(sammlung.get(), sekunden - sekunden % 86400, jetzt, jetzt,
                  std::string_view{konfiguration},
                  std::string_view{Notiztyp(typ, notiztyp, stapel, sekunden)},
                  std::string_view{stapelliste}, Stapeloptionen);
    }
    // The usn of -1 marks a row as not yet synchronized, here and in the cards.
    const auto notiz = db.Bereite("insert into notes values "
                                  "(?1, ?2, ?3, ?4, -1, ?5, ?6, ?7, ?8, 0, '')");
    // Type 0 and queue 0 make a new card, for which Anki reads due as a position in the queue and
    // not as a date.
    const auto karte = db.Bereite("insert into cards values "
                                  "(?1, ?2, ?3, ?4, ?5, -1, 0, 0, ?6, 0, 0, 0, 0, 0, 0, 0, 0, '')");
    for (std::size_t i = 0; i < notizen.size(); ++i) {
        // Cancelling leaves without a commit, and the unfinished file is not removed here.
        if (!Weiter(fortschritt, i, notizen.size())) {
            return Paketfehler{Abbruch()};
        }
        const auto& eintrag = notizen[i];
        // A verb with pronunciation is another note than the same verb without.
        const std::string name =
            Notizschluessel(eintrag.Infinitiv, eintrag.Zeit, eintrag.Verneint) +
            (typ.Aussprache ? Feldtrenner + std::string{"aussprache"} : "");
        // Notes with an equal `name` would get an equal id, and the second insert would fail on
        // the primary key. The list must therefore not repeat a combination of infinitive, tense
        // and negation that gives the same key.
        const std::int64_t id = Kennung("notiz", name);
        // Anki recognizes a note it already has by its guid. It comes from `name` alone, so
        // changing how that is composed would make later imports add new notes instead of updating
        // the old ones.
        const std::uint64_t schluessel = Sha1Anfang("guid" + std::string{Feldtrenner} + name);
        // Tags are separated by blanks and framed by them.
        const std::string marken = " tormelin " + std::string{AngabeZu(eintrag.Zeit).Kurzname} +
                                   (eintrag.Verneint ? " " + std::string(Verneintvermerk) : "") +
                                   " ";
        // The sort field and the checksum see the first field as plain text,
        // which the infinitive is before it is escaped.
        const auto pruefsumme = static_cast<std::int64_t>(Sha1Anfang(eintrag.Infinitiv) >> 32);
        // The checksum is the first four bytes of the SHA-1, since shifting the eight-byte value
        // right by 32 keeps its upper half.
        db.Fuehre(notiz.get(), id, std::string_view{Hex(schluessel, 16)}, notiztyp, sekunden,
                  std::string_view{marken}, std::string_view{Felder(eintrag)},
                  std::string_view{eintrag.Infinitiv}, pruefsumme);
        // Both cards of a note share the same due position; ord selects the template and, as part
        // of the key, keeps their identifiers apart.
        for (std::int64_t ord = 0; ord < 2; ++ord) {
            const std::int64_t kartenid =
                Kennung("karte", name + Feldtrenner + std::to_string(ord));
            // New cards come in the order of the list.
            db.Fuehre(karte.get(), kartenid, id, stapel, ord, sekunden,
                      static_cast<std::int64_t>(i + 1));
        }
    }
    // Skipped like any other step if something failed before, so Fehler still reports that first
    // failure.
    db.Fuehre("commit");
    return db.Fehler();
}

} // namespace tormelin::anki
