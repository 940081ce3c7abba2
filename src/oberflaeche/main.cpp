#include "oberflaeche/anwendung.h"

#include <csignal>

int main(int argc, char** argv) {
    // Over a file-size limit the export fails with a message; the signal
    // would end the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    tormelin::Anwendung anwendung(argc, argv);
    anwendung.ErzeugeFormulare();
    return anwendung.Run();
}
