// Messages to the user, and the one place where the error of a handler ends
// up when the handler does not deal with it itself.
#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace tormelin {

// An error whose German text, in UTF-8, the user reads in the error box.
class Fehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text of the error box: a full stop is added when the last byte sorts
// after "." (a letter or a digit), not after "." or "!".
QString Fehlertext(std::string_view text);

// A modal box titled with the program's name, with the text and one OK
// button and no icon, centred on the screen.
void ZeigeMeldung(const QString& text);

// The error box: title as above, a stop icon, OK, and the text of Fehlertext.
void ZeigeFehler(std::string_view text);

// Runs a handler. An exception that leaves it is shown in the error box and
// the program goes on. Exceptions are caught here because Qt's widget code
// is built without exception support and must not be unwound.
template <typename Handler> void Schuetze(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& fehler) {
        ZeigeFehler(fehler.what());
    }
}

} // namespace tormelin
