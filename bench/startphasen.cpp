// The phases of the window's start, timed inside one process: Qt's set-up
// with the program's icon and translations, the forms (widgets, fonts, the
// start card), and showing the window until the card is painted. Prints
// milliseconds per phase and the resident memory after each; bench/startzeit
// times whole processes.
// Usage: startphasen
#include "oberflaeche/Unit1.h"
#include "oberflaeche/anwendung.h"

#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Uhr = std::chrono::steady_clock;

double Ms(Uhr::time_point von, Uhr::time_point bis) {
    return std::chrono::duration<double, std::milli>(bis - von).count();
}

// The process's resident memory now, in MiB, from the kernel's account.
double MiB() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.starts_with("VmRSS:")) {
            return std::stod(zeile.substr(6)) / 1024;
        }
    }
    return 0;
}

class NachErstemBild : public QObject {
  public:
    Uhr::time_point gemalt;
    double speicher = 0;

  protected:
    bool eventFilter(QObject* quelle, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint && gemalt == Uhr::time_point{}) {
            gemalt = Uhr::now();
            speicher = MiB();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(quelle, ereignis);
    }
};

} // namespace

int main(int, char** argv) {
    const auto beginn = Uhr::now();
    const double vorher = MiB();
    int nurName = 1;
    tormelin::Anwendung anwendung(nurName, argv);
    const auto qt = Uhr::now();
    const double mitQt = MiB();
    anwendung.ErzeugeFormulare();
    const auto formulare = Uhr::now();
    const double mitFormularen = MiB();
    NachErstemBild beobachter;
    anwendung.Form1()
        .findChild<QWidget*>(QStringLiteral("PaintBox1"))
        ->installEventFilter(&beobachter);
    const int status = anwendung.Run();
    std::printf("bei main %.1f MiB; Qt und Anwendung %.1f ms, %.1f MiB; Formulare %.1f ms, "
                "%.1f MiB; bis zur gemalten Karte %.1f ms, %.1f MiB\n",
                vorher, Ms(beginn, qt), mitQt, Ms(qt, formulare), mitFormularen,
                Ms(formulare, beobachter.gemalt), beobachter.speicher);
    return status;
}
