#include "ProcessRunner.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zentu::devserver {

namespace {
// Closes every descriptor from 3 up in the child: the server's listening socket, its clients'
// connections and the database must not stay open in (and be held alive by) a long encode.
// Only system calls here: this runs between fork and exec.
void closeInheritedDescriptors(int highest) {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, 0U) == 0)
        return;
#endif
    for (int fd = 3; fd <= highest; ++fd)
        close(fd);
}

int highestDescriptor() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > 1U << 20)
        return 1 << 16;
    return int(limit.rlim_cur) - 1;
}
} // namespace

int ProcessRunner::run(const std::vector<std::string> &arguments, std::string &output,
                       std::atomic<pid_t> *running, Priority priority) {
    if (arguments.empty())
        return -1;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const int highest = highestDescriptor();

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec: other threads may hold locks.
        // The child dies with the server, so a stopped server leaves no encoder running.
        // The server blocks its stop signals and ignores SIGPIPE; neither may be inherited.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction defaults {};
        defaults.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &defaults, nullptr);
        if (priority == Priority::Background)
            setpriority(PRIO_PROCESS, 0, 19);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        closeInheritedDescriptors(highest);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        output = std::string("cannot start ") + arguments[0] + ": " + std::strerror(errno);
        return -1;
    }
    if (running)
        running->store(pid);
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count > 0) {
            // Only the tail matters for an error report; keep memory bounded.
            output.append(buffer, size_t(count));
            if (output.size() > size_t{64} * 1024)
                output.erase(0, output.size() - size_t{32} * 1024);
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    // The output ended, so the program is ending: nobody may signal its id once it is reaped.
    if (running)
        running->store(0);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace zentu::devserver
