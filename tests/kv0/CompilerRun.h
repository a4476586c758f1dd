#pragma once
// The dialog compiler started on a headless runner as main starts it: its application,
// then the start-up routine that sets the command groups.
#include <memory>

#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/Overlaid.h"
#include "platform/app/HeadlessRunner.h"

// Returns the application, which lives on the runner's thread until it is shut down.
inline TCompilerApp* StartCompiler(THeadlessRunner& runner) {
    TCompilerApp* app = nullptr;
    runner.Start([&](TDriver& d) {
        auto a = std::make_unique<TCompilerApp>(d);
        app = a.get();
        StartUpRoutine();
        return a;
    });
    return app;
}
