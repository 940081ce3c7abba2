/*
 * Runs a file dialog that opens in the folder of the last accepted choice, kept in one static
 * string for the whole run and shared by all callers.
 */
#include "oberflaeche/speicherort.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tormelin {

namespace {

QString& LetzterOrdner() {
    static QString ordner;
    return ordner;
}

} // namespace

int FrageMitLetztemOrdner(QFileDialog& dialog, const QString& name) {
    if (!LetzterOrdner().isEmpty()) {
        dialog.setDirectory(LetzterOrdner());
    }
    if (!name.isEmpty()) {
        dialog.selectFile(name);
    }
    const int ergebnis = dialog.exec();
    if (ergebnis == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QFileInfo gewaehlt(dialog.selectedFiles().constFirst());
        // In directory mode the choice itself is the folder; otherwise a chosen /a/b.txt leaves
        // /a.
        LetzterOrdner() = dialog.fileMode() == QFileDialog::Directory ? gewaehlt.absoluteFilePath()
                                                                      : gewaehlt.absolutePath();
    }
    return ergebnis;
}

} // namespace tormelin
