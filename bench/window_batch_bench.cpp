// A thousand windows opened on the desktop at once and closed at once, each way as
// one batch (the focus moves once), with the screen painted after each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/app/Program.h"
#include "platform/screen/HeadlessDriver.h"
#include "platform/views/Window.h"

namespace {

std::unique_ptr<TWindow> NewWindow(int i) {
    TRect r(i * 3 % 50, i % 15, 0, 0);
    r.B = r.A + TPoint(30, 8);
    return std::make_unique<TWindow>(r, "Window " + std::to_string(i + 1), int16_t(i % 10));
}

void BM_OpenAndClose1000WindowsInABatch(benchmark::State& state) {
    const int n = int(state.range(0));
    THeadlessDriver d(80, 25);
    TApplication app(d);
    app.InitScreen();
    double open = 0, close = 0;
    for (auto _ : state) {
        std::vector<TWindow*> wins;
        auto t0 = std::chrono::steady_clock::now();
        {
            TViewBatch batch(*DeskTop);
            for (int i = 0; i < n; ++i) wins.push_back(app.InsertWindow(NewWindow(i)));
        }
        app.Redraw();
        auto t1 = std::chrono::steady_clock::now();
        {
            TViewBatch batch(*DeskTop);
            for (auto it = wins.rbegin(); it != wins.rend(); ++it) DeskTop->Delete(*it);
        }
        app.Redraw();
        auto t2 = std::chrono::steady_clock::now();
        open += std::chrono::duration<double>(t1 - t0).count();
        close += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    state.counters["open_ms"] = open * 1000 / double(state.iterations());
    state.counters["close_ms"] = close * 1000 / double(state.iterations());
}
BENCHMARK(BM_OpenAndClose1000WindowsInABatch)->Arg(1000)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
