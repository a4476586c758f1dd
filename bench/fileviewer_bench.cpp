// The file viewer on a file of 100 MB of empty lines: opening it, and going to its
// end. Prints the peak resident memory of the run at the end, which stays a few
// megabytes above the program's own (the index holds a mark every 1024 lines).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/textview/FileViewer.h"
#include "platform/views/Group.h"
#include "platform/views/ScrollBar.h"

namespace {

const std::string& BigFile() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / ("viewer_bench_" + std::to_string(::getpid()))).string();
        std::ofstream out(p, std::ios::binary);
        const std::string block(1 << 20, '\n');
        for (int i = 0; i < 100; ++i) out << block;
        return p;
    }();
    return path;
}

struct TViewerHost {
    TGroup Group{TRect(0, 0, 80, 25)};
    TScrollBar* V = &Group.Insert(std::make_unique<TScrollBar>(TRect(79, 0, 80, 24)));
    TScrollBar* H = &Group.Insert(std::make_unique<TScrollBar>(TRect(0, 24, 79, 25)));
    TFileViewer* Viewer = &Group.Insert(std::make_unique<TFileViewer>(TRect(0, 0, 79, 24), H, V, BigFile()));
};

void BM_OpenAHugeFile(benchmark::State& state) {
    for (auto _ : state) {
        TViewerHost host;
        benchmark::DoNotOptimize(host.Viewer->LinesKnown());
    }
}
BENCHMARK(BM_OpenAHugeFile)->Unit(benchmark::kMillisecond);

void BM_GoToTheEndOfAHugeFile(benchmark::State& state) {
    for (auto _ : state) {
        TViewerHost host;
        host.V->SetValue(host.V->Max);
        if (!host.Viewer->AtEnd() || host.Viewer->LinesKnown() != 100 << 20) state.SkipWithError("not at the end");
    }
}
BENCHMARK(BM_GoToTheEndOfAHugeFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak resident memory: %ld KB\n", ru.ru_maxrss);
    std::filesystem::remove(BigFile());
    return 0;
}
