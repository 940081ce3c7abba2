#include "ausgabe/bogen.h"
#include "ausgabe/drucker.h"
#include "hilfe.h"
#include "karte/karte.h"

#include <QDir>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

constexpr double PunkteJeMm = 72 / 25.4;
constexpr double PixelJeMm = 96 / 25.4;
constexpr double Kartenbreite = 379 / PixelJeMm;
constexpr double Kartenhoehe = 265 / PixelJeMm;

// Twenty cards, each telling its place by its translation ("nr07"), so that
// a card in the wrong place or order shows in its text.
std::vector<Kartendaten> Karten(int anzahl = 20) {
    const char* verben[] = {"parler",  "chanter", "danser", "donner", "aimer",
                            "jouer",   "marcher", "penser", "porter", "regarder",
                            "trouver", "arriver", "entrer", "fermer", "laver",
                            "montrer", "tomber",  "garder", "monter", "passer"};
    std::vector<Kartendaten> karten;
    for (int i = 0; i < anzahl; ++i) {
        const std::string eingabe =
            std::string(verben[i % 20]) + (i < 9 ? " nr0" : " nr") + std::to_string(i + 1);
        karten.push_back(*Konjugiere(eingabe, false));
    }
    return karten;
}

// Dark enough to be a line of the card or a mark, where poppler spreads a
// line that falls between two pixels over both.
bool Dunkel(QRgb farbe) {
    return qGray(farbe) < 160;
}

bool Weiss(QRgb farbe) {
    return qGray(farbe) >= 240;
}

// Whether a column within one pixel of `x` is dark from row `von` to `bis`.
bool SenkrechteLinie(const QImage& bild, double x, int von, int bis) {
    for (int spalte = int(std::floor(x)) - 1; spalte <= int(std::ceil(x)) + 1; ++spalte) {
        if (std::abs(spalte - x) > 1 || spalte < 0 || spalte >= bild.width()) {
            continue;
        }
        bool dunkel = true;
        for (int y = von; y <= bis && dunkel; ++y) {
            dunkel = Dunkel(bild.pixel(spalte, y));
        }
        if (dunkel) {
            return true;
        }
    }
    return false;
}

bool WaagrechteLinie(const QImage& bild, double y, int von, int bis) {
    return SenkrechteLinie(bild.transformed(QTransform(0, 1, 1, 0, 0, 0)), y, von, bis);
}

struct Papierfall {
    const char* name;
    Papier papier;
    int spalten;
    int zeilen;
    QSizeF punkte;
    int seiten; // for the twenty cards
};

void PrintTo(const Papierfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

// One PDF file per paper, written once: the poppler tools look at it from
// outside.
class Boegen : public testing::TestWithParam<Papierfall> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        ASSERT_EQ(SpeichereBoegen(karten, GetParam().papier, QFile::encodeName(pdf)), std::nullopt);
    }

    // The block of cards at their true size, centred on the paper, in
    // millimetres.
    QRectF Block() const {
        const QSizeF papier = GetParam().punkte / PunkteJeMm;
        const QSizeF block(GetParam().spalten * Kartenbreite, GetParam().zeilen * Kartenhoehe);
        return {
            QPointF((papier.width() - block.width()) / 2, (papier.height() - block.height()) / 2),
            block};
    }

    QRectF Karte(int platz) const {
        return {Block().left() + platz % GetParam().spalten * Kartenbreite,
                Block().top() + platz / GetParam().spalten * Kartenhoehe, Kartenbreite,
                Kartenhoehe};
    }

    // The first page rendered at 96 dpi, the card's own resolution.
    QImage ErsteSeiteMit96Dpi() const {
        return ErsteSeite(pdf, 96, (GetParam().punkte * 96 / 72).toSize() + QSize(1, 1));
    }

    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(u"bögen.pdf"_s);
    const std::vector<Kartendaten> karten = Karten();
    const int jeBogen = GetParam().spalten * GetParam().zeilen;
};

TEST_P(Boegen, SeitenzahlUndPapier) {
    EXPECT_EQ(Seitenzahl(pdf), GetParam().seiten);
    const QSizeF groesse = Seitengroesse(pdf);
    EXPECT_NEAR(groesse.width(), GetParam().punkte.width(), 0.5);
    EXPECT_NEAR(groesse.height(), GetParam().punkte.height(), 0.5);
}

// The letters are text: the font is embedded, once for all the cards.
TEST_P(Boegen, SchriftEinmalEingebettet) {
    const QStringList schriften = Schriften(pdf);
    ASSERT_FALSE(schriften.isEmpty());
    QStringList namen;
    for (const QString& zeile : schriften) {
        const QStringList spalten = zeile.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(spalten.size(), 6) << zeile.toStdString();
        EXPECT_EQ(spalten.at(spalten.size() - 5), u"yes"_s) << zeile.toStdString();
        EXPECT_FALSE(namen.contains(spalten.front())) << zeile.toStdString();
        namen << spalten.front();
    }
}

TEST_P(Boegen, JedeKarteAnIhremPlatzZeileFuerZeile) {
    for (int i = 0; i < int(karten.size()); ++i) {
        const QRectF feld = Karte(i % jeBogen);
        const QRectF punkte(feld.topLeft() * PunkteJeMm, feld.size() * PunkteJeMm);
        const QString text = TextIn(pdf, i / jeBogen + 1, punkte.adjusted(1, 1, -1, -1));
        const QString erwartet = QString::fromStdString(karten[std::size_t(i)].Verb + ' ' +
                                                        karten[std::size_t(i)].Zusatz);
        EXPECT_TRUE(text.contains(erwartet)) << "Karte " << i + 1 << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(karten[std::size_t(i)].Formen[3])))
            << "Karte " << i + 1 << ": " << text.toStdString();
    }
}

// In the rendering, each card's frame lies on the millimetres computed for
// it.
TEST_P(Boegen, RahmenAnDenBerechnetenStellen) {
    const QImage seite = ErsteSeiteMit96Dpi();
    ASSERT_FALSE(seite.isNull());
    for (int platz = 0; platz < jeBogen; ++platz) {
        const QRectF feld = Karte(platz);
        const double links = feld.left() * PixelJeMm;
        const double oben = feld.top() * PixelJeMm;
        const int von = int(oben) + 3;
        const int bis = int(oben) + karte::Hoehe - 3;
        EXPECT_TRUE(SenkrechteLinie(seite, links, von, bis)) << "links, Karte " << platz + 1;
        EXPECT_TRUE(SenkrechteLinie(seite, links + karte::Breite - 1, von, bis))
            << "rechts, Karte " << platz + 1;
        const int vonX = int(links) + 3;
        const int bisX = int(links) + karte::Breite - 3;
        EXPECT_TRUE(WaagrechteLinie(seite, oben, vonX, bisX)) << "oben, Karte " << platz + 1;
        EXPECT_TRUE(WaagrechteLinie(seite, oben + karte::Hoehe - 1, vonX, bisX))
            << "unten, Karte " << platz + 1;
    }
}

// Outside the block of cards only the cut marks are drawn: on the lines that
// continue the cuts, apart from the cards, and at both ends of every cut.
TEST_P(Boegen, SchnittmarkenNurAufDenSchnittlinienAusserhalbDerKarten) {
    const QImage seite = ErsteSeiteMit96Dpi();
    ASSERT_FALSE(seite.isNull());
    const QRectF block(Block().topLeft() * PixelJeMm, Block().size() * PixelJeMm);
    QList<double> schnitteX;
    for (int spalte = 0; spalte <= GetParam().spalten; ++spalte) {
        schnitteX << block.left() + spalte * karte::Breite;
    }
    QList<double> schnitteY;
    for (int zeile = 0; zeile <= GetParam().zeilen; ++zeile) {
        schnitteY << block.top() + zeile * karte::Hoehe;
    }
    const auto aufSchnitt = [](const QList<double>& schnitte, int p) {
        for (const double schnitt : schnitte) {
            if (std::abs(p + 0.5 - schnitt) <= 1.5) {
                return true;
            }
        }
        return false;
    };
    const QRectF abstand = block.adjusted(-2, -2, 2, 2);
    for (int y = 0; y < seite.height(); ++y) {
        for (int x = 0; x < seite.width(); ++x) {
            const QPointF mitte(x + 0.5, y + 0.5);
            if (block.adjusted(-1, -1, 1, 1).contains(mitte) || Weiss(seite.pixel(x, y))) {
                continue;
            }
            const bool marke = !abstand.contains(mitte) &&
                               ((aufSchnitt(schnitteX, x) &&
                                 (mitte.y() < block.top() || mitte.y() > block.bottom())) ||
                                (aufSchnitt(schnitteY, y) &&
                                 (mitte.x() < block.left() || mitte.x() > block.right())));
            ASSERT_TRUE(marke) << "Pixel " << x << ", " << y;
        }
    }
    // Each mark, 2 mm from the block, on both ends of its cut.
    const double zweiMm = 2 * PixelJeMm;
    const auto markeBei = [&](QPointF ort) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (Dunkel(seite.pixel(int(ort.x()) + dx, int(ort.y()) + dy))) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const double x : schnitteX) {
        EXPECT_TRUE(markeBei({x, block.top() - zweiMm})) << "oben bei x = " << x;
        EXPECT_TRUE(markeBei({x, block.bottom() + zweiMm})) << "unten bei x = " << x;
    }
    for (const double y : schnitteY) {
        EXPECT_TRUE(markeBei({block.left() - zweiMm, y})) << "links bei y = " << y;
        EXPECT_TRUE(markeBei({block.right() + zweiMm, y})) << "rechts bei y = " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papiere, Boegen,
    testing::Values(Papierfall{"A4", Papier::A4, 2, 4, QSizeF(595.28, 841.89), 3},
                    Papierfall{"Letter", Papier::Letter, 2, 3, QSizeF(612, 792), 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct Randfall {
    const char* name;
    QSizeF papier;
    QMarginsF rand; // the printer's smallest margins, in millimetres
    double massstab;
};

void PrintTo(const Randfall& fall, std::ostream* aus) {
    *aus << fall.name;
}

class DruckbarerBereichFall : public testing::TestWithParam<Randfall> {};

// The block of cards keeps its true size where it fits the printable area,
// and shrinks just enough where it does not; either way it lies inside it.
TEST_P(DruckbarerBereichFall, BlockLiegtInnerhalb) {
    const Randfall& fall = GetParam();
    const QRectF druckbar = QRectF(QPointF(), fall.papier).marginsRemoved(fall.rand);
    const Bogenaufteilung aufteilung = Aufteilung(fall.papier, druckbar);
    const Bogenaufteilung wahr = Aufteilung(fall.papier);
    EXPECT_EQ(aufteilung.KartenJeBogen(), wahr.KartenJeBogen());
    EXPECT_NEAR(aufteilung.massstab, fall.massstab, 0.0001);
    EXPECT_NEAR(aufteilung.block.width(), wahr.block.width() * fall.massstab, 0.001);
    EXPECT_TRUE(druckbar.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(aufteilung.block));
    if (fall.massstab == 1 && fall.rand.left() == fall.rand.right()) {
        EXPECT_EQ(aufteilung.block, wahr.block);
    }
    const int letzte = aufteilung.KartenJeBogen() - 1;
    EXPECT_NEAR(aufteilung.Karte(letzte).bottomRight().x(), aufteilung.block.right(), 1e-9);
    EXPECT_NEAR(aufteilung.Karte(letzte).bottomRight().y(), aufteilung.block.bottom(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Raender, DruckbarerBereichFall,
    testing::Values(
        Randfall{"A4OhneRand", {210, 297}, {}, 1},
        Randfall{"A4FuenfMm", {210, 297}, {5, 5, 5, 5}, 200 / (2 * Kartenbreite)},
        Randfall{"LetterFuenfMm", {215.9, 279.4}, {5, 5, 5, 5}, 1},
        Randfall{"A4NurLinksZwoelfMm", {210, 297}, {12, 0, 0, 0}, 198 / (2 * Kartenbreite)},
        Randfall{"A4ObenUntenZwanzigMm", {210, 297}, {0, 20, 0, 20}, 257 / (4 * Kartenhoehe)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Druckauftrag {
    const char* name;
    QPageSize::PageSizeId papier;
    QPageLayout::Orientation lage;
    QString seiten; // as typed into the print dialog, empty for all
    bool abbrechen;
    int erwarteteSeiten;
    Ergebnis meldung; // set: no file
};

void PrintTo(const Druckauftrag& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Drucken : public testing::TestWithParam<Druckauftrag> {};

// The print dialog's choices reach the sheets: the paper and its
// orientation set how many cards a sheet takes, the page range the sheets;
// a cancelled print job is dropped. The printer here writes a PDF file, as
// "Print to file" in the dialog does.
TEST_P(Drucken, FolgtDenEinstellungenDesDruckers) {
    const Druckauftrag& fall = GetParam();
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(u"gedruckt.pdf"_s);
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    drucker.setPageSize(QPageSize(fall.papier));
    drucker.setPageOrientation(fall.lage);
    if (!fall.seiten.isEmpty()) {
        drucker.setPageRanges(QPageRanges::fromString(fall.seiten));
    }
    const auto fortschritt = [&](std::size_t fertig, std::size_t) {
        return !fall.abbrechen || fertig < 3;
    };

    const Ergebnis fehler = DruckeBoegen(drucker, Karten(), fortschritt);

    EXPECT_EQ(fehler, fall.meldung);
    if (fall.meldung) {
        EXPECT_FALSE(QFile::exists(pdf));
    } else {
        EXPECT_EQ(Seitenzahl(pdf), fall.erwarteteSeiten);
    }
}

constexpr auto Hoch = QPageLayout::Portrait;

INSTANTIATE_TEST_SUITE_P(
    Bogendruck, Drucken,
    testing::Values(
        Druckauftrag{"AlleBoegenAufA4", QPageSize::A4, Hoch, {}, false, 3, {}},
        Druckauftrag{"AlleBoegenAufLetter", QPageSize::Letter, Hoch, {}, false, 4, {}},
        Druckauftrag{"A4QuerZweiMalZwei", QPageSize::A4, QPageLayout::Landscape, {}, false, 5, {}},
        Druckauftrag{"A6EineSpalte", QPageSize::A6, Hoch, {}, false, 10, {}},
        Druckauftrag{"Seitenbereich", QPageSize::A4, Hoch, u"2-3"_s, false, 2, {}},
        Druckauftrag{"Abgebrochen", QPageSize::A4, Hoch, {}, true, 0, Abbruch()},
        Druckauftrag{"PapierZuKlein",
                     QPageSize::A7,
                     Hoch,
                     {},
                     false,
                     0,
                     Fehler{"Auf dieses Papier passt keine Karte"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that stops before the end writes nothing: an earlier file keeps its
// bytes, and no temporary file stays beside it.
class Speichern : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        QFile alt(pdf);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("frühere Bögen");
    }

    QByteArray Inhalt() const {
        QFile datei(pdf);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(u"bögen.pdf"_s);
};

TEST_F(Speichern, AbbruchLaesstDieFruehereDatei) {
    std::vector<std::size_t> gemeldet;
    const auto fortschritt = [&](std::size_t fertig, std::size_t gesamt) {
        EXPECT_EQ(gesamt, 20u);
        gemeldet.push_back(fertig);
        return fertig < 11;
    };

    EXPECT_EQ(SpeichereBoegen(Karten(), Papier::A4, QFile::encodeName(pdf), fortschritt),
              Abbruch());

    EXPECT_EQ(gemeldet, std::vector<std::size_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Inhalt(), "frühere Bögen");
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"bögen.pdf"_s});
}

TEST_F(Speichern, OhneKartenKeineDatei) {
    const QString neu = ordner.filePath(u"leer.pdf"_s);
    EXPECT_EQ(SpeichereBoegen({}, Papier::A4, QFile::encodeName(neu)),
              Fehler{"Die Liste ergibt keine einzige Karte"});
    EXPECT_FALSE(QFile::exists(neu));
}

TEST_F(Speichern, FehlenderOrdnerWirdGemeldet) {
    const QByteArray fehlt = QFile::encodeName(ordner.filePath(u"fehlt/bögen.pdf"_s));
    EXPECT_EQ(SpeichereBoegen(Karten(2), Papier::A4, fehlt).value_or(Fehler{"(gespeichert)"}),
              Fehler{"Die Datei „" + fehlt.toStdString() +
                     "“ kann nicht geschrieben werden: Ordner fehlt"});
}

TEST_F(Speichern, UeberschreibtDieFruehereDatei) {
    ASSERT_EQ(SpeichereBoegen(Karten(9), Papier::A4, QFile::encodeName(pdf)), std::nullopt);
    EXPECT_TRUE(Inhalt().startsWith("%PDF-"));
    EXPECT_EQ(Seitenzahl(pdf), 2);
}

} // namespace
} // namespace tormelin::ausgabe
