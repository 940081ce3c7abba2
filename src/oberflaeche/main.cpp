#include "oberflaeche/anwendung.h"

int main(int argc, char** argv) {
    tormelin::Anwendung anwendung(argc, argv);
    anwendung.ErzeugeFormulare();
    return anwendung.Run();
}
