/*
 * Turns the text of a verb's dictionary entry into German words grouped by gloss, and ranks those
 * words. Verbbedeutungen checks the head line, then walks the lines below it with one open meaning
 * that collects gloss text until the next heading closes it. Rangfolge takes such a list and adds
 * up a score per word, using the gloss text and the pronominal flag gathered during parsing. The
 * helpers share no state and mostly return views into their argument.
 */
#include "grundlage/text.h"
#include "woerterbuch/woerterbuch.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tormelin {
namespace {

bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

// The length of "12." at the start of text, or 0.
std::size_t Nummerlaenge(std::string_view text) {
    // A dot must follow the digits: "12. x" gives 3, while "12" and "." give 0.
    std::size_t i = 0;
    while (i < text.size() && Ziffer(text[i])) {
        ++i;
    }
    return i > 0 && i < text.size() && text[i] == '.' ? i + 1 : 0;
}

// A German line may end in the number of the next gloss it serves: "lesen 2.".
std::string_view OhneFolgenummer(std::string_view text) {
    const auto blank = text.find_last_of(' ');
    if (blank != std::string_view::npos) {
        // The whole last token must be a number, so "lesen 2." becomes "lesen". Text without a
        // blank stays as it is.
        const auto rest = text.substr(blank + 1);
        if (!rest.empty() && Nummerlaenge(rest) == rest.size()) {
            return OhneRand(text.substr(0, blank));
        }
    }
    return text;
}

// Splits at commas and drops empty pieces, so "lesen,, vorlesen," gives two words. The words are
// copied and outlive the line.
std::vector<std::string> Woerter(std::string_view zeile) {
    std::vector<std::string> woerter;
    while (!zeile.empty()) {
        const auto komma = zeile.find(',');
        if (const auto wort = OhneRand(zeile.substr(0, komma)); !wort.empty()) {
            woerter.emplace_back(wort);
        }
        zeile = komma == std::string_view::npos ? std::string_view{} : zeile.substr(komma + 1);
    }
    return woerter;
}

bool IstVerbkopf(std::string_view kopf) {
    // Searches from the end, so the last pair of angle brackets decides. "<v>" and "<v, ...>"
    // pass, "<adv>" does not.
    const auto auf = kopf.rfind('<');
    const auto zu = kopf.rfind('>');
    if (auf == std::string_view::npos || zu == std::string_view::npos || zu < auf) {
        return false;
    }
    const auto wortart = kopf.substr(auf + 1, zu - auf - 1);
    return wortart == "v" || wortart.starts_with("v,");
}

bool Pronominal(std::string_view erklaerung) {
    return Kleinschreibung(erklaerung).find("pronominal") != std::string::npos;
}

// A gloss that opens with a label in parentheses marks a special register
// ("(Figuré)", "(Vulgaire)"); the labels of the verb's construction do not.
bool Sonderbedeutung(std::string_view erklaerung) {
    if (!erklaerung.starts_with('(')) {
        return false;
    }
    // The count also takes in the closing parenthesis, which does not matter because only the
    // start of the label is compared.
    const auto marke = Kleinschreibung(erklaerung.substr(1, erklaerung.find(')')));
    return !marke.starts_with("transitif") && !marke.starts_with("intransitif") &&
           !marke.starts_with("absolument");
}

bool MitSich(std::string_view wort) {
    return wort.starts_with("sich ");
}

} // namespace

std::vector<Bedeutung> Verbbedeutungen(std::string_view Eintrag, std::string* Aussprache) {
    // Cleaned as a typed line is: tabs, carriage returns and any other
    // control character become blanks, so that no word or gloss carries one
    // into a card, a list or a deck's fields.
    std::string bereinigt(Eintrag);
    std::ranges::replace_if(
        bereinigt, [](char zeichen) { return zeichen != '\n' && IstSteuerzeichen(zeichen); }, ' ');
    // Every view below points into bereinigt, so whatever is returned has to be copied into
    // strings.
    const std::string_view eintrag = bereinigt;
    const auto kopfende = eintrag.find('\n');
    const auto kopf = eintrag.substr(0, kopfende);
    if (!IstVerbkopf(kopf)) {
        return {};
    }
    // Aussprache may be null. It is left untouched if the head is not a verb's, and emptied if the
    // head lacks a pair of slashes.
    if (Aussprache) {
        const auto auf = kopf.find('/');
        const auto zu = auf == std::string_view::npos ? auf : kopf.find('/', auf + 1);
        *Aussprache = zu == std::string_view::npos
                          ? std::string{}
                          : std::string(OhneRand(kopf.substr(auf + 1, zu - auf - 1)));
    }
    std::vector<Bedeutung> bedeutungen;
    Bedeutung offen; // waits for its gloss while it has words
    // The exchange also resets the gloss and the pronominal flag, so nothing leaks into the next
    // meaning. Words without a gloss are still kept.
    auto schliessen = [&] {
        if (!offen.Woerter.empty()) {
            bedeutungen.push_back(std::exchange(offen, {}));
        }
    };
    bool ersteZeile = true;
    for (auto rest = kopfende == std::string_view::npos ? std::string_view{}
                                                        : eintrag.substr(kopfende + 1);
         !rest.empty();) {
        const auto ende = rest.find('\n');
        const auto roh = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
        const auto zeile = OhneRand(roh);
        if (zeile.empty()) {
            continue;
        }
        const auto nummer = Nummerlaenge(zeile);
        // The words are copied first because closing empties offen.
        if (nummer == zeile.size()) {
            // Another gloss for the same German words.
            auto woerter = offen.Woerter;
            schliessen();
            offen.Woerter = std::move(woerter);
        } else if ((nummer > 0 && roh[0] != ' ' && zeile[nummer] == ' ') ||
                   (ersteZeile && nummer == 0)) {
            // Reached by an unindented number with text after it, or by a first non-blank line
            // without a number. An indented "1. ..." counts as gloss text instead.
            schliessen();
            // "1. lesen, vorlesen 2." yields "lesen" and "vorlesen".
            offen.Woerter = Woerter(OhneFolgenummer(OhneRand(zeile.substr(nummer))));
        } else if (!offen.Woerter.empty()) {
            // A gloss may span several lines, which are joined by single blanks.
            offen.Erklaerung += offen.Erklaerung.empty() ? "" : " ";
            offen.Erklaerung += zeile;
            offen.Pronominal = offen.Pronominal || Pronominal(zeile);
        }
        ersteZeile = false;
    }
    // No heading follows the last meaning, so it is closed here.
    schliessen();
    return bedeutungen;
}

std::vector<std::string> Rangfolge(const std::vector<Bedeutung>& Bedeutungen, bool Reflexiv) {
    struct Wertung {
        double Punkte = 0;
        std::size_t Erstes = 0; // place of the first mention, for ties
    };
    std::map<std::string, Wertung, std::less<>> wertungen;
    std::size_t stelle = 0;
    for (const auto& bedeutung : Bedeutungen) {
        const bool sonder = Sonderbedeutung(bedeutung.Erklaerung);
        for (std::size_t i = 0; i < bedeutung.Woerter.size(); ++i) {
            const auto& wort = bedeutung.Woerter[i];
            // The first word of a gloss counts 1, later ones 0.5, and each drawback below halves
            // that. A second word that is a phrase in a special register gets 0.125. All weights
            // are powers of two, so equal sums compare as equal.
            double punkte = i == 0 ? 1 : 0.5;
            // Without "sich " removed, "sich setzen" would be marked down as a phrase.
            const std::string_view ohneSich =
                MitSich(wort) ? std::string_view(wort).substr(5) : wort;
            if (ohneSich.find(' ') != std::string_view::npos) {
                punkte /= 2;
            }
            if (sonder) {
                punkte /= 2;
            }
            if ((bedeutung.Pronominal || MitSich(wort)) != Reflexiv) {
                punkte /= 2;
            }
            // try_emplace leaves an existing entry alone, so a repeated word gains points but
            // keeps its first place.
            wertungen.try_emplace(wort, Wertung{0, stelle}).first->second.Punkte += punkte;
            ++stelle;
        }
    }
    std::vector<std::pair<std::string, Wertung>> liste(wertungen.begin(), wertungen.end());
    // Places are unique, so the order is fully determined even though the sort is not stable.
    std::ranges::sort(liste, [](const auto& a, const auto& b) {
        return a.second.Punkte != b.second.Punkte ? a.second.Punkte > b.second.Punkte
                                                  : a.second.Erstes < b.second.Erstes;
    });
    std::vector<std::string> woerter;
    woerter.reserve(liste.size());
    for (auto& [wort, wertung] : liste) {
        woerter.push_back(std::move(wort));
    }
    return woerter;
}

} // namespace tormelin
