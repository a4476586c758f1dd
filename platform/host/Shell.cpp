#include "platform/host/Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/Environment.h"
#include "platform/host/WriteSignals.h"
#include "platform/screen/Driver.h"

std::FILE* ShellConsole = stdout;

std::string CommandInterpreter() {
    std::string s = GetEnv("COMSPEC");
    if (s.empty()) s = GetEnv("SHELL");
    if (s.empty()) s = "/bin/sh";
    return s;
}

namespace {

TExecResult Spawn(const std::string& path, std::string_view argv0, const std::vector<std::string>& args) {
    TExecResult r;
    // Everything the child needs is made before the fork: after it, in a process
    // with threads, the child may only make system calls.
    std::string name(argv0);
    std::vector<char*> argv;
    argv.push_back(name.data());
    std::vector<std::string> copies(args);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        r.Error = errno;
        return r;
    }
    // The keys that interrupt, quit or stop reach the whole foreground group: they
    // are meant for the child, so the program ignores them while it waits.
    struct sigaction ignore {}, oldInt {}, oldQuit {}, oldStop {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    sigaction(SIGTSTP, &ignore, &oldStop);
    sigset_t none;
    sigemptyset(&none);

    pid_t pid = fork();
    if (pid == 0) {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        sigaction(SIGTSTP, &oldStop, nullptr);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        RestoreWriteSignals();
        execv(path.c_str(), argv.data());
        int e = errno;
        ssize_t w = write(report[1], &e, sizeof e);
        (void)w;
        _exit(127);
    }
    int forkError = errno;
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        r.Error = forkError;
    } else {
        int childError = 0;
        ssize_t n;
        do n = read(report[0], &childError, sizeof childError);
        while (n < 0 && errno == EINTR);
        close(report[0]);
        // A child stopped by the stop key would leave the program waiting with the
        // terminal given away and nothing to bring it back: it is let go on.
        int status = 0;
        pid_t w;
        for (;;) {
            w = waitpid(pid, &status, WUNTRACED);
            if (w < 0 && errno == EINTR) continue;
            if (w == pid && WIFSTOPPED(status)) {
                kill(pid, SIGCONT);
                continue;
            }
            break;
        }
        if (n == ssize_t(sizeof childError)) {
            r.Error = childError;
        } else if (w == pid) {
            r.Status = TExecStatus::Ok;
            r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status)
                       : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        } else {
            r.Error = errno;
        }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    sigaction(SIGTSTP, &oldStop, nullptr);
    return r;
}

TExecResult NotFound(int error = ENOENT) {
    TExecResult r;
    r.Status = TExecStatus::NotFound;
    r.Error = error;
    return r;
}

TExecResult RunSuspended(TDriver& driver, const std::vector<std::string>& args, std::string_view notice) {
    std::string shell = CommandInterpreter();
    std::string path = FindProgram(shell);
    if (path.empty()) return NotFound();
    std::fflush(stdout);
    driver.Suspend();
    if (!notice.empty() && ShellConsole) {
        std::fwrite(notice.data(), 1, notice.size(), ShellConsole);
        std::fputc('\n', ShellConsole);
        std::fflush(ShellConsole);
    }
    TExecResult r = Spawn(path, shell, args);
    driver.Resume();
    return r;
}

}  // namespace

TExecResult Exec(std::string_view program, const std::vector<std::string>& args) {
    std::string path = FindProgram(program);
    if (path.empty()) return NotFound();
    std::fflush(stdout);
    return Spawn(path, program, args);
}

TExecResult RunShell(TDriver& driver, std::string_view notice) { return RunSuspended(driver, {}, notice); }

TExecResult RunCommand(TDriver& driver, std::string_view commandLine, std::string_view notice) {
    return RunSuspended(driver, {"-c", std::string(commandLine)}, notice);
}
