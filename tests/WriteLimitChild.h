#pragma once
// Runs a piece of a test in a child process under a file size limit (a disk that is
// full as far as the writer can tell), the write signals ignored as the programs ignore
// them: fn returns what it has to say, and the parent gets it back with how the child
// ended.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/host/WriteSignals.h"

struct TChildResult {
    bool ExitedCleanly = false;   // false: killed by a signal (SIGXFSZ) or failed to report
    int Status = 0;
    std::string Said;
};

inline TChildResult RunWithFileSizeLimit(rlim_t bytes, const std::function<std::string()>& fn) {
    TChildResult r;
    int report[2];
    if (::pipe(report) != 0) return r;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        IgnoreWriteSignals();
        struct rlimit lim {bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        std::string said = fn();
        ssize_t w = ::write(report[1], said.data(), said.size());
        ::_exit(w == ssize_t(said.size()) ? 0 : 1);
    }
    ::close(report[1]);
    char buf[512];
    for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;) r.Said.append(buf, size_t(n));
    ::close(report[0]);
    if (child > 0 && ::waitpid(child, &r.Status, 0) == child)
        r.ExitedCleanly = WIFEXITED(r.Status) && WEXITSTATUS(r.Status) == 0;
    return r;
}
