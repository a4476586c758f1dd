// The form designer: every run either records a demonstration ("mold write") or
// plays the last one back.
#include <cstring>
#include <memory>

#include "mold/shell/DesignerApp.h"
#include "mold/shell/Demo.h"
#include "mold/shell/GenerateCommands.h"
#include "platform/app/Main.h"
#include "platform/host/Memory.h"
#include "platform/host/ShiftState.h"
#include "platform/views/Window.h"

int main(int argc, char** argv) {
    // "mold --generate ..." writes code without a window.
    if (int generated = GenerateFromCommandLine(argc, argv); generated >= 0) return generated;
    int code = 0;
    auto driver = OpenDriver(argc, argv, "mold", code);
    if (!driver) return code;
    InitSafetyPool();
    // Forms may be as low as four rows.
    MinWinSize = TPoint(16, 4);
    auto demo = std::make_unique<TDemoRecorder>(argc > 1 && std::strcmp(argv[1], "write") == 0);
    {
        TDesignerApp app(*driver, std::move(demo));
        app.Run();
    }
    SetShiftState(0);
    driver->Close();
    return 0;
}
