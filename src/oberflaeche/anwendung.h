// The application object: the program's title and icon, and its main window,
// which lives until the program ends.
#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>

namespace tormelin {

class TForm1;

class Anwendung : public QApplication {
  public:
    Anwendung(int& argc, char** argv);
    ~Anwendung() override;

    static Anwendung& Instanz();

    // Creates the main window, hidden, with its info dialog. A main window
    // created before is destroyed first.
    void ErzeugeFormulare();

    // Shows the main window, opens each list file named on the command line
    // in a list window of its own, and runs the event loop until the program
    // ends.
    int Run();

    TForm1& Form1() const { return *form1; }

  private:
    // Qt's own texts (the save dialog's buttons, its questions) in German.
    QTranslator qtTexte;
    std::unique_ptr<TForm1> form1;
};

} // namespace tormelin
