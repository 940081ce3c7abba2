// Starts a window and ends as soon as its first picture has been painted and
// handed to the display: the program's main window with its start card, or,
// for comparison, a bare Qt window in the same executable that ends after its
// first paint (leer). bench/startzeit times whole runs of both against
// startzeit_nackt, which loads only Qt Widgets.
// Usage: startzeit_fenster tormelin|leer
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
    if (art == "tormelin") {
        // The window opens every further argument as a list; it gets none.
        int nurName = 1;
        tormelin::Anwendung anwendung(nurName, argv);
        anwendung.ErzeugeFormulare();
        anwendung.Form1()
            .findChild<QWidget*>(QStringLiteral("PaintBox1"))
            ->installEventFilter(&beobachter);
        return anwendung.Run();
    }
    std::fputs("Aufruf: startzeit_fenster tormelin|leer\n", stderr);
    return 2;
}
