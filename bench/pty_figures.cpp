// What a user's terminal receives from the programs, measured from outside: each
// program runs in a pseudo-terminal of 80x25 as in a real session (TERM=xterm-256color,
// a UTF-8 locale), and every byte it writes is counted on the terminal's side.
//
//   pty_figures NAME=PROGRAM ...   the programs side by side: their first screen, the
//                                  idle bytes per minute, the clock's tick, the idle
//                                  processor time, the menu bar highlight (F10) and Esc
//   pty_figures --driver           the terminal driver itself: a full frame, then single
//                                  cells changed all over the screen (each keeping its
//                                  colour), as the driver writes them: on a screen of one
//                                  colour (the character alone), and on a screen like the
//                                  designer's (with the colour changes that takes)
//
// Prints one line per figure: "figure NAME.WHAT VALUE UNIT". BENCH_IDLE_SECONDS sets
// how long the idle phase lasts (60 by default).
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "platform/screen/TermSeq.h"
#include "platform/screen/TerminalDriver.h"

namespace {

int64_t NowUs() {
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Processor time of a process and its threads, in nanoseconds.
int64_t CpuNs(pid_t pid) {
    int64_t total = 0;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/schedstat", int(pid));
    if (FILE* f = std::fopen(path, "r")) {
        long long ns = 0;
        if (std::fscanf(f, "%lld", &ns) == 1) total = ns;
        std::fclose(f);
    }
    return total;
}

struct Burst { int64_t At; size_t Bytes; };

struct Program {
    std::string Name, Path;
    pid_t Pid = -1;
    int Master = -1;
    std::string Dir;
    std::vector<Burst> Bursts;   // output grouped by pauses of 20 ms
    size_t Total = 0;
    int64_t LastAt = 0;

    bool Start() {
        char tmpl[] = "/tmp/pty-figures-XXXXXX";
        if (!mkdtemp(tmpl)) return false;
        Dir = tmpl;
        winsize ws {};
        ws.ws_row = 25;
        ws.ws_col = 80;
        Pid = forkpty(&Master, nullptr, nullptr, &ws);
        if (Pid < 0) return false;
        if (Pid == 0) {
            if (chdir(Dir.c_str()) != 0) _exit(126);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            unsetenv("TMUX");
            unsetenv("COLORTERM");
            execl(Path.c_str(), Path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
        return true;
    }

    void Read() {
        char buf[65536];
        for (;;) {
            ssize_t n = read(Master, buf, sizeof buf);
            if (n <= 0) return;
            const int64_t now = NowUs();
            if (Bursts.empty() || now - LastAt > 20'000) Bursts.push_back({now, 0});
            Bursts.back().Bytes += size_t(n);
            Total += size_t(n);
            LastAt = now;
        }
    }

    void Send(std::string_view keys) {
        ssize_t r = write(Master, keys.data(), keys.size());
        (void)r;
    }

    void Stop() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            for (int i = 0; i < 100 && waitpid(Pid, nullptr, WNOHANG) == 0; ++i) {
                Read();
                usleep(10'000);
            }
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
        if (Master >= 0) close(Master);
        std::string rm = "rm -rf '" + Dir + "'";
        if (!Dir.empty() && std::system(rm.c_str()) != 0) std::perror("rm");
    }

    // The bytes of the bursts that began between from and to.
    size_t Between(int64_t from, int64_t to) const {
        size_t n = 0;
        for (const Burst& b : Bursts)
            if (b.At >= from && b.At < to) n += b.Bytes;
        return n;
    }
};

// Reads every program's output for the given time.
void Pump(std::vector<Program>& ps, int64_t us) {
    const int64_t end = NowUs() + us;
    for (;;) {
        const int64_t now = NowUs();
        if (now >= end) break;
        std::vector<pollfd> fds;
        for (Program& p : ps) fds.push_back({p.Master, POLLIN, 0});
        poll(fds.data(), fds.size(), int(std::max<int64_t>(1, (end - now) / 1000)));
        for (Program& p : ps) p.Read();
    }
}

void Figure(const Program& p, const char* what, double v, const char* unit) {
    std::printf("figure %s.%s %.3f %s\n", p.Name.c_str(), what, v, unit);
}

// Waits for a burst to end (a clock tick), then a little more, so that a key's answer
// is measured between two ticks.
void AfterTick(std::vector<Program>& ps, Program& p) {
    const size_t before = p.Bursts.size();
    const int64_t end = NowUs() + 1'500'000;
    while (p.Bursts.size() == before && NowUs() < end) Pump(ps, 5'000);
    Pump(ps, 50'000);
}

// The fewest bytes a key brought over a few tries: its answer begins within answerUs
// (Esc waits for what may follow it); a tick that falls in the window adds to one try.
size_t KeyBytes(std::vector<Program>& ps, Program& p, std::string_view key, int64_t answerUs) {
    size_t best = SIZE_MAX;
    for (int round = 0; round < 5; ++round) {
        AfterTick(ps, p);
        const int64_t at = NowUs();
        p.Send(key);
        Pump(ps, answerUs + 200'000);
        best = std::min(best, p.Between(at, at + answerUs));
        // Back to the desktop for the next try.
        if (key != "\x1b") {
            p.Send("\x1b");
            Pump(ps, 400'000);
        } else {
            p.Send("\x1b[21~");
            Pump(ps, 400'000);
        }
    }
    return best;
}

// The child of --driver: a frame of one colour, or like the designer's (menu bar,
// desktop, a window, a status line), then one changed cell per flush.
[[noreturn]] void DriverChild(int pipeFd, int ackFd, int changes, bool uniform) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    TerminalDriver d;
    if (!d.Open()) _exit(10);
    TScreenBuffer f(80, 25);
    f.Fill({0xB0, 0x71});
    for (int x = 0; x < 80 && !uniform; ++x) f.At(x, 0) = f.At(x, 24) = {' ', 0x70};
    for (int y = 5; y < 18 && !uniform; ++y)
        for (int x = 10; x < 60; ++x) f.At(x, y) = {uint8_t(y == 5 || y == 17 ? 0xCD : 0xE0 + x % 16), 0x1F};
    // Each flush waits for the terminal's side to have read it.
    auto tell = [&] {
        char c;
        if (write(pipeFd, "x", 1) != 1 || read(ackFd, &c, 1) != 1) _exit(11);
    };
    d.Flush(f, {-1, -1}, TCursorShape::Hidden);
    tell();
    uint32_t seed = 866;
    static const uint8_t glyphs[] = {'7', 'a', 0x8F, 0xE0, 0xB0, 0xC4, 0xDB, 0xFC};
    for (int i = 0; i < changes; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int(seed >> 8) % 80, y = int(seed >> 20) % 25;
        TCell& c = f.At(x, y);
        c.Ch = glyphs[(seed >> 4) % sizeof glyphs] == c.Ch ? uint8_t('#') : glyphs[(seed >> 4) % sizeof glyphs];
        d.Flush(f, {-1, -1}, TCursorShape::Hidden);
        tell();
    }
    d.Close();
    _exit(0);
}

int DriverFigures(bool uniform) {
    int p[2], ack[2];
    if (pipe(p) != 0 || pipe(ack) != 0) return 1;
    winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    const int changes = 200;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) return 1;
    if (pid == 0) {
        close(p[0]);
        close(ack[1]);
        DriverChild(p[1], ack[0], changes, uniform);
    }
    close(p[1]);
    close(ack[0]);
    // After each flush: what the terminal got until it was quiet for 30 ms.
    auto frame = [&]() {
        char c;
        if (read(p[0], &c, 1) != 1) return std::string();
        std::string got;
        for (;;) {
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 30) <= 0) break;
            char buf[65536];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, size_t(n));
        }
        ssize_t r = write(ack[1], "x", 1);
        (void)r;
        return got;
    };
    const std::string first = frame();
    const std::string_view end = TermSeq::SyncEnd;
    const bool wrapped = first.find(TermSeq::SyncBegin) != std::string::npos && first.size() >= end.size() &&
                         first.compare(first.size() - end.size(), end.size(), end) == 0;
    size_t worst = 0, total = 0;
    for (int i = 0; i < changes; ++i) {
        const std::string b = frame();
        worst = std::max(worst, b.size());
        total += b.size();
    }
    const char* what = uniform ? "one_cell" : "one_cell_in_colour";
    if (uniform) std::printf("figure driver.full_frame_wrapped %d \n", wrapped ? 1 : 0);
    std::printf("figure driver.%s_bytes %zu B\n", what, worst);
    std::printf("figure driver.%s_bytes_avg %.3f B\n", what, double(total) / changes);
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "pty_figures: the driver's child failed (%d)\n", status);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (argc == 2 && std::string(argv[1]) == "--driver") return DriverFigures(true) | DriverFigures(false);
    std::vector<Program> ps;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        size_t eq = a.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "usage: pty_figures NAME=PROGRAM ...\n");
            return 2;
        }
        Program p;
        p.Name = a.substr(0, eq);
        p.Path = a.substr(eq + 1);
        ps.push_back(std::move(p));
    }
    const char* secsEnv = std::getenv("BENCH_IDLE_SECONDS");
    const int secs = secsEnv ? std::max(5, std::atoi(secsEnv)) : 60;
    for (Program& p : ps)
        if (!p.Start()) { std::perror(p.Path.c_str()); return 1; }

    // The first screen, then quiet.
    Pump(ps, 3'000'000);
    for (Program& p : ps) Figure(p, "first_screen_bytes", double(p.Total), "B");

    // Idle: nothing is pressed; what comes is the clock and the figures that change.
    const int64_t idleFrom = NowUs();
    std::vector<int64_t> cpu0;
    for (Program& p : ps) cpu0.push_back(CpuNs(p.Pid));
    Pump(ps, int64_t(secs) * 1'000'000);
    const double idleUs = double(NowUs() - idleFrom);
    for (size_t i = 0; i < ps.size(); ++i) {
        Program& p = ps[i];
        const double cpu = double(CpuNs(p.Pid) - cpu0[i]) / 1000.0;
        size_t bytes = 0, ticks = 0;
        std::vector<size_t> sizes;
        for (const Burst& b : p.Bursts) {
            if (b.At < idleFrom) continue;
            bytes += b.Bytes;
            ++ticks;
            sizes.push_back(b.Bytes);
        }
        std::sort(sizes.begin(), sizes.end());
        Figure(p, "idle_bytes_per_minute", double(bytes) * 60e6 / idleUs, "B");
        Figure(p, "idle_bytes_per_second", double(bytes) * 1e6 / idleUs, "B");
        // Most seconds change one digit of the clock; a new minute or hour changes more.
        Figure(p, "tick_bytes", sizes.empty() ? 0.0 : double(sizes[sizes.size() / 2]), "B");
        Figure(p, "tick_bytes_worst", sizes.empty() ? 0.0 : double(sizes.back()), "B");
        Figure(p, "ticks_per_second", double(ticks) * 1e6 / idleUs, "");
        Figure(p, "idle_cpu", cpu / idleUs * 100.0, "%");
    }

    // The menu bar: F10 highlights its first entry, Esc takes the highlight away.
    for (Program& p : ps) {
        Figure(p, "menu_f10_bytes", double(KeyBytes(ps, p, "\x1b[21~", 60'000)), "B");
        p.Send("\x1b[21~");
        Pump(ps, 400'000);
        Figure(p, "menu_esc_bytes", double(KeyBytes(ps, p, "\x1b", 120'000)), "B");
    }
    for (Program& p : ps) p.Stop();
    return 0;
}
