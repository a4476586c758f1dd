// Writing and reading a resource file of 1000 stored dialogs of 10 items each (the
// frame, a static text, three labels with their input lines, check boxes and a
// button), so Put/Get, strings, collections and peer links all take part. Prints the
// peak resident memory of the run at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/stream/FileStream.h"
#include "platform/stream/ResourceFile.h"
#include "platform/dialogs/DialogStreams.h"

namespace {

constexpr int kObjects = 1000;

void Register() {
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
}

std::unique_ptr<TDialog> MakeDialog(int n) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 14), "Dialog " + std::to_string(n));
    d->Insert(std::make_unique<TStaticText>(TRect(2, 1, 40, 2), "Fill in the fields below"));
    for (int i = 0; i < 3; ++i) {
        auto* line = &d->Insert(std::make_unique<TInputLine>(TRect(14, 3 + 2 * i, 40, 4 + 2 * i), 30));
        line->Data = "value " + std::to_string(n + i);
        d->Insert(std::make_unique<TLabel>(TRect(2, 3 + 2 * i, 13, 4 + 2 * i), "~F~ield " + std::to_string(i), line));
    }
    d->Insert(std::make_unique<TCheckBoxes>(TRect(2, 9, 20, 11), std::vector<std::string>{"~O~ne", "~T~wo"}));
    d->Insert(std::make_unique<TButton>(TRect(30, 11, 40, 13), "O~k~", cmOK, bfDefault));
    return d;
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
        auto d = MakeDialog(n);
        rf.Put(d.get(), Key(n));
    }
    rf.Flush();
    if (!rf.Stream().Ok()) std::abort();
}

void BM_WriteResourceFile(benchmark::State& state) {
    Register();
    std::string path = BenchPath();
    for (auto _ : state) WriteFile(path);
    state.counters["objects"] = kObjects;
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteResourceFile)->Unit(benchmark::kMillisecond);

void BM_ReadResourceFile(benchmark::State& state) {
    Register();
    std::string path = BenchPath();
    WriteFile(path);
    for (auto _ : state) {
        TResourceFile rf(std::make_unique<TBufStream>(path, stOpenRead, 8192));
        int found = 0;
        for (int i = 0; i < rf.Count(); ++i) {
            auto d = rf.Get<TDialog>(rf.KeyAt(i));
            found += d && d->Count() == 10;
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
