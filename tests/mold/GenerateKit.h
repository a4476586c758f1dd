#pragma once
// What the tests of generated code share: the source tree, a scratch directory that
// goes with the test, running a command and writing files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace genkit {

namespace fs = std::filesystem;

inline std::string SourceDir() {
    if (const char* d = std::getenv("TEST_SRCDIR")) return d;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

inline fs::path PascalUnitDir() { return fs::path(SourceDir()) / "mold" / "data" / "pascal"; }

inline bool HaveFpc() { return std::system("fpc -iV > /dev/null 2>&1") == 0; }

// Runs a shell command; its output (stdout and stderr) and its exit status.
struct TRun {
    int Status = -1;
    std::string Output;
    bool Ok() const { return Status == 0; }
};
inline TRun RunCommand(const std::string& command) {
    TRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.Output.append(buf.data(), n);
    int status = pclose(p);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string Quoted(const fs::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

inline void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A directory of its own for one test, removed with it.
struct TScratch {
    fs::path Dir;
    explicit TScratch(std::string_view name) {
        Dir = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    ~TScratch() { fs::remove_all(Dir); }
};

// Compiles a Pascal program with the shipped units in Turbo Pascal mode against Free
// Vision; the compiler's messages and status.
inline TRun CompilePascal(const fs::path& dir, const std::string& program) {
    return RunCommand("cd " + Quoted(dir) + " && fpc -Mtp -vw -FE. -Fu. -Fu" + Quoted(PascalUnitDir()) + " " +
               Quoted(program));
}

}  // namespace genkit

namespace genkit {

// The build directory: the tests run from its bin/, beside the programs.
inline fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path(); }
inline fs::path MoldBinary() { return BuildDir() / "bin" / "mold"; }

// The rows of a printed headless screen (text rows, a blank line, attribute rows).
struct TScreenDump {
    std::vector<std::string> Text, Attrs;
};
inline TScreenDump SplitDump(const std::string& dump, int height) {
    TScreenDump d;
    size_t at = 0;
    std::vector<std::string> lines;
    while (at <= dump.size()) {
        size_t nl = dump.find('\n', at);
        if (nl == std::string::npos) nl = dump.size();
        lines.push_back(dump.substr(at, nl - at));
        at = nl + 1;
    }
    for (int y = 0; y < height && size_t(y) < lines.size(); ++y) d.Text.push_back(lines[size_t(y)]);
    for (int y = 0; y < height && size_t(height + 1 + y) < lines.size(); ++y)
        d.Attrs.push_back(lines[size_t(height + 1 + y)]);
    return d;
}

}  // namespace genkit
