#pragma once

#include <atomic>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zentu::devserver {

// Runs a program without a shell (arguments are passed as they are, never re-parsed) and
// collects what it prints.
class ProcessRunner {
public:
    // Returns the exit status (or 128 + signal, or -1 when it could not start); `output` gets
    // standard output and standard error together. While the program runs, `running` (when
    // given) holds its process id, so that another thread can stop it. A program run at
    // `Priority::Background` gets the processor only when nothing else wants it.
    enum class Priority { Normal, Background };
    static int run(const std::vector<std::string> &arguments, std::string &output,
                   std::atomic<pid_t> *running = nullptr, Priority priority = Priority::Normal);
};

} // namespace zentu::devserver
