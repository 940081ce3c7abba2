#include "werkzeug/bild.h"

#include "ausgabe/ausgabe.h"
#include "ausgabe/bogen.h"
#include "karte/karte.h"

#include <QGuiApplication>
#include <QImage>

namespace tormelin {
namespace {

// QGuiApplication keeps references to its arguments for its whole life.
int argumentzahl = 1;
char programmname[] = "tormelin-karte";
char* argumente[] = {programmname, nullptr};

QImage Karte(const Kartendaten& daten) {
    QImage karte;
    karte::Zeichne(karte, daten);
    return karte;
}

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

std::optional<ausgabe::Schreibfehler> Bildausgabe::SchreibePng(const Kartendaten& daten,
                                                               const std::string& datei) {
    return ausgabe::SpeicherePng(Karte(daten), QByteArray::fromStdString(datei));
}

std::optional<ausgabe::Schreibfehler> Bildausgabe::SchreibeBmp(const Kartendaten& daten,
                                                               const std::string& datei) {
    QImage karte = Karte(daten);
    return ausgabe::SpeichereBmp(karte, QByteArray::fromStdString(datei));
}

Ergebnis Bildausgabe::SchreibePdf(const std::vector<Kartendaten>& karten, bool letter,
                                  const std::string& datei, const Fortschritt& fortschritt) {
    auto fehler =
        ausgabe::SpeichereBoegen(karten, letter ? ausgabe::Papier::Letter : ausgabe::Papier::A4,
                                 QByteArray::fromStdString(datei), fortschritt);
    if (fehler) {
        fehler->Meldung += ".";
    }
    return fehler;
}

} // namespace tormelin
