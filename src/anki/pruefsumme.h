// SHA-1, which the deck format asks for in a note's checksum; it also
// derives the stable identifiers of deck, note type, notes and cards.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tormelin::anki {

std::array<std::uint8_t, 20> Sha1(std::string_view daten);

// The first eight bytes of the SHA-1 of `daten`, big-endian.
std::uint64_t Sha1Anfang(std::string_view daten);

} // namespace tormelin::anki
