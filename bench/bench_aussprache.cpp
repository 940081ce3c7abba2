// What a deck's pronunciation costs per note, part by part: the voice
// speaking the infinitive and the forms in a row, through its helper program
// and the pipe, and their encoding as Ogg Vorbis, the larger part. Two files
// per note: the fixed cost of a file counts twice. Two threads speak side by
// side as a deck's do, each through a helper of its own: the time is per
// text, of the wall clock.
#include "aussprache/aussprache.h"

#include <benchmark/benchmark.h>
#include <string_view>
#include <variant>

namespace {

using tormelin::Klang;

constexpr std::string_view Infinitiv = "se souvenir";
constexpr std::string_view Formen = "je me souviens, tu te souviens, il se souvient, "
                                    "nous nous souvenons, vous vous souvenez, ils se souviennent";

Klang Gesprochen(std::string_view text) {
    auto klang = tormelin::Sprich(text);
    return std::holds_alternative<Klang>(klang) ? std::get<Klang>(std::move(klang)) : Klang{};
}

void Sprechen(benchmark::State& state) {
    const std::string_view text = state.range(0) == 0 ? Infinitiv : Formen;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Gesprochen(text));
    }
}
BENCHMARK(Sprechen)->Arg(0)->Arg(1)->ArgName("formen")->ThreadRange(1, 2)->UseRealTime()->Unit(
    benchmark::kMillisecond);

void Kodieren(benchmark::State& state) {
    const Klang klang = Gesprochen(state.range(0) == 0 ? Infinitiv : Formen);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto ogg = tormelin::OggVorbis(klang);
        bytes = std::holds_alternative<std::string>(ogg) ? std::get<std::string>(ogg).size() : 0;
    }
    state.counters["Sekunden"] =
        static_cast<double>(klang.Werte.size()) / std::max(1, klang.Abtastrate);
    state.counters["KB"] = static_cast<double>(bytes) / 1000;
}
BENCHMARK(Kodieren)->Arg(0)->Arg(1)->ArgName("formen")->Unit(benchmark::kMillisecond);

} // namespace
