// The print form: the page layout of a printed card, a white borderless form
// with the card at (32, 32). It is never shown.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

namespace tormelin {

namespace Ui {
class TPrintForm;
}

class TPrintForm : public QWidget {
    Q_OBJECT

  public:
    explicit TPrintForm(QWidget* parent = nullptr);
    ~TPrintForm() override;

    // Takes a copy of the card at (32, 32), sizes itself to the card plus that
    // margin and returns its image as it would look on screen: the printed
    // page. The form stays hidden.
    QImage Formbild(const QImage& karte);

  private:
    std::unique_ptr<Ui::TPrintForm> ui;
};

} // namespace tormelin
