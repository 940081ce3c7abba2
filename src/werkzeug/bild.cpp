#include "werkzeug/bild.h"

#include "karte/karte.h"

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <optional>
#include <ostream>

namespace tormelin {
namespace {

// QGuiApplication keeps references to its arguments for its whole life.
int argumentzahl = 1;
char programmname[] = "tormelin-karte";
char* argumente[] = {programmname, nullptr};

} // namespace

bool SchreibeKartenbild(const Kartendaten& daten, const std::string& datei, std::ostream& fehler) {
    std::optional<QGuiApplication> anwendung;
    if (QCoreApplication::instance() == nullptr) {
        // A script on a server has no display; Qt would abort looking for one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        anwendung.emplace(argumentzahl, argumente);
    }

    QImage karte;
    karte::Zeichne(karte, daten);

    const QString name = QString::fromStdString(datei);
    QSaveFile ziel(name);
    if (!ziel.open(QIODevice::WriteOnly) || !karte.save(&ziel, "PNG") || !ziel.commit()) {
        fehler << "tormelin-karte: Die Datei \"" << datei
               << "\" kann nicht geschrieben werden: " << ziel.errorString().toStdString() << '\n';
        return false;
    }
    return true;
}

} // namespace tormelin
