// Drawing one card as the window does it: conjugating the input and painting
// the card in place.
#include "karte/karte.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void ZeichneKarte(benchmark::State& state) {
    QImage karte;
    for (auto _ : state) {
        const auto daten = tormelin::Konjugiere("entrer eintreten", false);
        tormelin::karte::Zeichne(karte, *daten);
        benchmark::DoNotOptimize(karte.constBits());
    }
}
BENCHMARK(ZeichneKarte)->Unit(benchmark::kMicrosecond);

// After an export the card is a 16-colour picture and every drawing goes
// through a 32-bit copy.
void ZeichneKarte_SechzehnFarben(benchmark::State& state) {
    QImage karte;
    tormelin::karte::Zeichne(karte, *tormelin::Konjugiere("finir", false));
    karte = karte.convertToFormat(QImage::Format_Indexed8, tormelin::karte::Vorlage().colorTable());
    for (auto _ : state) {
        const auto daten = tormelin::Konjugiere("entrer eintreten", false);
        tormelin::karte::Zeichne(karte, *daten);
        benchmark::DoNotOptimize(karte.constBits());
    }
}
BENCHMARK(ZeichneKarte_SechzehnFarben)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
