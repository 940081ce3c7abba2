#include "oberflaeche/kartenbild.h"

#include <QPainter>

namespace tormelin {

Kartenbild::Kartenbild(QWidget* parent) : QWidget(parent) {}

void Kartenbild::paintEvent(QPaintEvent*) {
    if (!bild.isNull()) {
        QPainter(this).drawImage(0, 0, bild);
    }
}

} // namespace tormelin
