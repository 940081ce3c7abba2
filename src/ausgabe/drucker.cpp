#include "ausgabe/drucker.h"

#include "ausgabe/ausgabe.h"

#include <QMarginsF>
#include <QPainter>
#include <QPrinter>

namespace tormelin::ausgabe {

Ergebnis DruckeSeite(QPrinter& drucker, const QImage& seite, int bildschirmDpi) {
    // Qt refuses margins below the printer's minimum instead of raising them.
    if (!drucker.setPageMargins(QMarginsF(), QPageLayout::Point)) {
        const QPageLayout layout = drucker.pageLayout();
        drucker.setPageMargins(layout.minimumMargins(), layout.units());
    }
    QPainter maler;
    if (!maler.begin(&drucker)) {
        return Fehler{"Ausgewählter Drucker ist ungültig"};
    }
    // Without this hint Qt stores the page image as JPEG on its way to the
    // printer, and the card's lines and letters blur.
    maler.setRenderHint(QPainter::LosslessImageRendering);
    const QSize groesse =
        Druckgroesse(seite.size(), drucker.logicalDpiX(), drucker.logicalDpiY(), bildschirmDpi);
    maler.drawImage(QRect(QPoint(0, 0), groesse), seite);
    if (!maler.end() || drucker.printerState() == QPrinter::Error ||
        drucker.printerState() == QPrinter::Aborted) {
        return Fehler{"Die Seite konnte nicht an den Drucker übergeben werden"};
    }
    return std::nullopt;
}

} // namespace tormelin::ausgabe
