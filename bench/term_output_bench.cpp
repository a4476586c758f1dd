// What the frame encoder costs: the bytes of small changes and the time of full repaints.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/screen/TermInput.h"
#include "platform/screen/TermOutput.h"

namespace {

// A screen like the designer's: desktop pattern, a framed window with text, a menu bar
// and a status line, in their colours.
TScreenBuffer Desktop(int w, int h) {
    TScreenBuffer f(w, h);
    f.Fill({0xB0, 0x71});
    for (int x = 0; x < w; ++x) f.At(x, 0) = f.At(x, h - 1) = {' ', 0x70};
    for (int y = 2; y < h - 3; ++y)
        for (int x = 4; x < w - 6; ++x) {
            bool edgeY = y == 2 || y == h - 4, edgeX = x == 4 || x == w - 7;
            uint8_t ch = edgeY && edgeX ? 0xC9 : edgeY ? 0xCD : edgeX ? 0xBA
                                                                    : "Form text \x8F\xE0\xA8"[x % 13];
            f.At(x, y) = {ch, uint8_t(edgeX || edgeY ? 0x1F : 0x1E)};
        }
    return f;
}

void BM_FullRepaint(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    TScreenBuffer f = Desktop(w, h);
    TTermOutput out({.SyncOutput = true});
    std::string bytes;
    for (auto _ : state) {
        out.Invalidate();
        bytes.clear();
        out.Encode(f, {10, 10}, TCursorShape::Underline, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_FullRepaint)->Args({80, 25})->Args({200, 60});

// One cell changes per frame, at a random place, in a random colour and character.
void BM_OneCellChange(benchmark::State& state) {
    const bool cursor = state.range(0) != 0;
    TScreenBuffer f = Desktop(200, 60);
    TTermOutput out;
    std::string bytes;
    const TPoint at = cursor ? TPoint{100, 30} : TPoint{-1, -1};
    const TCursorShape shape = cursor ? TCursorShape::Underline : TCursorShape::Hidden;
    out.Encode(f, at, shape, bytes);
    std::mt19937 rng(1);
    size_t total = 0, worst = 0, frames = 0;
    for (auto _ : state) {
        f.At(int(rng() % 200), int(rng() % 60)) = {uint8_t(rng() | 0x80), uint8_t(rng())};
        bytes.clear();
        out.Encode(f, at, shape, bytes);
        total += bytes.size();
        worst = std::max(worst, bytes.size());
        ++frames;
    }
    state.counters["bytes_avg"] = double(total) / double(frames);
    state.counters["bytes_max"] = double(worst);
}
BENCHMARK(BM_OneCellChange)->Arg(0)->Arg(1);

// Nothing changed: what an idle pass pays to find that out.
void BM_NoChange(benchmark::State& state) {
    TScreenBuffer f = Desktop(200, 60);
    TTermOutput out;
    std::string bytes;
    out.Encode(f, {-1, -1}, TCursorShape::Hidden, bytes);
    for (auto _ : state) {
        bytes.clear();
        out.Encode(f, {-1, -1}, TCursorShape::Hidden, bytes);
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_NoChange);

// The parser on a burst of typing, cursor keys and mouse motion.
void BM_ParseInput(benchmark::State& state) {
    std::string burst;
    for (int i = 0; i < 100; ++i)
        burst += "abc\x1b[1;5A\x1bOP\x1b[<32;" + std::to_string(10 + i) + ";5M\xd0\x96";
    TTermInput in;
    int64_t t = 0;
    for (auto _ : state) {
        in.Feed(burst, ++t);
        TEvent ev;
        while (in.TakeEvent(ev)) benchmark::DoNotOptimize(ev.What);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(burst.size()));
}
BENCHMARK(BM_ParseInput);

}  // namespace

BENCHMARK_MAIN();
