#include "anki/paket.h"
#include "hilfe.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// A list of `range(0)` verbs packed as a deck, each with a card picture of
// about 3 KB read from its file.
void Ankipaket_Notizen(benchmark::State& state) {
    const auto notizen =
        tormelin::testhilfe::Notizen(static_cast<std::size_t>(state.range(0)), 3000);
    const tormelin::testhilfe::Ordner ordner;
    const auto paket = ordner.Pfad() / "verben.apkg";
    for (auto _ : state) {
        if (const auto fehler = tormelin::Ankipaket(paket, "Verben", notizen)) {
            state.SkipWithError(fehler->Grund.Meldung.c_str());
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(paket);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Ankipaket_Notizen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
