#include "liste/liste.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <variant>

namespace {

// A list as a spreadsheet or a hand saves it: comments, blank lines, plain
// entries, TAB and ";" separators and quoted fields.
std::string Liste(long zeilenzahl, bool windows1252) {
    const std::string e = windows1252 ? "\xE9" : "\xC3\xA9";
    const std::string zeilen[] = {
        "# Kapitel",
        "entrer eintreten",
        "se laver;sich waschen",
        e + "lever\terh" + (windows1252 ? "\xF6" : "\xC3\xB6") + "hen, aufziehen",
        "\"venir\";\"kommen\";\"\"",
        "",
        "r" + e + "p" + e + "ter wiederholen",
        "partir\tweggehen\tabreisen",
    };
    std::string liste;
    for (long i = 0; i < zeilenzahl; ++i) {
        liste += zeilen[i % std::size(zeilen)];
        liste += "\r\n";
    }
    return liste;
}

void LeseListe_Bytes(benchmark::State& state, bool windows1252) {
    const auto bytes = Liste(state.range(0), windows1252);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::LeseListe(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
    state.SetComplexityN(state.range(0));
}
// 10,000 lines is the list the window must open at once; the range shows the
// time growing with the length, not faster.
BENCHMARK_CAPTURE(LeseListe_Bytes, Utf8, false)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeseListe_Bytes, Windows1252, true)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Saving the list as read, each line checked to read as it did and written
// as its bytes; the Windows-1252 list is also checked to be taken for
// Windows-1252 again. Without the bytes read, as if every line was edited,
// each line takes the first of its forms that reads back equal.
void SchreibeListe(benchmark::State& state, bool windows1252, bool bearbeitet) {
    auto liste = std::get<tormelin::Liste>(tormelin::LeseListe(Liste(state.range(0), windows1252)));
    if (bearbeitet) {
        liste.Rohbytes.clear();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::SchreibeListe(liste));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(SchreibeListe, Utf8, false, false)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SchreibeListe, Windows1252, true, false)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SchreibeListe, Utf8Bearbeitet, false, true)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

void LeseListendatei(benchmark::State& state) {
    const auto pfad = std::filesystem::temp_directory_path() /
                      ("bench_liste_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(pfad, std::ios::binary) << Liste(10'000, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::LeseListendatei(pfad));
    }
    std::filesystem::remove(pfad);
}
BENCHMARK(LeseListendatei)->Unit(benchmark::kMillisecond);

} // namespace
