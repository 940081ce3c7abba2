// The card tool's picture outputs, the only part of the tool that needs Qt.
#pragma once

#include "ausgabe/schreibfehler.h"
#include "konjugation/ergebnis.h"
#include "konjugation/konjugation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGuiApplication;

namespace tormelin {

// Draws cards and writes them as pictures. Sets up Qt once for all cards of
// a run; without a display the offscreen platform is used. Paths are the
// bytes given on the command line.
class Bildausgabe {
  public:
    Bildausgabe();
    ~Bildausgabe();

    // The card for `daten` as PNG.
    std::optional<ausgabe::Schreibfehler> SchreibePng(const Kartendaten& daten,
                                                      const std::string& datei);

    // The card for `daten` as the window exports it: a 16-colour BMP file.
    std::optional<ausgabe::Schreibfehler> SchreibeBmp(const Kartendaten& daten,
                                                      const std::string& datei);

    // Sheets of the cards as a PDF file; `letter` chooses US Letter, else
    // A4. `fortschritt` is told the cards done and the cards in all. The
    // reason, with its full stop, if the file was not written.
    Ergebnis SchreibePdf(const std::vector<Kartendaten>& karten, bool letter,
                         const std::string& datei, const Fortschritt& fortschritt);

  private:
    std::unique_ptr<QGuiApplication> anwendung_;
};

} // namespace tormelin
