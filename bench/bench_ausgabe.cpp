// Exporting one card as the window does it: converting the freshly drawn
// card to 16 colours and writing its BMP file.
#include "ausgabe/ausgabe.h"
#include "karte/karte.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QImage Karte() {
    QImage karte;
    tormelin::karte::Zeichne(karte, *tormelin::Konjugiere("entrer eintreten", false));
    return karte;
}

void Exportiere(benchmark::State& state) {
    const QImage gezeichnet = Karte();
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("karte.bmp"));
    for (auto _ : state) {
        QImage karte = gezeichnet;
        if (tormelin::ausgabe::Exportiere(karte, pfad)) {
            state.SkipWithError("Export gescheitert");
            break;
        }
    }
}
BENCHMARK(Exportiere)->Unit(benchmark::kMicrosecond);

void WandleInSechzehnFarben(benchmark::State& state) {
    const QImage gezeichnet = Karte();
    for (auto _ : state) {
        QImage karte = gezeichnet;
        tormelin::ausgabe::WandleInSechzehnFarben(karte);
        benchmark::DoNotOptimize(karte.constBits());
    }
}
BENCHMARK(WandleInSechzehnFarben)->Unit(benchmark::kMicrosecond);

void BmpDaten(benchmark::State& state) {
    QImage karte = Karte();
    tormelin::ausgabe::WandleInSechzehnFarben(karte);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::ausgabe::BmpDaten(karte));
    }
}
BENCHMARK(BmpDaten)->Unit(benchmark::kMicrosecond);

} // namespace
