// German translations of French verbs from a dictionary in dictd's format
// (an index of headwords and a gzip or dictzip file of entries), such as
// Debian's dict-freedict-fra-deu, the language pair's Woerterbuchpaket. The
// dictionary is optional: it is read on the first look-up, and without it
// every look-up finds nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tormelin {

// One sense of a verb entry.
struct Bedeutung {
    // German, in the dictionary's order: "eintreten", "schuldig sein".
    std::vector<std::string> Woerter;
    std::string Erklaerung;  // the French gloss; may be empty
    bool Pronominal = false; // a sense of the reflexive verb

    friend bool operator==(const Bedeutung&, const Bedeutung&) = default;
};

struct Uebersetzungen {
    // The verb's senses in the dictionary's order; for a reflexive input
    // those of the reflexive verb first.
    std::vector<Bedeutung> Bedeutungen;
    // Every German word of the senses once, the likeliest first: the first
    // is the proposal for a missing translation.
    std::vector<std::string> Vorschlaege;
    std::string Aussprache; // the IPA of the headword, "ɑ̃.tʁe"; may be empty
};

// The folder or index file named by TORMELIN_WOERTERBUCH, else dictd's data
// folder.
std::filesystem::path Woerterbuchort();

class Woerterbuch {
  public:
    // Ort: a folder holding the language pair's Woerterbuchindex
    // (freedict-fra-deu.index), or an index file whose entries lie beside it
    // in the same name with .dict.dz or .dict. Nothing is read here.
    explicit Woerterbuch(std::filesystem::path Ort);
    ~Woerterbuch();
    Woerterbuch(const Woerterbuch&) = delete;
    Woerterbuch& operator=(const Woerterbuch&) = delete;

    // The translations of the verb in an input as the edit field takes it
    // ("entrer", "se laver", "avoir peur;Angst haben"; the translation behind
    // the verb is ignored): a verb phrase's own entry if the dictionary has
    // one, else the verb's; a reflexive verb's own entry and the verb's,
    // whose pronominal senses come first. Only verb entries count. Empty when
    // the verb is missing or the dictionary cannot be read.
    Uebersetzungen Nachschlagen(std::string_view Eingabe);

    // Why the dictionary cannot be read, in German; empty while it can. Reads
    // the dictionary if no look-up has yet.
    const std::optional<std::string>& Fehler();

  private:
    struct Daten;
    Daten* Geoeffnet();

    std::filesystem::path ort;
    std::unique_ptr<Daten> daten;
    std::optional<std::string> fehler;
    bool versucht = false;
};

// The dictionary at Woerterbuchort(), one for the whole program. Not for use
// from several threads at once.
Woerterbuch& Standardwoerterbuch();

// The dictionary's first choice for an input without a translation;
// nothing for an input that has one, as "entrer eintreten" or "avoir
// peur;Angst haben".
std::optional<std::string> Vorschlag(Woerterbuch& woerterbuch, std::string_view Eingabe);

// What a pick-list offers: the first choice, then each sense's German words
// joined by ", ", each text once.
std::vector<std::string> Auswahl(const Uebersetzungen& uebersetzungen);

// The input with Uebersetzung behind its verb, instead of the translation it
// had: behind a blank, or behind ";" after a verb phrase ("avoir
// peur;fürchten").
std::string MitUebersetzung(std::string_view Eingabe, std::string Uebersetzung);

// The senses of one verb entry, as the dictionary holds it: a line of the
// headword, its IPA between slashes and its part of speech in angle brackets
// ("<v>"), then per sense a numbered line of German words separated by
// commas and a line of French gloss. A German line may serve several
// glosses, each after a line of its number alone: each gloss is a sense with
// these words. Nothing for entries of other parts of speech. As with typed
// text, control characters (a tab, ESC) become blanks, and words, glosses
// and the IPA lose their outer blanks.
std::vector<Bedeutung> Verbbedeutungen(std::string_view Eintrag, std::string* Aussprache = nullptr);

// The German words of the senses, the likeliest first. A word gains for every
// sense that names it, less behind the first place of the sense, as a phrase
// of several words, in a sense of a special register ("(Figuré)",
// "(Vieilli)"), and in a sense of the other voice: a pronominal one for a
// plain verb, a plain one for a reflexive verb. Ties keep the dictionary's
// order.
std::vector<std::string> Rangfolge(const std::vector<Bedeutung>& Bedeutungen, bool Reflexiv);

} // namespace tormelin
