// The question before drawing a verb that is known only with accents,
// cedillas or diaereses: "Meinten Sie „être“?".
#pragma once

#include <QString>

namespace tormelin {

// The input to draw. For a verb that the program does not know but that
// differs from known ones only in accents, a modal box asks which was meant:
// "Ja" or the chosen verb gives the input with that verb in place of the
// typed one, "Nein" (also Escape) the input as typed. Any other input comes
// back unchanged, without a question.
QString GemeinteEingabe(const QString& Eingabe);

} // namespace tormelin
