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
