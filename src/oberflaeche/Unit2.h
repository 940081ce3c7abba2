// The info dialog: what the program is and how to reach its makers.
#pragma once

#include <QDialog>
#include <memory>

namespace tormelin {

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the dialog modally at its own place on the screen until it is closed.
    void ZeigeModal();

  protected:
    bool eventFilter(QObject* quelle, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

  private:
    void Button1Click();
    void Label4Click();
    void Label5Click();

    std::unique_ptr<Ui::TForm2> ui;
};

} // namespace tormelin
