// The installed French-German dictionary: the first look-up reads it, later
// ones look into memory. The hit rate counts how often the first proposal is
// a translation that a German teacher expects.
#include "woerterbuch/woerterbuch.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <optional>
#include <string_view>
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
BENCHMARK(ErsterNachschlag)->Unit(benchmark::kMillisecond);

// A later look-up whose entry lies in a part of the file that no look-up
// has inflated yet.
void NachschlagInNeuemStueck(benchmark::State& state) {
    std::optional<Woerterbuch> woerterbuch;
    for (auto _ : state) {
        state.PauseTiming();
        woerterbuch.emplace(tormelin::Woerterbuchort());
        woerterbuch->Nachschlagen("entrer");
        state.ResumeTiming();
        benchmark::DoNotOptimize(woerterbuch->Nachschlagen("vouloir"));
        state.PauseTiming();
        woerterbuch.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(NachschlagInNeuemStueck)->Unit(benchmark::kMicrosecond);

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
