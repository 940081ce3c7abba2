/*
 * Asks where to export a card and settles the file's ending before Qt looks at the file. Frage
 * presets type, suffix and name, then runs the dialog; OK leads into accept, which checks the
 * folder and completes the name. Only then does Qt's own accept take over, reading the name field
 * again.
 */
#include "oberflaeche/exportdialog.h"

#include "oberflaeche/speicherort.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace tormelin {

using namespace Qt::StringLiterals;

namespace {

const QString Bitmapdateien = u"Bitmap-Dateien (*.bmp)"_s;
const QString PngBilder = u"PNG-Bilder (*.png)"_s;

} // namespace

Exportdialog::Exportdialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(u"SaveDialog1"_s);
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(u"Vokabelkarte exportieren"_s);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({Bitmapdateien, PngBilder});
}

std::optional<QString> Exportdialog::Frage(const QString& dateiname) {
    // Choosing a type replaces the name's ending, so the type comes first.
    selectNameFilter(Bitmapdateien);
    setDefaultSuffix(u"bmp"_s);
    selectFile(dateiname);
    if (FrageMitLetztemOrdner(*this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return selectedFiles().constFirst();
}

void Exportdialog::accept() {
    const QString endung = selectedNameFilter() == PngBilder ? u"png"_s : u"bmp"_s;
    // Qt adds the ending only to a name that has none.
    setDefaultSuffix(endung);
    // Read after the suffix is set, so a bare "karte" under the PNG type arrives here as
    // "karte.png".
    const QStringList dateien = selectedFiles();
    if (!dateien.isEmpty()) {
        const QFileInfo datei(dateien.constFirst());
        const QDir ordner = datei.dir();
        if (!ordner.exists()) {
            QMessageBox::warning(
                this, windowTitle(),
                u"Der Ordner %1 existiert nicht."_s.arg(QDir::toNativeSeparators(ordner.path())));
            // Without the base call the dialog stays open for another try.
            return;
        }
        const QString eigeneEndung = datei.suffix().toLower();
        if (eigeneEndung != u"bmp"_s && eigeneEndung != u"png"_s) {
            // selectFile() leaves the name field alone while it has the focus.
            if (auto* feld = findChild<QLineEdit*>(u"fileNameEdit"_s)) {
                // Appended, not substituted: "karte.v2" under PNG becomes "karte.v2.png", while a
                // typed "karte.BMP" never gets here and keeps its ending.
                feld->setText(datei.absoluteFilePath() + u'.' + endung);
            }
        }
    }
    QFileDialog::accept();
}

} // namespace tormelin
