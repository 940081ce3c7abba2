/*
 * Follows a card on its way to paper: Seitenbild puts it on a white page image, Druckgroesse works
 * out how many printer dots keep that image at its screen size, and DruckeSeite prints it. The
 * first two are checked by value, the last by rendering the resulting PDF and comparing it with
 * the page image. The page size of 411 by 297 pixels runs through the tests. Printing goes to a
 * PDF file in a temporary folder, so no print server is needed; an empty optional means that it
 * succeeded.
 */
#include "ausgabe/ausgabe.h"
#include "ausgabe/drucker.h"
#include "hilfe.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

struct Skalierung {
    const char* name;
    int druckerDpiX;
    int druckerDpiY;
    int bildschirmDpi;
    // Each axis is pixels times printer dpi divided by screen dpi, rounded to whole dots.
    QSize erwartet;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Skalierung& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Druckgroessen : public testing::TestWithParam<Skalierung> {};

TEST_P(Druckgroessen, BehaeltDieBildschirmgroesseHalbeAufgerundet) {
    const Skalierung& fall = GetParam();
    EXPECT_EQ(Druckgroesse(QSize(411, 297), fall.druckerDpiX, fall.druckerDpiY, fall.bildschirmDpi),
              fall.erwartet);
}

// At 144 dpi, 411 * 144 / 96 = 616.5 and 297 * 144 / 96 = 445.5 both round up, to 617 and 446. At
// 72 dpi, 308.25 goes down to 308 and 222.75 up to 223. With unequal axes each uses its own
// resolution: 1284.375 becomes 1284 across, 1856.25 becomes 1856 down.
INSTANTIATE_TEST_SUITE_P(
    Seite, Druckgroessen,
    testing::Values(Skalierung{"Dpi600", 600, 600, 96, QSize(2569, 1856)},
                    Skalierung{"HalbeAufgerundet", 144, 144, 96, QSize(617, 446)},
                    Skalierung{"Dpi72Abgerundet", 72, 72, 96, QSize(308, 223)},
                    Skalierung{"VerschiedeneAchsen", 300, 600, 96, QSize(1284, 1856)},
                    Skalierung{"BildschirmMit120Dpi", 600, 600, 120, QSize(2055, 1485)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Karte {
    const char* name;
    qreal pixelverhaeltnis;
    bool sechzehnFarben;
};

void PrintTo(const Karte& fall, std::ostream* aus) {
    *aus << fall.name;
}

class Seitenbilder : public testing::TestWithParam<Karte> {};

// A scaled desktop (QT_SCALE_FACTOR=2, see CMakeLists.txt) or a card that
// carries a device pixel ratio must not change the page: the card's pixels,
// one for one, behind a white margin of 32 pixels.
TEST_P(Seitenbilder, WeissMitDerKartePixelGenauBei32) {
    QImage karte = GezeichneteKarte("écouter hören");
    if (GetParam().sechzehnFarben) {
        WandleInSechzehnFarben(karte);
    }
    // Copied after the colour reduction, so that it holds the colours the page must show. In RGB32
    // each pixel reads as opaque, as does qRgb's white, so whole values can be compared.
    const QImage vorlage = karte.convertToFormat(QImage::Format_RGB32);
    karte.setDevicePixelRatio(GetParam().pixelverhaeltnis);

    const QImage seite = Seitenbild(karte);

    // Must hold before the loops read pixels: less the margin at the left and top, it leaves 379
    // by 265 for the card.
    ASSERT_EQ(seite.size(), QSize(411, 297));
    EXPECT_EQ(seite.devicePixelRatio(), 1.0);
    for (int y = 0; y < seite.height(); ++y) {
        for (int x = 0; x < seite.width(); ++x) {
            const QRgb erwartet =
                x < 32 || y < 32 ? qRgb(255, 255, 255) : vorlage.pixel(x - 32, y - 32);
            // Stops at the first wrong pixel instead of reporting up to 122067 of them.
            ASSERT_EQ(seite.pixel(x, y), erwartet) << "Pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seite, Seitenbilder,
                         testing::Values(Karte{"Bildschirmkarte", 1.0, false},
                                         Karte{"Pixelverhaeltnis2", 2.0, false},
                                         Karte{"NachDemExport", 1.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PdfSeite : public testing::Test {
  protected:
    PdfSeite() {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
    }

    // The order of these members counts: the path is built from the folder, and on destruction the
    // printer goes first, while its folder still exists.
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(u"seite.pdf"_s);
    QPrinter drucker{QPrinter::HighResolution};
};

TEST_F(PdfSeite, EineSeiteMitDemBildInDerEckeDesDruckbereichs) {
    // At 144 dpi both printed lengths end in half a dot, which rounds up to
    // 617 by 446 dots. Rendered at four times that, each dot is 4 pixels.
    drucker.setResolution(144);
    const QImage seite = Seitenbild(GezeichneteKarte());

    ASSERT_EQ(DruckeSeite(drucker, seite, 96), std::nullopt);

    EXPECT_EQ(drucker.pageLayout().margins(), QMarginsF());
    EXPECT_EQ(Seitenzahl(pdf), 1);
    const QSize groesse(617 * 4, 446 * 4);
    // Rendered at 576 dpi, with 8 pixels, or two dots, to spare at the right and below.
    const QImage gedruckt = ErsteSeite(pdf, 144 * 4, groesse + QSize(8, 8));
    ASSERT_EQ(gedruckt.size(), groesse + QSize(8, 8));
    EXPECT_EQ(Abweichung(gedruckt, QRect(QPoint(0, 0), groesse), seite), "");
}

TEST_F(PdfSeite, DruckerDerSichNichtOeffnenLaesst) {
    // Replaces the path set by the constructor with one in a folder that was never created, so the
    // file cannot be opened.
    drucker.setOutputFileName(ordner.filePath(u"fehlt/seite.pdf"_s));
    EXPECT_EQ(DruckeSeite(drucker, Seitenbild(GezeichneteKarte()), 96),
              Fehler{"Ausgewählter Drucker ist ungültig"});
}

} // namespace
} // namespace tormelin::ausgabe
