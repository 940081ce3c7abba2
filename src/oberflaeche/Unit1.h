// The main window: the edit field for the verb, the card, the buttons and
// the menu.
#pragma once

#include "ausgabe/ausgabe.h"

#include <QMainWindow>
#include <memory>

namespace tormelin {

namespace Ui {
class TForm1;
}
class Exportdialog;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Conjugates `Eingabe` with the state of the check box and draws its
    // card, or tells the user that the verb is not supported and leaves the
    // card as it was.
    void ZeichneKarte(const QString& Eingabe);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* quelle, QEvent* ereignis) override;

  private:
    void FormShow();
    void Button2Click();
    void Neu1Click();
    void Button1Click();
    void Button3Click();
    void Beenden1Click();
    void Infos1Click();

    // Connects a signal to a handler that runs under Schuetze.
    template <typename Quelle, typename Signal>
    void Binde(Quelle* quelle, Signal signal, void (TForm1::*handler)());

    std::unique_ptr<Ui::TForm1> ui;
    bool gezeigt = false;
    // Made at the first export: building Qt's file dialog would slow the start.
    Exportdialog* SaveDialog1 = nullptr;
    ausgabe::Kartendrucker Drucker;
};

} // namespace tormelin
