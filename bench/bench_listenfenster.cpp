// Opening a vocabulary list of 10,000 lines in the list window: reading,
// checking every entry and showing the window until its table has painted.
#include "oberflaeche/Unit1.h"
#include "oberflaeche/anwendung.h"
#include "oberflaeche/listenfenster.h"

#include <QEvent>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// A list as a teacher might keep it: verbs with translations, a few of
// them refused.
QByteArray Liste(int zeilen) {
    const char* verben[] = {"entrer;eintreten", "se laver\tsich waschen", "finir beenden",
                            "prendre nehmen",   "xyz unbekannt",          "s'appeler heißen",
                            "aller gehen",      "habiter wohnen"};
    QByteArray text;
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        text += verben[zeile % 8];
        text += '\n';
    }
    return text;
}

// Notes when the table has painted.
class Gemalt : public QObject {
  public:
    bool gemalt = false;

  protected:
    bool eventFilter(QObject* quelle, QEvent* ereignis) override {
        gemalt |= ereignis->type() == QEvent::Paint;
        return QObject::eventFilter(quelle, ereignis);
    }
};

void ListeOeffnen(benchmark::State& state) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.txt"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(Liste(static_cast<int>(state.range(0)))) < 0) {
        state.SkipWithError("Liste nicht geschrieben");
        return;
    }
    datei.close();
    tormelin::TForm1 fenster;
    for (auto _ : state) {
        fenster.OeffneListe(pfad);
        auto* liste = fenster.findChild<tormelin::Listenfenster*>();
        Gemalt beobachter;
        liste->findChild<QTableView*>()->viewport()->installEventFilter(&beobachter);
        if (!QTest::qWaitFor([&] { return beobachter.gemalt; })) {
            state.SkipWithError("Die Tabelle wurde nie gezeigt");
            return;
        }
        state.PauseTiming();
        delete liste;
        state.ResumeTiming();
    }
}
BENCHMARK(ListeOeffnen)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    tormelin::Anwendung anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
