// The present tense of about 7,000 French verbs from the Verbiste data
// files, and conjugation by analogy for verbs they do not list. Only the
// French present indicative is read. This header names no library type, so
// tests and benchmarks can use it without the library's headers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin {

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

    // The library's data files; the environment variable LIBDATADIR names
    // another folder that holds them.
    static Dateien StandardDateien();

    // Reads the two data files; nothing when either is missing or unreadable.
    static std::optional<VerbisteDaten> Lade(const Dateien& dateien);

    // The data of this process, loaded from StandardDateien() at the first
    // call. Null when the data is missing; that is reported once on stderr.
    static const VerbisteDaten* Gemeinsam();

    // A verb that the data lists, with its forms (first variant where the
    // data gives several, but for two templates whose first is wrong). All six are empty for a verb
    // without a present tense ("quérir").
    std::optional<Treffer> Suche(std::string_view Verb) const;

    // An unlisted verb in "er", "re" or "ir", conjugated through the template
    // of the listed verbs that share the longest ending with it: at least
    // three letters, less than the whole verb ("tir" is no "sortir"), and
    // reaching at least one letter before the part that the template changes,
    // since that letter decides the template ("-oyer", "-eyer"). Where several
    // listed verbs qualify, the template most of them use wins.
    std::optional<Sechs> Analog(std::string_view Verb) const;

    std::size_t Verbzahl() const { return verben_.size(); }

  private:
    struct Vorlage {
        std::string Endung;              // what the template replaces at the end of the infinitive
        Sechs Endungen;                  // what it puts there, per person
        std::array<bool, 6> Vorhanden{}; // false where the verb lacks the person
    };
    static bool OhnePraesens(const Vorlage& vorlage);
    struct Verb {
        std::string Infinitiv;
        std::uint16_t Vorlage = 0;
        bool AspiriertesH = false;
    };

    static Sechs Bilde(std::string_view Verb, const Vorlage& vorlage);

    std::vector<Vorlage> vorlagen_;
    std::vector<Verb> verben_;                    // sorted by infinitive
    std::vector<std::string> umgekehrt_;          // the infinitives reversed byte by byte, sorted
    std::vector<std::uint16_t> umgekehrtVorlage_; // template of each entry of umgekehrt_
};

} // namespace tormelin
