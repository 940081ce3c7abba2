// The simple tenses and the past participle of about 7,000 French verbs
// from the Verbiste data files, and conjugation by analogy for verbs they do
// not list. This header names no library type, so
// tests and benchmarks can use it without the library's headers.
#pragma once

#include "konjugation/zeitform.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tormelin {

// Listed verbs whose forms the Verbiste data gets wrong, with the right ones.
struct Berichtigung {
    std::string_view Verb;
    std::array<std::string_view, 6> Formen;
};
// "matir" follows "finir", not "partir"; "accroître" and "décroître" keep the
// circumflex only before t; "advenir" has "ils adviennent" and "enclore" has
// "nous enclosons"; "chevrer" takes the grave accent as "lever" does.
inline constexpr std::array<Berichtigung, 6> Berichtigungen{{
    {"matir", {"matis", "matis", "matit", "matissons", "matissez", "matissent"}},
    {"accroître", {"accrois", "accrois", "accroît", "accroissons", "accroissez", "accroissent"}},
    {"décroître", {"décrois", "décrois", "décroît", "décroissons", "décroissez", "décroissent"}},
    {"advenir", {"", "", "advient", "", "", "adviennent"}},
    {"enclore", {"enclos", "enclos", "enclôt", "enclosons", "enclosez", "enclosent"}},
    {"chevrer", {"chèvre", "chèvres", "chèvre", "chevrons", "chevrez", "chèvrent"}},
}};

class VerbisteDaten {
  public:
    // Six forms; a person that the verb lacks ("il faut" has no "je") is empty.
    using Sechs = std::array<std::string, 6>;

    struct Treffer {
        Sechs Formen;
        bool AspiriertesH = false; // "je hais", not "j´hais"
    };

    struct Dateien {
        std::string Vorlagen; // the conjugation templates
        std::string Verben;   // the verbs with their template
    };

    // The data as flat tables of plain numbers, the same whether read from
    // the files at run time or compiled into the program at build time: all
    // text lies in one block and the tables point into it by position, so a
    // compiled-in table needs neither parsing nor relocation at start-up.
    struct Stueck {
        std::uint32_t Anfang = 0;
        std::uint32_t Laenge = 0;
    };
    struct Form {
        Stueck Text;
        bool Vorhanden = false; // false where the verb lacks the person
    };
    struct Vorlage {
        Stueck Endung; // what the template replaces at the end of the infinitive
        // What it puts there, per tense and person.
        std::array<std::array<Form, 6>, EinfacheZeitenzahl> Zeiten{};
        Form Partizip{};
    };
    struct Verb {
        Stueck Infinitiv;
        std::uint16_t Vorlage = 0;
        bool AspiriertesH = false;
    };
    // An infinitive reversed byte by byte, for finding listed verbs by ending.
    struct Endung {
        Stueck Umgekehrt;
        std::uint16_t Vorlage = 0;
    };
    static std::string Umgekehrt(std::string_view text) { return {text.rbegin(), text.rend()}; }
    struct Tabelle {
        std::string_view Text;
        std::span<const Vorlage> Vorlagen;
        std::span<const Verb> Verben;     // sorted by infinitive
        std::span<const Endung> Endungen; // sorted by reversed infinitive
    };

    // Works on a table that outlives it, such as the compiled-in one.
    explicit VerbisteDaten(Tabelle tabelle) : tabelle_(tabelle) {}

    // The library's data files; the environment variable LIBDATADIR names
    // another folder that holds them.
    static Dateien StandardDateien();

    // Reads the two data files; nothing when either is missing or unreadable.
    // Linked by the generator and the tests; the programs reach both through
    // the program part "verbiste", which brings the XML and the data-path
    // libraries that the compiled-in table spares them.
    static std::optional<VerbisteDaten> Lade(const Dateien& dateien);

    // The data of this process: the table compiled in from the data files
    // found at build time, or, when LIBDATADIR is set or the build found no
    // data, the files read from StandardDateien() at the first call. Null
    // when the data is missing; that is reported once on stderr.
    static const VerbisteDaten* Gemeinsam();

    // A verb that the data lists, with its forms in the tense (first variant
    // where the data gives several, but for two templates whose first is
    // wrong). All six are empty for a verb without the tense ("quérir").
    std::optional<Treffer> Suche(std::string_view Verb,
                                 EinfacheZeit zeit = EinfacheZeit::Praesens) const;

    // An unlisted verb in "er", "re" or "ir", conjugated through the template
    // of the listed verbs that share the longest ending with it: at least
    // three letters, less than the whole verb ("tir" is no "sortir"), and
    // reaching at least one letter before the part that the template changes,
    // since that letter decides the template ("-oyer", "-eyer"). Where several
    // listed verbs qualify, the template most of them use wins.
    std::optional<Sechs> Analog(std::string_view Verb,
                                EinfacheZeit zeit = EinfacheZeit::Praesens) const;

    // The past participle, masculine singular, of a listed verb or of one
    // reached by analogy; nothing when the data has none.
    std::optional<std::string> Partizip(std::string_view Verb) const;

    // The listed verb whose template Analog takes for an unlisted verb, with
    // the longest ending it shares: "boire" for "recevoire".
    std::optional<std::string> Vorbild(std::string_view Verb) const;

    std::size_t Verbzahl() const { return tabelle_.Verben.size(); }

    const Tabelle& Tabellen() const { return tabelle_; }

  private:
    VerbisteDaten(std::shared_ptr<const void> speicher, Tabelle tabelle)
        : speicher_(std::move(speicher)), tabelle_(tabelle) {}

    std::string_view TextVon(Stueck stueck) const {
        return tabelle_.Text.substr(stueck.Anfang, stueck.Laenge);
    }
    static bool OhnePraesens(const Vorlage& vorlage);
    Sechs Bilde(std::string_view Verb, const Vorlage& vorlage, EinfacheZeit zeit) const;
    std::string BildePartizip(std::string_view Verb, const Vorlage& vorlage) const;
    const Verb* Gelistet(std::string_view Verb) const;
    // An entry of the template that Analog takes, or null.
    const Endung* AnalogesVorbild(std::string_view Verb) const;

    // Holds what the tables point into when they were read at run time.
    std::shared_ptr<const void> speicher_;
    Tabelle tabelle_;
};

// The table of the program part "verbiste".
struct Verbisteleser {
    // What the part is (programmteil.h); Fassung rises whenever this table changes.
    static constexpr std::string_view Art = "Verbisteleser";
    static constexpr std::uint32_t Fassung = 2;

    VerbisteDaten::Dateien (*StandardDateien)();
    std::optional<VerbisteDaten> (*Lade)(const VerbisteDaten::Dateien&);
};

} // namespace tormelin
