/*
 * Builds Anki decks from example notes and inspects them from outside: unzip unpacks the package
 * and sqlite3 queries the collection, so the writer is not checked by code of its own. The fixture
 * AnkiPaket writes one deck in SetUp(), and its tests read it through Sql(); the AnkiKennungen
 * tests write decks of their own and compare the rows that Kennungen() or Abfrage() return.
 * Further suites hand Ankipaket() spoiled orders, a cancelling callback or a file-size limit, and
 * expect an error and an empty folder. The last ones call the naming functions directly, without a
 * deck. The command-line tools unzip and sqlite3, the latter with its JSON functions, must be
 * installed.
 */
#include "anki/paket.h"
#include "hilfe.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <variant>
#include <vector>

namespace tormelin {
namespace {

namespace fs = std::filesystem;
using testhilfe::Befehl;
using testhilfe::Beispielnotizen;
using testhilfe::Notiz;
using testhilfe::SchreibeStapel;
using testhilfe::Teile;

// A newline at the end adds no empty line, and an empty text gives no lines at all, so a query
// without rows compares equal to an empty vector. Empty lines in between are kept.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::istringstream strom(text);
    for (std::string zeile; std::getline(strom, zeile);) {
        zeilen.push_back(zeile);
    }
    return zeilen;
}

// A written deck, opened from outside with unzip and sqlite3.
class AnkiPaket : public testing::Test {
  protected:
    // Runs after the constructors, so a derived fixture can still change notizen_ before the deck
    // is written. A failed ASSERT here makes gtest skip the test's body, which could not query
    // anything.
    void SetUp() override {
        const auto fehler = SchreibeStapel(ziel_, "Verben", notizen_);
        ASSERT_FALSE(fehler) << fehler->Meldung;
        // Only the collection and the media list are unpacked; the tests read pictures and sounds
        // straight from the package with unzip -p.
        ASSERT_EQ(Befehl("cd " + ordner_.Pfad().string() +
                         " && unzip -q verben.apkg collection.anki2 media -d ausgepackt")
                      .Status,
                  0);
    }

    // The rows of a query, columns separated by "|".
    std::vector<std::string> Sql(const std::string& abfrage) const {
        // The query reaches sqlite3 through a file, because on a command line the shell would
        // interpret its quotes and the "$" of JSON paths such as '$.name'.
        const auto datei = ordner_.Pfad() / "abfrage.sql";
        // The stream is a temporary that closes at the end of this statement, so the query is on
        // disk before sqlite3 starts.
        std::ofstream(datei) << abfrage << ";\n";
        // sqlite3 runs inside the unpacked folder, which lets a query name the media list as
        // readfile('media'). With -bail it stops at the first error and returns a status other
        // than 0.
        const auto ergebnis = Befehl("cd " + (ordner_.Pfad() / "ausgepackt").string() +
                                     " && sqlite3 -bail collection.anki2 < " + datei.string());
        // An ASSERT would not compile here, as it returns without a value; after a failure the
        // test goes on with whatever rows came out.
        EXPECT_EQ(ergebnis.Status, 0) << abfrage;
        return Zeilen(ergebnis.Ausgabe);
    }

    // Declared before ziel_, whose initializer needs the folder's path: members are initialized in
    // the order of declaration.
    testhilfe::Ordner ordner_;
    fs::path ziel_ = ordner_.Pfad() / "verben.apkg";
    std::vector<Ankinotiz> notizen_ = Beispielnotizen();
};

TEST_F(AnkiPaket, ZipHaeltSammlungMedienlisteUndNummerierteBilder) {
    const auto liste = Befehl("unzip -l " + ziel_.string());
    ASSERT_EQ(liste.Status, 0);
    std::set<std::string> namen;
    // Only the rows of files have a time and with it a colon, which drops the heading, the rules
    // and the total. The line "Archive:  ..." has a colon too, but only two blanks in a row, so
    // the search for three passes it over.
    for (const auto& zeile : Zeilen(liste.Ausgabe)) {
        // Length, date, time, name; the name is the last column.
        if (const auto stelle = zeile.rfind("   ");
            stelle != std::string::npos && zeile.find(':') != std::string::npos) {
            namen.insert(zeile.substr(stelle + 3));
        }
    }
    // The pictures of the four notes are stored under bare numbers; their real names stand in the
    // media list. A stray file in the package would also fail this comparison.
    EXPECT_EQ(namen, (std::set<std::string>{"collection.anki2", "media", "0", "1", "2", "3"}));
}

TEST_F(AnkiPaket, SammlungHatVersion11MitTabellenUndIndizes) {
    // Comparing with a vector of one element also proves that col has exactly one row.
    EXPECT_EQ(Sql("select ver, id from col"), std::vector<std::string>{"11|1"});
    // Names beginning with "sqlite_" are SQLite's own, such as its automatic indexes, and are left
    // out. Sorting makes the result independent of the order of creation.
    EXPECT_EQ(Sql("select name from sqlite_master where name not like 'sqlite_%' order by name"),
              (std::vector<std::string>{"cards", "col", "graves", "ix_cards_nid", "ix_cards_sched",
                                        "ix_cards_usn", "ix_notes_csum", "ix_notes_usn",
                                        "ix_revlog_cid", "ix_revlog_usn", "notes", "revlog"}));
}

TEST_F(AnkiPaket, NotiztypHatDieZehnFelderUndZweiVorlagen) {
    // A scalar subquery, to be put into queries that select from col: it yields the first value of
    // the JSON object col.models, the deck's note type.
    const auto modell = "(select value from json_each(col.models))";
    EXPECT_EQ(Sql("select json_extract(" + std::string{modell} + ", '$.name') from col"),
              std::vector<std::string>{"Tormelin-Verb"});
    // Sorted by each field's own ord rather than by its place in the array, so a wrong number in
    // ord shows up as a wrong order. The same holds for the templates below.
    EXPECT_EQ(Sql("select json_extract(f.value, '$.name') from col, json_each(" +
                  std::string{modell} + ", '$.flds') f order by json_extract(f.value, '$.ord')"),
              (std::vector<std::string>{"Infinitiv", "Übersetzung", "Je", "Tu", "Il", "Nous",
                                        "Vous", "Ils", "Karte", "Zeitform"}));
    EXPECT_EQ(Sql("select json_extract(t.value, '$.name') from col, json_each(" +
                  std::string{modell} + ", '$.tmpls') t order by json_extract(t.value, '$.ord')"),
              (std::vector<std::string>{"Deutsch → Französisch", "Infinitiv → Präsens"}));
    // Both fronts name the tense under what is asked.
    EXPECT_EQ(Sql("select count(*) from col, json_each(" + std::string{modell} +
                  ", '$.tmpls') t where json_extract(t.value, '$.qfmt') like "
                  "'%}}' || char(10) || '<div class=\"zeitform\">{{Zeitform}}</div>'"),
              std::vector<std::string>{"2"});
    // "Default" is expected beside the deck's own name, so the collection holds two decks although
    // the notes go into one.
    EXPECT_EQ(Sql("select json_extract(d.value, '$.name') from col, json_each(col.decks) d "
                  "order by 1"),
              (std::vector<std::string>{"Default", "Verben"}));
}

TEST_F(AnkiPaket, EineNotizJeEintragMitEscaptenFeldern) {
    // Keyed by infinitive, with the ten fields joined by "|". The translation of "pêcher" has
    // angle brackets, an ampersand and quotes to show the escaping, while the picture's tag must
    // stay real HTML. "aimer" has no translation: its second field is empty but still there, hence
    // "||". The picture's name for "pêcher" is computed because a checksum is part of it.
    const std::map<std::string, std::string> erwartet{
        {"entrer", "entrer|eintreten|j'entre|tu entres|il entre|nous entrons|vous entrez|"
                   "ils entrent|<img src=\"entrer.png\">|Präsens"},
        {"se laver", "se laver|sich waschen|je me lave|tu te laves|il se lave|nous nous lavons|"
                     "vous vous lavez|ils se lavent|<img src=\"se-laver.png\">|Präsens"},
        {"pêcher", "pêcher|fischen &lt;Angel&gt; &amp; &quot;Rute&quot;|je pêche|tu pêches|"
                   "il pêche|nous pêchons|vous pêchez|ils pêchent|<img src=\"" +
                       Ankibildname("pêcher") + "\">|Präsens"},
        {"aimer", "aimer||j'aime|tu aimes|il aime|nous aimons|vous aimez|ils aiment|"
                  "<img src=\"aimer.png\">|Präsens"},
    };
    // Filled by infinitive, so the order of the rows does not matter.
    std::map<std::string, std::string> gelesen;
    // Anki separates the fields in flds by the character 31, which the query turns into "|" to
    // make them readable. The conditions on tags and note type belong to the check: a note with
    // other tags, or without the blanks around them, would be missing from the map.
    for (const auto& zeile :
         Sql("select sfld || '#' || replace(flds, char(31), '|') from notes where "
             "tags = ' tormelin praesens ' and mid = (select key from col, "
             "json_each(col.models))")) {
        // The first "#" ends the sort field, so an infinitive must not contain one; a "#" further
        // on would stay part of the fields.
        const auto stelle = zeile.find('#');
        gelesen[zeile.substr(0, stelle)] = zeile.substr(stelle + 1);
    }
    EXPECT_EQ(gelesen, erwartet);
    // The checksum is the first 32 bits of the SHA-1 of the first field.
    EXPECT_EQ(Sql("select csum from notes where sfld = 'entrer'"),
              std::vector<std::string>{"1503227058"});
}

TEST_F(AnkiPaket, ZweiKartenJeNotizImStapel) {
    // One row per note: "2|0,1" means two cards, made from the templates 0 and 1. Four equal rows
    // stand for the four notes.
    EXPECT_EQ(Sql("select count(*), group_concat(ord, ',') from "
                  "(select nid, ord from cards order by nid, ord) group by nid"),
              std::vector<std::string>(4, "2|0,1"));
    // Four notes with two cards each make 8. A card in another deck, without its note, or not new
    // (in Anki type 0 and queue 0) would lower the count.
    EXPECT_EQ(Sql("select count(*) from cards where did = (select d.key from col, "
                  "json_each(col.decks) d where json_extract(d.value, '$.name') = 'Verben') "
                  "and nid in (select id from notes) and type = 0 and queue = 0"),
              std::vector<std::string>{"8"});
}

TEST_F(AnkiPaket, MedienlisteStimmtMitBildernUndVerweisen) {
    // The media list is a JSON object from the number in the package to the file's name, so a row
    // reads like "0|entrer.png".
    const auto medien = Sql("select key || '|' || value from json_each(readfile('media'))");
    ASSERT_EQ(medien.size(), notizen_.size());
    // Follows each picture through the whole chain: from its number to its name, from the name to
    // the one note that refers to it, and from that note back to the source file, whose bytes must
    // equal the packed ones.
    for (const auto& eintrag : medien) {
        const auto teile = Teile(eintrag, '|');
        const auto verweis = "<img src=\"" + teile[1] + "\">";
        // With the separator 31 on both sides, the reference must fill a field of its own; a tag
        // with anything before or behind it in the field would not be found.
        const auto notiz = Sql("select sfld from notes where flds like '%' || char(31) || '" +
                               verweis + "' || char(31) || '%'");
        ASSERT_EQ(notiz.size(), 1u) << teile[1];
        const auto* quelle = &*std::find_if(notizen_.begin(), notizen_.end(),
                                            [&](const auto& n) { return n.Infinitiv == notiz[0]; });
        const auto bild = Befehl("unzip -p " + ziel_.string() + " " + teile[0]);
        EXPECT_EQ(bild.Ausgabe, testhilfe::LiesDatei(quelle->Bilddatei))
            << teile[0] << " → " << teile[1];
    }
}

// The same notes, each with made-up sounds: the package takes them as they are.
class AnkiPaketMitAussprache : public AnkiPaket {
  protected:
    // The notes are changed in the constructor because SetUp() packs them right afterwards. The
    // transcription contains "&", "<" and ">" to test escaping, and the sounds' bytes name the
    // verb, so that sounds swapped between notes or between infinitive and forms are noticed.
    AnkiPaketMitAussprache() {
        for (auto& notiz : notizen_) {
            notiz.Aussprache = testhilfe::Aussprache("lˈo & <" + notiz.Infinitiv + ">",
                                                     "OggS infinitiv " + notiz.Infinitiv,
                                                     "OggS formen " + notiz.Infinitiv);
        }
    }
};

TEST_F(AnkiPaketMitAussprache, EigenerNotiztypSpieltAufDerRueckseite) {
    const std::string modell = "(select value from json_each(col.models))";
    // Different from the name "Tormelin-Verb" of a deck without sounds, since the two types have
    // different fields.
    EXPECT_EQ(Sql("select json_extract(" + modell + ", '$.name') from col"),
              std::vector<std::string>{"Tormelin-Verb mit Aussprache"});
    // The first ten fields are those of the type without pronunciation, in the same order; the two
    // new ones come behind them.
    EXPECT_EQ(
        Sql("select json_extract(f.value, '$.name') from col, json_each(" + modell +
            ", '$.flds') f order by json_extract(f.value, '$.ord')"),
        (std::vector<std::string>{"Infinitiv", "Übersetzung", "Je", "Tu", "Il", "Nous", "Vous",
                                  "Ils", "Karte", "Zeitform", "Aussprache", "Lautschrift"}));
    // Every back plays the sounds and shows the transcription; no front does.
    EXPECT_EQ(Sql("select sum(json_extract(t.value, '$.afmt') like '%{{Aussprache}}%' and "
                  "json_extract(t.value, '$.afmt') like '%{{Lautschrift}}%'), "
                  "sum(json_extract(t.value, '$.qfmt') like '%{{Aussprache}}%') from col, "
                  "json_each(" +
                  modell + ", '$.tmpls') t"),
              std::vector<std::string>{"2|0"});
}

TEST_F(AnkiPaketMitAussprache, ZweiKlaengeJeNotizAlsMedienMitVerweis) {
    // From the file's name to its bytes as packed.
    std::map<std::string, std::string> medien;
    for (const auto& eintrag :
         Sql("select key || '|' || value from json_each(readfile('media'))")) {
        const auto teile = Teile(eintrag, '|');
        medien[teile[1]] = Befehl("unzip -p " + ziel_.string() + " " + teile[0]).Ausgabe;
    }
    // One picture and two sounds per note, 12 for four notes. Equal names would collapse in the
    // map, so the size also proves them distinct. It is checked before the loop, where medien[...]
    // adds an empty entry for a name that is missing.
    EXPECT_EQ(medien.size(), 3 * notizen_.size());
    for (const auto& notiz : notizen_) {
        const auto namen = Ankiklangnamen(notiz.Infinitiv);
        EXPECT_EQ(medien[namen[0]], "OggS infinitiv " + notiz.Infinitiv) << namen[0];
        EXPECT_EQ(medien[namen[1]], "OggS formen " + notiz.Infinitiv) << namen[1];
        EXPECT_EQ(medien[notiz.Bildname], testhilfe::LiesDatei(notiz.Bilddatei)) << notiz.Bildname;
        // Cuts the fields from the first "[sound:" to the end, which leaves the last two. For
        // "entrer" that is "[sound:entrer.infinitiv.ogg][sound:entrer.formen.ogg]", the separator
        // 31 and the transcription "lˈo &amp; &lt;entrer&gt;".
        EXPECT_EQ(Sql("select substr(flds, instr(flds, '[sound:')) from notes where sfld = '" +
                      notiz.Infinitiv + "'"),
                  std::vector<std::string>{"[sound:" + namen[0] + "][sound:" + namen[1] + "]\x1f" +
                                           "lˈo &amp; &lt;" + notiz.Infinitiv + "&gt;"});
    }
    // Another tense than the present stands in the name between the verb and the kind of sound, so
    // the decks of two tenses do not share files.
    EXPECT_EQ(Ankiklangnamen("entrer", Zeitform::PasseCompose),
              (std::array<std::string, 2>{"entrer-passe-compose.infinitiv.ogg",
                                          "entrer-passe-compose.formen.ogg"}));
}

// Ids, guids and fields of the notes and the card ids, one line each.
std::vector<std::string> Kennungen(const fs::path& paket, const fs::path& ordner) {
    // The collection of an earlier call is removed first, because unzip would otherwise ask before
    // overwriting it. The result is not checked here: a failure leaves no rows, which the callers
    // notice by the number of lines.
    Befehl("cd " + ordner.string() + " && rm -f collection.anki2 && unzip -q " + paket.string() +
           " collection.anki2");
    // Each line reads "id|guid|mid|fields|cards", with the card ids joined by commas. The fields
    // are separated by the character 31, not by "|", so the callers can split at "|" and take the
    // cards from the last part. Sorting by id makes the lines of two decks comparable one by one.
    return Zeilen(Befehl("cd " + ordner.string() +
                         " && sqlite3 collection.anki2 \"select id, guid, mid, flds, (select "
                         "group_concat(id) from cards where nid = notes.id) from notes order by "
                         "id\"")
                      .Ausgabe);
}

TEST(AnkiKennungen, GleicheListeGleicheKennungenNeueUebersetzungAendertNurIhreNotiz) {
    testhilfe::Ordner ordner;
    auto notizen = Beispielnotizen();
    const auto erstes = ordner.Pfad() / "erstes.apkg";
    const auto zweites = ordner.Pfad() / "zweites.apkg";
    ASSERT_FALSE(SchreibeStapel(erstes, "Verben", notizen));
    ASSERT_FALSE(SchreibeStapel(zweites, "Verben", notizen));
    const auto vorher = Kennungen(erstes, ordner.Pfad());
    ASSERT_EQ(vorher.size(), notizen.size());
    // The same list written to another file gives the same lines, so neither the path nor chance
    // may enter the identifiers.
    EXPECT_EQ(Kennungen(zweites, ordner.Pfad()), vorher);

    notizen[2].Uebersetzung = "angeln";
    ASSERT_FALSE(SchreibeStapel(zweites, "Verben", notizen));
    const auto nachher = Kennungen(zweites, ordner.Pfad());
    ASSERT_EQ(nachher.size(), vorher.size());
    // Line i is the same note in both decks only because the rows are sorted by id and the ids do
    // not depend on the translation.
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        const bool geaendert = vorher[i].find("pêcher") != std::string::npos;
        if (geaendert) {
            EXPECT_NE(nachher[i], vorher[i]);
            EXPECT_NE(nachher[i].find("angeln"), std::string::npos);
        } else {
            EXPECT_EQ(nachher[i], vorher[i]);
        }
        // Identifiers stay, only the fields change.
        EXPECT_EQ(Teile(nachher[i], '|')[0], Teile(vorher[i], '|')[0]);
        EXPECT_EQ(Teile(nachher[i], '|')[1], Teile(vorher[i], '|')[1]);
        EXPECT_EQ(Teile(nachher[i], '|').back(), Teile(vorher[i], '|').back());
    }
}

// One note type cannot have two field lists: a deck with pronunciation
// makes notes and cards of its own beside those without.
TEST(AnkiKennungen, MitAusspracheSindEsAndereNotizen) {
    testhilfe::Ordner ordner;
    auto notizen = Beispielnotizen();
    const auto ohne = ordner.Pfad() / "ohne.apkg";
    const auto mit = ordner.Pfad() / "mit.apkg";
    ASSERT_FALSE(SchreibeStapel(ohne, "Verben", notizen));
    for (auto& notiz : notizen) {
        notiz.Aussprache = testhilfe::Aussprache("x", "OggS", "OggS");
    }
    ASSERT_FALSE(SchreibeStapel(mit, "Verben", notizen));
    const auto vorher = Kennungen(ohne, ordner.Pfad());
    const auto nachher = Kennungen(mit, ordner.Pfad());
    ASSERT_EQ(vorher.size(), nachher.size());
    // A set, so an identifier that occurs twice, within a deck or across both, counts once.
    std::set<std::string> alle;
    for (const auto& zeile : {vorher, nachher}) {
        for (const auto& notiz : zeile) {
            const auto teile = Teile(notiz, '|');
            // Note id, guid, note type, the cards.
            for (const auto& kennung : {teile[0], teile[1], teile[2]}) {
                alle.insert(kennung);
            }
            for (const auto& karte : Teile(teile.back(), ',')) {
                alle.insert(karte);
            }
        }
    }
    // Per deck there are as many ids and as many guids as notes, one note type shared by them, and
    // two cards per note. With four notes that is 2 * (8 + 1 + 8) = 34; a single identifier common
    // to both decks would give less.
    EXPECT_EQ(alle.size(), 2 * (2 * notizen.size() + 1 + 2 * notizen.size()));
}

// Before there were tenses, a note's identifiers came from its infinitive
// alone; a present tense deck still updates the notes it made then.
TEST(AnkiKennungen, PraesensBehaeltDieKennungenVonVorDenZeitformen) {
    testhilfe::Ordner ordner;
    const auto paket = ordner.Pfad() / "praesens.apkg";
    ASSERT_FALSE(SchreibeStapel(paket, "Verben", {Notiz("manger", "essen")}));
    const auto kennungen = Kennungen(paket, ordner.Pfad());
    ASSERT_EQ(kennungen.size(), 1u);
    const auto teile = Teile(kennungen[0], '|');
    // The values are written out because comparing two fresh decks could not notice a changed
    // derivation: both would change alike. If these fail, importing a new deck would add second
    // copies of notes that learners already have.
    EXPECT_EQ(teile[0], "1203710310802");
    EXPECT_EQ(teile[1], "0bba9f49b1a03144");
    EXPECT_EQ(teile.back(), "1353960553277,1550839433062");
}

// The rows of an SQL query on the collection in the deck `paket`, unpacked
// beside it.
std::vector<std::string> Abfrage(const std::filesystem::path& paket, const std::string& abfrage) {
    // Overwrites the collection unpacked before (-o), so the same deck can be queried repeatedly.
    // The query stands in double quotes on a shell command line and therefore must contain neither
    // double quotes nor "$"; queries with JSON paths need the way through a file, as in
    // AnkiPaket::Sql().
    return Zeilen(Befehl("cd " + paket.parent_path().string() + " && unzip -oq " + paket.string() +
                         " collection.anki2 && sqlite3 collection.anki2 \"" + abfrage + "\"")
                      .Ausgabe);
}

// Each note's tags, "#" and its fields from the picture on.
std::set<std::string> MarkenUndBild(const std::filesystem::path& paket) {
    // Without pronunciation, the fields from the picture on are the picture and the tense.
    // Returned as a set, the lines need no order, but equal ones would merge.
    const auto zeilen =
        Abfrage(paket, "select tags || '#' || substr(flds, instr(flds, '<img')) from notes");
    return {zeilen.begin(), zeilen.end()};
}

// One verb in every tense: a note each with its own identifiers, fields,
// tags and pictures.
TEST(AnkiKennungen, JedeZeitformIstEineEigeneNotiz) {
    testhilfe::Ordner ordner;
    std::vector<Ankinotiz> notizen;
    for (const auto& angabe : Zeitformen) {
        auto notiz = Notiz("manger", "essen");
        notiz.Zeit = angabe.Zeit;
        // Each tense needs a picture name of its own, since a deck with the same picture name
        // twice is refused.
        notiz.Bildname = Ankibildname("manger", angabe.Zeit);
        notizen.push_back(std::move(notiz));
    }
    const auto paket = ordner.Pfad() / "zeiten.apkg";
    const auto fehler = SchreibeStapel(paket, "Verben", notizen);
    ASSERT_FALSE(fehler) << fehler->Meldung;
    const auto sql = [&](const std::string& abfrage) { return Abfrage(paket, abfrage); };
    const std::string zeiten = std::to_string(Zeitformen.size());
    // Distinct ids and guids must each be as many as the tenses: a key made from the infinitive
    // alone would give 1 here.
    EXPECT_EQ(sql("select count(distinct id), count(distinct guid) from notes"),
              std::vector<std::string>{zeiten + "|" + zeiten});
    EXPECT_EQ(sql("select count(distinct id), count(distinct nid) from cards"),
              std::vector<std::string>{std::to_string(2 * Zeitformen.size()) + "|" + zeiten});
    const std::set<std::string> gelesen = MarkenUndBild(paket);
    std::set<std::string> erwartet;
    for (const auto& angabe : Zeitformen) {
        // For the passé composé this gives the tags " tormelin passe-compose ", then "#", the tag
        // of "manger-passe-compose.png", the separator 31 and "Passé composé".
        erwartet.insert(" tormelin " + std::string{angabe.Kurzname} + " #<img src=\"" +
                        Ankibildname("manger", angabe.Zeit) + "\">\x1f" + std::string{angabe.Name});
    }
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_EQ(Ankibildname("manger", Zeitform::PasseCompose), "manger-passe-compose.png");
}

// A negated card is a note of its own beside the plain one of the same verb
// and tense, with a picture of its own, the tag "verneint" and the negation
// named with the tense: importing a negated deck never overwrites the plain
// notes.
TEST(AnkiKennungen, VerneintIstEineEigeneNotiz) {
    testhilfe::Ordner ordner;
    std::vector<Ankinotiz> notizen;
    // Two tenses, each plain and negated, make four notes of one verb with one translation, so
    // only tense and negation can keep them apart.
    for (const Zeitform zeit : {Zeitform::Praesens, Zeitform::PasseCompose}) {
        for (const bool verneint : {false, true}) {
            auto notiz = Notiz("manger", "essen");
            notiz.Zeit = zeit;
            notiz.Verneint = verneint;
            notiz.Bildname = Ankibildname("manger", zeit, verneint);
            notizen.push_back(std::move(notiz));
        }
    }
    const auto paket = ordner.Pfad() / "verneint.apkg";
    const auto fehler = SchreibeStapel(paket, "Verben", notizen);
    ASSERT_FALSE(fehler) << fehler->Meldung;
    const auto sql = [&](const std::string& abfrage) { return Abfrage(paket, abfrage); };
    EXPECT_EQ(sql("select count(distinct id), count(distinct guid) from notes"),
              std::vector<std::string>{"4|4"});
    const std::set<std::string> gelesen = MarkenUndBild(paket);
    EXPECT_EQ(
        gelesen,
        (std::set<std::string>{
            " tormelin praesens #<img src=\"manger.png\">\x1fPräsens",
            " tormelin praesens verneint #<img src=\"manger-verneint.png\">\x1fPräsens, "
            "verneint",
            " tormelin passe-compose #<img src=\"manger-passe-compose.png\">\x1fPassé composé",
            " tormelin passe-compose verneint #<img "
            "src=\"manger-passe-compose-verneint.png\">\x1fPassé composé, verneint"}));
    // The plain present's note keeps its identifiers from before.
    EXPECT_EQ(Notizschluessel("manger", Zeitform::Praesens), "manger");
    // The key and the sounds' names must differ as well, not just the picture: the key tells the
    // notes apart, and a shared sound name would let one file replace the other on import.
    EXPECT_NE(Notizschluessel("manger", Zeitform::Praesens, true), "manger");
    EXPECT_NE(Ankiklangnamen("manger", Zeitform::Praesens, true), Ankiklangnamen("manger"));
}

// Asked before each note of the collection, then on while the files are
// packed, up to all steps.
TEST(AnkiFortschritt, FragtVorJederNotizUndBeimPacken) {
    testhilfe::Ordner ordner;
    // Records each question as a pair of steps done and steps in all.
    std::vector<std::pair<std::size_t, std::size_t>> fragen;
    const auto fehler = SchreibeStapel(ordner.Pfad() / "verben.apkg", "Verben", Beispielnotizen(),
                                       [&](std::size_t erledigt, std::size_t gesamt) {
                                           fragen.emplace_back(erledigt, gesamt);
                                           return true;
                                       });
    EXPECT_FALSE(fehler);
    using Fragen = std::vector<std::pair<std::size_t, std::size_t>>;
    ASSERT_GT(fragen.size(), 4u);
    // The total is 8 from the first question on: four steps for the notes of the collection and
    // four for the packing. The counts 0 to 3 show that the question comes before a note, not
    // after it.
    EXPECT_EQ(Fragen(fragen.begin(), fragen.begin() + 4), (Fragen{{0, 8}, {1, 8}, {2, 8}, {3, 8}}));
    // How often the packing asks is left open; the count must merely never fall. Pairs compare by
    // the steps done first.
    EXPECT_TRUE(std::is_sorted(fragen.begin(), fragen.end())) << testing::PrintToString(fragen);
    EXPECT_EQ(fragen.back(), (std::pair<std::size_t, std::size_t>{8, 8}));
}

// An order that would succeed as it stands. Each case spoils one thing in it, so the error can
// only come from there.
struct Auftrag {
    std::string Stapelname = "Verben";
    std::vector<Ankinotiz> Notizen = Beispielnotizen();
    // The type is qualified because the member has the same name. It stays empty in the cases that
    // do not cancel.
    tormelin::Fortschritt Fortschritt;
};

// Besides a part of the message, a case states whether the failure counts as cancelled by the user
// or as an error. The name becomes part of the test's name, where gtest allows only letters,
// digits and underscores.
struct Fehlerfall {
    const char* name;
    std::function<void(Auftrag&)> Vorbereitung;
    bool Abgebrochen;
    std::string Meldungsteil;
};

// gtest finds this overload by the argument's type and prints the case's name in its messages;
// otherwise it would dump the struct's bytes.
void PrintTo(const Fehlerfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

// How the written file fails is the concern of the one writer of files; the
// card tool's tests cover the deck there with the pictures and the sheets.
// Here nothing is left in the packing's folder.
class AnkiFehler : public testing::TestWithParam<Fehlerfall> {};

TEST_P(AnkiFehler, GibtKeinPaket) {
    Auftrag auftrag;
    GetParam().Vorbereitung(auftrag);
    const testhilfe::Ordner ordner;
    const auto fehler = Ankipaket(ordner.Pfad() / "verben.apkg", auftrag.Stapelname,
                                  auftrag.Notizen, auftrag.Fortschritt);
    ASSERT_TRUE(fehler);
    // An error number of 0 means that no system call failed: the order was refused or cancelled.
    EXPECT_EQ(fehler->Fehlernummer, 0);
    EXPECT_EQ(fehler->Grund.Abgebrochen, GetParam().Abgebrochen);
    EXPECT_NE(fehler->Grund.Meldung.find(GetParam().Meldungsteil), std::string::npos)
        << fehler->Grund.Meldung;
    EXPECT_TRUE(fs::is_empty(ordner.Pfad()));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AnkiFehler,
    testing::Values(
        Fehlerfall{"Abgebrochen",
                   [](Auftrag& auftrag) {
                       // Says no at the question with two steps done, before the third note, while
                       // the collection is still being made.
                       auftrag.Fortschritt = [](std::size_t erledigt, std::size_t) {
                           return erledigt < 2;
                       };
                   },
                   true, "Abgebrochen"},
        // The collection has 4 steps, one per note; the packing the next 4.
        Fehlerfall{"BeimPackenAbgebrochen",
                   [](Auftrag& auftrag) {
                       // Lets the four notes pass and the first step of the packing too; the
                       // refusal at 5 comes when the package is already being written, so there is
                       // something to clear away.
                       auftrag.Fortschritt = [](std::size_t erledigt, std::size_t) {
                           return erledigt < 5;
                       };
                   },
                   true, "Abgebrochen"},
        Fehlerfall{"VerbZweimal", [](Auftrag& auftrag) { auftrag.Notizen[3].Infinitiv = "entrer"; },
                   false, "„entrer“ kommt im Anki-Stapel zweimal vor"},
        Fehlerfall{"BildnameZweimal",
                   [](Auftrag& auftrag) { auftrag.Notizen[3].Bildname = "entrer.png"; }, false,
                   "„entrer.png“ kommt im Anki-Stapel zweimal vor"},
        Fehlerfall{"BildnameNichtAscii",
                   [](Auftrag& auftrag) { auftrag.Notizen[2].Bildname = "pêcher.png"; }, false,
                   "taugt nicht"},
        Fehlerfall{"AusspracheNurBeiEinigen",
                   [](Auftrag& auftrag) {
                       // A deck has one note type, with or without the fields for sounds, so one
                       // note of four with a pronunciation makes the whole deck invalid.
                       auftrag.Notizen[1].Aussprache = testhilfe::Aussprache("x", "OggS", "OggS");
                   },
                   false, "Nur ein Teil der Notizen des Anki-Stapels hat eine Aussprache"},
        Fehlerfall{"StapelOhneNamen", [](Auftrag& auftrag) { auftrag.Stapelname = " "; }, false,
                   "braucht einen Namen"},
        Fehlerfall{"StapelnameKeinUtf8", [](Auftrag& auftrag) { auftrag.Stapelname = "verb\xE9s"; },
                   false, "kein gültiges UTF-8"},
        Fehlerfall{"StapelnameMitSteuerzeichen",
                   [](Auftrag& auftrag) { auftrag.Stapelname = "ver\x1B[2Jben"; }, false,
                   "enthält Steuerzeichen"}),
    [](const auto& info) { return std::string{info.param.name}; });

// The limit decides which file fails. 16 << 10 is 16,384 bytes, too few for the collection itself.
// 96 << 10 is 98,304 bytes: the collection fits, but four pictures of 40,000 bytes, 160,000
// together, take the package beyond it.
struct Grenzfall {
    const char* name;
    rlim_t grenze;           // the file-size limit in bytes
    std::size_t bildgroesse; // of each of the four notes' pictures
};

void PrintTo(const Grenzfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class AnkiSchreibfehler : public testing::TestWithParam<Grenzfall> {};

// A write that fails, in the collection or in the package, comes back as
// its error number, which the caller words as every failed write of the
// deck; nothing is left in the folder. Run in a child process under a
// file-size limit, with SIGXFSZ ignored as the programs do.
TEST_P(AnkiSchreibfehler, GibtDieFehlernummer) {
    const testhilfe::Ordner ordner;
    const auto notizen = testhilfe::Notizen(4, GetParam().bildgroesse);
    // The limit and the ignored signal apply to a whole process and would hit the tests that
    // follow, hence the child.
    const pid_t kind = fork();
    if (kind == 0) {
        const rlimit grenze{GetParam().grenze, GetParam().grenze};
        // By default SIGXFSZ kills the process at the limit; ignored, it lets the write fail with
        // EFBIG, which is the number under test.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0) {
            _exit(100);
        }
        const auto fehler = Ankipaket(ordner.Pfad() / "verben.apkg", "Verben", notizen);
        // The exit status carries the error number to the parent; 101 stands for a deck written
        // without an error and 100 for a limit that could not be set. _exit() runs no destructors
        // and no exit handlers, so the child does not clean up or report in the parent's place.
        _exit(fehler ? fehler->Fehlernummer : 101);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    // A child killed by a signal has no exit status and counts as -1, which no error number
    // equals.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, EFBIG);
    EXPECT_TRUE(fs::is_empty(ordner.Pfad()));
}

// The collection of four notes takes some 60 KB, whatever their pictures.
INSTANTIATE_TEST_SUITE_P(Faelle, AnkiSchreibfehler,
                         testing::Values(Grenzfall{"Sammlung", 16 << 10, 200},
                                         Grenzfall{"Paket", 96 << 10, 40000}),
                         [](const auto& info) { return std::string{info.param.name}; });

struct Bildnamenfall {
    const char* name;
    std::string infinitiv;
    std::string anfang; // the whole name when it ends in ".png"
};

void PrintTo(const Bildnamenfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class AnkiBildname : public testing::TestWithParam<Bildnamenfall> {};

TEST_P(AnkiBildname, IstAsciiUndErkennbar) {
    const auto name = Ankibildname(GetParam().infinitiv);
    // A name with a checksum can only be given by its beginning: "pêcher" must start with
    // "pecher-". For "entrer", which needs no checksum, the whole name is compared.
    if (GetParam().anfang.ends_with(".png")) {
        EXPECT_EQ(name, GetParam().anfang);
    } else {
        EXPECT_TRUE(name.starts_with(GetParam().anfang)) << name;
        EXPECT_TRUE(name.ends_with(".png")) << name;
    }
    // Neither upper-case letters nor underscores, blanks or non-ASCII bytes may remain, whatever
    // the script of the verb.
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-."), std::string::npos)
        << name;
}

INSTANTIATE_TEST_SUITE_P(Faelle, AnkiBildname,
                         testing::Values(Bildnamenfall{"Einfach", "entrer", "entrer.png"},
                                         Bildnamenfall{"Reflexiv", "se laver", "se-laver.png"},
                                         Bildnamenfall{"Akzent", "pêcher", "pecher-"},
                                         Bildnamenfall{"Apostroph", "s'asseoir", "s-asseoir-"},
                                         Bildnamenfall{"Ligatur", "œuvrer", "oeuvrer-"},
                                         Bildnamenfall{"Grossbuchstabe", "Entrer", "entrer-"},
                                         Bildnamenfall{"GrossMitAkzent", "Écouter", "ecouter-"},
                                         Bildnamenfall{"AndereSchrift", "говорить", "---"},
                                         Bildnamenfall{"Leer", "", "karte.png"}),
                         [](const auto& info) { return std::string{info.param.name}; });

// std::string(n, c) repeats a single byte only, while "é" has two in UTF-8: 150 times gives 300
// bytes.
std::string Wiederholt(std::string_view text, int mal) {
    std::string wiederholt;
    for (int i = 0; i < mal; ++i) {
        wiederholt += text;
    }
    return wiederholt;
}

// Each expected beginning is 60 characters long, counted after the conversion to ASCII: "r" and 59
// "e" for the accents, "se-" and 57 "b" for the reflexive verb.
struct Langfall {
    const char* name;
    std::string infinitiv;
    Zeitform zeit;
    std::string anfang; // what every name begins with
};

void PrintTo(const Langfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class AnkiLangerName : public testing::TestWithParam<Langfall> {};

// Every file of the note keeps the beginning of the infinitive and a
// checksum of all of it, short enough for a deck; a verb that differs only
// further on gets other names.
TEST_P(AnkiLangerName, WirdMitPruefsummeGekuerzt) {
    const auto& fall = GetParam();
    const auto klaenge = Ankiklangnamen(fall.infinitiv, fall.zeit);
    // The added "x" lies far behind the part that is kept, so only the checksum over the whole
    // infinitive can make the names differ.
    const auto andere = Ankiklangnamen(fall.infinitiv + "x", fall.zeit);
    // The picture and the two sounds go through the same checks; the endings differ in length, and
    // each name must fit with its own.
    for (const auto& [name, anderer, endung] :
         {std::tuple{Ankibildname(fall.infinitiv, fall.zeit),
                     Ankibildname(fall.infinitiv + "x", fall.zeit), ".png"},
          std::tuple{klaenge[0], andere[0], ".infinitiv.ogg"},
          std::tuple{klaenge[1], andere[1], ".formen.ogg"}}) {
        EXPECT_LE(name.size(), LaengsterMedienname) << name;
        EXPECT_TRUE(name.starts_with(fall.anfang)) << name;
        EXPECT_TRUE(name.ends_with(endung)) << name;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-."),
                  std::string::npos)
            << name;
        EXPECT_NE(name, anderer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AnkiLangerName,
    testing::Values(Langfall{"Buchstaben", std::string(300, 'a') + "er", Zeitform::Praesens,
                             std::string(60, 'a')},
                    Langfall{"Akzente", "r" + Wiederholt("é", 150) + "er", Zeitform::Praesens,
                             "r" + std::string(59, 'e')},
                    Langfall{"LaengsteZeitform", "se " + std::string(300, 'b') + "er",
                             Zeitform::PlusQueParfait, "se-" + std::string(57, 'b')}),
    [](const auto& info) { return std::string{info.param.name}; });

// Decks made before keep the names of their notes, so that they update when
// imported again: only a name that would not fit is shortened.
TEST(AnkiLangerName, PassendeNamenBleibenWieSieSind) {
    // Two names that just fit, at 120 characters each: 116 letters and ".png", and 106 letters and
    // ".infinitiv.ogg" with its 14. The same 116 letters would make 130 with the longer ending, so
    // that sound's name is shortened while the picture's is not.
    const std::string verb(116, 'a');
    EXPECT_EQ(Ankibildname(verb), verb + ".png");
    EXPECT_EQ(Ankiklangnamen(std::string(106, 'a'))[0], std::string(106, 'a') + ".infinitiv.ogg");
    EXPECT_NE(Ankiklangnamen(verb)[0], verb + ".infinitiv.ogg");
    // One letter more no longer fits; the shortened name uses the permitted length to the full.
    EXPECT_EQ(Ankibildname(verb + "b").size(), LaengsterMedienname);
}

TEST(AnkiBildname, HaeltVerbenMitVerschiedenenAkzentenAuseinander) {
    // Both verbs of each pair become the same letters in ASCII, "pecher" and "entrer"; without the
    // checksum their pictures would share a name, and the deck would be refused.
    EXPECT_NE(Ankibildname("pécher"), Ankibildname("pêcher"));
    EXPECT_NE(Ankibildname("entrer"), Ankibildname("Entrer"));
}

} // namespace
} // namespace tormelin
