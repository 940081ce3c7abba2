#include "grundlage/phrase.h"

#include "grundlage/reflexiv.h"
#include "grundlage/sprachpaar.h"
#include "grundlage/text.h"

#include <algorithm>
#include <string>

namespace tormelin {
namespace {

bool Enthaelt(std::span<const std::string_view> liste, std::string_view wort) {
    return std::ranges::find(liste, wort) != liste.end();
}

} // namespace

bool BeginntErgaenzung(std::string_view Wort) {
    const std::string klein = Kleinschreibung(Wort);
    for (const std::string_view apostroph : Apostrophe) {
        if (const auto stelle = klein.find(apostroph); stelle != std::string::npos) {
            return Enthaelt(Paar.ElidierteWoerter, std::string_view(klein).substr(0, stelle));
        }
    }
    return Enthaelt(Paar.Funktionswoerter, klein) || Enthaelt(Paar.Idiomnomen, klein);
}

} // namespace tormelin
