// The card tool's picture outputs, the only part of the tool that needs Qt.
#pragma once

#include "konjugation/konjugation.h"

#include <iosfwd>
#include <memory>
#include <string>

class QGuiApplication;

namespace tormelin {

// Draws cards and writes them as pictures. Sets up Qt once for all cards of
// a run; without a display the offscreen platform is used. Each write
// reports a failure in German on `fehler` and returns false.
class Bildausgabe {
  public:
    Bildausgabe();
    ~Bildausgabe();

    // The card for `daten` as PNG.
    bool SchreibePng(const Kartendaten& daten, const std::string& datei, std::ostream& fehler);

    // The card for `daten` as the window exports it: a 16-colour BMP file.
    bool SchreibeBmp(const Kartendaten& daten, const std::string& datei, std::ostream& fehler);

  private:
    std::unique_ptr<QGuiApplication> anwendung_;
};

} // namespace tormelin
