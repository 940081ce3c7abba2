// Every card but the present-tense card of a plain verb holds its text:
// drawn for samples of verbs in every tense, no letter reaches the columns
// before the right frame or touches the separator, and the tense name stands
// in the free row below person 6, away from the heading. The checks read the
// drawn pixels; where the separator stands is read from the bottom frame row,
// which it replaces.
#include "karte/karte.h"

#include <QChar>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using tormelin::Kartendaten;
using tormelin::Zeitform;
namespace karte = tormelin::karte;

const QRgb Schwarz = qRgb(0, 0, 0);
const QRgb Blau = qRgb(0, 0, 255);

// Every sixth of the 2,000 verbs, or every verb of the reflexive list.
std::vector<std::string> Stichprobe(const char* datei, int schritt) {
    std::ifstream ein(datei);
    std::vector<std::string> verben;
    std::string zeile;
    for (int nummer = 0; std::getline(ein, zeile); ++nummer) {
        if (nummer % schritt == 0 && !zeile.empty()) {
            verben.push_back(zeile);
        }
    }
    return verben;
}

const std::vector<std::string>& EinfacheVerben() {
    static const auto verben = Stichprobe(VERBEN_2000, 6);
    return verben;
}
const std::vector<std::string>& ReflexiveVerben() {
    static const auto verben = Stichprobe(REFLEXIVE_VERBEN, 1);
    return verben;
}

QImage Karte(const Kartendaten& daten) {
    QImage bild;
    karte::Zeichne(bild, daten);
    return bild;
}

bool SchwarzIn(const QImage& bild, const QRect& feld) {
    for (int y = feld.top(); y <= feld.bottom(); ++y) {
        for (int x = feld.left(); x <= feld.right(); ++x) {
            if (bild.pixel(x, y) == Schwarz) {
                return true;
            }
        }
    }
    return false;
}

// The separator's column: the one blue pixel of the bottom frame row.
std::optional<int> Trennspalte(const QImage& bild) {
    for (int x = 1; x < karte::Breite - 1; ++x) {
        if (bild.pixel(x, karte::Hoehe - 1) == Blau) {
            return x;
        }
    }
    return std::nullopt;
}

// The band of a text row: from its top to the pixel above its ruled line.
QRect Band(int zeile, int von = 1, int bis = karte::Breite - 2) {
    return QRect(QPoint(von, karte::Zeile(zeile)), QPoint(bis, karte::Linie(zeile) - 1));
}

// What is wrong with the drawn card of `zeit`, empty if nothing.
std::string Mangel(const QImage& bild, Zeitform zeit) {
    const bool zeitname = tormelin::NenntZeitform(zeit);
    // The heading, the persons, the tense name's row: the three columns
    // before the right frame stay white.
    const QRect rechts(QPoint(karte::Textende + 1, 1), QPoint(karte::Breite - 2, karte::Hoehe - 2));
    if (SchwarzIn(bild, rechts)) {
        return "Text reicht an den rechten Rahmen";
    }
    if (const auto s = Trennspalte(bild)) {
        // Below the heading the separator runs unbroken, and no letter
        // touches it from either side.
        for (int y = karte::Zeile(1); y < karte::Hoehe; ++y) {
            if (bild.pixel(*s, y) != Blau) {
                return "Trenner in Zeile " + std::to_string(y) + " unterbrochen";
            }
        }
        if (SchwarzIn(bild, QRect(QPoint(*s - 1, karte::Zeile(1)), QPoint(*s + 1, 263)))) {
            return "Text berührt den Trenner";
        }
    }
    for (int person = 1; person <= 6; ++person) {
        const bool hat = tormelin::HatPerson(zeit, std::size_t(person - 1));
        if (SchwarzIn(bild, Band(person)) != hat) {
            return "Person " + std::to_string(person) + (hat ? " fehlt" : " steht in leerer Zeile");
        }
    }
    if (SchwarzIn(bild, Band(7)) != zeitname) {
        return zeitname ? "Zeitform fehlt unter der sechsten Person"
                        : "Text unter der sechsten Person";
    }
    if (SchwarzIn(bild, Band(8))) {
        return "Text in der letzten Zeile";
    }
    return {};
}

struct Stichprobenfall {
    std::string name;
    Zeitform zeit;
    bool reflexiv;
};

void PrintTo(const Stichprobenfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class JedeZeitform : public testing::TestWithParam<Stichprobenfall> {};

TEST_P(JedeZeitform, KarteHaeltIhrenText) {
    const auto& [name, zeit, reflexiv] = GetParam();
    const auto& verben = reflexiv ? ReflexiveVerben() : EinfacheVerben();
    ASSERT_GE(verben.size(), reflexiv ? 70u : 300u);
    int karten = 0;
    for (const std::string& verb : verben) {
        const auto daten = tormelin::Konjugiere(verb, false, zeit);
        if (!daten) {
            continue;
        }
        ++karten;
        ASSERT_EQ(Mangel(Karte(*daten), zeit), "") << verb;
        // None of these verbs needs the last resort of a shortened row.
        for (const karte::Kartentext& zeile : karte::Aufbau(*daten).Personen) {
            ASSERT_FALSE(zeile.Text.endsWith(QChar(0x2026))) << verb;
        }
    }
    EXPECT_GE(karten, int(verben.size()) * 9 / 10);
}

std::vector<Stichprobenfall> Stichprobenfaelle() {
    std::vector<Stichprobenfall> faelle;
    for (const auto& angabe : tormelin::Zeitformen) {
        const std::string zeit(angabe.Kurzname);
        if (angabe.Zeit != Zeitform::Praesens) {
            faelle.push_back({zeit + "_einfach", angabe.Zeit, false});
        }
        faelle.push_back({zeit + "_reflexiv", angabe.Zeit, true});
    }
    for (auto& fall : faelle) {
        std::ranges::replace(fall.name, '-', '_');
    }
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Stichproben, JedeZeitform, testing::ValuesIn(Stichprobenfaelle()),
                         [](const auto& info) { return info.param.name; });

// A verb phrase's forms carry its complement in every tense, so its card
// is laid out to hold its text as a reflexive one, the present included.
TEST(Verbphrase, KarteHaeltIhrenTextInJederZeitform) {
    const std::string phrasen[] = {"avoir peur;Angst haben", "faire du sport;Sport treiben",
                                   "se souvenir de;sich erinnern an",
                                   "prendre le bus;den Bus nehmen", "avoir envie de;Lust haben"};
    for (const auto& angabe : tormelin::Zeitformen) {
        for (const std::string& phrase : phrasen) {
            const auto daten = tormelin::Konjugiere(phrase, false, angabe.Zeit);
            ASSERT_TRUE(daten) << phrase;
            EXPECT_EQ(Mangel(Karte(*daten), angabe.Zeit), "") << phrase << ", " << angabe.Name;
            const auto aufbau = karte::Aufbau(*daten);
            EXPECT_EQ(aufbau.UeberDemTrenner.Text, aufbau.Ueberschrift.Text) << phrase;
        }
    }
}

// A negated card holds its text in every tense, the present's too: the
// long forms of a negated reflexive phrase stand whole in a smaller type
// ("6 Qu´ils ne se fussent pas souvenu(e)s des vacances"), none ends in "…".
TEST(Verneint, KarteHaeltIhrenTextInJederZeitform) {
    const std::string eingaben[] = {"se souvenir des vacances;sich an die Ferien erinnern",
                                    "s'en aller weggehen", "manger essen"};
    for (const auto& angabe : tormelin::Zeitformen) {
        for (const std::string& eingabe : eingaben) {
            const auto daten = tormelin::Konjugiere(eingabe, false, angabe.Zeit, true);
            ASSERT_TRUE(daten) << eingabe;
            EXPECT_EQ(Mangel(Karte(*daten), angabe.Zeit), "") << eingabe << ", " << angabe.Name;
            for (const karte::Kartentext& zeile : karte::Aufbau(*daten).Personen) {
                EXPECT_FALSE(zeile.Text.endsWith(QChar(0x2026)))
                    << eingabe << ", " << angabe.Name << ": " << zeile.Text.toStdString();
            }
        }
    }
    const auto lang =
        tormelin::Konjugiere(eingaben[0], false, Zeitform::SubjonctifPlusQueParfait, true);
    ASSERT_TRUE(lang);
    const auto aufbau = karte::Aufbau(*lang);
    EXPECT_EQ(aufbau.Personen[5].Text.toStdString(),
              "6 Qu´ils ne se fussent pas souvenu(e)s des vacances");
    EXPECT_LT(aufbau.Personen[5].Groesse, karte::Schrift().pixelSize());
}

// Where the whole forms do not fit beside the separator, the second column
// of a compound tense shows the participle, and a verb phrase's participle
// keeps its complement.
TEST(Verbphrase, PartizipspalteBehaeltDieErgaenzung) {
    struct Fall {
        std::string eingabe;
        Zeitform zeit;
        std::vector<std::string> spalte;
    };
    const Fall faelle[] = {
        // The whole forms fit.
        {"avoir peur;Angst haben",
         Zeitform::PasseCompose,
         {"ai eu peur", "avons eu peur", "avez eu peur"}},
        {"faire du sport;Sport treiben",
         Zeitform::PasseCompose,
         {"fait du sport", "fait du sport", "fait du sport"}},
        {"avoir envie de;Lust haben",
         Zeitform::PasseCompose,
         {"eu envie de", "eu envie de", "eu envie de"}},
        {"avoir besoin de;brauchen",
         Zeitform::PlusQueParfait,
         {"eu besoin de", "eu besoin de", "eu besoin de"}},
    };
    for (const auto& fall : faelle) {
        const auto daten = tormelin::Konjugiere(fall.eingabe, false, fall.zeit);
        ASSERT_TRUE(daten) << fall.eingabe;
        std::vector<std::string> spalte;
        for (const auto& text : karte::Aufbau(*daten).ZweiteSpalte) {
            spalte.push_back(text.Text.toStdString());
        }
        EXPECT_EQ(spalte, fall.spalte) << fall.eingabe;
    }
}

// A card named for its tense and the same card unnamed, the present-tense
// card of the same reflexive forms, differ only in the row below person 6:
// the tense name covers nothing, and the long translation ends in "…" before
// the right frame instead of running under anything.
struct Ueberschriftfall {
    std::string name;
    std::string eingabe;
    Zeitform zeit;
};

class ZeitnameNebenDerUebersetzung : public testing::TestWithParam<Ueberschriftfall> {};

TEST_P(ZeitnameNebenDerUebersetzung, UeberdecktNichts) {
    const auto mit = tormelin::Konjugiere(GetParam().eingabe, false, GetParam().zeit);
    ASSERT_TRUE(mit && mit->Reflexiv);
    Kartendaten ohne = *mit;
    ohne.Zeit = Zeitform::Praesens;
    const QImage bild = Karte(*mit);
    const QImage vergleich = Karte(ohne);

    const QRect zeitzeile = Band(7);
    for (int y = 0; y < karte::Hoehe; ++y) {
        for (int x = 0; x < karte::Breite; ++x) {
            if (!zeitzeile.contains(x, y)) {
                ASSERT_EQ(bild.pixel(x, y), vergleich.pixel(x, y))
                    << "bei (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_TRUE(SchwarzIn(bild, zeitzeile));
    EXPECT_FALSE(SchwarzIn(vergleich, zeitzeile));
    // The "…" in the last twenty columns before Textende, nothing after it.
    EXPECT_TRUE(SchwarzIn(bild, Band(0, karte::Textende - 20, karte::Textende - 1)));
    EXPECT_FALSE(SchwarzIn(bild, Band(0, karte::Textende, karte::Breite - 2)));
}

INSTANTIATE_TEST_SUITE_P(
    LangeUebersetzung, ZeitnameNebenDerUebersetzung,
    testing::Values(
        Ueberschriftfall{"Conditionnel", "se souvenir de sich erinnern an alles, was war",
                         Zeitform::Conditionnel},
        Ueberschriftfall{"Imparfait", "s'en aller weggehen, fortgehen, sich davonmachen",
                         Zeitform::Imparfait},
        Ueberschriftfall{"FuturCompose", "se métamorphoser sich verwandeln in etwas ganz anderes",
                         Zeitform::FuturCompose}),
    [](const auto& info) { return info.param.name; });

// A row too wide for the card even at the smallest type ends in "…" within
// the card; its separator and second column stay off.
TEST(Kartenaufbau, ZuBreiteZeileEndetMitAuslassung) {
    Kartendaten daten{"xyz", "", {std::string(80, 'w'), "b", "c", "d", "e", "f"}, false};
    daten.Zeit = Zeitform::Imparfait;
    const karte::Kartenaufbau aufbau = karte::Aufbau(daten);
    EXPECT_EQ(aufbau.Personen[0].Groesse, karte::Mindestgroesse);
    EXPECT_TRUE(aufbau.Personen[0].Text.endsWith(QChar(0x2026)));
    EXPECT_EQ(aufbau.Trennspalte, karte::Breite);
    const QImage bild = Karte(daten);
    EXPECT_FALSE(SchwarzIn(bild, QRect(QPoint(karte::Textende + 1, 1), QPoint(377, 263))));
    EXPECT_TRUE(SchwarzIn(bild, Band(1, karte::Textende - 20, karte::Textende - 1)));
}

} // namespace
