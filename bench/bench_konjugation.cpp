#include "grundlage/text.h"
#include "konjugation/aehnlich.h"
#include "konjugation/konjugation.h"
#include "konjugation/naheverben.h"
#include "konjugation/verbiste.h"
#include "tippfehler.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A mix as a vocabulary list has it: table verbs, pattern verbs, a prefixed
// verb, a translation behind the verb, and refusals.
constexpr std::array<std::string_view, 10> Eingaben{
    "entrer eintreten", "être",          "finir", "comprendre", "partir",
    "vendre verkaufen", "Écouter hören", "xyz",   "",           "habiter wohnen",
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

// After the one-time load, which the first call pays.
void Konjugiere_Einzeln(benchmark::State& state, std::string_view eingabe) {
    benchmark::DoNotOptimize(tormelin::Konjugiere(eingabe, false));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::Konjugiere(eingabe, false));
    }
}
BENCHMARK_CAPTURE(Konjugiere_Einzeln, Verbiste_Verb, std::string_view("recevoir empfangen"));
BENCHMARK_CAPTURE(Konjugiere_Einzeln, Analogie, std::string_view("revérifier"));
BENCHMARK_CAPTURE(Konjugiere_Einzeln, Analogie_kurze_Endung, std::string_view("bloubiter"));

// Reflexive inputs as a vocabulary list has them: a pronoun before a vowel,
// a consonant and an aspirate h, "s'en", and a verb reached by analogy.
// Measured after the one-time load, which the first call pays.
constexpr std::array<std::string_view, 5> ReflexiveEingaben{
    "s'appeler heißen",    "se laver sich waschen", "se hâter sich beeilen",
    "s’en aller weggehen", "se ressouvenir",
};

void Konjugiere_Reflexiv(benchmark::State& state) {
    benchmark::DoNotOptimize(tormelin::Konjugiere(ReflexiveEingaben.front(), false));
    for (auto _ : state) {
        for (const auto eingabe : ReflexiveEingaben) {
            benchmark::DoNotOptimize(tormelin::Konjugiere(eingabe, false));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(ReflexiveEingaben.size()));
}
BENCHMARK(Konjugiere_Reflexiv);

// The look-up that each drawing in the window makes before it conjugates:
// a hit, a known verb and a verb that no known verb is close to. Measured
// after the index is built, which the first call pays.
void AehnlicheVerben(benchmark::State& state, std::string_view verb) {
    benchmark::DoNotOptimize(tormelin::AehnlicheVerben(verb));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::AehnlicheVerben(verb));
    }
}
BENCHMARK_CAPTURE(AehnlicheVerben, Treffer, std::string_view("reflechir"));
BENCHMARK_CAPTURE(AehnlicheVerben, Bekannt, std::string_view("réfléchir"));
BENCHMARK_CAPTURE(AehnlicheVerben, Unbekannt, std::string_view("googler"));

// Each tense of a listed verb, a verb with être, a reflexive verb and one
// reached by analogy. Measured after the one-time load.
void Konjugiere_Zeitform(benchmark::State& state) {
    const auto zeit = static_cast<tormelin::Zeitform>(state.range(0));
    constexpr std::array<std::string_view, 4> eingaben{"manger essen", "entrer eintreten",
                                                       "se laver sich waschen", "revérifier"};
    benchmark::DoNotOptimize(tormelin::Konjugiere(eingaben.front(), false, zeit));
    for (auto _ : state) {
        for (const auto eingabe : eingaben) {
            benchmark::DoNotOptimize(tormelin::Konjugiere(eingabe, false, zeit));
        }
    }
    state.SetLabel(std::string(tormelin::AngabeZu(zeit).Kurzname));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(eingaben.size()));
}
BENCHMARK(Konjugiere_Zeitform)->DenseRange(0, tormelin::Zeitformen.size() - 1);

// Lines written with combining accents, at least `bytes` long.
std::string ZerlegteZeilen(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += "pre\u0301fe\u0301rer;vorziehen, lieber mo\u0308gen\n";
    }
    return text;
}

// Composing what enters the program: a line with accents as a keyboard
// types them, which is not decoded; a line written with combining accents;
// and a megabyte of such lines in one piece.
void Zusammengesetzt(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::Zusammengesetzt(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK_CAPTURE(Zusammengesetzt, Tastatur, std::string("préférer;vorziehen, lieber mögen"));
BENCHMARK_CAPTURE(Zusammengesetzt, Zerlegt,
                  std::string("pre\u0301fe\u0301rer;vorziehen, lieber mo\u0308gen"));
BENCHMARK_CAPTURE(Zusammengesetzt, Zerlegt_1MB, ZerlegteZeilen(1 << 20))
    ->Unit(benchmark::kMillisecond);

void Verbiste_Laden(benchmark::State& state) {
    const auto dateien = tormelin::VerbisteDaten::StandardDateien();
    for (auto _ : state) {
        auto daten = tormelin::VerbisteDaten::Lade(dateien);
        if (!daten) {
            state.SkipWithError("Verbiste-Daten fehlen");
            break;
        }
        benchmark::DoNotOptimize(daten);
    }
}
BENCHMARK(Verbiste_Laden)->Unit(benchmark::kMillisecond);

} // namespace

// A list of 1,000 entries where every verb holds a typo. After the first
// look-up, which builds the index.
std::vector<std::string> Tippfehlerliste() {
    auto liste = Tippfehlerverben(1000);
    for (auto& eintrag : liste) {
        eintrag += " Übersetzung";
    }
    return liste;
}

void NaheVerben_Liste(benchmark::State& state) {
    const auto liste = Tippfehlerliste();
    benchmark::DoNotOptimize(tormelin::PruefeVerb(liste.front()));
    for (auto _ : state) {
        for (const auto& eintrag : liste) {
            benchmark::DoNotOptimize(tormelin::PruefeVerb(eintrag));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(liste.size()));
}
BENCHMARK(NaheVerben_Liste)->Unit(benchmark::kMillisecond);
