// The look the forms share: their font and the program's icon.
#pragma once

#include <QFont>
#include <QIcon>

namespace tormelin {

// The forms' font: a plain sans-serif face, 11 pixels high unless said otherwise.
QFont Formschrift(int pixelhoehe = 11);

// France in blue, white and red, 16 and 32 pixels.
QIcon Programmsymbol();

} // namespace tormelin
