// The save dialog of the export: Qt's own file dialog, so that it looks the
// same everywhere and a test can fill it in. It offers BMP and PNG files and
// always gives a name that ends in ".bmp" or ".png".
#pragma once

#include <QFileDialog>
#include <optional>

namespace tormelin {

class Exportdialog : public QFileDialog {
    Q_OBJECT

  public:
    explicit Exportdialog(QWidget* parent = nullptr);

    // Opens modally in the folder of the last save, with `dateiname` preset
    // in the name field and the BMP type chosen; the chosen full path after
    // OK, nothing after cancel.
    std::optional<QString> Frage(const QString& dateiname);

  public slots:
    // Refuses a file in a folder that does not exist; Qt's dialog would
    // accept it and leave the failure to the export. A name without ".bmp"
    // or ".png" gets the chosen type's ending before the dialog asks
    // whether to replace the file.
    void accept() override;
};

} // namespace tormelin
