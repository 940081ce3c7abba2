// The application object: the program's title and icon, and its three forms,
// created hidden and living until the program ends.
#pragma once

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QTranslator>
#include <memory>

namespace tormelin {

class TForm1;
class TForm2;
class TPrintForm;

class Anwendung : public QApplication {
  public:
    Anwendung(int& argc, char** argv);
    ~Anwendung() override;

    static Anwendung& Instanz();

    // Creates the main window, hidden; forms created before are destroyed
    // first. The info dialog and the print form are created hidden at their
    // first use: made at start-up, they would delay the first card.
    void ErzeugeFormulare();

    // Shows the main window and runs the event loop until the program ends.
    int Run();

    TForm1& Form1() const { return *form1; }
    TForm2& Form2();
    TPrintForm& PrintForm();

  private:
    // Qt's own texts (the save dialog's buttons, its questions) in German.
    QTranslator qtTexte;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TPrintForm> printForm;
};

// The forms' font: a plain sans-serif face, 11 pixels high unless said otherwise.
QFont Formschrift(int pixelhoehe = 11);

// France in blue, white and red, 16 and 32 pixels.
QIcon Programmsymbol();

} // namespace tormelin
