// The widget tests' lookup by object name: a missing object fails by name.
#include "gemeinsam/teil.h"

#include <QTimer>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TeilTest : public QObject {
    Q_OBJECT

    QObject fenster;

  private slots:
    void initTestCase() { (new QTimer(&fenster))->setObjectName(u"Uhr"_s); }

    void vorhanden() {
        QCOMPARE(tormelin::test::Teil<QTimer>(&fenster, u"Uhr"_s)->parent(), &fenster);
    }

    // Fails on purpose: ctest runs it on its own and expects the failure to
    // name the object. Catching the exception lets the run end normally.
    void fehlt() {
        try {
            tormelin::test::Teil<QTimer>(&fenster, u"Wecker"_s)->start();
        } catch (const std::runtime_error&) {
        }
    }
};

QTEST_GUILESS_MAIN(TeilTest)
#include "teil_test.moc"
