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

// Runs the tool with the arguments after the program name. `fortschritt`:
// long lists may show their progress on `fehler`, a terminal.
int Kartenwerkzeug(std::span<const std::string> argumente, std::istream& eingabe,
                   std::ostream& ausgabe, std::ostream& fehler, bool fortschritt = false);

// The signal (SIGINT, SIGTERM, SIGHUP) that stopped the last run while it
// made a folder of cards or a deck, 0 if none. The run has removed what it
// made; the program should then end by that signal, as it would have
// without the run noting it.
int Abbruchsignal();

} // namespace tormelin
