// Plays a spoken card on the default audio output from its raw samples.
// The program part "wiedergabe", which brings Qt Multimedia: the window loads
// it at the first "Anhören", so that the start loads no audio.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tormelin {

struct Klang;

// The table of the program part "wiedergabe".
struct Wiedergabe {
    // What the part is (programmteil.h); Fassung rises whenever this table changes.
    static constexpr std::string_view Art = "Wiedergabe";
    static constexpr std::uint32_t Fassung = 1;

    // Starts playing `klang`, cutting off what still plays; the reason in
    // German if there is no audio output or it does not start.
    std::optional<QString> (*Spiele)(const Klang& klang);
};

} // namespace tormelin
