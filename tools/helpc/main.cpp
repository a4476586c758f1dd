// helpc: compiles a help source into a help file, and optionally a header of the
// help context constants.
//
//   helpc SOURCE.TXT OUTPUT.HLP [SYMBOLS.h]
//
// Errors go to stderr as "file(line): message"; with any error nothing is written.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/help/HelpCompiler.h"
#include "platform/stream/SaveFile.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: helpc SOURCE.TXT OUTPUT.HLP [SYMBOLS.h]\n");
        return 2;
    }
    const std::string source = argv[1], output = argv[2];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpc: cannot open %s\n", source.c_str());
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "helpc: cannot read %s\n", source.c_str());
        return 1;
    }

    THelpCompiler compiler;
    if (!compiler.Compile(text)) {
        for (const std::string& m : compiler.ErrorMessages(source)) std::fprintf(stderr, "%s\n", m.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes = compiler.HelpFileBytes();
    if (bytes.empty() || !SaveFile(output, bytes)) {
        std::fprintf(stderr, "helpc: cannot write %s\n", output.c_str());
        return 1;
    }
    if (argc == 4) {
        std::string header = compiler.SymbolsHeader(source);
        if (!SaveFile(argv[3], std::vector<uint8_t>(header.begin(), header.end()))) {
            std::fprintf(stderr, "helpc: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
