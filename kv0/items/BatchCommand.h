#pragma once
// The keys of the command line that work without a window:
//   --compile DESIGN.Dlg [--out DIR]   compiles a design file (BatchCompile)
//   --help                             what the keys are
// They may stand anywhere among the other keys; with either the program opens no window.
#include <ostream>
#include <string>
#include <vector>

struct TBatchRequest {
    bool Help = false;
    bool Compile = false;
    std::string DesignFile;
    bool HaveOutDir = false;
    std::string OutDir;
};

// Takes the batch keys out of keys; false with error for a key that lacks its value.
bool TakeBatchKeys(std::vector<std::string>& keys, TBatchRequest& request, std::string& error);

// The text of --help, in UTF-8, one line each.
std::vector<std::string> HelpText();

// Runs the request: the help text, or the compile. exeDir is the program's directory.
int RunBatch(const TBatchRequest& request, const std::string& exeDir, std::ostream& out, std::ostream& err);
