// The save dialog of the export: Qt's own file dialog, so that it looks the
// same everywhere and a test can fill it in.
#pragma once

#include <QFileDialog>
#include <optional>

namespace tormelin {

class Exportdialog : public QFileDialog {
    Q_OBJECT

  public:
    explicit Exportdialog(QWidget* parent = nullptr);

    // Opens modally with `dateiname` preset in the name field; the chosen full
    // path after OK, nothing after cancel.
    std::optional<QString> Frage(const QString& dateiname);

  public slots:
    // Refuses a file in a folder that does not exist; Qt's dialog would
    // accept it and leave the failure to the export.
    void accept() override;
};

} // namespace tormelin
