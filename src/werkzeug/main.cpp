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
    return tormelin::Kartenwerkzeug(argumente, std::cin, std::cout, std::cerr,
                                    isatty(STDERR_FILENO) == 1);
}
