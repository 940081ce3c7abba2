// The installed French-German dictionary: the first look-up reads it, later
// ones look into memory, whether their verb is new or looked up before. The hit rate counts how
// often the first proposal is a translation that a German teacher expects.
#include "woerterbuch/woerterbuch.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <optional>
#include <string_view>
#include <time.h>
#include <utility>

namespace {

using tormelin::Woerterbuch;

// Common verbs with the translations a teacher would accept.
constexpr std::array<std::pair<std::string_view, std::string_view>, 66> Erwartet{{
    {"être", "sein"},
    {"avoir", "haben"},
    {"aller", "gehen"},
    {"faire", "machen tun"},
    {"dire", "sagen"},
    {"pouvoir", "können"},
    {"vouloir", "wollen"},
    {"savoir", "wissen"},
    {"voir", "sehen"},
    {"devoir", "müssen"},
    {"venir", "kommen"},
    {"prendre", "nehmen"},
    {"donner", "geben"},
    {"parler", "sprechen reden"},
    {"mettre", "legen stellen setzen"},
    {"trouver", "finden"},
    {"croire", "glauben"},
    {"penser", "denken"},
    {"comprendre", "verstehen"},
    {"aimer", "lieben mögen"},
    {"manger", "essen"},
    {"boire", "trinken"},
    {"dormir", "schlafen"},
    {"écrire", "schreiben"},
    {"lire", "lesen"},
    {"entrer", "eintreten hereinkommen"},
    {"sortir", "hinausgehen ausgehen herausgehen"},
    {"partir", "abfahren weggehen abreisen"},
    {"arriver", "ankommen"},
    {"rester", "bleiben"},
    {"tomber", "fallen"},
    {"chercher", "suchen"},
    {"attendre", "warten"},
    {"entendre", "hören"},
    {"répondre", "antworten"},
    {"demander", "fragen bitten"},
    {"jouer", "spielen"},
    {"travailler", "arbeiten"},
    {"chanter", "singen"},
    {"laver", "waschen"},
    {"acheter", "kaufen"},
    {"vendre", "verkaufen"},
    {"ouvrir", "öffnen"},
    {"fermer", "schließen zumachen"},
    {"finir", "beenden aufhören"},
    {"choisir", "wählen auswählen"},
    {"courir", "laufen rennen"},
    {"connaître", "kennen"},
    {"apprendre", "lernen"},
    {"habiter", "wohnen"},
    {"regarder", "ansehen anschauen schauen"},
    {"écouter", "zuhören hören"},
    {"appeler", "rufen anrufen"},
    {"perdre", "verlieren"},
    {"tenir", "halten"},
    {"vivre", "leben"},
    {"mourir", "sterben"},
    {"payer", "zahlen bezahlen"},
    {"oublier", "vergessen"},
    {"commencer", "beginnen anfangen"},
    {"porter", "tragen"},
    {"montrer", "zeigen"},
    {"envoyer", "schicken senden"},
    {"recevoir", "bekommen erhalten"},
    {"se lever", "aufstehen sich erheben"},
    {"se souvenir", "sich erinnern erinnern"},
}};

bool Erwartbar(std::string_view wort, std::string_view liste) {
    while (!liste.empty()) {
        const auto blank = liste.find(' ');
        if (liste.substr(0, blank) == wort) {
            return true;
        }
        liste = blank == std::string_view::npos ? std::string_view{} : liste.substr(blank + 1);
    }
    return false;
}

void ErsterNachschlag(benchmark::State& state) {
    for (auto _ : state) {
        Woerterbuch woerterbuch(tormelin::Woerterbuchort());
        benchmark::DoNotOptimize(woerterbuch.Nachschlagen("entrer"));
    }
}
// The entries inflate on other threads: the wall time counts.
BENCHMARK(ErsterNachschlag)->UseRealTime()->Unit(benchmark::kMillisecond);

// The processor time of this thread in microseconds: a busy machine that
// gives the core to another program for a while does not count.
double Prozessorzeit() {
    timespec zeit{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &zeit);
    return static_cast<double>(zeit.tv_sec) * 1e6 + static_cast<double>(zeit.tv_nsec) / 1e3;
}

// Later look-ups of verbs not looked up before, in a dictionary that has
// had its first look-up: their entries lie all over the file. A round is
// one fresh dictionary. "Langsamstes" is the processor time of the slowest
// verb, on average over the rounds: no verb may wait for its part of the
// file.
void NachschlagNeuerVerben(benchmark::State& state) {
    std::optional<Woerterbuch> woerterbuch;
    std::array<double, Erwartet.size()> zeiten{};
    std::size_t i = 0;
    for (auto _ : state) {
        if (i % Erwartet.size() == 0) {
            state.PauseTiming();
            woerterbuch.emplace(tormelin::Woerterbuchort());
            woerterbuch->Nachschlagen("entrer");
            state.ResumeTiming();
        }
        const double beginn = Prozessorzeit();
        benchmark::DoNotOptimize(woerterbuch->Nachschlagen(Erwartet[i % Erwartet.size()].first));
        zeiten[i++ % Erwartet.size()] += Prozessorzeit() - beginn;
    }
    state.counters["Langsamstes_us"] =
        *std::max_element(zeiten.begin(), zeiten.end()) /
        static_cast<double>(std::max<std::size_t>(1, i / Erwartet.size()));
}
// Twenty rounds: each costs a first look-up outside the measured time.
BENCHMARK(NachschlagNeuerVerben)->Iterations(20 * Erwartet.size())->Unit(benchmark::kMicrosecond);

// The same verbs again and again.
void SpaetererNachschlag(benchmark::State& state) {
    Woerterbuch woerterbuch(tormelin::Woerterbuchort());
    woerterbuch.Nachschlagen("entrer");
    std::size_t i = 0;
    int treffer = 0;
    for (auto _ : state) {
        const auto& [verb, erwartet] = Erwartet[i++ % Erwartet.size()];
        const auto uebersetzungen = woerterbuch.Nachschlagen(verb);
        treffer += !uebersetzungen.Vorschlaege.empty() &&
                   Erwartbar(uebersetzungen.Vorschlaege.front(), erwartet);
    }
    int ersteRunde = 0;
    for (const auto& [verb, erwartet] : Erwartet) {
        const auto vorschlaege = woerterbuch.Nachschlagen(verb).Vorschlaege;
        ersteRunde += !vorschlaege.empty() && Erwartbar(vorschlaege.front(), erwartet);
    }
    benchmark::DoNotOptimize(treffer);
    state.counters["Trefferquote"] = static_cast<double>(ersteRunde) / Erwartet.size();
}
BENCHMARK(SpaetererNachschlag)->Unit(benchmark::kMicrosecond);

} // namespace
