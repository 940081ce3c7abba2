// Opening a vocabulary list in the list window: reading, checking every
// entry and showing the window until its table has painted; for a long list
// whose verbs all hold typos, also the time until every row is checked.
#include "oberflaeche/Unit1.h"
#include "oberflaeche/anwendung.h"
#include "oberflaeche/listenfenster.h"
#include "oberflaeche/listenmodell.h"
#include "tippfehler.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <string>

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

// A list of `zeilen` verbs that all hold typos, each with a translation.
QByteArray Tippfehlerliste(int zeilen) {
    QByteArray text;
    for (const auto& verb : Tippfehlerverben(static_cast<std::size_t>(zeilen))) {
        text += QByteArray::fromStdString(verb + ";Übersetzung\n");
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

// Opens the list in `inhalt` once per iteration, timed until its table has
// painted; reports the mean time until every row's verb was checked as well.
void Oeffne(benchmark::State& state, const QByteArray& inhalt) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.txt"));
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) < 0) {
        state.SkipWithError("Liste nicht geschrieben");
        return;
    }
    datei.close();
    tormelin::TForm1 fenster;
    // The first row, chosen as the table takes the focus, may ask "Meinten
    // Sie …?"; the answer is "Nein".
    QTimer antwort;
    QObject::connect(&antwort, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            box->reject();
        }
    });
    antwort.start(10);
    double geprueft = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        fenster.OeffneListe(pfad);
        auto* liste = fenster.findChild<tormelin::Listenfenster*>();
        Gemalt beobachter;
        liste->findChild<QTableView*>()->viewport()->installEventFilter(&beobachter);
        if (!QTest::qWaitFor([&] { return beobachter.gemalt; })) {
            state.SkipWithError("Die Tabelle wurde nie gezeigt");
            return;
        }
        state.PauseTiming();
        const auto* modell = liste->findChild<tormelin::Listenmodell*>();
        if (!QTest::qWaitFor([&] { return modell->AllesGeprueft(); }, 600'000)) {
            state.SkipWithError("Nicht alle Zeilen geprüft");
            return;
        }
        geprueft += static_cast<double>(uhr.nsecsElapsed()) / 1e9;
        delete liste;
        state.ResumeTiming();
    }
    state.counters["alle_geprueft_s"] =
        benchmark::Counter(geprueft, benchmark::Counter::kAvgIterations);
}

void ListeOeffnen(benchmark::State& state) {
    Oeffne(state, Liste(static_cast<int>(state.range(0))));
}
BENCHMARK(ListeOeffnen)->Arg(10'000)->Unit(benchmark::kMillisecond);

void TippfehlerlisteOeffnen(benchmark::State& state) {
    Oeffne(state, Tippfehlerliste(static_cast<int>(state.range(0))));
}
BENCHMARK(TippfehlerlisteOeffnen)->Arg(200'000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
