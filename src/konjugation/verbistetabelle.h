// The Verbiste data as the build found it, compiled into the program by the
// generator verbiste_tabellenbau.
#pragma once

#include "konjugation/verbiste.h"

#include <optional>

namespace tormelin {

// Nothing when the build found no data files.
std::optional<VerbisteDaten::Tabelle> EingebauteVerbistetabelle();

} // namespace tormelin
