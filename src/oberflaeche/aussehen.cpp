#include "oberflaeche/aussehen.h"

namespace tormelin {

QFont Formschrift(int pixelhoehe) {
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(pixelhoehe);
    return schrift;
}

QIcon Programmsymbol() {
    QIcon symbol;
    symbol.addFile(QStringLiteral(":/tormelin/symbol-16.png"));
    symbol.addFile(QStringLiteral(":/tormelin/symbol-32.png"));
    return symbol;
}

} // namespace tormelin
