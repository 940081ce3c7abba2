// What a piece of work gives back, from the core up to both front ends: done,
// or why not; and how a long one tells its progress and learns that the user
// cancelled.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tormelin {

// Why something was not done: a German message for the user, shown as it is
// with a full stop added where it lacks one. Cancelled work says so and
// needs no message box.
struct Fehler {
    std::string Meldung;
    bool Abgebrochen = false;

    friend bool operator==(const Fehler&, const Fehler&) = default;
};

// Nothing when the work was done.
using Ergebnis = std::optional<Fehler>;

// What a piece of work made, or why it made nothing.
template <typename T> using Wert = std::variant<T, Fehler>;

// A message as a sentence: a full stop is added when its last byte sorts
// after "." (a letter or a digit), not after "." or "!". Every front end
// shows messages so.
inline std::string Meldungssatz(std::string_view meldung) {
    std::string satz(meldung);
    if (!satz.empty() && static_cast<unsigned char>(satz.back()) > '.') {
        satz += '.';
    }
    return satz;
}

// Told the steps done and the steps in all, before or after each step; false
// cancels, and the work then ends with Abbruch().
using Fortschritt = std::function<bool(std::size_t erledigt, std::size_t gesamt)>;

inline Fehler Abbruch() {
    return {.Meldung = "Abgebrochen.", .Abgebrochen = true};
}

// Asks `fortschritt`, if there is one, whether the work goes on.
inline bool Weiter(const Fortschritt& fortschritt, std::size_t erledigt, std::size_t gesamt) {
    return !fortschritt || fortschritt(erledigt, gesamt);
}

} // namespace tormelin
