// The look the forms share: their font, the program's icon and the style.
#pragma once

#include <QFont>
#include <QIcon>
#include <QStyle>

namespace tormelin {

// The forms' font: a plain sans-serif face, 11 pixels high unless said otherwise.
QFont Formschrift(int pixelhoehe = 11);

// France in blue, white and red, 16 and 32 pixels.
QIcon Programmsymbol();

// The desktop's own widget style, unchanged to the eye, except that the
// icons of a menu or tool bar's overflow button are read when first drawn
// rather than when the bar is made. Owned by the caller, usually handed to
// QApplication::setStyle.
QStyle* Programmstil();

} // namespace tormelin
