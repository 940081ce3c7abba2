// The name of a card's file, made from the text that drew the card. Free of
// Qt, so that the window and the card tool name their files alike.
#pragma once

#include <string>
#include <string_view>

namespace tormelin::ausgabe {

// The file name for an input, without extension, that stays inside its
// folder: "/" and control characters become "_", and so does a leading ".".
std::string Dateiname(std::string_view eingabe);

} // namespace tormelin::ausgabe
