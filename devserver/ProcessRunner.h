#pragma once

#include <string>
#include <vector>

namespace zentu::devserver {

// Runs a program without a shell (arguments are passed as they are, never re-parsed) and
// collects what it prints.
class ProcessRunner {
public:
    // Returns the exit status (or 128 + signal, or -1 when it could not start); `output` gets
    // standard output and standard error together.
    static int run(const std::vector<std::string> &arguments, std::string &output);
};

} // namespace zentu::devserver
