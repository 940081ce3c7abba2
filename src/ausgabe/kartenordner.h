// A folder of card files, one 16-colour BMP file per card, written as one:
// the cards go to a hidden folder inside it first and take their names only
// at the end, so that a run given up halfway leaves the folder as it was.
#pragma once

#include "ausgabe/dateiname.h"
#include "ausgabe/schreibfehler.h"
#include "konjugation/konjugation.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin::ausgabe {

class Kartenordner {
  public:
    explicit Kartenordner(const QString& ordner);

    // Why the folder takes no cards; nothing if it does.
    std::optional<Schreibgrund> Hindernis() const;

    // Draws the card and writes it to the hidden folder, under the name
    // Dateiname(eingabe) and ".bmp", numbered if a card took that name before.
    std::optional<Schreibfehler> Schreibe(const Kartendaten& daten, std::string_view eingabe);

    struct Abgewiesen {
        std::string datei; // the file name in the folder
        Schreibfehler fehler;
    };
    // Gives every card written its name in the folder, sparing names that
    // exist as anything but a regular file; those are returned.
    std::vector<Abgewiesen> Uebernimm();

  private:
    QByteArray ordner_;
    QTemporaryDir zwischen_;
    Namensvergabe namen_;
    std::vector<std::string> dateien_;
};

} // namespace tormelin::ausgabe
