// Copies of espeak-ng's installed voice data, damaged as a user's copy may
// be, for the tests of speech and of the programs that speak; and the helper
// programs that speak for a process.
#pragma once

#include <filesystem>
#include <sys/types.h>
#include <vector>

namespace tormelin::test {

// How a copy of the voice's data is damaged.
struct Schaden {
    const char* name;
    const char* datei; // in espeak-ng-data
    enum Art { Gekuerzt, Pipe, Geraet } art;
    double anteil; // Gekuerzt: of the file's bytes left, or
    long bytes;    // the bytes left
    // Only sounds are damaged: the transcription, which needs none, may
    // still work, as far as the library's reading past the data allows.
    bool nurKlaenge;
};

// Damages that make espeak-ng crash, smash its stack or wait for ever: a
// dictionary cut short in its header or inside its rules, phoneme data cut
// to 30 to 50 %, a named pipe or a device in place of a file.
const std::vector<Schaden>& Schaeden();

// Makes in `ordner` what ESPEAK_DATA_PATH names: a folder "espeak-ng-data"
// with the installed data linked entry by entry, so that single files can
// be removed or replaced; its path.
std::filesystem::path Sprachdaten(const std::filesystem::path& ordner);

void Beschaedige(const std::filesystem::path& daten, const Schaden& schaden);

// The helper programs that speak for the process `eltern`, and their state
// as /proc shows it: 'Z' for one that ended and was not reaped.
struct Sprecherprozess {
    pid_t pid;
    char zustand;
};
std::vector<Sprecherprozess> Sprecherprozesse(pid_t eltern);

} // namespace tormelin::test
