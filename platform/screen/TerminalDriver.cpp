#include "platform/screen/TerminalDriver.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/screen/TermSeq.h"

// What the signal handlers need lives here, in plain globals written before the handlers
// are installed: they may only make async-signal-safe calls.
namespace {

volatile sig_atomic_t gInFd = -1, gOutFd = -1;
volatile sig_atomic_t gActive = 0;     // the terminal is in our modes
volatile sig_atomic_t gChild = 0;      // given to a child process by Suspend
volatile sig_atomic_t gHungUp = 0;
volatile sig_atomic_t gContinued = 0;  // came back from a stop
volatile sig_atomic_t gWinch = 0;
int gPipe[2] = {-1, -1};
termios gSaved;
char gRestore[256];
size_t gRestoreLen = 0;
TerminalDriver* gDriver = nullptr;
bool gAtExitSet = false;

// Every signal whose default action ends the program (the real-time ones too, below):
// the terminal is given back before it does. SIGPIPE and SIGXFSZ are not here: the
// program ignores them and reports the failed write.
constexpr int kFatal[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                          SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                          SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
struct sigaction gOld[NSIG];
bool gInstalled[NSIG];

alignas(16) char gAltStack[1 << 16];
bool gAltStackSet = false;

// Set when a handler wrote to the pipe, so that the idle loop reads it only then.
volatile sig_atomic_t gPoked = 0;

void Poke() {
    gPoked = 1;
    if (gPipe[1] >= 0) {
        ssize_t r = write(gPipe[1], "x", 1);
        (void)r;
    }
}

// Writes what it can without ever blocking: the descriptor is non-blocking.
void SafeWrite(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t r = write(fd, p, n);
        if (r > 0) { p += r; n -= size_t(r); continue; }
        if (r < 0 && errno == EINTR) continue;
        break;
    }
}

void SignalRestore() {
    if (!gActive) return;
    gActive = 0;
    // Also after a hang-up: a dead terminal fails the write at once, a live one (a HUP
    // sent by kill) gets its modes back.
    SafeWrite(gOutFd, gRestore, gRestoreLen);
    tcsetattr(gInFd, TCSANOW, &gSaved);
}

void RaiseAgain(int sig, const struct sigaction& with) {
    sigaction(sig, &with, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
}

void OnFatal(int sig) {
    int savedErrno = errno;
    if (sig == SIGHUP) gHungUp = 1;
    // While a child has the terminal, its Ctrl+C and Ctrl+\ are not ours.
    if ((sig == SIGINT || sig == SIGQUIT) && gChild) { errno = savedErrno; return; }
    SignalRestore();
    // The handler that was there before, usually the default action, takes it from here.
    RaiseAgain(sig, gOld[sig]);
    errno = savedErrno;
}

void OnTstp(int);

void InstallTstp() {
    struct sigaction sa {};
    sa.sa_handler = OnTstp;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
}

void OnTstp(int) {
    int savedErrno = errno;
    const bool was = gActive;
    SignalRestore();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    RaiseAgain(SIGTSTP, dfl);   // stops here until SIGCONT
    InstallTstp();
    if (was) { gContinued = 1; Poke(); }
    errno = savedErrno;
}

void OnCont(int) {
    int savedErrno = errno;
    // Stopped by SIGSTOP, which can't be caught: the shell may have reset the modes.
    if (gActive) { gContinued = 1; Poke(); }
    errno = savedErrno;
}

void OnWinch(int) {
    int savedErrno = errno;
    gWinch = 1;
    Poke();
    errno = savedErrno;
}

void Install(int sig, void (*handler)(int), int flags) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0) return;
    // A signal ignored when we started (nohup, a background job) stays ignored.
    if (old.sa_handler == SIG_IGN && !(old.sa_flags & SA_SIGINFO)) return;
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    gOld[sig] = old;
    gInstalled[sig] = sigaction(sig, &sa, nullptr) == 0;
}

void UninstallAll() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!gInstalled[sig]) continue;
        sigaction(sig, &gOld[sig], nullptr);
        gInstalled[sig] = false;
    }
}

void AtExit() {
    if (gDriver) gDriver->Close();
}

void AppendInt(std::string& s, int v) { s += std::to_string(v); }

bool IsPrefix(const char* s, const char* prefix) {
    return s && std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Chinese, Japanese and Korean locales, where terminals draw characters of ambiguous
// East Asian width (box drawing, Cyrillic) two cells wide.
bool EastAsianLocale() {
    const char* loc = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        loc = std::getenv(name);
        if (loc && *loc) break;
    }
    return IsPrefix(loc, "ja") || IsPrefix(loc, "ko") || IsPrefix(loc, "zh");
}

}  // namespace

TerminalDriver::~TerminalDriver() { Close(); }

std::string TerminalDriver::RestoreSequence() const {
    std::string s;
    for (std::string_view q : TermSeq::Restore)
        s += (LinuxConsole && q == TermSeq::CursorDefault) ? TermSeq::LinuxCursorDefault : q;
    return s;
}

bool TerminalDriver::Open() {
    if (Opened || gDriver) return false;
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        InFd = OutFd = fd;
        OwnFd = true;
    } else if (isatty(0) && isatty(1)) {
        InFd = 0;
        OutFd = 1;
        OwnFd = false;
    } else {
        return false;
    }
    if (tcgetattr(InFd, &gSaved) != 0 || pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        if (OwnFd) close(InFd);
        InFd = OutFd = -1;
        return false;
    }
    // Non-blocking, so that a terminal that stops reading never hangs us.
    SavedInFlags = fcntl(InFd, F_GETFL);
    SavedOutFlags = fcntl(OutFd, F_GETFL);
    fcntl(InFd, F_SETFL, SavedInFlags | O_NONBLOCK);
    if (OutFd != InFd) fcntl(OutFd, F_SETFL, SavedOutFlags | O_NONBLOCK);

    const char* term = std::getenv("TERM");
    LinuxConsole = term && std::strcmp(term, "linux") == 0;
    Output.Options.LinuxCursor = LinuxConsole;
    Output.Options.SyncOutput = Opt.SyncOutput < 0 ? !LinuxConsole : Opt.SyncOutput != 0;
    Output.Options.AnchorAmbiguous =
        Opt.AnchorAmbiguous < 0 ? EastAsianLocale() : Opt.AnchorAmbiguous != 0;
    std::string restore = RestoreSequence();
    gRestoreLen = std::min(restore.size(), sizeof gRestore);
    std::memcpy(gRestore, restore.data(), gRestoreLen);

    gInFd = InFd;
    gOutFd = OutFd;
    gHungUp = 0;
    gContinued = 0;
    gWinch = 0;
    gChild = 0;
    Dead = Suspended = false;
    ResizePending = ResizeReported = false;
    OriginalRows = 0;

    if (!gAltStackSet) {
        // A crash from a stack overflow still gets its handler run.
        stack_t old {};
        if (sigaltstack(nullptr, &old) == 0 && (old.ss_flags & SS_DISABLE)) {
            stack_t ss {};
            ss.ss_sp = gAltStack;
            ss.ss_size = sizeof gAltStack;
            sigaltstack(&ss, nullptr);
        }
        gAltStackSet = true;
    }
    for (int sig : kFatal) Install(sig, OnFatal, SA_ONSTACK);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, OnFatal, SA_ONSTACK);
    Install(SIGTSTP, OnTstp, SA_RESTART);
    Install(SIGCONT, OnCont, SA_RESTART);
    Install(SIGWINCH, OnWinch, SA_RESTART);
    if (!gAtExitSet) {
        std::atexit(AtExit);
        gAtExitSet = true;
    }
    gDriver = this;
    Opened = true;

    EnterMode();
    if (!QuerySize(CurSize)) CurSize = {80, 25};
    Input.Reset();
    return true;
}

void TerminalDriver::Close() {
    if (!Opened) return;
    if (OriginalRows && !Suspended) {
        std::string s(TermSeq::ResizeWindowPrefix);
        AppendInt(s, OriginalRows);
        s += ';';
        AppendInt(s, CurSize.X);
        s += TermSeq::ResizeWindowFinal;
        Write(s);
    }
    if (!Suspended) LeaveMode();
    UninstallAll();
    fcntl(InFd, F_SETFL, SavedInFlags);
    if (OutFd != InFd) fcntl(OutFd, F_SETFL, SavedOutFlags);
    if (OwnFd) close(InFd);
    InFd = OutFd = -1;
    gInFd = -1;
    gOutFd = -1;
    for (int& p : gPipe) {
        if (p >= 0) close(p);
        p = -1;
    }
    gChild = 0;
    gDriver = nullptr;
    Opened = Suspended = false;
}

void TerminalDriver::EnterMode() {
    termios raw = gSaved;
    // Every key arrives as bytes, Ctrl+C, Ctrl+Z and Ctrl+S included.
    raw.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    gActive = 1;   // from here on a signal restores
    tcsetattr(InFd, TCSANOW, &raw);
    std::string s;
    for (std::string_view q : TermSeq::Setup) s += q;
    Write(s);
    Output.Invalidate();
}

void TerminalDriver::LeaveMode() {
    if (!gActive) return;
    Write(std::string_view(gRestore, gRestoreLen));
    gActive = 0;
    tcsetattr(InFd, TCSANOW, &gSaved);
}

bool TerminalDriver::QuerySize(TPoint& size) const {
    winsize ws {};
    if (ioctl(OutFd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
    size = {ws.ws_col, ws.ws_row};
    return true;
}

void TerminalDriver::UpdateSize() {
    TPoint s;
    if (!QuerySize(s) || s == CurSize) return;
    CurSize = s;
    ResizePending = true;
    ResizeReported = false;
    Output.Invalidate();
}

bool TerminalDriver::TakeResize(TPoint& newSize) {
    HandleSignals();
    if (!ResizePending) return false;
    ResizePending = false;
    newSize = CurSize;
    return true;
}

void TerminalDriver::HandleSignals() {
    if (!Opened) return;
    if (gPoked) {
        gPoked = 0;
        char buf[64];
        while (read(gPipe[0], buf, sizeof buf) > 0) {
        }
    }
    if (gContinued) {
        gContinued = 0;
        if (!Suspended && !Dead) {
            EnterMode();
            Input.Reset();
            UpdateSize();
            if (!ResizePending) {
                OutBuf.clear();
                Output.Repaint(OutBuf);
                Write(OutBuf);
            }
        }
    }
    if (gWinch) {
        gWinch = 0;
        UpdateSize();
    }
    if (gHungUp) Dead = true;
}

void TerminalDriver::Write(std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    while (n > 0 && !Dead && !gHungUp) {
        ssize_t r = write(OutFd, p, n);
        if (r > 0) { p += r; n -= size_t(r); continue; }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd pfd{OutFd, POLLOUT, 0};
            int pr = poll(&pfd, 1, 1000);
            if (pr < 0 && errno == EINTR) continue;
            if (pr > 0 && !(pfd.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
            if (pr > 0) { Dead = true; return; }
            // The terminal takes nothing for a second: drop the rest, paint all next time.
            Output.Invalidate();
            return;
        }
        Dead = true;
    }
}

void TerminalDriver::ReadInput() {
    char buf[4096];
    for (int k = 0; k < 16; ++k) {
        ssize_t r = read(InFd, buf, sizeof buf);
        if (r > 0) {
            Input.Feed(std::string_view(buf, size_t(r)), NowUs());
            if (size_t(r) < sizeof buf) return;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        Dead = true;   // end of file or an error: the terminal is gone
        return;
    }
}

bool TerminalDriver::PopEvent(TEvent& ev) {
    while (Input.TakeEvent(ev)) {
        if (Opt.CtrlZSuspends && ev.What == evKeyDown && ev.Key.KeyCode == kbCtrlZ) {
            StopAsJob();
            continue;
        }
        return true;
    }
    return false;
}

void TerminalDriver::StopAsJob() {
    // What the terminal's own Ctrl+Z would do: stop the whole job, after giving the
    // terminal back; and take it again when the shell continues us.
    Suspend();
    kill(0, SIGTSTP);
    Resume();
}

bool TerminalDriver::WaitEvent(TEvent& ev, int64_t timeoutUs) {
    if (!Opened) return false;
    const int64_t end = timeoutUs < 0 ? INT64_MAX : NowUs() + timeoutUs;
    bool looked = false;
    for (;;) {
        HandleSignals();
        if (PopEvent(ev)) return true;
        if (ResizePending && !ResizeReported) {
            // Return at once so that the program takes the new size.
            ResizeReported = true;
            return false;
        }
        const int64_t now = NowUs();
        Input.Timeout(now);
        if (PopEvent(ev)) return true;
        if (looked && now >= end) return false;
        int64_t wake = end;
        if (int64_t d = Input.Deadline(); d >= 0 && d < wake) wake = d;
        pollfd fds[2] = {{(Dead || Suspended) ? -1 : InFd, POLLIN, 0}, {gPipe[0], POLLIN, 0}};
        timespec ts {};
        timespec* tsp = nullptr;
        if (wake != INT64_MAX) {
            const int64_t us = wake > now ? wake - now : 0;
            ts.tv_sec = time_t(us / 1000000);
            ts.tv_nsec = long(us % 1000000) * 1000;
            tsp = &ts;
        }
        const int r = ppoll(fds, 2, tsp, nullptr);
        looked = true;
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[0].revents & POLLIN) ReadInput();
        else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) Dead = true;
    }
}

void TerminalDriver::Flush(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) {
    HandleSignals();
    if (!Opened || Suspended || Dead || !gActive) return;
    OutBuf.clear();
    if (frame.Width() > CurSize.X || frame.Height() > CurSize.Y) {
        // A frame painted for the size before a resize: what fits, until the program
        // paints for the new size (cells past the edge would pile up in the last column).
        TScreenBuffer fit(std::min(frame.Width(), CurSize.X), std::min(frame.Height(), CurSize.Y));
        for (int y = 0; y < fit.Height(); ++y)
            std::copy_n(frame.Row(y), fit.Width(), fit.Row(y));
        Output.Encode(fit, cursor, shape, OutBuf);
    } else {
        Output.Encode(frame, cursor, shape, OutBuf);
    }
    if (!OutBuf.empty()) Write(OutBuf);
}

int64_t TerminalDriver::NowUs() {
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void TerminalDriver::Bell() {
    if (Opened && !Suspended && gActive) Write(TermSeq::Bell);
}

bool TerminalDriver::SetRows(int rows) {
    if (!Opened || Suspended || Dead || rows < 1) return false;
    HandleSignals();
    if (rows == CurSize.Y) return true;
    const char* term = std::getenv("TERM");
    if (std::getenv("TMUX") || std::getenv("STY") || LinuxConsole || IsPrefix(term, "screen") ||
        IsPrefix(term, "tmux"))
        return false;
    const int before = CurSize.Y;
    std::string s(TermSeq::ResizeWindowPrefix);
    AppendInt(s, rows);
    s += ';';
    AppendInt(s, CurSize.X);
    s += TermSeq::ResizeWindowFinal;
    Write(s);
    // Terminals that allow it follow within a few milliseconds; others ignore it.
    for (int i = 0; i < 30; ++i) {
        poll(nullptr, 0, 10);
        TPoint now;
        if (QuerySize(now) && now.Y == rows) {
            if (OriginalRows == 0) OriginalRows = before;
            else if (rows == OriginalRows) OriginalRows = 0;
            UpdateSize();
            return true;
        }
    }
    return false;
}

void TerminalDriver::Suspend() {
    if (!Opened || Suspended) return;
    Suspended = true;
    gChild = 1;
    LeaveMode();
}

void TerminalDriver::Resume() {
    if (!Opened || !Suspended) return;
    HandleSignals();   // a stop while suspended needs no extra set-up
    Suspended = false;
    gChild = 0;
    if (Dead) return;
    EnterMode();
    Input.Reset();
    UpdateSize();
    if (!ResizePending) {
        OutBuf.clear();
        Output.Repaint(OutBuf);
        Write(OutBuf);
    }
}
