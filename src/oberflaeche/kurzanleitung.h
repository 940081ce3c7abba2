// The help page: one German page on what the window does and how to work
// with the keyboard alone.
#pragma once

#include <QDialog>

namespace tormelin {

class Kurzanleitung : public QDialog {
    Q_OBJECT

  public:
    explicit Kurzanleitung(QWidget* parent = nullptr);

    // Shows the page beside the main window, or brings it to the front when
    // it is open already. Either way the main window keeps the keyboard.
    void Zeige();

  private:
    void StelleNebenHauptfenster();
};

} // namespace tormelin
