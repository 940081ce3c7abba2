// Names of card files, made from the text that drew the card: the window's
// export, the card tool's --ordner and the list window's bitmap export name
// them alike. Free of Qt.
#pragma once

#include "konjugation/zeitform.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tormelin::ausgabe {

// The file name for an input, without extension, that stays inside its
// folder: "/" and control characters become "_", and so does a leading ".".
std::string Dateiname(std::string_view eingabe);

// The title of the card that `eingabe` draws in `zeit`: the input as typed,
// followed by the tense in parentheses outside the present and by the
// negation ("aller gehen (Passé composé)", "aller gehen (Passé composé,
// verneint)", "aller gehen (verneint)"). The window names its export and
// its print job so.
std::string Kartentitel(std::string_view eingabe, Zeitform zeit, bool verneint = false);

// Hands out each name once per run: a name given before gets the next free
// number, "a_b (2)".
class Namensvergabe {
  public:
    std::string Vergib(const std::string& name);

  private:
    std::unordered_set<std::string> vergeben_;
    std::unordered_map<std::string, int> naechste_;
};

} // namespace tormelin::ausgabe
