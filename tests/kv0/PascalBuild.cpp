#include "tests/kv0/PascalBuild.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string SourceDir() {
    if (const char* d = std::getenv("TEST_SRCDIR")) return d;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string AuxItemDir() { return fs::absolute(fs::path(SourceDir()) / "kv0" / "data" / "pascal").string(); }

std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    std::array<char, 512> buf;
    while (std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

namespace {
std::string Quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

TPascalBuild::TPascalBuild(std::string_view name) {
    Dir = fs::temp_directory_path() / ("kv0_pascal_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir / "units");
}

TPascalBuild::~TPascalBuild() {
    std::error_code ec;
    if (!std::getenv("KV0_KEEP_PASCAL")) fs::remove_all(Dir, ec);
}

bool TPascalBuild::Ready() {
    int status = 0;
    Log = Shell("fpc -iV", status);
    if (status != 0) {
        Log = "Free Pascal (fpc) is not installed: run scripts/setup.sh\n" + Log;
        return false;
    }
    // The Free Vision units are found by the compiler's own configuration.
    Write("fvcheck.pas", "program FvCheck;\nuses Objects, Drivers, Views, Dialogs, App;\nbegin\nend.\n");
    if (!Compile("fvcheck.pas")) {
        Log = "the Free Vision units (fp-units-fv) are not installed: run scripts/setup.sh\n" + Log;
        return false;
    }
    if (!fs::exists(fs::path(AuxItemDir()) / "AuxItem.pas")) {
        Log = "AuxItem.pas not found in " + AuxItemDir();
        return false;
    }
    return true;
}

void TPascalBuild::Write(std::string_view file, std::string_view text) {
    std::ofstream f(Dir / file, std::ios::binary);
    f << text;
}

bool TPascalBuild::Compile(std::string_view source) {
    int status = 0;
    Log = Shell("cd " + Quoted(Dir.string()) + " && fpc -Mtp -vw -FUunits -Fu" + Quoted(AuxItemDir()) + " " +
                    Quoted(std::string(source)),
                status);
    return status == 0;
}

bool TPascalBuild::Run(std::string_view program, std::string& out) {
    int status = 0;
    out = Shell("cd " + Quoted(Dir.string()) + " && ./" + Quoted(std::string(program)), status);
    return status == 0;
}
