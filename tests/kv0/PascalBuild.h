#pragma once
// Building and running Pascal programs with Free Pascal in TP mode against the Free
// Vision units and the AuxItem unit of the source tree, in a directory of their own.
#include <filesystem>
#include <string>
#include <string_view>

class TPascalBuild {
public:
    // A fresh directory for this build; it goes with the object.
    explicit TPascalBuild(std::string_view name);
    ~TPascalBuild();
    TPascalBuild(const TPascalBuild&) = delete;
    TPascalBuild& operator=(const TPascalBuild&) = delete;

    // Free Pascal and the Free Vision units are installed (Log says what is missing).
    bool Ready();
    void Write(std::string_view file, std::string_view text);
    // fpc -Mtp on a source in the directory; the compiler's output goes to Log.
    bool Compile(std::string_view source);
    // Runs a program built here; its output (and errors) in out.
    bool Run(std::string_view program, std::string& out);

    std::filesystem::path Dir;
    std::string Log;
};

// The source tree, and the directory of the AuxItem unit in it.
std::string SourceDir();
std::string AuxItemDir();
// Runs a shell command; its output and errors, and its exit status in status.
std::string Shell(const std::string& command, int& status);
