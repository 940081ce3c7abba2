/*
 * Computes SHA-1 and, from its first eight bytes, a 64-bit number. Whole blocks are hashed
 * straight from the input, the padded tail from a local buffer, and the five state words carry the
 * result from block to block, so the order must be kept.
 */
#include "anki/pruefsumme.h"

#include <bit>
#include <cstring>

namespace tormelin::anki {

namespace {

// Needs 64 readable bytes at `block` and updates the state in place.
void Verarbeite(std::array<std::uint32_t, 5>& h, const std::uint8_t* block) {
    std::array<std::uint32_t, 80> w;
    for (int i = 0; i < 16; ++i) {
        // Shifting makes the words big-endian on every machine.
        w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
               std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    }
    for (int i = 16; i < 80; ++i) {
        w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    }
    // Works on copies, because the old state is added back at the end.
    auto [a, b, c, d, e] = h;
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f;
        std::uint32_t k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t neu = std::rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = neu;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

} // namespace

std::array<std::uint8_t, 20> Sha1(std::string_view daten) {
    std::array<std::uint32_t, 5> h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(daten.data());
    std::size_t rest = daten.size();
    for (; rest >= 64; rest -= 64, bytes += 64) {
        Verarbeite(h, bytes);
    }
    // The last block or two: the rest, a 1 bit, zeros and the length in bits.
    std::array<std::uint8_t, 128> ende{};
    std::memcpy(ende.data(), bytes, rest);
    ende[rest] = 0x80;
    // The 1 bit and the length need 9 bytes: a rest of 55 still fits into 64, a rest of 56 takes a
    // second block.
    const std::size_t laenge = rest + 9 <= 64 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(daten.size()) * 8;
    for (int i = 0; i < 8; ++i) {
        // The length stands at the very end, its lowest byte last.
        ende[laenge - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    Verarbeite(h, ende.data());
    if (laenge == 128) {
        Verarbeite(h, ende.data() + 64);
    }
    std::array<std::uint8_t, 20> summe;
    for (int i = 0; i < 20; ++i) {
        // Takes each word from its highest byte down: byte 5 is h[1] >> 16.
        summe[i] = static_cast<std::uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    }
    return summe;
}

std::uint64_t Sha1Anfang(std::string_view daten) {
    const auto summe = Sha1(daten);
    std::uint64_t anfang = 0;
    for (int i = 0; i < 8; ++i) {
        // The first byte ends up highest, so a right shift keeps the beginning of the checksum.
        anfang = anfang << 8 | summe[i];
    }
    return anfang;
}

} // namespace tormelin::anki
