#include "anki/paket.h"
#include "hilfe.h"

#include <benchmark/benchmark.h>
#include <variant>

namespace {

// A list of `range(0)` verbs packed as a deck, each with a card picture of
// about 3 KB.
void Ankipaket_Notizen(benchmark::State& state) {
    const auto notizen =
        tormelin::testhilfe::Notizen(static_cast<std::size_t>(state.range(0)), 3000);
    for (auto _ : state) {
        const auto paket = tormelin::Ankipaket("Verben", notizen);
        if (const auto* fehler = std::get_if<tormelin::Fehler>(&paket)) {
            state.SkipWithError(fehler->Meldung.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Ankipaket_Notizen)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
