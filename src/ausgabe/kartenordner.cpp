#include "ausgabe/kartenordner.h"

#include "ausgabe/ausgabe.h"
#include "ausgabe/datei.h"
#include "karte/karte.h"

#include <QFile>
#include <cerrno>

namespace tormelin::ausgabe {

Kartenordner::Kartenordner(const QString& ordner)
    : ordner_(QFile::encodeName(ordner)), zwischen_(ordner + QStringLiteral("/.tormelin-XXXXXX")) {}

std::optional<Schreibgrund> Kartenordner::Hindernis() const {
    if (zwischen_.isValid()) {
        return std::nullopt;
    }
    // QTemporaryDir keeps only the text of its error; errno still holds why.
    return GrundZurFehlernummer(errno);
}

std::optional<Schreibfehler> Kartenordner::Schreibe(const Kartendaten& daten,
                                                    std::string_view eingabe) {
    std::string datei = namen_.Vergib(Dateiname(eingabe)) + ".bmp";
    QImage karte;
    karte::Zeichne(karte, daten);
    const QByteArray pfad = QFile::encodeName(zwischen_.path()) + '/' + datei.c_str();
    if (auto fehler = SpeichereBmp(karte, pfad, Verknuepfung::Verweigern)) {
        return fehler;
    }
    dateien_.push_back(std::move(datei));
    return std::nullopt;
}

std::vector<Kartenordner::Abgewiesen> Kartenordner::Uebernimm() {
    std::vector<Abgewiesen> abgewiesen;
    const QByteArray zwischen = QFile::encodeName(zwischen_.path());
    for (const std::string& datei : dateien_) {
        if (const auto fehler = SetzeEin(zwischen + '/' + datei.c_str(),
                                         ordner_ + '/' + datei.c_str(), Verknuepfung::Verweigern)) {
            abgewiesen.push_back({datei, *fehler});
        }
    }
    dateien_.clear();
    SynchronisiereOrdner(ordner_);
    return abgewiesen;
}

} // namespace tormelin::ausgabe
