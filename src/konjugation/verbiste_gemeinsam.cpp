#include "konjugation/verbiste.h"
#include "konjugation/verbistetabelle.h"

#include <cstdlib>
#include <iostream>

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
        const Dateien dateien = StandardDateien();
        auto geladen = Lade(dateien);
        if (!geladen) {
            std::cerr << "tormelin: Die Verbiste-Daten (" << dateien.Vorlagen << ", "
                      << dateien.Verben
                      << ") fehlen oder sind unlesbar; es gelten nur die eingebauten Verbtabellen "
                         "und Regeln.\n";
        }
        return geladen;
    }();
    return daten ? &*daten : nullptr;
}

} // namespace tormelin
