/*
 * Draws, encodes and stores cards one at a time, then moves them to their final place in one pass.
 * The list dateien_ links the two stages: Schreibe appends to it and Uebernimm works through it
 * and empties it.
 */
#include "ausgabe/kartenordner.h"

#include "ausgabe/ausgabe.h"
#include "ausgabe/datei.h"
#include "karte/karte.h"

#include <QByteArray>
#include <QImage>

namespace tormelin::ausgabe {

Kartenordner::Kartenordner(const std::string& ordner)
    : ordner_(ordner), zwischen_(std::make_unique<Zwischenordner>(
                           Zwischenordner::In(QByteArray::fromStdString(ordner)))) {}

Kartenordner::~Kartenordner() = default;

std::optional<Schreibgrund> Kartenordner::Hindernis() const {
    return zwischen_->Hindernis();
}

std::optional<Kartenordner::Abgewiesen> Kartenordner::Schreibe(const Kartendaten& daten,
                                                               std::string_view eingabe) {
    // The number goes before the suffix, and the name is not given back if the write below fails.
    std::string datei =
        namen_.Vergib(Dateiname(Kartentitel(eingabe, daten.Zeit, daten.Verneint))) + ".bmp";
    QImage karte;
    karte::Zeichne(karte, daten);
    WandleInSechzehnFarben(karte);
    const QByteArray bmp = BmpDaten(karte);
    // Each card reaches the disk when it gets its name: one sync per card.
    if (auto fehler = zwischen_->Lege(datei, {bmp.constData(), std::size_t(bmp.size())})) {
        return Abgewiesen{std::move(datei), *fehler};
    }
    // Added only after a successful write, so Uebernimm looks for no file that was refused.
    dateien_.push_back(std::move(datei));
    return std::nullopt;
}

std::vector<Kartenordner::Abgewiesen> Kartenordner::Uebernimm() {
    std::vector<Abgewiesen> abgewiesen;
    const QByteArray ordner = QByteArray::fromStdString(ordner_);
    for (const std::string& datei : dateien_) {
        if (const auto fehler = SetzeEin(zwischen_->Pfad() + '/' + datei.c_str(),
                                         ordner + '/' + datei.c_str(), Verknuepfung::Verweigern)) {
            abgewiesen.push_back({datei, *fehler});
        }
    }
    // Refused names are dropped as well; a caller that wants Anzahl must ask before Uebernimm.
    dateien_.clear();
    SynchronisiereOrdner(ordner);
    return abgewiesen;
}

} // namespace tormelin::ausgabe
