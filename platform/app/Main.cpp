#include "platform/app/Main.h"

#include <cstdio>

#include "platform/app/HeadlessMain.h"
#include "platform/screen/HeadlessDriver.h"
#include "platform/stream/StdFile.h"
#include "platform/screen/TerminalDriver.h"

std::unique_ptr<TDriver> OpenDriver(int& argc, char** argv, const char* name, int& exitCode) {
    THeadlessOptions o;
    std::string error;
    exitCode = 0;
    if (!TakeHeadlessOptions(argc, argv, o, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        exitCode = 2;
        return nullptr;
    }
    if (o.Enabled) {
        auto d = std::make_unique<THeadlessDriver>(o.Width, o.Height);
        if (!o.Script.empty()) {
            int err = 0;
            std::unique_ptr<std::istream> script = OpenInputFile(o.Script, err);
            if (!script || !*script) {
                std::fprintf(stderr, "%s: cannot open script %s\n", name, o.Script.c_str());
                exitCode = 2;
                return nullptr;
            }
            if (!LoadEventScript(*script, *d, error)) {
                std::fprintf(stderr, "%s: %s: %s\n", name, o.Script.c_str(), error.c_str());
                exitCode = 2;
                return nullptr;
            }
        }
        EndWhenPlayed(*d, o.Attributes);
        return d;
    }
    auto t = std::make_unique<TerminalDriver>();
    if (!t->Open()) {
        std::fprintf(stderr, "%s: needs a terminal (or --headless WxH --script FILE)\n", name);
        exitCode = 1;
        return nullptr;
    }
    return t;
}
