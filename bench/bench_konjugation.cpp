#include "konjugation/konjugation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

// A mix as a vocabulary list has it: table verbs, pattern verbs, a prefixed
// verb, a translation behind the verb, and refusals.
constexpr std::array<std::string_view, 10> Eingaben{
    "entrer eintreten", "être", "finir", "comprendre", "partir", "vendre verkaufen",
    "Écouter hören",    "xyz",  "",      "habiter wohnen",
};

void Konjugiere_Mischung(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto eingabe : Eingaben) {
            benchmark::DoNotOptimize(tormelin::Konjugiere(eingabe, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(Eingaben.size()));
}
BENCHMARK(Konjugiere_Mischung);

} // namespace
