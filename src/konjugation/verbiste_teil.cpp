/*
 * Bundles the lookup of the standard files and their loader into one constant for the program-part
 * macro.
 */
#include "konjugation/verbiste.h"
#include "programmteil/programmteil.h"

namespace tormelin {
namespace {
const Verbisteleser leser{&VerbisteDaten::StandardDateien, &VerbisteDaten::Lade};
} // namespace
} // namespace tormelin

TORMELIN_PROGRAMMTEIL(tormelin::leser)
