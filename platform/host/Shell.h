#pragma once
// Running the user's command interpreter, or another program, as a child while the
// program waits: the terminal is given back for the time and taken again after.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TDriver;

enum class TExecStatus : uint8_t {
    Ok,         // the program ran; ExitCode is its status
    NotFound,   // no executable file of that name
    CannotRun   // found, but the system would not start it
};

struct TExecResult {
    TExecStatus Status = TExecStatus::CannotRun;
    int ExitCode = -1;   // 128 + the signal number when a signal ended it
    // For NotFound and CannotRun: the system's error number.
    int Error = 0;
    bool Ran() const { return Status == TExecStatus::Ok; }
};

// What the library writes before the interpreter starts.
constexpr std::string_view ShellNotice = "Type EXIT to return...";
// Where the notice goes once the terminal is given back; stdout unless a test
// points it elsewhere.
extern std::FILE* ShellConsole;

// The command interpreter: COMSPEC when set, else SHELL, else /bin/sh.
std::string CommandInterpreter();

// Runs program (a name with a '/' as it is, else looked up along PATH) with args
// and waits for it, touching neither the screen nor the terminal. The interrupt,
// quit and stop keys go to the child alone while it runs; a stopped child is let
// go on.
TExecResult Exec(std::string_view program, const std::vector<std::string>& args);

// Gives the driver's terminal back, writes notice (and a line end: a Unix shell
// starts its prompt where the cursor is), runs the command interpreter and takes the
// terminal again; the program then paints the whole screen again (RunShell of
// TProgram, app/Program.h, does both). When the interpreter can't be found nothing
// is touched and the status is NotFound.
TExecResult RunShell(TDriver& driver, std::string_view notice = ShellNotice);
// The same for one command line, run by the interpreter ("-c commandLine").
TExecResult RunCommand(TDriver& driver, std::string_view commandLine, std::string_view notice = {});
