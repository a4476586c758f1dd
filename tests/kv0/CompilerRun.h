#pragma once
// The dialog compiler started on a headless runner as main starts it: its application,
// then the start-up routine that sets the command groups.
#include <cstdint>
#include <memory>

#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/Overlaid.h"
#include "platform/host/Clock.h"
#include "platform/host/Memory.h"
#include "platform/app/HeadlessRunner.h"

// Returns the application (TCompilerApp or a test's kind of it), which lives on the
// runner's thread until it is shut down.
template <class App = TCompilerApp>
App* StartCompiler(THeadlessRunner& runner) {
    App* app = nullptr;
    runner.Start([&](TDriver& d) {
        auto a = std::make_unique<App>(d);
        app = a.get();
        StartUpRoutine();
        return a;
    });
    return app;
}

// While it lives, the menu bar's clock and the status line's free memory stand still,
// so that screens taken at different moments can be compared whole. Made before the
// program starts and kept until it is shut down.
class TStillGadgets {
public:
    TStillGadgets() {
        SetFixedTime(2024, 5, 6, 12, 34, 56);
        SetMemorySource([] { return uint64_t(500'000'000); });
    }
    ~TStillGadgets() {
        SetMemorySource(nullptr);
        ClearFixedTime();
    }
    TStillGadgets(const TStillGadgets&) = delete;
    TStillGadgets& operator=(const TStillGadgets&) = delete;
};
