// The print form: the page layout of a printed card, a white borderless form
// with the card at (32, 32). It is never shown.
#pragma once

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

  private:
    std::unique_ptr<Ui::TPrintForm> ui;
};

} // namespace tormelin
