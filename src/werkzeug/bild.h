// The card tool's Qt, the only part of the tool that needs it: the outputs
// draw their cards with it.
#pragma once

#include <memory>

class QGuiApplication;

namespace tormelin {

// Sets up Qt once for all cards of a run; without a display the offscreen
// platform is used.
class Bildausgabe {
  public:
    Bildausgabe();
    ~Bildausgabe();
    Bildausgabe(const Bildausgabe&) = delete;
    Bildausgabe& operator=(const Bildausgabe&) = delete;

  private:
    std::unique_ptr<QGuiApplication> anwendung_;
};

} // namespace tormelin
