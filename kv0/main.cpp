// The dialog compiler. Before any window it finds its directory, reads its keys
// (the usage text, moving the overlay file) and opens its overlay file; then it
// builds its global objects and its application and runs.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "kv0/items/BatchCommand.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/EventFile.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/Overlay.h"
#include "kv0/shell/Startup.h"
#include "platform/app/HeadlessMain.h"
#include "platform/app/Main.h"
#include "platform/host/Memory.h"
#include "platform/host/ProgramDir.h"

int main(int argc, char** argv) {
    // The driver's own options (--headless and its friends) are not keys of ours; they
    // are left in argv for OpenDriver.
    std::vector<char*> args(argv, argv + argc + 1);
    int n = argc;
    THeadlessOptions options;
    std::string error;
    if (!TakeHeadlessOptions(n, args.data(), options, error)) {
        std::fprintf(stderr, "kv0: %s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> keys(args.begin() + 1, args.begin() + n);
    // Compiling a design file and the help need no window and no overlay file.
    TBatchRequest batch;
    if (!TakeBatchKeys(keys, batch, error)) {
        std::fprintf(stderr, "kv0: %s\n", error.c_str());
        return 2;
    }
    if (batch.Help || batch.Compile) return RunBatch(batch, ProgramDir(), std::cout, std::cerr);
    TStartupResult start = KvStartup(keys, ProgramDir(), std::cout, std::cin, std::cerr);
    if (!start.Run) return start.Code;
    InitOverlaidUnit();

    int code = 0;
    auto driver = OpenDriver(argc, argv, "kv0", code);
    if (!driver) {
        OvrDone();
        return code;
    }
    InitSafetyPool();
    RegisterCompilerTypes();
    {
        TCompilerApp app(*driver);
        StartUpRoutine();
        app.Run();
        // The event file closes with the run.
        app.Recorder.StopRecording();
    }
    OvrDone();
    driver->Close();
    return 0;
}
