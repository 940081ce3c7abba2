#include "konjugation/verbiste.h"
#include "konjugation/verbistetabelle.h"
#include "programmteil/programmteil.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace tormelin {

const VerbisteDaten* VerbisteDaten::Gemeinsam() {
    // A function-local static: made once, thread-safe, freed at exit.
    static const std::optional<VerbisteDaten> daten = []() -> std::optional<VerbisteDaten> {
        // The compiled-in table costs nothing at start-up; reading the files
        // takes about 20 ms.
        if (std::getenv("LIBDATADIR") == nullptr) {
            if (const auto tabelle = EingebauteVerbistetabelle()) {
                return VerbisteDaten(*tabelle);
            }
        }
        // Each program's messages begin with its own name: "tormelin" or
        // "tormelin-karte".
        const std::string_view programm = program_invocation_short_name;
        const auto leser = Programmteil<Verbisteleser>("verbiste");
        if (const auto* fehler = std::get_if<Fehler>(&leser)) {
            std::cerr << programm << ": Die Verbiste-Daten können nicht gelesen werden. "
                      << fehler->Meldung
                      << " Es gelten nur die eingebauten Verbtabellen und Regeln.\n";
            return std::nullopt;
        }
        const Dateien dateien = std::get<const Verbisteleser*>(leser)->StandardDateien();
        auto geladen = std::get<const Verbisteleser*>(leser)->Lade(dateien);
        if (!geladen) {
            std::cerr << programm << ": Die Verbiste-Daten (" << dateien.Vorlagen << ", "
                      << dateien.Verben
                      << ") fehlen oder sind unlesbar; es gelten nur die eingebauten Verbtabellen "
                         "und Regeln.\n";
        }
        return geladen;
    }();
    return daten ? &*daten : nullptr;
}

} // namespace tormelin
