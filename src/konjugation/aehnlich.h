// Known verbs that a typed verb may have meant: learners often leave out
// accents, cedillas and diaereses ("etre" for "être").
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tormelin {

// Every known verb (built-in tables and Verbiste data) under its form
// without accents, built at the first call. The views point into constant
// tables that live as long as the process.
using Verbverzeichnis = std::unordered_map<std::string, std::vector<std::string_view>>;
const Verbverzeichnis& BekannteVerben();

// The known verbs (built-in tables and Verbiste data) that equal the verb
// once both are lower-cased and stripped by OhneAkzente, sorted. Empty for a
// known verb, since it needs no help, and for one that no known verb is
// close to ("googler").
std::vector<std::string> AehnlicheVerben(std::string_view Verb);

// The typed input with a known verb in place of its infinitive.
struct Verbesserung {
    std::string Verb;    // as on the card: lower-cased, reflexive pronoun included
    std::string Eingabe; // the whole input, pronoun and translation as typed

    friend bool operator==(const Verbesserung&, const Verbesserung&) = default;
};

// One Verbesserung per verb of GemeinteVerben for the input's infinitive,
// the one behind a reflexive pronoun included ("se reveiller", "recevoire").
std::vector<Verbesserung> Verbesserungen(std::string_view Eingabe);

} // namespace tormelin
