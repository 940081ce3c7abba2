/*
 * Makes file names and titles from a card's input text, and keeps the names handed out in one run
 * distinct by numbering repeats.
 */
#include "ausgabe/dateiname.h"

#include "grundlage/text.h"

#include <algorithm>

namespace tormelin::ausgabe {

std::string Dateiname(std::string_view eingabe) {
    std::string name(eingabe);
    std::ranges::replace_if(
        name, [](char zeichen) { return zeichen == '/' || IstSteuerzeichen(zeichen); }, '_');
    if (name.starts_with('.')) {
        name.front() = '_';
    }
    return name;
}

std::string Kartentitel(std::string_view eingabe, Zeitform zeit, bool verneint) {
    const std::string vermerk = Zeitvermerk(zeit, verneint, false);
    std::string titel(eingabe);
    if (!vermerk.empty()) {
        titel.append(" (").append(vermerk).append(")");
    }
    return titel;
}

std::string Namensvergabe::Vergib(const std::string& name) {
    if (vergeben_.insert(name).second) {
        return name;
    }
    // The counter is held by reference, so a later repeat resumes where this one stopped. Names
    // given out directly are skipped too: after "a" and "a (2)", another "a" gets "a (3)".
    for (int& nummer = naechste_.try_emplace(name, 2).first->second;; ++nummer) {
        std::string kandidat = name + " (" + std::to_string(nummer) + ")";
        if (vergeben_.insert(kandidat).second) {
            return kandidat;
        }
    }
}

} // namespace tormelin::ausgabe
