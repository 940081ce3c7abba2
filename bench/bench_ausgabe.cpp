// Exporting one card as the window does it: converting the freshly drawn
// card to 16 colours and writing its BMP file; a list of cards as a PDF file
// of sheets; and a whole output run of a list in several tenses.
#include "ausgabe/ausgabe.h"
#include "ausgabe/bogen.h"
#include "ausgabe/lauf.h"
#include "karte/karte.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QImage Karte() {
    QImage karte;
    tormelin::karte::Zeichne(karte, *tormelin::Konjugiere("entrer eintreten", false));
    return karte;
}

void Exportiere(benchmark::State& state) {
    const QImage gezeichnet = Karte();
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("karte.bmp"));
    for (auto _ : state) {
        QImage karte = gezeichnet;
        if (tormelin::ausgabe::Exportiere(karte, pfad)) {
            state.SkipWithError("Export gescheitert");
            break;
        }
    }
}
BENCHMARK(Exportiere)->Unit(benchmark::kMicrosecond);

void WandleInSechzehnFarben(benchmark::State& state) {
    const QImage gezeichnet = Karte();
    for (auto _ : state) {
        QImage karte = gezeichnet;
        tormelin::ausgabe::WandleInSechzehnFarben(karte);
        benchmark::DoNotOptimize(karte.constBits());
    }
}
BENCHMARK(WandleInSechzehnFarben)->Unit(benchmark::kMicrosecond);

void BmpDaten(benchmark::State& state) {
    QImage karte = Karte();
    tormelin::ausgabe::WandleInSechzehnFarben(karte);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tormelin::ausgabe::BmpDaten(karte));
    }
}
BENCHMARK(BmpDaten)->Unit(benchmark::kMicrosecond);

// A list of state.range(0) entries, with translations of different lengths
// and elided and reflexive verbs among them, in the tense state.range(1) of
// the tense menu, saved as A4 sheets.
void SpeichereBoegen(benchmark::State& state) {
    const char* eingaben[] = {
        "entrer eintreten", "parler sprechen", "se laver sich waschen", "aimer lieben, gern haben",
        "finir beenden",    "prendre nehmen",  "s'appeler heißen",      "habiter wohnen"};
    std::vector<tormelin::Kartendaten> karten;
    for (int i = 0; i < state.range(0); ++i) {
        karten.push_back(*tormelin::Konjugiere(
            eingaben[i % 8], false, tormelin::Zeitformen[std::size_t(state.range(1))].Zeit));
    }
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("boegen.pdf"));
    for (auto _ : state) {
        if (tormelin::ausgabe::SpeichereBoegen(karten, tormelin::ausgabe::Papier::A4,
                                               QFile::encodeName(pfad))) {
            state.SkipWithError("Speichern gescheitert");
            break;
        }
    }
    state.counters["Bytes"] = double(QFileInfo(pfad).size());
}
BENCHMARK(SpeichereBoegen)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 5})
    ->Unit(benchmark::kMillisecond);

// The run as the list window and the card tool make it: a list of
// state.range(0) entries, each conjugated, drawn and laid out on A4 sheets
// in the first state.range(1) of the present, the passé composé and the
// futur composé.
void FuehreAusInZeitformen(benchmark::State& state) {
    const char* eingaben[] = {
        "entrer eintreten", "parler sprechen", "se laver sich waschen", "aimer lieben, gern haben",
        "finir beenden",    "prendre nehmen",  "s'appeler heißen",      "habiter wohnen"};
    const QTemporaryDir ordner;
    tormelin::ausgabe::Ausgabeauftrag auftrag{
        .Format = tormelin::ausgabe::Ausgabeformat::Pdf,
        .Ziel = QFile::encodeName(ordner.filePath(QStringLiteral("boegen.pdf"))).toStdString(),
        .Eintraege = {}};
    for (int i = 0; i < state.range(0); ++i) {
        auftrag.Eintraege.push_back({std::size_t(i) + 1, eingaben[i % 8], eingaben[i % 8]});
    }
    auftrag.Zeiten = {tormelin::Zeitform::Praesens, tormelin::Zeitform::PasseCompose,
                      tormelin::Zeitform::FuturCompose};
    auftrag.Zeiten.resize(std::size_t(state.range(1)));
    std::size_t karten = 0;
    for (auto _ : state) {
        const auto bericht = tormelin::ausgabe::FuehreAus(auftrag);
        if (bericht.Gescheitert) {
            state.SkipWithError(bericht.Gescheitert->Meldung.c_str());
            break;
        }
        karten = bericht.Geschrieben;
    }
    state.counters["Karten"] = double(karten);
    state.counters["Bytes"] = double(QFileInfo(QString::fromStdString(auftrag.Ziel)).size());
}
BENCHMARK(FuehreAusInZeitformen)->Args({1000, 1})->Args({1000, 3})->Unit(benchmark::kMillisecond);

} // namespace
