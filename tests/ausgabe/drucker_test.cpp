#include "ausgabe/ausgabe.h"
#include "hilfe.h"
#include "karte/karte.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace tormelin::ausgabe {
namespace {

using namespace Qt::StringLiterals;

TEST(OhneDrucker, MeldungNachDerVorlage) {
    QImage karte = GezeichneteKarte();
    Kartendrucker drucker;
    EXPECT_EQ(drucker.Drucke(karte), u"Zur Zeit ist kein Standard-Drucker gewählt"_s);
    EXPECT_EQ(karte.pixel(0, 30), qRgb(0, 0, 255)) << "die Vorlage liegt auch in Spalte 0";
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
    const QImage gezeichnet = GezeichneteKarte();
    QImage karte = gezeichnet;
    Kartendrucker drucker;

    ASSERT_EQ(drucker.Drucke(karte), std::nullopt);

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

    // Rendered at 96 dpi the card comes back at its screen size, 32 pixels
    // right of and below the corner of the printable area.
    const QImage seite = ErsteSeite(pdf, 96);
    ASSERT_FALSE(seite.isNull());
    const QPrinter standard(QPrinterInfo::defaultPrinter());
    const QMarginsF rand = standard.pageLayout().minimumMargins();
    const QPoint ecke(qRound(rand.left() * 96 / 72) + Seitenrand,
                      qRound(rand.top() * 96 / 72) + Seitenrand);
    int abweichend = 0;
    for (int y = 0; y < karte.height(); ++y) {
        for (int x = 0; x < karte.width(); ++x) {
            abweichend += seite.pixel(ecke + QPoint(x, y)) != karte.pixel(x, y);
        }
    }
    EXPECT_EQ(abweichend, 0);
    for (int y = 0; y < ecke.y() + karte.height(); ++y) {
        for (int x = 0; x < ecke.x() + karte.width(); ++x) {
            if (x < ecke.x() || y < ecke.y()) {
                ASSERT_EQ(seite.pixel(x, y), qRgb(255, 255, 255)) << "x " << x << ", y " << y;
            }
        }
    }
}

} // namespace
} // namespace tormelin::ausgabe
