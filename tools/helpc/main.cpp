// helpc: compiles a help source into a help file, and optionally a header of the
// help context constants.
//
//   helpc SOURCE.TXT OUTPUT.HLP [SYMBOLS.h]
//
// Errors go to stderr as "file(line): message"; with any error nothing is written.
#include <cstdio>
#include <string>

#include "platform/help/HelpCompiler.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: helpc SOURCE.TXT OUTPUT.HLP [SYMBOLS.h]\n");
        return 2;
    }
    std::string messages;
    int status = RunHelpCompiler(argv[1], argv[2], argc == 4 ? argv[3] : "", messages);
    std::fputs(messages.c_str(), stderr);
    return status;
}
