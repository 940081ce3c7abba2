// The card control shows the card image itself at device pixel ratio 1 and
// the card painted afresh at the screen's own pixels above it. The test runs
// once unscaled and once under QT_SCALE_FACTOR (see CMakeLists.txt).
#include "ausgabe/ausgabe.h"
#include "karte/karte.h"
#include "oberflaeche/kartenbild.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace tormelin;

class KartenbildTest : public QObject {
    Q_OBJECT

  private slots:
    void zeigtDieKarteInDerAufloesungDesSchirms_data() {
        QTest::addColumn<bool>("vorlage");
        QTest::addColumn<bool>("exportiert");
        QTest::newRow("frisch gezeichnet") << false << false;
        QTest::newRow("mit aufgelegter Vorlage") << true << false;
        QTest::newRow("nach dem Export in 16 Farben") << false << true;
    }

    void zeigtDieKarteInDerAufloesungDesSchirms() {
        QFETCH(bool, vorlage);
        QFETCH(bool, exportiert);
        // A text colour outside the 16 colours, which the export turns black.
        const QColor schrift(40, 40, 40);
        const Kartendaten daten{"entrer",
                                "eintreten",
                                {"entre", "entres", "entre", "entrons", "entrez", "entrent"},
                                true};
        Kartenbild bild;
        bild.resize(karte::Breite, karte::Hoehe);
        bild.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bild));
        bild.Zeichne(daten, schrift);
        if (vorlage) {
            bild.LegeVorlageAuf(QPoint(0, 0));
        }
        if (exportiert) {
            ausgabe::WandleInSechzehnFarben(bild.Bild());
            bild.update();
        }

        const QImage angezeigt = bild.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal faktor = bild.devicePixelRatioF();
        if (faktor == 1.0) {
            QCOMPARE(angezeigt, bild.Bild().convertToFormat(QImage::Format_RGB32));
            return;
        }
        QImage erwartet(angezeigt.size(), QImage::Format_RGB32);
        erwartet.setDevicePixelRatio(faktor);
        erwartet.fill(bild.palette().color(QPalette::Window));
        {
            QPainter maler(&erwartet);
            karte::Male(maler, daten, exportiert ? QColor(Qt::black) : schrift);
            if (vorlage) {
                karte::MaleVorlage(maler, QPoint(0, 0));
            }
        }
        QCOMPARE(angezeigt, erwartet);
    }
};

QTEST_MAIN(KartenbildTest)
#include "kartenbild_test.moc"
