/*
 * Finds known verbs that match a typed one except for accents, and builds corrected inputs. A
 * directory, filled once on first use, groups verbs under their accentless spelling.
 * AehnlicheVerben looks a verb up there, while Verbesserungen puts each verb from GemeinteVerben
 * back into the typed text.
 */
#include "konjugation/aehnlich.h"

#include "grundlage/eingabe.h"
#include "grundlage/text.h"
#include "konjugation/naheverben.h"
#include "konjugation/verbiste.h"
#include "verben/verben.h"

#include <algorithm>

namespace tormelin {
namespace {

Verbverzeichnis BaueVerzeichnis() {
    Verbverzeichnis verzeichnis;
    const auto trageEin = [&verzeichnis](std::string_view verb) {
        auto& verben = verzeichnis[OhneAkzente(verb)];
        // A verb listed in several tables is kept once. Entries are views, so the tables' text
        // must outlive the directory.
        if (std::ranges::find(verben, verb) == verben.end()) {
            verben.push_back(verb);
        }
    };
    for (const auto& zeile : verben::UnregelmaessigeVerben) {
        trageEin(zeile.Infinitiv);
    }
    for (const auto& zeile : verben::VorsilbenVerben) {
        trageEin(zeile.Infinitiv);
    }
    // Without this data the directory holds only the verbs of the two tables above.
    if (const VerbisteDaten* daten = VerbisteDaten::Gemeinsam()) {
        const auto& tabelle = daten->Tabellen();
        for (const auto& verb : tabelle.Verben) {
            trageEin(tabelle.Text.substr(verb.Infinitiv.Anfang, verb.Infinitiv.Laenge));
        }
    }
    for (auto& [schluessel, verben] : verzeichnis) {
        std::ranges::sort(verben);
    }
    return verzeichnis;
}

} // namespace

const Verbverzeichnis& BekannteVerben() {
    static const Verbverzeichnis verzeichnis = BaueVerzeichnis();
    return verzeichnis;
}

std::vector<std::string> AehnlicheVerben(std::string_view Verb) {
    const auto& verzeichnis = BekannteVerben();
    const auto gefunden = verzeichnis.find(OhneAkzente(Verb));
    if (gefunden == verzeichnis.end()) {
        return {};
    }
    const auto& verben = gefunden->second;
    // A known spelling gets no suggestions, even if other verbs share its key.
    if (std::ranges::find(verben, Kleinschreibung(Verb)) != verben.end()) {
        return {};
    }
    return {verben.begin(), verben.end()};
}

std::vector<Verbesserung> Verbesserungen(std::string_view Eingabe) {
    const auto teile = ZerlegeEingabe(Eingabe);
    // Relies on Verbteil ending in Infinitiv: "Se mefier" with "mefier" leaves 9 - 6 = 3 bytes,
    // "Se ".
    const std::string_view pronomen =
        teile.Verbteil.substr(0, teile.Verbteil.size() - teile.Infinitiv.size());
    std::vector<Verbesserung> verbesserungen;
    for (auto& verb : GemeinteVerben(teile.Infinitiv)) {
        std::string eingabe = std::string(pronomen) + verb;
        // Whatever follows Verbteil is kept as typed.
        eingabe.append(Eingabe.substr(teile.Verbteil.size()));
        verbesserungen.push_back({Kleinschreibung(pronomen) + verb, std::move(eingabe)});
    }
    return verbesserungen;
}

} // namespace tormelin
