// Writing and reading a resource file of 1000 stored objects of 10 items each. Until
// the views can be stored, the objects are the stream tests' groups: 9 value items and
// one item linked to a peer, with a current item, so Put/Get, strings and peer links
// all take part. Prints the peak resident memory of the run at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/stream/FileStream.h"
#include "platform/stream/ResourceFile.h"
#include "tests/platform/StreamTestTypes.h"

namespace {

constexpr int kObjects = 1000;

std::unique_ptr<TTestGroup> MakeGroup(int n) {
    auto g = std::make_unique<TTestGroup>();
    TTestItem* first = nullptr;
    for (int i = 0; i < 9; ++i) {
        auto* item = g->Add(std::make_unique<TTestItem>(int16_t(n + i), "item text " + std::to_string(i)));
        if (!first) first = item;
    }
    g->Add(std::make_unique<TTestLink>("~L~abel"))->Link = first;
    g->Current = first;
    return g;
}

std::string Key(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "FORM%04d", n);
    return buf;
}

std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / ("resfile_bench_" + std::to_string(::getpid()) + ".tfl")).string();
}

void WriteFile(const std::string& path) {
    TResourceFile rf(std::make_unique<TBufStream>(path, stCreate, 8192));
    for (int n = 0; n < kObjects; ++n) {
        auto g = MakeGroup(n);
        rf.Put(g.get(), Key(n));
    }
    rf.Flush();
    if (!rf.Stream().Ok()) std::abort();
}

void BM_WriteResourceFile(benchmark::State& state) {
    RegisterTestTypes();
    std::string path = BenchPath();
    for (auto _ : state) WriteFile(path);
    state.counters["objects"] = kObjects;
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteResourceFile)->Unit(benchmark::kMillisecond);

void BM_ReadResourceFile(benchmark::State& state) {
    RegisterTestTypes();
    std::string path = BenchPath();
    WriteFile(path);
    for (auto _ : state) {
        TResourceFile rf(std::make_unique<TBufStream>(path, stOpenRead, 8192));
        int found = 0;
        for (int i = 0; i < rf.Count(); ++i) {
            auto g = rf.Get<TTestGroup>(rf.KeyAt(i));
            found += g && g->Items.size() == 10;
        }
        if (found != kObjects) std::abort();
        benchmark::DoNotOptimize(found);
    }
    state.counters["objects"] = kObjects;
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadResourceFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak resident memory: %ld KiB\n", ru.ru_maxrss);
    return 0;
}
