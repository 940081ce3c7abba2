#include "anki/anki.h"
#include "hilfe.h"

#include <benchmark/benchmark.h>

namespace {

// A list of `range(0)` verbs to a deck, each with a card picture of about 3 KB.
void SchreibeAnkistapel_Notizen(benchmark::State& state) {
    const auto notizen =
        tormelin::testhilfe::Notizen(static_cast<std::size_t>(state.range(0)), 3000);
    const tormelin::testhilfe::Ordner ordner;
    const auto ziel = ordner.Pfad() / "verben.apkg";
    for (auto _ : state) {
        if (const auto fehler = tormelin::SchreibeAnkistapel(ziel, "Verben", notizen)) {
            state.SkipWithError(fehler->Meldung.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SchreibeAnkistapel_Notizen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
