// Starts a window and ends as soon as its first picture has been painted and
// handed to the display: the program's main window with its start card, or,
// for comparison, a bare Qt window that ends after its first paint (leer) or
// the plainest Qt window, which ends as soon as it is shown (nackt).
// bench/startzeit times whole runs of all three.
// Usage: startzeit_fenster tormelin|leer|nackt
#include "oberflaeche/Unit1.h"
#include "oberflaeche/anwendung.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string_view>

namespace {

// Quits once the watched widget has painted; the painted window reaches the
// display before the event loop takes the next event.
class NachErstemBild : public QObject {
  protected:
    bool eventFilter(QObject* quelle, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(quelle, ereignis);
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::string_view art = argc > 1 ? argv[1] : "";
    NachErstemBild beobachter;
    if (art == "leer") {
        QApplication anwendung(argc, argv);
        QWidget fenster;
        fenster.resize(414, 401);
        fenster.installEventFilter(&beobachter);
        fenster.show();
        return QApplication::exec();
    }
    if (art == "nackt") {
        QApplication anwendung(argc, argv);
        QWidget fenster;
        fenster.resize(414, 383);
        fenster.show();
        QTimer::singleShot(0, &fenster, &QCoreApplication::quit);
        return QApplication::exec();
    }
    if (art == "tormelin") {
        // The program would open "tormelin" as a list: it gets no arguments.
        int ohneArgumente = 1;
        tormelin::Anwendung anwendung(ohneArgumente, argv);
        anwendung.ErzeugeFormulare();
        anwendung.Form1()
            .findChild<QWidget*>(QStringLiteral("PaintBox1"))
            ->installEventFilter(&beobachter);
        return anwendung.Run();
    }
    std::fputs("Aufruf: startzeit_fenster tormelin|leer|nackt\n", stderr);
    return 2;
}
