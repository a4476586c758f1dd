// The designer from construction to its first full screen, and on to its quit.
#include <benchmark/benchmark.h>

#include "mold/shell/DesignerApp.h"
#include "mold/shell/Demo.h"
#include "platform/screen/HeadlessDriver.h"

namespace {

void BM_MoldStartToFirstScreenAndQuit(benchmark::State& state) {
    for (auto _ : state) {
        THeadlessDriver d(80, 25);
        d.Key(kbAltX);
        {
            TDesignerApp app(d, std::make_unique<TDemoRecorder>(false, "/nonexistent/molddemo.dat"));
            app.Run();
        }
        if (d.Flushes() < 1) state.SkipWithError("nothing was shown");
    }
}
BENCHMARK(BM_MoldStartToFirstScreenAndQuit)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
