// The card tool's picture output, the only part of the tool that needs Qt.
#pragma once

#include "konjugation/konjugation.h"

#include <iosfwd>
#include <string>

namespace tormelin {

// Draws the card for `daten` and writes it to `datei` as PNG. Without a
// display the offscreen platform is used. Reports a failure in German on
// `fehler` and returns false.
bool SchreibeKartenbild(const Kartendaten& daten, const std::string& datei, std::ostream& fehler);

} // namespace tormelin
