// Drawing one card as the window does it: conjugating the input and painting
// the card in place.
#include "karte/karte.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>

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

// A reflexive verb with a long translation in the tense state.range(0),
// counted in the order of the tense table, negated if state.range(1) is 1:
// every card but the present one of a plain verb is laid out by measuring
// its text, the negated ones, the longest, often in a smaller type.
void ZeichneKarte_Zeitform(benchmark::State& state) {
    const auto zeit = tormelin::Zeitformen[std::size_t(state.range(0))];
    const bool verneint = state.range(1) == 1;
    state.SetLabel(std::string(zeit.Kurzname) + (verneint ? ", verneint" : ""));
    QImage karte;
    for (auto _ : state) {
        const auto daten = tormelin::Konjugiere("se souvenir de sich erinnern an, was war", false,
                                                zeit.Zeit, verneint);
        tormelin::karte::Zeichne(karte, *daten);
        benchmark::DoNotOptimize(karte.constBits());
    }
}
BENCHMARK(ZeichneKarte_Zeitform)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(tormelin::Zeitformen.size()) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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

// A scaled screen paints the card afresh on every paint event, at
// state.range(0) percent.
void MaleKarte_Skaliert(benchmark::State& state) {
    const qreal faktor = static_cast<qreal>(state.range(0)) / 100.0;
    const auto daten = tormelin::Konjugiere("entrer eintreten", false);
    QImage bild(static_cast<int>(tormelin::karte::Breite * faktor) + 1,
                static_cast<int>(tormelin::karte::Hoehe * faktor) + 1, QImage::Format_RGB32);
    bild.setDevicePixelRatio(faktor);
    for (auto _ : state) {
        QPainter maler(&bild);
        tormelin::karte::Male(maler, *daten);
        maler.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(MaleKarte_Skaliert)->Arg(125)->Arg(200)->Unit(benchmark::kMicrosecond);

// A hostile list line of state.range(0) bytes, as the window's Enter or
// --ordner meets it: conjugating and drawing stay linear in its length.
void ZeichneKarte_LangeZeile(benchmark::State& state) {
    const std::string zeile = std::string(static_cast<std::size_t>(state.range(0)), 'y') + "er dt";
    QImage karte;
    for (auto _ : state) {
        const auto daten = tormelin::Konjugiere(zeile, false);
        tormelin::karte::Zeichne(karte, *daten);
        benchmark::DoNotOptimize(karte.constBits());
    }
}
BENCHMARK(ZeichneKarte_LangeZeile)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

} // namespace
