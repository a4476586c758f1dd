#pragma once
// What the dialog compiler does before any window: find its own directory, read its
// command-line keys, and open (or first relocate) the overlay file.
//
// Keys, each taken whole (a DOS program saw only the first 10 characters, which made
// "o../some/longer/dir/" move the file into another directory than the one named):
//   /?        the usage text on standard output, and the program ends (code 0)
//   /x, /     ignored
//   o<place>  O<place>: the overlay file is copied to <place> and the copy is used
//             (Overlay.h says what <place> means here)
//   other     the overlay file is opened under its bare name Kv0.Ovr
// The last key that opens the overlay file decides which one is used.
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The program's directory with its trailing '/' (ProgramDir() of the platform has
// none); empty when the system does not tell.
extern std::string KvProgramDir;
// The same, kept for the compile command's output directory.
extern std::string ProgramDirCopy;
// The key being looked at.
extern std::string StartKey;

// Sets KvProgramDir and ProgramDirCopy from the directory of the running program.
void SetProgramDirectory(std::string_view exeDir);

// The usage text, one code page 866 string per line.
std::vector<std::string> UsageText();

struct TStartupResult {
    bool Run = false;   // false: the program ends now with Code
    int Code = 0;
};

// Runs the start-up on the program's own keys (without the program name). exeDir is
// the directory of the running program; texts go to out as UTF-8, the wait after a
// failed relocation reads a line of in, and a missing or foreign overlay file is
// reported on err, ending the program with code 3.
TStartupResult KvStartup(const std::vector<std::string>& keys, std::string_view exeDir,
                         std::ostream& out, std::istream& in, std::ostream& err);
