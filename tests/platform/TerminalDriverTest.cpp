// The terminal driver on a pseudo-terminal: a child process opens it as its controlling
// terminal, the test plays the terminal on the master side.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <span>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/host/WriteSignals.h"
#include "platform/screen/TermSeq.h"
#include "platform/screen/TerminalDriver.h"

namespace {

std::string Join(std::span<const std::string_view> seqs) {
    std::string s;
    for (std::string_view q : seqs) s += q;
    return s;
}

// The child: opens the driver, shows a frame, reports each event on the pipe
// ("K<code>;", "S<w>x<h>;" for a new size) until q, then closes and reports the modes.
[[noreturn]] void Child(int report, bool ignoreWriteSignals) {
    if (ignoreWriteSignals) IgnoreWriteSignals();
    auto Say = [&](const std::string& s) {
        ssize_t r = write(report, s.data(), s.size());
        (void)r;
    };
    TerminalDriver d;
    if (!d.Open()) _exit(10);
    TScreenBuffer f(d.Size().X, d.Size().Y);
    f.Fill({' ', 0x07});
    for (int i = 0; i < 5; ++i) f.At(i, 0) = {uint8_t("HELLO"[i]), 0x1E};
    d.Flush(f, {-1, -1}, TCursorShape::Hidden);
    char buf[64];
    for (;;) {
        TEvent ev;
        TPoint size;
        if (d.TakeResize(size)) {
            std::snprintf(buf, sizeof buf, "S%dx%d;", size.X, size.Y);
            Say(buf);
        }
        if (!d.WaitEvent(ev, -1)) continue;
        if (ev.What != evKeyDown) continue;
        std::snprintf(buf, sizeof buf, "K%04X;", ev.Key.KeyCode);
        Say(buf);
        if (ev.Key.CharCode() == 'q') break;
    }
    d.Close();
    termios t {};
    tcgetattr(0, &t);
    Say((t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG) ? "cooked;" : "raw;");
    _exit(0);
}

class Pty {
public:
    int Master = -1, Report = -1;
    pid_t Pid = -1;
    std::string Screen, Reports;   // all the child wrote to the terminal, and to the pipe

    bool Start(bool ignoreWriteSignals = false) {
        int p[2];
        if (pipe(p) != 0) return false;
        winsize ws {};
        ws.ws_row = 25;
        ws.ws_col = 80;
        Pid = forkpty(&Master, nullptr, nullptr, &ws);
        if (Pid == 0) { close(p[0]); Child(p[1], ignoreWriteSignals); }
        close(p[1]);
        Report = p[0];
        return Pid > 0;
    }
    ~Pty() {
        if (Pid > 0) { kill(Pid, SIGKILL); waitpid(Pid, nullptr, 0); }
        if (Master >= 0) close(Master);
        if (Report >= 0) close(Report);
    }
    void Send(std::string_view bytes) { ASSERT_EQ(write(Master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Reads both sides until the text appears in one of them (five seconds at most).
    bool WaitFor(const std::string& text, const std::string& in) {
        for (int i = 0; i < 500; ++i) {
            if (in.find(text) != std::string::npos) return true;
            pollfd fds[2] = {{Master, POLLIN, 0}, {Report, POLLIN, 0}};
            if (poll(fds, 2, 10) <= 0) continue;
            char buf[4096];
            if (fds[0].revents & POLLIN) {
                ssize_t n = read(Master, buf, sizeof buf);
                if (n > 0) Screen.append(buf, size_t(n));
            }
            if (fds[1].revents & POLLIN) {
                ssize_t n = read(Report, buf, sizeof buf);
                if (n > 0) Reports.append(buf, size_t(n));
            }
        }
        return in.find(text) != std::string::npos;
    }
    bool SlaveCooked() {
        termios t {};
        tcgetattr(Master, &t);
        return (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    }
    int Wait() {
        int status = 0;
        waitpid(Pid, &status, 0);
        Pid = -1;
        return status;
    }
};

}  // namespace

TEST(TerminalDriver, TakesTheTerminalDecodesKeysAndGivesItBack) {
    Pty t;
    ASSERT_TRUE(t.Start());
    const std::string setup = Join(TermSeq::Setup), restore = Join(TermSeq::Restore);
    ASSERT_TRUE(t.WaitFor("HELLO", t.Screen)) << testing::PrintToString(t.Screen);
    EXPECT_EQ(t.Screen.find(setup), 0u);   // the modes first, then the frame
    EXPECT_FALSE(t.SlaveCooked());

    // A key sequence, Esc alone (it comes out once its wait is over), a new size, q.
    t.Send("\x1b[1;5A");
    EXPECT_TRUE(t.WaitFor("K8D00;", t.Reports)) << t.Reports;
    t.Send("\x1b");
    EXPECT_TRUE(t.WaitFor("K011B;", t.Reports)) << t.Reports;
    winsize ws {};
    ws.ws_row = 30;
    ws.ws_col = 100;
    ioctl(t.Master, TIOCSWINSZ, &ws);
    EXPECT_TRUE(t.WaitFor("S100x30;", t.Reports)) << t.Reports;
    t.Send("q");
    EXPECT_TRUE(t.WaitFor("cooked;", t.Reports)) << t.Reports;
    t.WaitFor(restore, t.Screen);
    EXPECT_NE(t.Screen.find(restore), std::string::npos);
    int status = t.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(TerminalDriver, FatalSignalRestoresTheTerminalAndKeepsItsDefaultAction) {
    for (int sig : {SIGTERM, SIGSEGV, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGTRAP,
                    SIGSYS, SIGRTMIN + 3, SIGRTMAX}) {
        Pty t;
        ASSERT_TRUE(t.Start());
        ASSERT_TRUE(t.WaitFor("HELLO", t.Screen));
        EXPECT_FALSE(t.SlaveCooked());
        kill(t.Pid, sig);
        const std::string restore = Join(TermSeq::Restore);
        EXPECT_TRUE(t.WaitFor(restore, t.Screen)) << sig;
        int status = t.Wait();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
        EXPECT_TRUE(t.SlaveCooked()) << sig;
    }
}

// The programs ignore the signals of a failed write; those that reach them change
// nothing, and the terminal is as they left it.
TEST(TerminalDriver, WriteSignalsAreIgnoredOnceTheProgramSaysSo) {
    Pty t;
    ASSERT_TRUE(t.Start(true));
    ASSERT_TRUE(t.WaitFor("HELLO", t.Screen));
    kill(t.Pid, SIGPIPE);
    kill(t.Pid, SIGXFSZ);
    t.Send("q");
    EXPECT_TRUE(t.WaitFor("cooked;", t.Reports)) << t.Reports;
    int status = t.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
