// Full repaint of a large screen holding many windows, and an idle pass with
// nothing to do.
#include <benchmark/benchmark.h>

#include "platform/app/Program.h"
#include "platform/screen/HeadlessDriver.h"
#include "platform/views/Window.h"

namespace {

struct Scene {
    THeadlessDriver Driver{200, 60};
    TApplication App{Driver};
    explicit Scene(int windows) {
        App.InitScreen();
        for (int i = 0; i < windows; ++i) {
            TRect r(i * 7 % 150, i * 2 % 40, 0, 0);
            r.B = r.A + TPoint(50, 18);
            DeskTop->Insert(std::make_unique<TWindow>(r, "Window " + std::to_string(i + 1), int16_t(i % 10)));
        }
        App.Redraw();
    }
};

void BM_FullRepaint200x60With20Windows(benchmark::State& state) {
    Scene s(20);
    for (auto _ : state) {
        Paint::Dirty = true;
        s.App.Redraw();
    }
}
BENCHMARK(BM_FullRepaint200x60With20Windows)->Unit(benchmark::kMicrosecond);

void BM_IdlePassNothingChanged(benchmark::State& state) {
    Scene s(20);
    for (auto _ : state) {
        s.App.Idle();
        s.App.Redraw();
    }
}
BENCHMARK(BM_IdlePassNothingChanged)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
