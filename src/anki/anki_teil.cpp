/*
 * Publishes Ankipaket through the table of the program part "anki".
 */
#include "anki/paket.h"
#include "programmteil/programmteil.h"

namespace tormelin {
namespace {
const Ankipacker packer{&Ankipaket};
} // namespace
} // namespace tormelin

TORMELIN_PROGRAMMTEIL(tormelin::packer)
