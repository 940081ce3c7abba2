// The card tool: conjugates inputs from the command line or standard input
// for scripts and whole vocabulary lists.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace tormelin {

// Exit codes of the card tool.
enum Werkzeugstatus : int {
    AlleUnterstuetzt = 0,
    EinigeAbgelehnt = 1,
    Bedienfehler = 2,
    Schreibfehler = 3,
};

// Runs the tool with the arguments after the program name.
int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler);

} // namespace tormelin
