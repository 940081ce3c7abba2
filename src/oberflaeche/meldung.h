// Messages to the user: the plain message box and the error box in which a
// handler shows what went wrong.
#pragma once

#include <QString>
#include <string_view>

namespace tormelin {

// The text of the error box: a full stop is added when the last byte sorts
// after "." (a letter or a digit), not after "." or "!".
QString Fehlertext(std::string_view text);

// A modal box titled with the program's name, with the text and one OK
// button and no icon, centred on the screen.
void ZeigeMeldung(const QString& text);

// The error box: title as above, a stop icon, OK, and the text of Fehlertext.
void ZeigeFehler(std::string_view text);

// Whether the dictionary can be read, reading it if no one has yet; if it
// cannot, the error box says why, once in a run.
bool WoerterbuchLesbar();

} // namespace tormelin
