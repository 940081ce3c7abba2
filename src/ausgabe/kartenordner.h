// A folder of card files, one 16-colour BMP file per card, written as one:
// the cards go to a hidden folder inside it first and take their names only
// at the end, so that a run given up halfway leaves the folder as it was.
// The card tool's --ordner and the list window's bitmap export write
// through it alike. Free of Qt in its interface; drawing the cards needs a
// QGuiApplication.
#pragma once

#include "ausgabe/dateiname.h"
#include "ausgabe/schreibfehler.h"
#include "konjugation/konjugation.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin::ausgabe {

class Zwischenordner;

class Kartenordner {
  public:
    // `ordner` as the bytes of its path, which must exist.
    explicit Kartenordner(const std::string& ordner);
    ~Kartenordner();
    Kartenordner(const Kartenordner&) = delete;
    Kartenordner& operator=(const Kartenordner&) = delete;

    // Why the folder takes no cards; nothing if it does.
    std::optional<Schreibgrund> Hindernis() const;

    struct Abgewiesen {
        std::string datei; // the file name in the folder
        Schreibfehler fehler;
    };

    // Draws the card and writes it to the hidden folder, named like the
    // window's export: Dateiname(Kartentitel(eingabe, daten.Zeit)) and
    // ".bmp", numbered if a card took that name before. Cards in different
    // tenses so keep apart in one folder. The name and why, if it was not
    // written.
    std::optional<Abgewiesen> Schreibe(const Kartendaten& daten, std::string_view eingabe);

    // Gives every card written its name in the folder, sparing names that
    // exist as anything but a regular file or as a file the user may not
    // write; those are returned. The hidden folder goes with this object.
    std::vector<Abgewiesen> Uebernimm();

    // The cards written to the hidden folder and not yet named.
    std::size_t Anzahl() const { return dateien_.size(); }

  private:
    std::string ordner_;
    std::unique_ptr<Zwischenordner> zwischen_;
    Namensvergabe namen_;
    std::vector<std::string> dateien_;
};

} // namespace tormelin::ausgabe
