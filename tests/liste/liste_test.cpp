/*
 * Checks how a word list gets from bytes to entries and back again. Byte strings go into
 * LeseListe, and the cases compare the encoding, the entries or the error message that comes out.
 * The save cases replace entries in a list just read, pass it to SchreibeListe, compare the bytes
 * and read them a second time to see that nothing has shifted. The last group works on real files
 * in a temporary folder and covers LeseListendatei, which reads a path, and PruefeDatei, which
 * compares a file with bytes read earlier. Expected messages are written out in full, so a change
 * of wording in the program has to be made here too.
 */
#include "liste/liste.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tormelin {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the type's own
// namespace and not in the unnamed one below. When a comparison of entries fails, this shows
// readable text in place of a dump of the object. Abgelehnt comes last and is empty for an entry
// that was not refused.
void PrintTo(const Listeneintrag& eintrag, std::ostream* aus) {
    *aus << eintrag.Zeile << ": \"" << eintrag.Eingabe << "\" [" << eintrag.Verbteil << "|"
         << eintrag.Uebersetzung << "] " << eintrag.Abgelehnt;
}

// Serves the failure output where whole vectors of Zeilenverlust are compared, by the same lookup
// as above.
void PrintTo(const Zeilenverlust& verlust, std::ostream* aus) {
    *aus << verlust.Zeile << ": " << verlust.Meldung;
}

namespace {

using namespace std::literals;

// UTF-16 bytes with their byte order mark.
std::string Utf16(std::u16string_view text, bool le) {
    // Neither mark contains a zero byte, so the conversion from a literal keeps both of its bytes.
    std::string bytes = le ? "\xFF\xFE" : "\xFE\xFF";
    // Code units are copied one by one without a look at surrogate pairs. An emoji therefore comes
    // out as its two halves in the right order, and the error cases can pass in half a pair on
    // purpose.
    for (const char16_t einheit : text) {
        const char hoch = static_cast<char>(einheit >> 8);
        // For "ê", U+00EA, hoch is 0x00 and tief is 0xEA: little endian appends EA 00, big endian
        // 00 EA.
        const char tief = static_cast<char>(einheit & 0xFF);
        bytes += le ? tief : hoch;
        bytes += le ? hoch : tief;
    }
    return bytes;
}

// One input and what reading it must yield. An entry in a case may leave out its fourth value, the
// reason for a refusal, which is then empty and means that the entry is accepted.
struct Lesefall {
    // Becomes part of the test name, so it has to be unique within its suite and made of letters
    // and digits.
    const char* name;
    std::string bytes;
    Textkodierung kodierung;
    std::vector<Listeneintrag> eintraege;
};

// Without this, GoogleTest would describe the parameter by its raw bytes in its output.
void PrintTo(const Lesefall& fall, std::ostream* aus) {
    *aus << fall.name;
}

// Empty, but needed: it ties the parameter type to the suite, so that GetParam works in the test
// body and the cases below can be instantiated.
class ListeLesen : public testing::TestWithParam<Lesefall> {};

TEST_P(ListeLesen, ErgibtDieEintraege) {
    const auto ergebnis = LeseListe(GetParam().bytes);
    const auto* liste = std::get_if<Liste>(&ergebnis);
    // The streamed part is evaluated only when the assertion fails, so std::get asks for the error
    // only if there is no list. The assertion also has to stop the test here, since the next lines
    // dereference the pointer.
    ASSERT_NE(liste, nullptr) << std::get<Fehler>(ergebnis).Meldung;
    EXPECT_EQ(liste->Kodierung, GetParam().kodierung);
    // Vector equality also demands the same number of entries in the same order.
    EXPECT_EQ(liste->Eintraege, GetParam().eintraege);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ListeLesen,
    testing::Values(
        Lesefall{"WieGetippt",
                 "entrer eintreten\nfinir\n",
                 Textkodierung::Utf8,
                 {{1, "entrer eintreten", "entrer", "eintreten"}, {2, "finir", "finir", ""}}},
        // Split where the conjugation ends the verb: a second blank behind
        // "se" leaves no infinitive, and the card refuses it.
        Lesefall{"ReflexivOhneTrenner",
                 "se laver sich waschen\nSe  taire\ns'en aller weggehen\nS’appeler heißen\n"
                 "s´habiller sich anziehen\nsortir se promener",
                 Textkodierung::Utf8,
                 {{1, "se laver sich waschen", "se laver", "sich waschen"},
                  {2, "Se  taire", "Se", "taire"},
                  {3, "s'en aller weggehen", "s'en aller", "weggehen"},
                  {4, "S’appeler heißen", "S’appeler", "heißen"},
                  {5, "s´habiller sich anziehen", "s´habiller", "sich anziehen"},
                  {6, "sortir se promener", "sortir", "se promener"}}},
        Lesefall{"TabulatorUndSemikolon",
                 "entrer\teintreten\nse laver;sich waschen\n s'asseoir ; sich setzen ",
                 Textkodierung::Utf8,
                 {{1, "entrer eintreten", "entrer", "eintreten"},
                  {2, "se laver sich waschen", "se laver", "sich waschen"},
                  {3, "s'asseoir sich setzen", "s'asseoir", "sich setzen"}}},
        Lesefall{"WeitereTrennerWerdenLeerzeichen",
                 "entrer;eintreten;hineingehen\tbetreten\nfinir;beenden;;\n",
                 Textkodierung::Utf8,
                 {{1, "entrer eintreten hineingehen betreten", "entrer",
                   "eintreten hineingehen betreten"},
                  {2, "finir beenden", "finir", "beenden"}}},
        Lesefall{"LeererVerbteil",
                 ";eintreten\n\tbeenden",
                 Textkodierung::Utf8,
                 {{1, " eintreten", "", "eintreten"}, {2, " beenden", "", "beenden"}}},
        Lesefall{"Anfuehrungszeichen",
                 "\"entrer\";\"ein \"\"treten\"\"\"\n"
                 "\"se laver\"\t\"sich waschen; reinigen\"\n"
                 "\"finir beenden\"\n"
                 "venir \"kommen\"\n"
                 "\"partir;weggehen",
                 Textkodierung::Utf8,
                 {{1, "entrer ein \"treten\"", "entrer", "ein \"treten\""},
                  {2, "se laver sich waschen; reinigen", "se laver", "sich waschen; reinigen"},
                  {3, "finir beenden", "finir", "beenden"},
                  {4, "venir \"kommen\"", "venir", "\"kommen\""},
                  {5, "partir;weggehen", "partir;weggehen", ""}}},
        // The French side of a verb phrase keeps its separator; German before
        // the separator stays translation.
        Lesefall{"Verbphrasen",
                 "avoir peur;Angst haben\nfaire du sport\tSport treiben\nse souvenir de;\n"
                 "aller gehen; fahren\n",
                 Textkodierung::Utf8,
                 {{1, "avoir peur;Angst haben", "avoir peur", "Angst haben"},
                  {2, "faire du sport;Sport treiben", "faire du sport", "Sport treiben"},
                  {3, "se souvenir de;", "se souvenir de", ""},
                  {4, "aller gehen fahren", "aller gehen", "fahren"}}},
        Lesefall{"LeerzeilenUndKommentare",
                 "# Kapitel 1\n\n   \n\t\n;;\n\"\"\nentrer\n  \t# auch\n\"#finir\"",
                 Textkodierung::Utf8,
                 {{7, "entrer", "entrer", ""}, {9, "#finir", "#finir", ""}}},
        Lesefall{"Zeilenenden",
                 "entrer\r\nfinir\rvendre\n\r\npartir\r",
                 Textkodierung::Utf8,
                 {{1, "entrer", "entrer", ""},
                  {2, "finir", "finir", ""},
                  {3, "vendre", "vendre", ""},
                  {5, "partir", "partir", ""}}},
        Lesefall{"SteuerzeichenWerdenLeerzeichen",
                 "entrer\x01"
                 "ein\x7Ftreten\x0C\n\x1B",
                 Textkodierung::Utf8,
                 {{1, "entrer ein treten", "entrer", "ein treten"}}},
        Lesefall{"Leer", "", Textkodierung::Utf8, {}},
        // Some systems write "ê" as "e" and a combining circumflex: the
        // entries read as typed on a keyboard, a verb phrase included.
        Lesefall{"ZerlegteAkzente",
                 "e\u0302tre;sein\npre\u0301fe\u0301rer vorziehen\npenser a\u0300;an etwas denken\n"
                 "# re\u0301pe\u0301ter\n",
                 Textkodierung::Utf8,
                 {{1, "être sein", "être", "sein"},
                  {2, "préférer vorziehen", "préférer", "vorziehen"},
                  {3, "penser à;an etwas denken", "penser à", "an etwas denken"}}},
        Lesefall{"Utf8MitBom",
                 "\xEF\xBB\xBF\xC3\xAAtre sein\n",
                 Textkodierung::Utf8MitBom,
                 {{1, "\xC3\xAAtre sein", "\xC3\xAAtre", "sein"}}},
        Lesefall{"Utf16LE",
                 Utf16(u"être\tsein 🙂\r\nse laver;sich waschen\0ok"sv, true),
                 Textkodierung::Utf16LE,
                 {{1, "être sein 🙂", "être", "sein 🙂"},
                  {2, "se laver sich waschen ok", "se laver", "sich waschen ok"}}},
        Lesefall{"Utf16BE",
                 Utf16(u"# Liste\nélever;erhöhen\n"sv, false),
                 Textkodierung::Utf16BE,
                 {{2, "élever erhöhen", "élever", "erhöhen"}}},
        Lesefall{"Utf8MitEinemFalschenByte",
                 "être sein\nécouter hören\nfinir\xFF beenden\nélever erhöhen\n"
                 "réfléchir überlegen\npréférer vorziehen\n",
                 Textkodierung::Utf8,
                 {{1, "être sein", "être", "sein"},
                  {2, "écouter hören", "écouter", "hören"},
                  {3, "finir� beenden", "finir�", "beenden",
                   "Zeile 3 enthält Bytes, die kein UTF-8 sind (hier als � gezeigt)."},
                  {4, "élever erhöhen", "élever", "erhöhen"},
                  {5, "réfléchir überlegen", "réfléchir", "überlegen"},
                  {6, "préférer vorziehen", "préférer", "vorziehen"}}},
        Lesefall{"ZuWenigUtf8FuerDieFalschenBytes",
                 "élever\nfinir\xFF",
                 Textkodierung::Windows1252,
                 {{1, "Ã©lever", "Ã©lever", ""}, {2, "finirÿ", "finirÿ", ""}}},
        Lesefall{"Windows1252",
                 "\xE9lever\terh\xF6hen\n"
                 "c\x9C"
                 "ur \x80\x8A\x9F \x81\x8D\x8F\x90\x9D\n"
                 "s\x92"
                 "appeler;hei\xDF"
                 "en \x91"
                 "so\x92",
                 Textkodierung::Windows1252,
                 {{1, "élever erhöhen", "élever", "erhöhen"},
                  {2, "cœur €ŠŸ �����", "cœur", "€ŠŸ �����"},
                  {3, "s’appeler heißen ‘so’", "s’appeler", "heißen ‘so’"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Input for the header check; the entries themselves are not compared, only how many there are.
struct Kopffall {
    const char* name;
    std::string bytes;
    bool kopfzeile; // the first entry is the header, not an entry
};

void PrintTo(const Kopffall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class ListeKopfzeile : public testing::TestWithParam<Kopffall> {};

// Each case has two lines of entries, the first maybe a header.
TEST_P(ListeKopfzeile, NurEineErsteZeileMitSpaltennamen) {
    const auto ergebnis = LeseListe(GetParam().bytes);
    // If the text were refused, std::get would throw, and GoogleTest reports that as a failure of
    // this case.
    const auto& liste = std::get<Liste>(ergebnis);
    EXPECT_EQ(liste.Kopfzeile.has_value(), GetParam().kopfzeile);
    // A recognised header is taken out of Eintraege, so two lines leave one entry; otherwise both
    // remain.
    EXPECT_EQ(liste.Eintraege.size(), GetParam().kopfzeile ? 1U : 2U);
    if (liste.Kopfzeile) {
        EXPECT_EQ(liste.Kopfzeile->Zeile + 1, liste.Eintraege.front().Zeile);
    }
}

// A first field such as "Verb" is not enough when the second is no column name: "Verb;Angst" stays
// an entry. "Verben" alone does count, and a third column does no harm. Only the first line that
// is neither blank nor a comment is considered, so "Verb;Deutsch" below "entrer" is an entry. The
// literals are split after an escape because a hex escape takes in every hex digit that follows:
// "\x9C" directly before "bersetzung" would swallow the "be".
INSTANTIATE_TEST_SUITE_P(
    Faelle, ListeKopfzeile,
    testing::Values(Kopffall{"Semikolon",
                             "Verb;\xC3\x9C"
                             "bersetzung\nentrer;eintreten\n",
                             true},
                    Kopffall{"Windows1252Tab",
                             "# Klasse 7\nFRAN\xC7"
                             "AIS\tDeutsch\tBemerkung\nfinir\tbeenden\n",
                             true},
                    Kopffall{"OhneTrenner",
                             "Infinitiv \xC3\x9C"
                             "bersetzung\nfinir beenden\n",
                             true},
                    Kopffall{"NurVerbspalte", "Verben\nfinir\n", true},
                    Kopffall{"ZweiteSpalteKeinName", "Verb;Angst\nfinir\n", false},
                    Kopffall{"ErstesFeldEinVerb", "entrer;Deutsch\nfinir\n", false},
                    Kopffall{"NurDieErsteZeile", "entrer\nVerb;Deutsch\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Input that must be refused as a whole, with the exact message for it.
struct Fehlerfall {
    const char* name;
    std::string bytes;
    const char* meldung;
};

void PrintTo(const Fehlerfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class ListeAblehnen : public testing::TestWithParam<Fehlerfall> {};

TEST_P(ListeAblehnen, MitMeldung) {
    const auto ergebnis = LeseListe(GetParam().bytes);
    const auto* fehler = std::get_if<Fehler>(&ergebnis);
    // Stops here if the text was read after all, since the next line dereferences the pointer.
    ASSERT_NE(fehler, nullptr);
    EXPECT_EQ(fehler->Meldung, GetParam().meldung);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ListeAblehnen,
    testing::Values(
        Fehlerfall{"Nullbyte", std::string("entrer\r\nfi\0nir", 13),
                   "Die Datei enthält in Zeile 2 ein Nullbyte und ist keine Textliste (UTF-16 "
                   "nur mit Byte-Order-Mark)."},
        Fehlerfall{"NullbyteHinterBom", std::string("\xEF\xBB\xBF\0", 4),
                   "Die Datei enthält in Zeile 1 ein Nullbyte und ist keine Textliste (UTF-16 "
                   "nur mit Byte-Order-Mark)."},
        Fehlerfall{"Utf16UngeradeLaenge", Utf16(u"entrer"sv, true) + "x",
                   "Die Datei ist als UTF-16 gekennzeichnet, endet aber mitten in einem "
                   "Zeichen."},
        Fehlerfall{"Utf16HohesSurrogatAmEnde", Utf16(u"entrer\r\nfinir\xD83D"sv, false),
                   "Die Datei ist als UTF-16 gekennzeichnet, enthält aber in Zeile 2 ein "
                   "ungepaartes Ersatzzeichen (Surrogat)."},
        Fehlerfall{"Utf16TiefesSurrogatAllein", Utf16(u"a\n\nb\xDE00\n"sv, true),
                   "Die Datei ist als UTF-16 gekennzeichnet, enthält aber in Zeile 3 ein "
                   "ungepaartes Ersatzzeichen (Surrogat)."},
        Fehlerfall{"Utf16SurrogatVorZeilenende", Utf16(u"entrer\xD83D\n"sv, true),
                   "Die Datei ist als UTF-16 gekennzeichnet, enthält aber in Zeile 1 ein "
                   "ungepaartes Ersatzzeichen (Surrogat)."},
        Fehlerfall{"Utf8MitBomUngueltig",
                   "\xEF\xBB\xBF"
                   "entrer\n\xE9lever\n",
                   "Die Datei ist als UTF-8 gekennzeichnet, enthält aber in Zeile 2 ungültige "
                   "Bytes."}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the name of the fixture above, because the instantiated cases are
// registered with their prefix, as "Faelle/ListeAblehnen". With an empty prefix the two would
// clash over different fixtures.
TEST(ListeAblehnen, ZuGross) {
    const auto ergebnis = LeseListe(std::string(GroessteListe + 1, 'a'));
    // Has to hold before std::get below, which would throw if the text had been read as a list.
    ASSERT_TRUE(std::holds_alternative<Fehler>(ergebnis));
    EXPECT_EQ(std::get<Fehler>(ergebnis).Meldung,
              "Die Datei ist größer als 50 MB; so lange Listen liest Tormelin nicht.");
}

// Entries up to the limit are read; one more, and the list is refused
// before it takes memory for millions of entries. Skipped lines do not count.
TEST(ListeAblehnen, ZuVieleEintraege) {
    std::string bytes;
    for (std::size_t i = 0; i < MeisteEintraege; ++i) {
        // Each round adds three lines but one entry, in 7 bytes. With the 200,000 entries named in
        // the message that makes 1.4 million bytes, far below the size limit, so that only the
        // number of entries can lead to a refusal.
        bytes += "a\n\n# x\n";
    }
    const auto genug = LeseListe(bytes);
    ASSERT_TRUE(std::holds_alternative<Liste>(genug));
    EXPECT_EQ(std::get<Liste>(genug).Eintraege.size(), MeisteEintraege);
    // The text ends with a line break, so this "a" is a line of its own and exactly one entry too
    // many.
    const auto ergebnis = LeseListe(bytes + "a");
    ASSERT_TRUE(std::holds_alternative<Fehler>(ergebnis));
    EXPECT_EQ(std::get<Fehler>(ergebnis).Meldung,
              "Die Liste hat mehr als 200.000 Einträge; so lange Listen liest Tormelin nicht.");
}

// A save case: open gelesen, put in the entries of neu, save, and compare with gespeichert. The
// encoding is the one expected after saving, which may differ from the one that was read.
struct Schreibfall {
    const char* name;
    std::string gelesen;            // the file as opened
    std::vector<Listeneintrag> neu; // entries put in place of those with their line numbers
    std::string gespeichert;        // the file as saved
    Textkodierung kodierung;
    std::vector<std::size_t> verluste = {}; // the lines that could not stay as they were
};

void PrintTo(const Schreibfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class ListeSchreiben : public testing::TestWithParam<Schreibfall> {};

// Saved, a list keeps its form, and reading it gives back what was saved.
TEST_P(ListeSchreiben, LiestSichGleichZurueck) {
    const auto& fall = GetParam();
    // Not const, because the edits below are made in the list itself.
    auto gelesen = LeseListe(fall.gelesen);
    ASSERT_TRUE(std::holds_alternative<Liste>(gelesen)) << std::get<Fehler>(gelesen).Meldung;
    auto& liste = std::get<Liste>(gelesen);
    for (const auto& neu : fall.neu) {
        // Looks the entry up by its line number and not by its position, since comments, empty
        // lines and a header make the two differ. A number that matches no entry is a mistake in
        // the case, and the assertion catches it before the iterator is dereferenced.
        auto alt = std::ranges::find(liste.Eintraege, neu.Zeile, &Listeneintrag::Zeile);
        ASSERT_NE(alt, liste.Eintraege.end()) << neu.Zeile;
        *alt = neu;
    }
    const auto gespeichert = SchreibeListe(liste);
    // Compared with the case, not with the list: the list still carries the encoding it was read
    // in, even when saving had to choose another.
    EXPECT_EQ(gespeichert.Kodierung, fall.kodierung);
    EXPECT_EQ(gespeichert.Bytes, fall.gespeichert);
    std::vector<std::size_t> verluste;
    for (const auto& verlust : gespeichert.Verluste) {
        // Only the line numbers are collected here; the wording of the messages has tests of its
        // own further down.
        verluste.push_back(verlust.Zeile);
    }
    EXPECT_EQ(verluste, fall.verluste);

    // The second half starts from the saved bytes alone, as if the file were opened anew.
    const auto zurueck = LeseListe(gespeichert.Bytes);
    ASSERT_TRUE(std::holds_alternative<Liste>(zurueck));
    const auto& wieder = std::get<Liste>(zurueck);
    EXPECT_EQ(wieder.Kodierung, fall.kodierung);
    // The list now holds the edited entries, so an entry made by Eintragaus has to equal what the
    // reader makes of its saved line. A lost byte does not disturb this: it was already read as
    // U+FFFD, and U+FFFD is what the new file contains.
    EXPECT_EQ(wieder.Eintraege, liste.Eintraege);
    EXPECT_EQ(wieder.Kopfzeile, liste.Kopfzeile);
    EXPECT_EQ(wieder.Uebrige, liste.Uebrige);
    EXPECT_EQ(wieder.Zeilenende, liste.Zeilenende);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ListeSchreiben,
    testing::Values(
        // Comments and empty lines stay where they were.
        Schreibfall{"Utf8WieGetippt",
                    "# Woche 3\nentrer eintreten\n\nse laver sich waschen\n# Ende",
                    {},
                    "# Woche 3\nentrer eintreten\n\nse laver sich waschen\n# Ende",
                    Textkodierung::Utf8},
        // Lines nobody edited keep their bytes: blanks, quotes, line ends;
        // an edited one takes the line end of the line it replaces.
        Schreibfall{"Utf8UnbearbeiteteZeilenByteGenau",
                    "#  Woche 3 \r\n  entrer ; eintreten \n\"finir\";\"beenden\"\r\n\t\r\n"
                    "vendre;verkaufen\rpartir;  abfahren",
                    {Eintragaus(5, "vendre", "verkaufen, absetzen")},
                    "#  Woche 3 \r\n  entrer ; eintreten \n\"finir\";\"beenden\"\r\n\t\r\n"
                    "vendre;verkaufen, absetzen\rpartir;  abfahren",
                    Textkodierung::Utf8},
        // Accents written as a letter and a combining mark are read composed,
        // yet a line nobody edited keeps them as they were.
        Schreibfall{"Utf8ZerlegteAkzenteBleiben",
                    "pre\xCC\x81"
                    "fe\xCC\x81"
                    "rer;vorziehen\nfinir;beenden\n",
                    {Eintragaus(2, "finir", "aufhören")},
                    "pre\xCC\x81"
                    "fe\xCC\x81"
                    "rer;vorziehen\nfinir;aufhören\n",
                    Textkodierung::Utf8},
        // The refused line keeps the byte that is no UTF-8, and stays refused.
        Schreibfall{"Utf8AbgelehnteZeileBleibt",
                    "être;sein\nécouter;hören\nr\xE9ussir;gelingen\nélever;erhöhen\n"
                    "réfléchir;überlegen\npréférer;vorziehen\n",
                    {Eintragaus(1, "être", "sein, existieren")},
                    "être;sein, existieren\nécouter;hören\nr\xE9ussir;gelingen\nélever;erhöhen\n"
                    "réfléchir;überlegen\npréférer;vorziehen\n",
                    Textkodierung::Utf8},
        Schreibfall{"Utf8MitBomBearbeitet",
                    "\xEF\xBB\xBFvenir \"kommen\"\r\nfinir  beenden\n",
                    {Eintragaus(2, "finir", "aufhören")},
                    "\xEF\xBB\xBFvenir \"kommen\"\r\nfinir aufhören\n",
                    Textkodierung::Utf8MitBom},
        // 0x81 is none of Windows-1252's characters, yet the line keeps it.
        Schreibfall{"Windows1252UndefiniertesByteBleibt",
                    "c\x9Cur;Herz \x81\r\nentrer;eintreten\r\n",
                    {Eintragaus(2, "entrer", "hineingehen")},
                    "c\x9Cur;Herz \x81\r\nentrer;hineingehen\r\n",
                    Textkodierung::Windows1252},
        // "ő" makes it UTF-8: the undefined byte cannot come along.
        Schreibfall{"Windows1252GewinntZeichenUndVerliertByte",
                    "c\x9Cur;Herz \x81\r\n# Woche  2\r\nentrer;eintreten\r\n",
                    {Eintragaus(3, "entrer", "eintreten (Erdős)")},
                    "\xEF\xBB\xBF"
                    "cœur;Herz \uFFFD\r\n# Woche  2\r\nentrer;eintreten (Erdős)\r\n",
                    Textkodierung::Utf8MitBom,
                    {1}},
        Schreibfall{"Utf16BeZeilenenden",
                    Utf16(u"entrer\teintreten\r\nfinir\tbeenden\n\"rêver\"\tträumen 🌙"sv, false),
                    {Eintragaus(2, "finir", "aufhören")},
                    Utf16(u"entrer\teintreten\r\nfinir\taufhören\n\"rêver\"\tträumen 🌙"sv, false),
                    Textkodierung::Utf16BE},
        // A verb phrase in a list without separators gets the ";" that
        // keeps its complement.
        Schreibfall{"Utf8VerbphraseBearbeitet",
                    "entrer eintreten\nfinir beenden\n",
                    {Eintragaus(2, "avoir peur", "Angst haben")},
                    "entrer eintreten\navoir peur;Angst haben\n",
                    Textkodierung::Utf8},
        // The header stays first; a verb without translation stays alone.
        Schreibfall{"Utf8MitBomKopfzeileUndSemikolon",
                    "\xEF\xBB\xBF# Klasse 7b\nVerb;Übersetzung\nêtre;sein\navoir peur;Angst haben\n"
                    "finir\n",
                    {},
                    "\xEF\xBB\xBF# Klasse 7b\nVerb;Übersetzung\nêtre;sein\navoir peur;Angst haben\n"
                    "finir\n",
                    Textkodierung::Utf8MitBom},
        // Quotes that only kept a comma are not needed; "€" is 0x80.
        Schreibfall{"Windows1252TabulatorCrLf",
                    "entrer\teintreten\r\n\"finir\"\t\"beenden, aufh\xF6ren\"\r\n"
                    "co\xFBter\tkosten, 5 \x80\r\n",
                    {Eintragaus(2, "finir", "fertig machen, aufh\xC3\xB6ren")},
                    "entrer\teintreten\r\nfinir\tfertig machen, aufh\xF6ren\r\n"
                    "co\xFBter\tkosten, 5 \x80\r\n",
                    Textkodierung::Windows1252},
        Schreibfall{"Windows1252ZuUtf8MitBom",
                    "entrer;eintreten\r\nr\xEAver;tr\xE4umen\r\n",
                    {Eintragaus(1, "entrer", "eintreten → hinein")},
                    "\xEF\xBB\xBF"
                    "entrer;eintreten → hinein\r\nrêver;träumen\r\n",
                    Textkodierung::Utf8MitBom},
        // A field with a quote or the separator is quoted, its quotes doubled.
        Schreibfall{"FeldInAnfuehrungszeichen",
                    "dire;\"\"\"oui\"\" sagen\"\n\"faire;x\";machen\n",
                    {Eintragaus(1, "dire", "\"ja\" sagen")},
                    "dire;\"\"\"ja\"\" sagen\"\n\"faire;x\";machen\n",
                    Textkodierung::Utf8},
        // Quoted as a whole, a line keeps the ";" of its translation.
        Schreibfall{"GanzeZeileInAnfuehrungszeichen",
                    "\"entrer eintreten; hineingehen\"\nfinir beenden\n",
                    {},
                    "\"entrer eintreten; hineingehen\"\nfinir beenden\n",
                    Textkodierung::Utf8},
        // A ";" of a translation stays in it: the field is quoted.
        Schreibfall{"SemikolonInDerUebersetzung",
                    "avoir peur;Angst haben\nfinir\tbeenden\n",
                    {Eintragaus(1, "avoir peur", "Angst haben; sich fürchten"),
                     Eintragaus(2, "finir", "beenden; aufhören")},
                    "avoir peur;\"Angst haben; sich fürchten\"\nfinir;\"beenden; aufhören\"\n",
                    Textkodierung::Utf8},
        Schreibfall{"Utf16LeMitCr",
                    Utf16(u"entrer\teintreten\r\rrêver\tträumen 🌙\r", true),
                    {},
                    Utf16(u"entrer\teintreten\r\rrêver\tträumen 🌙\r", true),
                    Textkodierung::Utf16LE}));

// A save that must leave the encoding read names each line it cannot carry
// over: a refused line becomes a comment, so that it still makes no card,
// and bytes that are no character become U+FFFD.
TEST(ListeSchreiben, NenntWasVerlorenGeht) {
    // Ten characters of several bytes for each stray byte: UTF-8 ...
    auto liste = std::get<Liste>(
        LeseListe("# caf\xE9 ou thé à la crème, s'il vous plaît, garçon !\nêtre;sein\n"
                  "écouter;hören\nr\xE9ussir;gelingen\nélever;erhöhen\nréfléchir;überlegen\n"
                  "préférer;vorziehen\n# Übungsblatt für Schüler, Übersetzungsübungen\n"));
    ASSERT_EQ(liste.Kodierung, Textkodierung::Utf8);
    // ... until two of them go, and the bytes would be taken for Windows-1252.
    liste.Eintraege.back() = Eintragaus(7, "aimer", "lieben");
    const auto gespeichert = SchreibeListe(liste);
    // The mark settles the encoding, so a later reading no longer depends on how the bytes are
    // mixed.
    EXPECT_EQ(gespeichert.Kodierung, Textkodierung::Utf8MitBom);
    EXPECT_EQ(gespeichert.Bytes, "\xEF\xBB\xBF# caf\uFFFD ou thé à la crème, s'il vous plaît, "
                                 "garçon !\nêtre;sein\nécouter;hören\n"
                                 "# r\uFFFDussir;gelingen\nélever;erhöhen\nréfléchir;überlegen\n"
                                 "aimer;lieben\n# Übungsblatt für Schüler, Übersetzungsübungen\n");
    EXPECT_EQ(gespeichert.Verluste,
              (std::vector<Zeilenverlust>{
                  {1, "Zeile 1 („# caf\uFFFD ou thé à la crème, s'il vous plaî…“) enthält "
                      "Bytes, die kein UTF-8 sind; sie werden zu „\uFFFD“."},
                  {4, "Zeile 4 („r\uFFFDussir;gelingen“) enthält Bytes, die kein UTF-8 sind; sie "
                      "wird als Kommentar gespeichert und ergibt weiter keine Karte."}}));
    const auto zurueck = std::get<Liste>(LeseListe(gespeichert.Bytes));
    std::erase_if(liste.Eintraege,
                  [](const Listeneintrag& eintrag) { return !eintrag.Abgelehnt.empty(); });
    EXPECT_EQ(zurueck.Eintraege, liste.Eintraege);
}

// A line is shown in the question only by its beginning.
TEST(ListeSchreiben, VerlustNenntDenAnfangDerZeile) {
    // The 100 letters make the line longer than the part that is quoted, so the message has to cut
    // it.
    auto liste = std::get<Liste>(LeseListe("c\x9Cur;Herz \x81 " + std::string(100, 'x') + "\n"));
    liste.Eintraege.push_back(Eintragaus(2, "entrer", "→"));
    const auto gespeichert = SchreibeListe(liste);
    // Guards the access to the first element below.
    ASSERT_EQ(gespeichert.Verluste.size(), 1U);
    EXPECT_EQ(gespeichert.Verluste[0].Meldung,
              "Zeile 1 („cœur;Herz \uFFFD xxxxxxxxxxxxxxxxxxxxxxxxxxxx…“) enthält Bytes, die in "
              "Windows-1252 kein Zeichen sind; sie werden zu „\uFFFD“.");
}

// Each case in a folder of its own that the test removes again.
class Listendatei : public testing::Test {
  protected:
    void SetUp() override {
        // The process number and the test name keep test runs going on at the same time out of
        // each other's folders.
        ordner = std::filesystem::temp_directory_path() /
                 ("liste_test_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process number may have left behind; for a
        // folder that does not exist this does nothing.
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override {
        // Gives back the rights that OhneLeserecht takes away. Many tests have no liste.txt at
        // this point, and with ec the call reports that there instead of throwing.
        std::filesystem::permissions(ordner / "liste.txt", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(ordner);
    }

    // Writes to the same name each time, so a second call replaces the earlier contents;
    // Dateistand relies on this.
    std::filesystem::path Schreibe(std::string_view bytes) const {
        const auto pfad = ordner / "liste.txt";
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the path is returned. Binary mode keeps line ends and null bytes as they
        // are.
        std::ofstream(pfad, std::ios::binary) << bytes;
        return pfad;
    }

    // Turns both outcomes into text. If a file is read although it should be refused, the
    // comparison fails with "gelesen" instead of an exception from std::get.
    std::string Meldung(const std::filesystem::path& pfad) const {
        const auto ergebnis = LeseListendatei(pfad);
        const auto* fehler = std::get_if<Fehler>(&ergebnis);
        return fehler ? fehler->Meldung : "gelesen";
    }

    // Set anew in SetUp, as GoogleTest creates a fresh fixture object for each test.
    std::filesystem::path ordner;
    std::error_code ec;
};

TEST_F(Listendatei, LiestWieDieBytes) {
    // UTF-16 has a zero byte in each of these characters, so the file must be written and read by
    // length, not up to the first null.
    const auto bytes =
        Utf16(u"# Vokabeln\r\nentrer\teintreten\r\nse laver;sich waschen\r\n"sv, true);
    const auto ergebnis = LeseListendatei(Schreibe(bytes));
    const auto* liste = std::get_if<Liste>(&ergebnis);
    ASSERT_NE(liste, nullptr) << std::get<Fehler>(ergebnis).Meldung;
    EXPECT_EQ(liste->Kodierung, Textkodierung::Utf16LE);
    // The reading from memory is the yardstick: the way through the file may not change the
    // entries.
    EXPECT_EQ(liste->Eintraege, std::get<Liste>(LeseListe(bytes)).Eintraege);
    // Without a fixed number, the comparison above would also pass if both readings came back
    // empty.
    EXPECT_EQ(liste->Eintraege.size(), 2u);
}

TEST_F(Listendatei, FehltOderIstOrdner) {
    // The file is never created. The message names the full path, hence the comparison with the
    // path of this run's folder.
    EXPECT_EQ(Meldung(ordner / "fehlt.txt"),
              "Die Datei „" + (ordner / "fehlt.txt").string() + "“ gibt es nicht.");
    EXPECT_EQ(Meldung(ordner), "„" + ordner.string() + "“ ist ein Ordner, keine Datei.");
}

// A named pipe is no list: refused at once, not read until someone writes.
TEST_F(Listendatei, PipeWirdNichtGelesen) {
    const auto pfad = ordner / "pipe.txt";
    // The owner needs the right to write as well, so that the pipe can be opened for writing
    // below.
    ASSERT_EQ(mkfifo(pfad.c_str(), 0600), 0);
    // Reading runs in a second thread, because opening a pipe without a writer may block, and this
    // thread has to be able to notice that. The references stay valid: the future is destroyed
    // before pfad, and its destructor waits for the thread.
    auto gelesen = std::async(std::launch::async, [&] { return Meldung(pfad); });
    // The refusal needs no waiting, so ten seconds only leave room for a slow machine. Without
    // this branch a blocked reader would hang the test in get() instead of letting it fail.
    if (gelesen.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "Das Lesen der Pipe wartet auf einen Schreiber.";
        // A writer that comes and goes ends the wait.
        close(open(pfad.c_str(), O_WRONLY));
    }
    EXPECT_EQ(gelesen.get(), "„" + pfad.string() +
                                 "“ ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät); "
                                 "Tormelin liest Listen nur aus Dateien.");
}

TEST_F(Listendatei, OhneLeserecht) {
    // For root the permission bits do not prevent reading, so the expected refusal would not
    // occur.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root liest jede Datei";
    }
    const auto pfad = Schreibe("entrer\n");
    // Only after writing, since the file could not be opened for writing without rights either.
    std::filesystem::permissions(pfad, std::filesystem::perms::none);
    EXPECT_EQ(Meldung(pfad), "Die Datei „" + pfad.string() +
                                 "“ lässt sich nicht lesen: keine "
                                 "Berechtigung.");
}

// Whether the file still holds what the list was read from: touched, it
// does; appended to, replaced by a folder or gone, it does not.
TEST_F(Listendatei, Dateistand) {
    const auto pfad = Schreibe("entrer\nfinir\n");
    // The bytes are kept in a string of their own, because the list they come from is a temporary
    // and gone after this statement.
    const std::string gelesen = std::get<Liste>(LeseListendatei(pfad)).Rohbytes;
    EXPECT_EQ(PruefeDatei(pfad, gelesen), Dateistand::Unveraendert);
    // Moves only the time of the last change, by an hour. A check that went by the time would
    // report a change here although the bytes are the same.
    std::filesystem::last_write_time(pfad, std::filesystem::last_write_time(pfad) +
                                               std::chrono::hours(1));
    EXPECT_EQ(PruefeDatei(pfad, gelesen), Dateistand::Unveraendert);
    Schreibe("entrer\nfinir\nvendre\n");
    EXPECT_EQ(PruefeDatei(pfad, gelesen), Dateistand::Veraendert);
    // "finis" for "finir" keeps the length of 13 bytes, so only a comparison of the contents can
    // tell the difference.
    Schreibe("entrer\nfinis\n");
    EXPECT_EQ(PruefeDatei(pfad, gelesen), Dateistand::Veraendert);
    std::filesystem::remove(pfad);
    EXPECT_EQ(PruefeDatei(pfad, gelesen), Dateistand::Fehlt);
    // Something exists under the path again, so the answer is no longer Fehlt, though there is no
    // file to compare.
    std::filesystem::create_directory(pfad);
    EXPECT_EQ(PruefeDatei(pfad, gelesen), Dateistand::Veraendert);
    std::filesystem::remove(pfad);
}

// A sparse file: refused by its size, before anything is read.
TEST_F(Listendatei, ZuGross) {
    const auto pfad = Schreibe("entrer\n");
    // Enlarging fills the file with zero bytes without writing them one by one. The content would
    // be refused for its null bytes too, so the message shows that the size is checked first.
    std::filesystem::resize_file(pfad, GroessteListe + 1);
    EXPECT_EQ(Meldung(pfad), "Die Datei „" + pfad.string() +
                                 "“ ist größer als 50 MB; so lange Listen liest Tormelin nicht.");
    std::filesystem::resize_file(pfad, GroessteListe);
    EXPECT_EQ(Meldung(pfad), "Die Datei enthält in Zeile 2 ein Nullbyte und ist keine Textliste "
                             "(UTF-16 nur mit Byte-Order-Mark).");
}

} // namespace
} // namespace tormelin
