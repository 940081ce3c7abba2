#include "ausgabe/ausgabe.h"
#include "hilfe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

TEST(OhneDrucker, Meldung) {
    Kartendrucker drucker;
    EXPECT_EQ(drucker.Drucke(Seitenbild(GezeichneteKarte())),
              u"Zur Zeit ist kein Standard-Drucker gewählt"_s);
}

QStringList PdfDateien(const QString& ordner) {
    return QDir(ordner).entryList({u"*.pdf"_s}, QDir::Files);
}

bool WarteschlangeLeer() {
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, {u"-o"_s});
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
           lpstat.readAllStandardOutput().trimmed().isEmpty();
}

TEST(Standarddrucker, DruckeDieKarteMitIhremRand) {
    const QString ordner = qEnvironmentVariable("TORMELIN_PDF_ORDNER");
    if (ordner.isEmpty()) {
        GTEST_SKIP() << "kein Druckserver; vorher: eval \"$(scripts/testdienste start)\"";
    }
    const QStringList vorher = PdfDateien(ordner);
    const QImage seite = Seitenbild(GezeichneteKarte());
    Kartendrucker drucker;

    ASSERT_EQ(drucker.Drucke(seite), std::nullopt);

    QStringList neu;
    const QDeadlineTimer frist(60000);
    while (!frist.hasExpired()) {
        neu = PdfDateien(ordner);
        for (const QString& alt : vorher) {
            neu.removeOne(alt);
        }
        if (!neu.isEmpty() && WarteschlangeLeer()) {
            break;
        }
        QThread::msleep(50);
    }
    ASSERT_EQ(neu.size(), 1) << "neue PDF-Dateien in " << ordner.toStdString();
    const QString pdf = QDir(ordner).filePath(neu.front());
    EXPECT_EQ(Seitenzahl(pdf), 1);

    // Rendered at six times the screen's 96 dpi, so that poppler does not
    // smooth the image, the page shows the card with its margin at the
    // corner of the printable area, at its screen size.
    constexpr int aufloesung = 6 * 96;
    QPrinter standard(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPageLayout layout = standard.pageLayout();
    layout.setMargins(layout.minimumMargins());
    const QPointF ecke = layout.paintRect(QPageLayout::Point).topLeft() * aufloesung / 72;
    const QSize punkte =
        Druckgroesse(QSize(411, 297), standard.resolution(), standard.resolution(), 96);
    const QRect ziel(ecke.toPoint(), punkte * aufloesung / standard.resolution());
    const QImage gedruckt = ErsteSeite(pdf, aufloesung, ziel.size() + QSize(60, 60));
    EXPECT_EQ(Abweichung(gedruckt, ziel, seite, 2), "");
}

} // namespace
} // namespace tormelin::ausgabe
