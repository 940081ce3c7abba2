#include "oberflaeche/exportdialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace tormelin {

using namespace Qt::StringLiterals;

Exportdialog::Exportdialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(u"SaveDialog1"_s);
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(u"Vokabelkarte exportieren"_s);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(u"Bitmap-Dateien (*.bmp)"_s);
    setDefaultSuffix(u"bmp"_s);
}

std::optional<QString> Exportdialog::Frage(const QString& dateiname) {
    selectFile(dateiname);
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return selectedFiles().constFirst();
}

void Exportdialog::accept() {
    const QStringList dateien = selectedFiles();
    if (!dateien.isEmpty()) {
        const QDir ordner = QFileInfo(dateien.constFirst()).dir();
        if (!ordner.exists()) {
            QMessageBox::warning(
                this, windowTitle(),
                u"Der Ordner %1 existiert nicht."_s.arg(QDir::toNativeSeparators(ordner.path())));
            return;
        }
    }
    QFileDialog::accept();
}

} // namespace tormelin
