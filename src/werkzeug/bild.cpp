#include "werkzeug/bild.h"

#include "ausgabe/ausgabe.h"
#include "karte/karte.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <ostream>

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

} // namespace

Bildausgabe::Bildausgabe() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    // A script on a server has no display; Qt would abort looking for one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    anwendung_ = std::make_unique<QGuiApplication>(argumentzahl, argumente);
}

Bildausgabe::~Bildausgabe() = default;

bool Bildausgabe::SchreibePng(const Kartendaten& daten, const std::string& datei,
                              std::ostream& fehler) {
    const QImage karte = Karte(daten);
    QSaveFile ziel(QString::fromStdString(datei));
    if (!ziel.open(QIODevice::WriteOnly) || !karte.save(&ziel, "PNG") || !ziel.commit()) {
        fehler << "tormelin-karte: Die Datei \"" << datei
               << "\" kann nicht geschrieben werden: " << ziel.errorString().toStdString() << '\n';
        return false;
    }
    return true;
}

bool Bildausgabe::SchreibeBmp(const Kartendaten& daten, const std::string& datei,
                              std::ostream& fehler) {
    QImage karte = Karte(daten);
    if (const auto meldung = ausgabe::Exportiere(karte, QString::fromStdString(datei))) {
        fehler << "tormelin-karte: " << meldung->toStdString() << ".\n";
        return false;
    }
    return true;
}

} // namespace tormelin
