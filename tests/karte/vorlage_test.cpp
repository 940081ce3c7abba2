// The template picture and laying it over a card.
#include "karte/karte.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

namespace karte = tormelin::karte;

const QRgb Blau = qRgb(0, 0, 255);
const QRgb Weiss = qRgb(255, 255, 255);

// Rows 30, 57, 84 and so on up to 246 count as lines, nine in all since (246 - 30) / 27 = 8. The
// lower bound matters: for row 3, -27 % 27 is 0 too, so it would pass as a line without it.
bool IstLinie(int y) {
    return y >= 30 && y <= 246 && (y - 30) % 27 == 0;
}

// The colour tables are compared in order, so index 7 must hold silver (192) and index 8 grey
// (128). The format is asserted first because the table belongs to an indexed picture.
TEST(Vorlage, SechzehnFarbenMitSilberVorGrau) {
    const QImage& vorlage = karte::Vorlage();
    EXPECT_EQ(vorlage.size(), QSize(380, 266));
    ASSERT_EQ(vorlage.format(), QImage::Format_Indexed8);
    const QList<QRgb> farben{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    EXPECT_EQ(vorlage.colorTable(), farben);
}

TEST(Vorlage, NeunBlaueLinienAufWeiss) {
    const QImage& vorlage = karte::Vorlage();
    int linien = 0;
    for (int y = 0; y < vorlage.height(); ++y) {
        // The bool adds 0 or 1, so the sum also shows that the picture is tall enough for all nine
        // rows.
        linien += IstLinie(y);
        for (int x = 0; x < vorlage.width(); ++x) {
            ASSERT_EQ(vorlage.pixel(x, y), IstLinie(y) ? Blau : Weiss)
                << "bei (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(linien, 9);
    // The bottom-left pixel gives the transparent colour.
    EXPECT_EQ(vorlage.pixel(0, 265), Weiss);
}

// A card where every pixel differs, so that any pixel the template touches
// by mistake shows.
QImage Muster() {
    QImage bild(karte::Breite, karte::Hoehe, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            // Blue is 100 or 101 for x below 512, so no pattern pixel can pass for the pure blue
            // of a line. It also tells x = 0 from x = 256, which share red 0.
            bild.setPixel(x, y, qRgb(x % 256, y, 100 + x / 256));
        }
    }
    return bild;
}

class VorlageAuflegen : public testing::TestWithParam<QPoint> {};

TEST_P(VorlageAuflegen, NurDieLinienWerdenKopiertUndBeschnitten) {
    const QPoint ort = GetParam();
    const QImage vorher = Muster();
    QImage bild = vorher;
    karte::LegeVorlageAuf(bild, ort);
    ASSERT_EQ(bild.size(), vorher.size());
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            // Turns the card position into a template position. With the template at (-200, -40),
            // card pixel (0, 17) becomes (200, 57), which lies on the second line, so it must be
            // blue.
            const QPoint innen = QPoint(x, y) - ort;
            const bool linie = innen.x() >= 0 && innen.x() < 380 && innen.y() >= 0 &&
                               innen.y() < 266 && IstLinie(innen.y());
            ASSERT_EQ(bild.pixel(x, y), linie ? Blau : vorher.pixel(x, y))
                << "bei (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orte, VorlageAuflegen,
                         testing::Values(QPoint(1, 0), QPoint(0, 0), QPoint(-200, -40),
                                         QPoint(100, 30), QPoint(379, 0), QPoint(0, 265)),
                         [](const testing::TestParamInfo<QPoint>& info) {
                             // GoogleTest allows only letters, digits and underscores in test
                             // names, so the sign is spelled out: (-200, -40) becomes
                             // "bei_minus200_minus40".
                             const auto zahl = [](int wert) {
                                 return (wert < 0 ? "minus" : "") + std::to_string(std::abs(wert));
                             };
                             return "bei_" + zahl(info.param.x()) + "_" + zahl(info.param.y());
                         });

} // namespace

// Readable test names for the places above.
void PrintTo(const QPoint& ort, std::ostream* aus) {
    *aus << '(' << ort.x() << ", " << ort.y() << ')';
}
