#include "werkzeug/bild.h"

#include <QGuiApplication>

namespace tormelin {
namespace {

// QGuiApplication keeps references to its arguments for its whole life.
int argumentzahl = 1;
char programmname[] = "tormelin-karte";
char* argumente[] = {programmname, nullptr};

// The tool speaks German on stderr; Qt's English notes (such as the one on a
// missing XDG_RUNTIME_DIR) are no concern of its users. Only what ends the
// program still goes out.
QtMessageHandler qtsMeldungen = nullptr;

void NurSchwereMeldungen(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (art == QtCriticalMsg || art == QtFatalMsg) {
        qtsMeldungen(art, ort, text);
    }
}

} // namespace

Bildausgabe::Bildausgabe() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    qtsMeldungen = qInstallMessageHandler(NurSchwereMeldungen);
    // A script on a server has no display; Qt would abort looking for one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    anwendung_ = std::make_unique<QGuiApplication>(argumentzahl, argumente);
}

Bildausgabe::~Bildausgabe() = default;

} // namespace tormelin
