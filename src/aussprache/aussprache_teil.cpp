/*
 * Fills the program part's table with the two speaking functions and a factory that moves a deck's
 * texts into a new Vertonung.
 */
#include "aussprache/vertonung.h"
#include "programmteil/programmteil.h"

namespace tormelin {
namespace {
const Sprechwerk werk{&Sprich, &Lautschrift,
                      [](std::vector<Sprechtexte> texte) -> std::unique_ptr<Vertonungsauftrag> {
                          return std::make_unique<Vertonung>(std::move(texte));
                      }};
} // namespace
} // namespace tormelin

TORMELIN_PROGRAMMTEIL(tormelin::werk)
