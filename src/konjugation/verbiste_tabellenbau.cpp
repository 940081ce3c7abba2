// Run by the build: reads the installed Verbiste data files and writes them
// as a C++ source of constant tables, so that the program parses nothing at
// start-up. Without the data files it writes an empty definition, and the
// program then looks for the files at run time.
// Usage: verbiste_tabellenbau AUSGABE.cpp ABHAENGIGKEITEN.d
#include "konjugation/verbiste.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

using tormelin::VerbisteDaten;

std::ostream& operator<<(std::ostream& aus, VerbisteDaten::Stueck stueck) {
    return aus << '{' << stueck.Anfang << ',' << stueck.Laenge << '}';
}

std::ostream& operator<<(std::ostream& aus, const VerbisteDaten::Form& form) {
    return aus << '{' << form.Text << ',' << form.Vorhanden << '}';
}

// The text block as numbers, not as a string literal: compilers need not
// take literals as long as the block. A closing zero keeps the array from
// being empty.
void SchreibeText(std::ostream& aus, std::string_view text) {
    aus << "constexpr unsigned char Text[] = {";
    for (std::size_t stelle = 0; stelle < text.size(); ++stelle) {
        aus << (stelle % 24 == 0 ? "\n    " : " ")
            << static_cast<unsigned>(static_cast<unsigned char>(text[stelle])) << ',';
    }
    aus << "\n    0};\n\n";
}

std::string Quelltext(const std::optional<VerbisteDaten>& daten) {
    std::ostringstream aus;
    aus << "// Written by verbiste_tabellenbau from the Verbiste data files.\n"
           "#include \"konjugation/verbistetabelle.h\"\n\n"
           "namespace tormelin {\n";
    if (!daten) {
        aus << "\nstd::optional<VerbisteDaten::Tabelle> EingebauteVerbistetabelle() {\n"
               "    return std::nullopt;\n}\n\n} // namespace tormelin\n";
        return aus.str();
    }
    const VerbisteDaten::Tabelle& tabelle = daten->Tabellen();
    aus << "namespace {\n\n";
    SchreibeText(aus, tabelle.Text);
    aus << "constexpr VerbisteDaten::Vorlage Vorlagen[] = {\n";
    for (const auto& vorlage : tabelle.Vorlagen) {
        aus << "    {" << vorlage.Endung << ", {{";
        for (const auto& zeit : vorlage.Zeiten) {
            aus << "{{";
            for (const auto& form : zeit) {
                aus << form << ',';
            }
            aus << "}},";
        }
        aus << "}}, " << vorlage.Partizip << "},\n";
    }
    aus << "};\n\nconstexpr VerbisteDaten::Verb Verben[] = {\n";
    for (const auto& verb : tabelle.Verben) {
        aus << "    {" << verb.Infinitiv << ',' << verb.Vorlage << ',' << verb.AspiriertesH
            << "},\n";
    }
    aus << "};\n\nconstexpr VerbisteDaten::Endung Endungen[] = {\n";
    for (const auto& endung : tabelle.Endungen) {
        aus << "    {" << endung.Umgekehrt << ',' << endung.Vorlage << "},\n";
    }
    aus << "};\n\n} // namespace\n\n"
           "std::optional<VerbisteDaten::Tabelle> EingebauteVerbistetabelle() {\n"
           "    return VerbisteDaten::Tabelle{{reinterpret_cast<const char*>(Text), sizeof Text - "
           "1},\n"
           "                                  Vorlagen, Verben, "
           "Endungen};\n}\n\n} // namespace tormelin\n";
    return aus.str();
}

bool Schreibe(const char* pfad, const std::string& inhalt) {
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    datei << inhalt;
    datei.close();
    return static_cast<bool>(datei);
}

// A path in a make rule: blanks escaped.
std::string Regelpfad(std::string_view pfad) {
    std::string ergebnis;
    for (const char zeichen : pfad) {
        if (zeichen == ' ') {
            ergebnis += '\\';
        }
        ergebnis += zeichen;
    }
    return ergebnis;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: verbiste_tabellenbau AUSGABE.cpp ABHAENGIGKEITEN.d\n";
        return 2;
    }
    const auto dateien = VerbisteDaten::StandardDateien();
    const auto daten = VerbisteDaten::Lade(dateien);
    std::string abhaengigkeiten = Regelpfad(argv[1]) + ":";
    if (daten) {
        abhaengigkeiten += " " + Regelpfad(dateien.Vorlagen) + " " + Regelpfad(dateien.Verben);
    } else {
        std::cerr << "verbiste_tabellenbau: Die Verbiste-Daten (" << dateien.Vorlagen << ", "
                  << dateien.Verben << ") fehlen oder sind unlesbar; das Programm sucht sie "
                  << "erst zur Laufzeit.\n";
    }
    if (!Schreibe(argv[1], Quelltext(daten)) || !Schreibe(argv[2], abhaengigkeiten + "\n")) {
        std::cerr << "verbiste_tabellenbau: " << argv[1] << " ist nicht schreibbar.\n";
        return 1;
    }
    return 0;
}
