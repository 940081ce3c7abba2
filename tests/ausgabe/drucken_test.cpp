#include "ausgabe/ausgabe.h"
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

INSTANTIATE_TEST_SUITE_P(
    Seite, Druckgroessen,
    testing::Values(Skalierung{"Dpi600", 600, 600, 96, QSize(2569, 1856)},
                    Skalierung{"HalbeAufgerundet", 144, 144, 96, QSize(617, 446)},
                    Skalierung{"Dpi72Abgerundet", 72, 72, 96, QSize(308, 223)},
                    Skalierung{"VerschiedeneAchsen", 300, 600, 96, QSize(1284, 1856)},
                    Skalierung{"BildschirmMit120Dpi", 600, 600, 120, QSize(2055, 1485)}),
    [](const auto& info) { return std::string(info.param.name); });

class PdfSeite : public testing::Test {
  protected:
    PdfSeite() {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
    }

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
    const QImage gedruckt = ErsteSeite(pdf, 144 * 4, groesse + QSize(8, 8));
    ASSERT_EQ(gedruckt.size(), groesse + QSize(8, 8));
    EXPECT_EQ(Abweichung(gedruckt, QRect(QPoint(0, 0), groesse), seite), "");
}

TEST_F(PdfSeite, DruckerDerSichNichtOeffnenLaesst) {
    drucker.setOutputFileName(ordner.filePath(u"fehlt/seite.pdf"_s));
    EXPECT_EQ(DruckeSeite(drucker, Seitenbild(GezeichneteKarte()), 96),
              u"Ausgewählter Drucker ist ungültig"_s);
}

} // namespace
} // namespace tormelin::ausgabe
