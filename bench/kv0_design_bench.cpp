// A design of many elements opened on the compiler's desktop: the design dialog read
// from its stored form, and every element's item window taken by the design.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/RegisterItems.h"
#include "kv0/shell/CompilerApp.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/stream/MemoryStream.h"

namespace {

int Elements(TGroup& g) {
    int n = 0;
    for (int i = 0; i < g.Count(); ++i) n += AsItemView(g.At(i)) != nullptr;
    return n;
}

// The stored design of the fuzz seed holding one element of every kind, its elements
// copied over and over into one dialog until it holds n.
std::vector<uint8_t> StoredDesign(int n) {
    std::ifstream f(KV0_SEED, std::ios::binary);
    const std::vector<uint8_t> seed{std::istreambuf_iterator<char>(f), {}};
    RegisterItems();
    TDesign design;
    TMemoryStream s(seed);
    auto big = s.Get<TDesignDialog>();
    if (!big) return {};
    while (Elements(*big) < n) {
        TMemoryStream c(seed);
        auto copy = c.Get<TDesignDialog>();
        for (int i = 0; i < copy->Count() && Elements(*big) < n;) {
            TView* v = copy->At(i);
            if (AsItemView(v)) big->Insert(copy->Remove(v));
            else ++i;
        }
    }
    TMemoryStream out;
    out.Put(big.get());
    return out.Bytes();
}

void BM_Kv0DesignLoad(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::vector<uint8_t> bytes = StoredDesign(n);
    if (bytes.empty()) {
        state.SkipWithError("no seed design");
        return;
    }
    for (auto _ : state) {
        THeadlessRunner r(80, 25);
        auto* app = r.StartApp<TCompilerApp>();
        double seconds = 0;
        int elements = 0;
        r.Do([&] {
            const auto t0 = std::chrono::steady_clock::now();
            TMemoryStream in(bytes);
            TDesignDialog* d = app->Design.Open(in.Get<TDesignDialog>());
            Application->Redraw();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            elements = d ? Elements(*d) : 0;
        });
        state.SetIterationTime(seconds);
        if (elements != n) {
            state.SkipWithError(("elements: " + std::to_string(elements)).c_str());
            break;
        }
        r.Shutdown();
    }
    state.counters["elements"] = n;
}
BENCHMARK(BM_Kv0DesignLoad)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
