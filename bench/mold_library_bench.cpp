// The designer loading every form of a library ("All" in the resource list), as a
// user does it: Ctrl+F3, the library's name, Alt+A. Timed from Alt+A until the program
// is idle again with all the forms on the desktop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/DesignerApp.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/controls/Label.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/ResourceFile.h"

namespace fs = std::filesystem;

namespace {

// A library of n forms, each with a field and its label.
fs::path Library(int n) {
    fs::path p = fs::temp_directory_path() /
                 ("mold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".TFL");
    if (fs::exists(p)) return p;
    RegisterDesignerTypes();
    TResourceFile lib(std::make_unique<TBufStream>(p.string(), stCreate, 4096));
    for (int i = 0; i < n; ++i) {
        TForm f(TRect(5 + i % 20, 3 + i % 8, 45 + i % 20, 13 + i % 8), "Form " + std::to_string(i), int16_t(i));
        auto& field = f.Insert(std::make_unique<TFieldByte>(TRect(12, 2, 20, 3)));
        f.Insert(std::make_unique<TLabel>(TRect(2, 2, 11, 3), "~A~mount", &field));
        lib.Put(&f, f.Title);
    }
    lib.Flush();
    return p;
}

int FormsOnDesktop() {
    int n = 0;
    for (int i = 0; i < DeskTop->Count(); ++i) n += dynamic_cast<TForm*>(DeskTop->At(i)) != nullptr;
    return n;
}

void BM_MoldLibraryLoadAll(benchmark::State& state) {
    const int n = int(state.range(0));
    const fs::path lib = Library(n);
    for (auto _ : state) {
        THeadlessRunner r(80, 25);
        r.StartApp<TDesignerApp>();
        r.Driver.Key(kbCtrlF3);
        r.Settle();
        r.Driver.Keys(lib.string());
        r.Driver.Key(kbEnter);
        r.Settle();
        const auto start = std::chrono::steady_clock::now();
        r.Driver.Key(kbAltA);
        r.Settle();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        int forms = 0;
        r.Do([&] { forms = FormsOnDesktop(); });
        if (forms != n) { state.SkipWithError(("forms loaded: " + std::to_string(forms)).c_str()); break; }
        r.Shutdown();
    }
    fs::remove(lib);
    state.counters["forms"] = n;
}
BENCHMARK(BM_MoldLibraryLoadAll)->Arg(10)->Arg(1000)->Arg(3000)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
