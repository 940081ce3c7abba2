// Pixel checks of drawn cards. Expected positions that depend on the text
// (the separator column, the height of a text row) come from the card's font
// metrics; everything else is the fixed layout of the card.
#include "karte/karte.h"

#include <QFontMetrics>
#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using tormelin::Kartendaten;
namespace karte = tormelin::karte;

const QRgb Schwarz = qRgb(0, 0, 0);
const QRgb Weiss = qRgb(255, 255, 255);
const QRgb Gruen = qRgb(0, 128, 0);
const QRgb Blau = qRgb(0, 0, 255);

constexpr int Linienzeilen[] = {30, 57, 84, 111, 138, 165, 192, 219, 246};

bool IstLinienzeile(int y) {
    return std::ranges::find(Linienzeilen, y) != std::end(Linienzeilen);
}

Kartendaten Daten(std::string verb, std::string zusatz, std::array<std::string, 6> formen,
                  bool elidiert) {
    return {std::move(verb), std::move(zusatz), std::move(formen), elidiert};
}

const Kartendaten Entrer = Daten(
    "entrer", "eintreten", {"entre", "entres", "entre", "entrons", "entrez", "entrent"}, true);
const Kartendaten Finir =
    Daten("finir", "", {"finis", "finis", "finit", "finissons", "finissez", "finissent"}, false);

QImage Karte(const Kartendaten& daten) {
    QImage bild;
    karte::Zeichne(bild, daten);
    return bild;
}

int Breite(const QString& text) {
    return QFontMetrics(karte::Schrift()).horizontalAdvance(text);
}
int Zeilenhoehe() {
    return QFontMetrics(karte::Schrift()).height();
}

int Trennspalte(const Kartendaten& daten) {
    return Breite(QStringLiteral("4 Nous ") + QString::fromStdString(daten.Formen[3])) + 10;
}

// A straight run of pixels, ends included, that must all have one colour.
struct Strecke {
    std::string name;
    QPoint von;
    QPoint bis;
    QRgb farbe;
};

void PruefeStrecken(const QImage& bild, const std::vector<Strecke>& strecken) {
    for (const Strecke& strecke : strecken) {
        SCOPED_TRACE(strecke.name);
        for (int y = strecke.von.y(); y <= strecke.bis.y(); ++y) {
            for (int x = strecke.von.x(); x <= strecke.bis.x(); ++x) {
                ASSERT_EQ(bild.pixel(x, y), strecke.farbe) << "bei (" << x << ", " << y << ")";
            }
        }
    }
}

// Frame, separator and ruled lines of a card whose separator lies at column s
// and crosses no text that is drawn after it.
std::vector<Strecke> Gerippe(int s) {
    std::vector<Strecke> strecken{
        {"linke Rahmenspalte", {0, 0}, {0, 264}, Schwarz},
        {"obere Rahmenzeile vor dem Trenner", {0, 0}, {s - 1, 0}, Schwarz},
        {"obere Rahmenzeile nach dem Trenner", {s + 1, 0}, {378, 0}, Schwarz},
        {"untere Rahmenzeile vor dem Trenner", {0, 264}, {s - 1, 264}, Schwarz},
        {"untere Rahmenzeile nach dem Trenner", {s + 1, 264}, {378, 264}, Schwarz},
        {"Trenner über die ganze Höhe", {s, 0}, {s, 264}, Blau},
    };
    int oben = 1;
    for (const int zeile : Linienzeilen) {
        const std::string nummer = std::to_string(zeile);
        strecken.push_back({"Linie " + nummer, {1, zeile}, {378, zeile}, Blau});
        strecken.push_back(
            {"rechte Rahmenspalte über " + nummer, {378, oben}, {378, zeile - 1}, Schwarz});
        oben = zeile + 1;
    }
    strecken.push_back({"rechte Rahmenspalte unten", {378, oben}, {378, 263}, Schwarz});
    return strecken;
}

TEST(Karte, NeueKarteHatKartengroesse) {
    const QImage bild = Karte(Entrer);
    EXPECT_EQ(bild.size(), QSize(karte::Breite, karte::Hoehe));
    EXPECT_EQ(QSize(karte::Breite, karte::Hoehe), QSize(379, 265));
}

TEST(Karte, RahmenTrennerUndLinien) {
    const int s = Trennspalte(Entrer);
    ASSERT_LT(s, 378);
    PruefeStrecken(Karte(Entrer), Gerippe(s));
}

// Which text bands hold letters: the heading and six persons on the left,
// persons 1, 4 and 5 right of the separator; the ruled lines are left out.
TEST(Karte, TexteStehenInIhrenZeilen) {
    const QImage bild = Karte(Entrer);
    const int s = Trennspalte(Entrer);
    const int h = Zeilenhoehe();
    const auto schwarzIn = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!IstLinienzeile(y) && bild.pixel(x, y) == Schwarz) {
                    return true;
                }
            }
        }
        return false;
    };
    struct Zeile {
        int oben;
        bool rechts;
    };
    for (const Zeile zeile : {Zeile{10, false}, Zeile{37, true}, Zeile{64, false}, Zeile{91, false},
                              Zeile{118, true}, Zeile{145, true}, Zeile{172, false}}) {
        SCOPED_TRACE(zeile.oben);
        EXPECT_TRUE(schwarzIn(1, s - 1, zeile.oben, zeile.oben + h - 1));
        EXPECT_FALSE(schwarzIn(1, s - 1, zeile.oben + h, zeile.oben + 26));
        EXPECT_EQ(schwarzIn(s + 10, 377, zeile.oben, zeile.oben + h - 1), zeile.rechts);
        EXPECT_FALSE(schwarzIn(s + 1, s + 9, zeile.oben, zeile.oben + h - 1));
    }
    EXPECT_FALSE(schwarzIn(1, 377, 1, 9));
    EXPECT_FALSE(schwarzIn(1, 377, 172 + h, 263));
}

// The black pixels of the heading row between two columns, cut to their box;
// a null image when there are none.
QImage Ueberschrift(const QImage& bild, int von, int bis) {
    QRect kasten;
    for (int y = karte::Zeile(0); y < karte::Zeile(0) + Zeilenhoehe(); ++y) {
        for (int x = von; x <= bis; ++x) {
            if (!IstLinienzeile(y) && bild.pixel(x, y) == Schwarz) {
                kasten |= QRect(x, y, 1, 1);
            }
        }
    }
    return kasten.isNull() ? QImage() : bild.copy(kasten);
}

// The top row at which the black pixels of `muster` stand in `bild` below
// the heading row, at any column; -1 if nowhere. A few pixels in twenty may
// differ: a letter may stand a pixel aside when its text starts elsewhere.
int Fundzeile(const QImage& bild, const QImage& muster) {
    int schwarz = 0;
    for (int my = 0; my < muster.height(); ++my) {
        for (int mx = 0; mx < muster.width(); ++mx) {
            schwarz += muster.pixel(mx, my) == Schwarz ? 1 : 0;
        }
    }
    const int erlaubt = schwarz / 20;
    for (int y = karte::Zeile(1); y + muster.height() <= bild.height(); ++y) {
        for (int x = 0; x + muster.width() <= bild.width(); ++x) {
            int abweichend = 0;
            for (int my = 0; abweichend <= erlaubt && my < muster.height(); ++my) {
                for (int mx = 0; mx < muster.width(); ++mx) {
                    abweichend += (muster.pixel(mx, my) == Schwarz) !=
                                  (bild.pixel(x + mx, y + my) == Schwarz);
                }
            }
            if (abweichend <= erlaubt) {
                return y;
            }
        }
    }
    return -1;
}

// The subjonctif's rows read "Que je" to "Qu´ils", in the order of the
// persons: each row's text is found as the heading draws it, wherever the
// row puts it, and not on the present tense's card.
TEST(Karte, SubjonctifZeilenBeginnenMitQue) {
    Kartendaten subjonctif =
        Daten("finir", "",
              {"finisse", "finisses", "finisse", "finissions", "finissiez", "finissent"}, false);
    subjonctif.Zeit = tormelin::Zeitform::Subjonctif;
    const QImage bild = Karte(subjonctif);
    Kartendaten praesens = subjonctif;
    praesens.Zeit = tormelin::Zeitform::Praesens;
    const QImage ohne = Karte(praesens);
    int vorige = 0;
    for (const char* text :
         {"1 Que je finisse", "2 Que tu finisses", "3 Qu´il finisse", "4 Que nous finissions",
          "5 Que vous finissiez", "6 Qu´ils finissent"}) {
        SCOPED_TRACE(text);
        const QImage muster = Ueberschrift(Karte(Daten(text, "", Finir.Formen, false)), 1, 377);
        ASSERT_FALSE(muster.isNull());
        const int zeile = Fundzeile(bild, muster);
        EXPECT_GT(zeile, vorige);
        vorige = zeile;
        EXPECT_EQ(Fundzeile(ohne, muster), -1);
    }
}

// The imperative's card has rows 2, 4 and 5 only, each the bare form with
// a capital, accented too, and no second column: its rows are bare forms
// already. Rows 1, 3 and 6 stay empty.
TEST(Karte, ImperatifHatDreiZeilen) {
    for (const char* verb : {"écouter", "se lever"}) {
        SCOPED_TRACE(verb);
        const auto daten = tormelin::Konjugiere(verb, false, tormelin::Zeitform::Imperatif);
        ASSERT_TRUE(daten);
        const QImage bild = Karte(*daten);
        const karte::Kartenaufbau aufbau = karte::Aufbau(*daten);
        EXPECT_EQ(aufbau.Trennspalte, karte::Breite);
        EXPECT_TRUE(aufbau.ZweiteSpalte.empty());
        int vorige = 0;
        for (const std::size_t person : {1u, 3u, 4u}) {
            std::string zeile = std::to_string(person + 1) + ' ' + daten->Formen[person];
            QString text = QString::fromStdString(zeile);
            text[2] = text[2].toUpper();
            const QImage muster =
                Ueberschrift(Karte(Daten(text.toStdString(), "", Finir.Formen, false)), 1, 377);
            ASSERT_FALSE(muster.isNull());
            const int fund = Fundzeile(bild, muster);
            EXPECT_GE(fund, karte::Zeile(int(person) + 1)) << text.toStdString();
            EXPECT_LT(fund, karte::Linie(int(person) + 1)) << text.toStdString();
            EXPECT_GT(fund, vorige);
            vorige = fund;
        }
        for (const int leer : {1, 3, 6}) {
            for (int y = karte::Zeile(leer); y < karte::Linie(leer); ++y) {
                for (int x = 1; x < karte::Breite - 1; ++x) {
                    ASSERT_NE(bild.pixel(x, y), Schwarz) << "Zeile " << leer << " bei " << x;
                }
            }
        }
    }
}

TEST(Karte, ElisionskreisNurAufElidierterKarte) {
    const std::vector<std::string> kreis{
        ".......", //
        "..ggg..", //
        ".g...g.", //
        ".g...g.", //
        ".g...g.", //
        "..ggg..", //
        ".......", //
    };
    QImage bild = Karte(Entrer);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(bild.pixel(1 + x, 1 + y), kreis[y][x] == 'g' ? Gruen : Weiss)
                << "bei (" << 1 + x << ", " << 1 + y << ")";
        }
    }

    karte::Zeichne(bild, Finir);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            ASSERT_NE(bild.pixel(x, y), Gruen) << "bei (" << x << ", " << y << ")";
        }
    }
}

TEST(Karte, ErsetztJedesPixelUndBehaeltDasFormat) {
    QImage bild(karte::Breite, karte::Hoehe, QImage::Format_RGB888);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            bild.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
        }
    }
    karte::Zeichne(bild, Entrer);
    EXPECT_EQ(bild.format(), QImage::Format_RGB888);
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), Karte(Entrer));
}

// The export turns the card into 16 colours in place; later cards must look
// the same as on a fresh card and the picture must stay a palette picture.
TEST(Karte, ZeichnetAufSechzehnFarbenGleich) {
    const QList<QRgb> exportfarben{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    QImage bild = Karte(Finir).convertToFormat(QImage::Format_Indexed8, exportfarben);
    karte::Zeichne(bild, Entrer);
    EXPECT_EQ(bild.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bild.colorTable(), exportfarben);
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), Karte(Entrer));

    karte::LegeVorlageAuf(bild, QPoint(0, 0));
    QImage vergleich = Karte(Entrer);
    karte::LegeVorlageAuf(vergleich, QPoint(0, 0));
    EXPECT_EQ(bild.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), vergleich);
}

TEST(Karte, ZusatzUeberDenTrennerHinweg) {
    const Kartendaten daten =
        Daten("entrer", "reicht über den trenner",
              {"entre", "entres", "entre", "entrons", "entrez", "entrent"}, true);
    const int s = Trennspalte(daten);
    const QImage bild = Karte(daten);
    PruefeStrecken(bild, Gerippe(s));
    bool zusatzRechts = false;
    for (int y = 10; y < 10 + Zeilenhoehe(); ++y) {
        for (int x = s + 1; x < 378; ++x) {
            zusatzRechts |= bild.pixel(x, y) == Schwarz;
        }
    }
    EXPECT_TRUE(zusatzRechts);
}

// The infinitive is drawn again after the separator, with its white cell
// box: where it reaches past the separator it looks as if no separator were
// there. The comparison card has its separator off the card.
TEST(Karte, InfinitivWirdUeberDemTrennerWiederhergestellt) {
    const std::string verb(24, 'm');
    const std::array<std::string, 6> formen{"a", "b", "c", "d", "e", "f"};
    auto ohneTrenner = formen;
    ohneTrenner[3] = std::string(80, 'm');
    const Kartendaten daten = Daten(verb, "zusatz", formen, false);
    const Kartendaten vergleichsdaten = Daten(verb, "zusatz", ohneTrenner, false);
    const int s = Trennspalte(daten);
    const int ende = Breite(QString::fromStdString(verb));
    ASSERT_LT(s, ende);
    ASSERT_GE(Trennspalte(vergleichsdaten), 379);

    const QImage bild = Karte(daten);
    const QImage vergleich = Karte(vergleichsdaten);
    const int h = Zeilenhoehe();
    for (int y = 10; y < 10 + h; ++y) {
        for (int x = 1; x <= ende; ++x) {
            ASSERT_EQ(bild.pixel(x, y), vergleich.pixel(x, y)) << "bei (" << x << ", " << y << ")";
        }
    }
    EXPECT_NE(bild.pixel(s, 10), Blau);
    PruefeStrecken(bild, {{"Trenner über dem Infinitiv", {s, 0}, {s, 9}, Blau},
                          {"Trenner unter dem Infinitiv", {s, 10 + h}, {s, 264}, Blau}});
}

TEST(Karte, LangeVierteFormSchiebtTrennerUndZweiteSpalteHinaus) {
    const Kartendaten daten = Daten(
        "partir", "", {"pars", "pars", "part", std::string(60, 'w'), "partez", "partent"}, false);
    ASSERT_GE(Trennspalte(daten), 379);
    const QImage bild = Karte(daten);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (!IstLinienzeile(y)) {
                ASSERT_NE(bild.pixel(x, y), Blau) << "bei (" << x << ", " << y << ")";
            }
        }
    }
    // Person 1 row: nothing right of "1 Je pars", so no second column.
    const int ende = 1 + Breite(QStringLiteral("1 Je pars"));
    PruefeStrecken(bild, {{"Zeile der ersten Person rechts", {ende, 37}, {377, 56}, Weiss},
                          {"rechte Rahmenspalte", {378, 1}, {378, 29}, Schwarz}});
}

// The black pixels of the first person row above the small letters, in
// columns von to bis, cut to their bounding box: an accent there alone.
QImage Akzent(const QImage& bild, int von, int bis) {
    const QFontMetrics masse(karte::Schrift());
    QRect kasten;
    for (int y = 37; y < 37 + masse.ascent() - masse.xHeight(); ++y) {
        for (int x = von; x <= bis; ++x) {
            if (bild.pixel(x, y) == Schwarz) {
                kasten |= QRect(x, y, 1, 1);
            }
        }
    }
    return bild.copy(kasten);
}

// "Je m´appelle": "Je" stays whole, so no circle, and the pronoun's mark is
// the very mark of "J´ appelle". Glyphs land on whole pixels, so the mark is
// looked for a pixel either side of where the text widths put it.
TEST(Karte, ReflexivesPronomenTraegtDasZeichenVonJ) {
    const auto reflexiv = tormelin::Konjugiere("s'appeler", false);
    const auto elidiert = tormelin::Konjugiere("appeler", false);
    ASSERT_TRUE(reflexiv && elidiert && elidiert->Elidiert);
    const QImage bild = Karte(*reflexiv);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            ASSERT_NE(bild.pixel(x, y), Gruen) << "bei (" << x << ", " << y << ")";
        }
    }
    const int breite = Breite(QStringLiteral("´"));
    const int zeichen = 1 + Breite(QStringLiteral("1 Je m"));
    const int vergleichszeichen = 1 + Breite(QStringLiteral("1 J"));
    const QImage akzent = Akzent(bild, zeichen - 1, zeichen + breite);
    ASSERT_FALSE(akzent.isNull());
    EXPECT_EQ(akzent, Akzent(Karte(*elidiert), vergleichszeichen - 1, vergleichszeichen + breite));
}

// A text far longer than the card draws the same card as its start does:
// only the start is laid out.
TEST(Karte, SehrLangeTexteWieIhrAnfang) {
    const std::string lang(1 << 20, 'w');
    const std::string anfang(2000, 'w');
    const auto daten = [](const std::string& zusatz, const std::string& form) {
        return Daten("partir", zusatz, {"pars", "pars", "part", form, "partez", "partent"}, false);
    };
    EXPECT_EQ(Karte(daten(lang, "partons")), Karte(daten(anfang, "partons")));
    EXPECT_EQ(Karte(daten("", lang)), Karte(daten("", anfang)));
}

struct Fall {
    std::string name;
    Kartendaten daten;
};

class NurVierFarben : public testing::TestWithParam<Fall> {};

TEST_P(NurVierFarben, AufJederKarte) {
    const QImage bild = Karte(GetParam().daten);
    std::set<QRgb> farben;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            farben.insert(bild.pixel(x, y));
        }
    }
    for (const QRgb farbe : farben) {
        EXPECT_TRUE(farbe == Schwarz || farbe == Weiss || farbe == Gruen || farbe == Blau)
            << std::hex << farbe;
    }
    EXPECT_TRUE(farben.contains(Schwarz));
}

// Empty forms come from verbs that lack persons; they must draw the prefix
// alone.
INSTANTIATE_TEST_SUITE_P(
    Karten, NurVierFarben,
    testing::Values(
        Fall{"Entrer", Entrer}, Fall{"Finir", Finir},
        Fall{"Sonderzeichen", Daten("être", "über ça, œuvre",
                                    {"suis", "es", "est", "sommes", "êtes", "sont"}, false)},
        Fall{"LeereFormen", Daten("falloir", "", {"", "", "faut", "", "", ""}, false)},
        Fall{"NurLeerzeichen", Daten("ouvrir", "  ", {"", "", "", "", "", ""}, true)},
        Fall{"UeberBreit",
             Daten("xyz", std::string(200, 'x'),
                   {std::string(300, 'a'), "b", "c", std::string(100, 'd'), "e", "f"}, true)}),
    [](const testing::TestParamInfo<Fall>& info) { return info.param.name; });

} // namespace
