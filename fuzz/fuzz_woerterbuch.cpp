// Feeds arbitrary bytes to the reader of a dictionary entry and checks what
// the pick-lists and every output rely on: every sense names German words,
// none empty or with a control character or blanks at its ends, no gloss and
// no pronunciation with a control character, and the ranking holds each of
// the words exactly once, for a plain and a reflexive verb.
#include "grundlage/text.h"
#include "woerterbuch/woerterbuch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

bool Bereinigt(std::string_view text) {
    return std::none_of(text.begin(), text.end(), tormelin::IstSteuerzeichen) &&
           tormelin::OhneRand(text) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eintrag(reinterpret_cast<const char*>(daten), groesse);
    std::string aussprache;
    const auto bedeutungen = tormelin::Verbbedeutungen(eintrag, &aussprache);
    std::set<std::string> woerter;
    for (const auto& bedeutung : bedeutungen) {
        if (bedeutung.Woerter.empty() || !Bereinigt(bedeutung.Erklaerung)) {
            std::abort();
        }
        for (const auto& wort : bedeutung.Woerter) {
            if (wort.empty() || !Bereinigt(wort)) {
                std::abort();
            }
            woerter.insert(wort);
        }
    }
    if (!Bereinigt(aussprache)) {
        std::abort();
    }
    for (const bool reflexiv : {false, true}) {
        auto rangfolge = tormelin::Rangfolge(bedeutungen, reflexiv);
        std::sort(rangfolge.begin(), rangfolge.end());
        if (!std::equal(rangfolge.begin(), rangfolge.end(), woerter.begin(), woerter.end())) {
            std::abort();
        }
    }
    return 0;
}
