// What a user's terminal receives from the programs, measured from outside: each
// program runs in a pseudo-terminal of 80x25 as in a real session (TERM=xterm-256color,
// a UTF-8 locale), and every byte it writes is counted on the terminal's side.
//
//   pty_figures NAME=PROGRAM ...   the programs side by side: their first screen, the
//                                  idle bytes per minute, the clock's tick, the idle
//                                  processor time, the menu bar highlight (F10) and Esc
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

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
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
        size_t bytes = 0, ticks = 0, worst = 0;
        for (const Burst& b : p.Bursts) {
            if (b.At < idleFrom) continue;
            bytes += b.Bytes;
            ++ticks;
            worst = std::max(worst, b.Bytes);
        }
        Figure(p, "idle_bytes_per_minute", double(bytes) * 60e6 / idleUs, "B");
        Figure(p, "idle_bytes_per_second", double(bytes) * 1e6 / idleUs, "B");
        Figure(p, "tick_bytes", double(worst), "B");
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
