#include "ausgabe/dateiname.h"

#include <algorithm>

namespace tormelin::ausgabe {

std::string Dateiname(std::string_view eingabe) {
    std::string name(eingabe);
    std::ranges::replace_if(
        name,
        [](char zeichen) {
            return zeichen == '/' || static_cast<unsigned char>(zeichen) < 0x20 || zeichen == 0x7F;
        },
        '_');
    if (name.starts_with('.')) {
        name.front() = '_';
    }
    return name;
}

} // namespace tormelin::ausgabe
