// Feeds arbitrary bytes to the reader of a dictionary entry and checks what
// the pick-lists rely on: every sense names German words, none empty or
// with a line break or blanks at its ends, and the ranking holds each of
// them exactly once, for a plain and a reflexive verb.
#include "woerterbuch/woerterbuch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view eintrag(reinterpret_cast<const char*>(daten), groesse);
    std::string aussprache;
    const auto bedeutungen = tormelin::Verbbedeutungen(eintrag, &aussprache);
    std::set<std::string> woerter;
    for (const auto& bedeutung : bedeutungen) {
        if (bedeutung.Woerter.empty()) {
            std::abort();
        }
        for (const auto& wort : bedeutung.Woerter) {
            if (wort.empty() || wort.find('\n') != std::string::npos || wort.front() == ' ' ||
                wort.back() == ' ') {
                std::abort();
            }
            woerter.insert(wort);
        }
    }
    if (aussprache.find('\n') != std::string::npos) {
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
