#include "werkzeug/werkzeug.h"

#include <csignal>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    // Over a file-size limit a write fails and is reported, instead of the
    // signal ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    const int status = tormelin::Kartenwerkzeug(argumente, std::cin, std::cout, std::cerr,
                                                isatty(STDERR_FILENO) == 1);
    if (const int signal = tormelin::Abbruchsignal()) {
        // The exit status a shell shows for the signal: 128 + its number.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return status;
}
