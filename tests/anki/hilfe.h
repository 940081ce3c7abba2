// Notes and pictures for the deck tests and the benchmark.
#pragma once

#include "anki/paket.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin::testhilfe {

// A valid greyscale PNG of about `groesse` bytes whose pixels depend on `saat`,
// so that every note's picture has its own bytes.
std::string PngBild(std::size_t groesse, unsigned saat);

// The path of a new file holding `inhalt`, in a folder of this process that
// goes when it ends: a picture or a sound for a note.
std::string Mediendatei(std::string_view inhalt);

// A note for a regular "er" verb, with its forms built from the stem and a
// picture file of its own.
Ankinotiz Notiz(const std::string& infinitiv, const std::string& uebersetzung,
                std::size_t bildgroesse = 200);

// A pronunciation with the sounds `infinitiv` and `formen` in files.
Ankiaussprache Aussprache(const std::string& lautschrift, std::string_view infinitiv,
                          std::string_view formen);

// Verbs with an elided, a reflexive and an accented form, a translation
// full of HTML's special characters and a verb without translation.
std::vector<Ankinotiz> Beispielnotizen();

// `anzahl` notes for made-up verbs "verb0er", "verb1er", …
std::vector<Ankinotiz> Notizen(std::size_t anzahl, std::size_t bildgroesse);

// The package of Ankipaket, packed in a folder of its own, copied to
// `ziel`; the error if it was refused.
Ergebnis SchreibeStapel(const std::filesystem::path& ziel, std::string_view stapelname,
                        const std::vector<Ankinotiz>& notizen, const Fortschritt& fortschritt = {});

// A fresh folder under /tmp, removed with everything in it at the end.
class Ordner {
  public:
    Ordner();
    ~Ordner();
    Ordner(const Ordner&) = delete;
    Ordner& operator=(const Ordner&) = delete;
    const std::filesystem::path& Pfad() const { return pfad_; }

  private:
    std::filesystem::path pfad_;
};

struct Befehlsergebnis {
    int Status = -1; // the exit code, -1 when the command did not end normally
    std::string Ausgabe;
};

// Runs a shell command and collects its standard output.
Befehlsergebnis Befehl(const std::string& befehl);

// The pieces of `text` between the separators; one for a text without any.
std::vector<std::string> Teile(const std::string& text, char trenner);

std::string LiesDatei(const std::filesystem::path& pfad);

} // namespace tormelin::testhilfe
