// The terminal driver on a pseudo-terminal: a child process opens it as its controlling
// terminal, the test plays the terminal on the master side.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <poll.h>
#include <span>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/app/Program.h"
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
[[noreturn]] void Child(int report) {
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

// One cell of the frames below changes per step: the clock's seconds twice, the far
// corners and the middle, in glyphs of one, two and three bytes of UTF-8.
struct CellChange { int X, Y; uint8_t Ch; };
constexpr CellChange kOneCell[] = {{78, 0, '8'}, {78, 0, '9'}, {79, 24, 0xB0}, {0, 0, 0x8F},
                                   {40, 12, 0xE0}, {0, 24, 'x'}, {79, 0, 0xDB}, {41, 12, 0xC4}};

// The child for frames: on each key it takes the next step and reports "D<step>;".
// Steps: the first frame; each change of kOneCell; the same frame again; a dialog-sized
// change of twelve rows; an application's first screen; two hundred of its idle passes.
[[noreturn]] void FrameChild(int report) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    TerminalDriver d;
    if (!d.Open()) _exit(10);
    TScreenBuffer f(80, 25);
    f.Fill({0xB0, 0x70});
    std::unique_ptr<TApplication> app;
    for (int step = 0;; ++step) {
        const int changes = int(std::size(kOneCell));
        if (step == 0 || step == changes + 1) {
            d.Flush(f, {-1, -1}, TCursorShape::Hidden);
        } else if (step <= changes) {
            const CellChange& c = kOneCell[step - 1];
            f.At(c.X, c.Y).Ch = c.Ch;
            d.Flush(f, {-1, -1}, TCursorShape::Hidden);
        } else if (step == changes + 2) {
            for (int y = 6; y < 18; ++y)
                for (int x = 20; x < 60; ++x) f.At(x, y) = {' ', 0x7F};
            d.Flush(f, {-1, -1}, TCursorShape::Hidden);
        } else if (step == changes + 3) {
            app = std::make_unique<TApplication>(d);
            app->InitScreen();
            app->Redraw();
        } else if (step == changes + 4) {
            for (int i = 0; i < 200; ++i) {
                app->Idle();
                app->Redraw();
            }
        } else {
            break;
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "D%d;", step);
        ssize_t r = write(report, buf, std::strlen(buf));
        (void)r;
        TEvent ev;
        while (!d.WaitEvent(ev, -1) || ev.What != evKeyDown) {
        }
    }
    app.reset();
    d.Close();
    _exit(0);
}

class Pty {
public:
    int Master = -1, Report = -1;
    pid_t Pid = -1;
    std::string Screen, Reports;   // all the child wrote to the terminal, and to the pipe

    bool Start(void (*child)(int) = Child) {
        int p[2];
        if (pipe(p) != 0) return false;
        winsize ws {};
        ws.ws_row = 25;
        ws.ws_col = 80;
        Pid = forkpty(&Master, nullptr, nullptr, &ws);
        if (Pid == 0) { close(p[0]); child(p[1]); }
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
    // What the terminal received since the last call, read until it was quiet for a
    // tenth of a second.
    size_t Taken = 0;
    std::string Drain() {
        for (;;) {
            pollfd fd{Master, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) break;
            char buf[4096];
            ssize_t n = read(Master, buf, sizeof buf);
            if (n <= 0) break;
            Screen.append(buf, size_t(n));
        }
        std::string s = Screen.substr(Taken);
        Taken = Screen.size();
        return s;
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

TEST(TerminalDriver, SmallChangesGoOutBareLargeOnesWrappedAndIdleWritesNothing) {
    Pty t;
    ASSERT_TRUE(t.Start(FrameChild));
    const std::string begin(TermSeq::SyncBegin), end(TermSeq::SyncEnd);
    auto step = [&](int k) {
        EXPECT_TRUE(t.WaitFor("D" + std::to_string(k) + ";", t.Reports)) << t.Reports;
        std::string bytes = t.Drain();
        t.Send("n");
        return bytes;
    };
    auto wrapped = [&](const std::string& b) {
        return b.find(begin) != std::string::npos && b.size() >= end.size() &&
               b.compare(b.size() - end.size(), end.size(), end) == 0;
    };
    // The first frame, whole: after the modes, wrapped.
    std::string first = step(0);
    EXPECT_EQ(first.find(Join(TermSeq::Setup)), 0u);
    EXPECT_TRUE(wrapped(first)) << testing::PrintToString(first);
    int k = 1;
    for (const CellChange& c : kOneCell) {
        std::string bytes = step(k++);
        EXPECT_LE(bytes.size(), 12u) << c.X << "," << c.Y << ": " << testing::PrintToString(bytes);
        EXPECT_EQ(bytes.find(begin), std::string::npos);
    }
    EXPECT_EQ(step(k++), "");                    // nothing changed
    EXPECT_TRUE(wrapped(step(k++)));             // twelve rows changed
    EXPECT_TRUE(wrapped(step(k++)));             // an application's first screen
    EXPECT_EQ(step(k++), "");                    // its idle passes
    int status = t.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The programs ignore the signals of a failed write; those that reach them change
// nothing, and the terminal is as they left it.
TEST(TerminalDriver, WriteSignalsAreIgnoredOnceTheProgramSaysSo) {
    Pty t;
    ASSERT_TRUE(t.Start([](int report) {
        IgnoreWriteSignals();
        Child(report);
    }));
    ASSERT_TRUE(t.WaitFor("HELLO", t.Screen));
    kill(t.Pid, SIGPIPE);
    kill(t.Pid, SIGXFSZ);
    t.Send("q");
    EXPECT_TRUE(t.WaitFor("cooked;", t.Reports)) << t.Reports;
    int status = t.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
