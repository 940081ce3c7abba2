// The card painted with Male: at a device pixel ratio above 1, as a scaled
// screen shows it, the 1x card's layout at the scaled positions, give or
// take a device pixel, with every line one device pixel wide; on a PDF,
// vector graphics.
#include "karte/karte.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tormelin::Kartendaten;
namespace karte = tormelin::karte;

const QRgb Schwarz = qRgb(0, 0, 0);
const QRgb Blau = qRgb(0, 0, 255);

const Kartendaten Entrer{
    "entrer", "eintreten", {"entre", "entres", "entre", "entrons", "entrez", "entrent"}, true};

struct Verhaeltnis {
    std::string name;
    qreal faktor;
};

void PrintTo(const Verhaeltnis& verhaeltnis, std::ostream* aus) {
    *aus << verhaeltnis.name;
}

class Skaliert : public testing::TestWithParam<Verhaeltnis> {
  protected:
    void SetUp() override {
        bild = QImage(Geraet(karte::Breite), Geraet(karte::Hoehe), QImage::Format_RGB32);
        bild.fill(Qt::white);
        bild.setDevicePixelRatio(faktor);
        QPainter maler(&bild);
        karte::Male(maler, Entrer);
    }

    int Geraet(int kartenpixel) const { return static_cast<int>(std::ceil(kartenpixel * faktor)); }
    // The device pixel in the middle of a card pixel.
    int Mitte(int kartenpixel) const {
        return static_cast<int>(std::floor((kartenpixel + 0.5) * faktor));
    }

    // The runs of non-white pixels along a device row or column: where each
    // starts, how long it is and its colour.
    struct Lauf {
        int anfang;
        int laenge;
        QRgb farbe;
    };
    std::vector<Lauf> Laeufe(bool waagrecht, int lage) const {
        std::vector<Lauf> laeufe;
        const int ende = waagrecht ? bild.width() : bild.height();
        for (int i = 0; i < ende; ++i) {
            const QRgb farbe = waagrecht ? bild.pixel(i, lage) : bild.pixel(lage, i);
            if (farbe == qRgb(255, 255, 255)) {
                continue;
            }
            if (!laeufe.empty() && laeufe.back().farbe == farbe &&
                laeufe.back().anfang + laeufe.back().laenge == i) {
                ++laeufe.back().laenge;
            } else {
                laeufe.push_back({i, 1, farbe});
            }
        }
        return laeufe;
    }

    // Each expected line, by its card pixel and colour, is one run of one
    // device pixel at that card pixel's scaled place, and nothing else lies
    // on the way.
    void PruefeLinien(bool waagrecht, int lage,
                      const std::vector<std::pair<int, QRgb>>& erwartet) const {
        const std::vector<Lauf> laeufe = Laeufe(waagrecht, lage);
        ASSERT_EQ(laeufe.size(), erwartet.size());
        for (std::size_t i = 0; i < laeufe.size(); ++i) {
            SCOPED_TRACE("Linie bei Kartenpixel " + std::to_string(erwartet[i].first));
            EXPECT_EQ(laeufe[i].farbe, erwartet[i].second);
            EXPECT_EQ(laeufe[i].laenge, 1);
            EXPECT_NEAR(laeufe[i].anfang, Mitte(erwartet[i].first), 1);
        }
    }

    const qreal faktor = GetParam().faktor;
    QImage bild;
};

int Trennspalte() {
    return QFontMetrics(karte::Schrift()).horizontalAdvance(QStringLiteral("4 Nous entrons")) +
           karte::Spaltenabstand;
}

TEST_P(Skaliert, RahmenUndTrennerUnterDemText) {
    PruefeLinien(true, Mitte(255),
                 {{0, Schwarz}, {Trennspalte(), Blau}, {karte::Breite - 1, Schwarz}});
}

TEST_P(Skaliert, RahmenUndLinienRechtsDerZweitenSpalte) {
    std::vector<std::pair<int, QRgb>> erwartet{{0, Schwarz}};
    for (int linie = 0; linie < karte::Linien; ++linie) {
        erwartet.push_back({karte::Linie(linie), Blau});
    }
    erwartet.push_back({karte::Hoehe - 1, Schwarz});
    PruefeLinien(false, Mitte(370), erwartet);
}

// Letters of each text row lie within its scaled cell, none between rows.
TEST_P(Skaliert, TexteInIhrenZeilen) {
    const int hoehe = QFontMetrics(karte::Schrift()).height();
    const int rechts = Mitte(Trennspalte()) - 2;
    const auto schwarzIn = [&](int oben, int unten) {
        for (int y = std::max(oben, 0); y < std::min(unten, bild.height()); ++y) {
            for (int x = 2; x < rechts; ++x) {
                if (bild.pixel(x, y) == Schwarz) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int zeile = 0; zeile <= 6; ++zeile) {
        SCOPED_TRACE("Zeile " + std::to_string(zeile));
        const int oben = Geraet(karte::Zeile(zeile));
        const int unten = Geraet(karte::Zeile(zeile) + hoehe);
        EXPECT_TRUE(schwarzIn(oben, unten));
        EXPECT_FALSE(schwarzIn(unten + 1, Geraet(karte::Zeile(zeile + 1)) - 1));
    }
    EXPECT_FALSE(schwarzIn(2, Geraet(karte::Zeile(0)) - 1));
}

// A card laid out to hold its French keeps the layout of its card image at
// any scale: the separator in the same column, the columns before the right
// frame white.
TEST_P(Skaliert, AufbauWieImKartenbild) {
    auto daten =
        tormelin::Konjugiere("s'en aller weggehen", false, tormelin::Zeitform::PlusQueParfait);
    ASSERT_TRUE(daten);
    QImage karte;
    karte::Zeichne(karte, *daten);
    int trenner = 0;
    while (trenner < karte::Breite && karte.pixel(trenner, karte::Hoehe - 1) != Blau) {
        ++trenner;
    }
    ASSERT_LT(trenner, karte::Breite - 1);

    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        karte::Male(maler, *daten);
    }
    PruefeLinien(true, Mitte(255), {{0, Schwarz}, {trenner, Blau}, {karte::Breite - 1, Schwarz}});
    for (int y = Mitte(0) + 2; y < Mitte(karte::Hoehe - 1) - 1; ++y) {
        for (int x = Geraet(karte::Textende + 1); x < Mitte(karte::Breite - 1) - 1; ++x) {
            ASSERT_NE(bild.pixel(x, y), Schwarz) << "bei (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Verhaeltnisse, Skaliert,
                         testing::Values(Verhaeltnis{"EinsKommaZweiFuenf", 1.25},
                                         Verhaeltnis{"EinsKommaFuenf", 1.5},
                                         Verhaeltnis{"Zwei", 2.0}),
                         [](const testing::TestParamInfo<Verhaeltnis>& info) {
                             return info.param.name;
                         });

} // namespace

// On a PDF the card stays vector graphics at any resolution: its letters
// are text in an embedded font, and nothing on it is a picture.
TEST(MaleAufPdf, BuchstabenSindTextUndKeinBild) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(1200);
        QPainter maler(&pdf);
        maler.scale(1200.0 / 96.0, 1200.0 / 96.0);
        karte::Male(maler, Entrer);
    }
    const QByteArray daten = puffer.data();
    EXPECT_TRUE(daten.contains("/Type /Font"));
    EXPECT_TRUE(daten.contains("/FontFile"));
    EXPECT_FALSE(daten.contains("/Subtype /Image"));
}
