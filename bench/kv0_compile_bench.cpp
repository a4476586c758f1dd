// Compiling a design of 1000 elements with the batch command (kv0 --compile), as a
// child process: its time and its peak memory; and the compile alone, in process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kv0/items/Compile.h"
#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DesignFiles.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/Startup.h"
#include "platform/host/ProgramDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kElements = 1000;

template <class T, class Rec>
std::unique_ptr<T> NewItem(TDesign& design, const Rec& rec) {
    auto item = std::make_unique<T>();
    item->SetData(&rec);
    std::vector<uint8_t> own(item->OwnDataSize() + 1u);
    item->GetData(own.data());
    design.AppendItem(item.get());
    return item;
}

// A design of kElements elements of the kinds that write most, in rows of a large
// dialog; the item windows belong to the returned list.
struct TBigDesign {
    TDesign Design;
    std::unique_ptr<TDesignDialog> Dialog;
    std::vector<std::unique_ptr<TDialogItem>> Items;

    TBigDesign() {
        Dialog = std::make_unique<TDesignDialog>(TRect(0, 0, 200, kElements / 4 + 4), "Big");
        Dialog->Design = &Design;
        Design.CurrentDialog = Dialog.get();
        for (int i = 0; i < kElements; ++i) {
            const int x = 2 + 40 * (i % 4), y = 1 + i / 4;
            const std::string name = "Field" + std::to_string(i);
            std::unique_ptr<TDialogItem> item;
            std::unique_ptr<TView> view;
            switch (i % 5) {
                case 0: {
                    TItemRec<TInputLineData> r;
                    r.FieldName = name;
                    r.Comment = "an input line";
                    r.Data = {20};
                    auto owned = NewItem<TInputLineItem>(Design, r);
                    auto* it = owned.get();
                    view = std::make_unique<TInputLineView>(TRect(x, y, x + 21, y + 1), 20, it);
                    item = std::move(owned);
                    break;
                }
                case 1: {
                    TItemRec<TIntNumbData> r;
                    r.FieldName = name;
                    r.Data = {10, 100, 1};
                    auto owned = NewItem<TIntNumbItem>(Design, r);
                    auto* it = owned.get();
                    view = std::make_unique<TIntNumbView>(TRect(x, y, x + 11, y + 1), 10, 100, 1, it);
                    item = std::move(owned);
                    break;
                }
                case 2: {
                    TItemRec<TRealNumbData> r;
                    r.FieldName = name;
                    r.Data = {10, 100, 0, 2};
                    auto owned = NewItem<TRealNumbItem>(Design, r);
                    auto* it = owned.get();
                    view = std::make_unique<TRealNumbView>(TRect(x, y, x + 11, y + 1), 100, 0, 10, 2, it);
                    item = std::move(owned);
                    break;
                }
                case 3: {
                    TItemRec<TClusterData> r;
                    r.FieldName = name;
                    r.Data.Lines[0] = "First";
                    r.Data.Lines[1] = "Second";
                    auto owned = NewItem<TCheckBoxesItem>(Design, r);
                    auto* it = owned.get();
                    view = std::make_unique<TCheckBoxesView>(TRect(x, y, x + 11, y + 1),
                                                             std::vector<std::string>{"First", "Second"}, it);
                    item = std::move(owned);
                    break;
                }
                default: {
                    TItemRec<TButtonData> r;
                    r.Data.Title = "~B~utton";
                    r.Data.Command = "cmOK";
                    auto owned = NewItem<TButtonItem>(Design, r);
                    auto* it = owned.get();
                    view = std::make_unique<TButtonView>(TRect(x, y, x + 11, y + 1), "~B~utton", bfNormal, it);
                    item = std::move(owned);
                    break;
                }
            }
            item->Bounds = Dialog->Insert(std::move(view)).GetBounds();
            Items.push_back(std::move(item));
        }
    }
    ~TBigDesign() {
        Dialog.reset();
        Items.clear();
    }
};

struct TPlace {
    fs::path Dir;
    std::string DesignFile;
    TPlace() {
        Dir = fs::temp_directory_path() / ("kv0_compile_bench_" + std::to_string(::getpid()));
        fs::create_directories(Dir / "out");
        DesignFile = (Dir / "BIG.Dlg").string();
        RegisterCompilerTypes();
        TBigDesign big;
        std::string why;
        if (!WriteDesignFile(DesignFile, *big.Dialog, why)) DesignFile.clear();
    }
    ~TPlace() { fs::remove_all(Dir); }
};

TPlace& Place() {
    static TPlace p;
    return p;
}

void BM_Kv0BatchCompile1000(benchmark::State& state) {
    const std::string kv0 = ProgramDir() + "/../bin/kv0";
    TPlace& place = Place();
    if (place.DesignFile.empty() || !fs::exists(kv0)) {
        state.SkipWithError("no design file or no kv0");
        return;
    }
    const std::string out = (place.Dir / "out").string();
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            execl(kv0.c_str(), "kv0", "--compile", place.DesignFile.c_str(), "--out", out.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kv0 --compile failed");
            return;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    state.counters["unit_KB"] = double(fs::file_size(place.Dir / "out" / "BIG.Pas")) / 1024.0;
}
BENCHMARK(BM_Kv0BatchCompile1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The compile itself, the design already in memory.
void BM_Kv0CompileDesign1000(benchmark::State& state) {
    Place();
    TBigDesign big;
    big.Design.Options.OutputDir = (Place().Dir / "out").string();
    const std::string name = (Place().Dir / "BIG.Pas").string();
    class TQuiet : public TCompileHost {
    public:
        void Report(std::string_view, uint16_t) override { Failed = true; }
        bool GoOnWithOutside(std::string_view) override { return true; }
        bool Overwrite(std::string_view) override { return true; }
        void Started(const std::string&, int32_t, int32_t) override {}
        void Progress(int32_t, int32_t) override {}
        void Stopped() override {}
        void Done(std::string_view, const std::vector<std::string>&) override {}
        bool Failed = false;
    } host;
    KvProgramDir = ProgramDir() + "/../bin/";
    for (auto _ : state) {
        if (!CompileDesign(big.Design, name, host) || host.Failed) {
            state.SkipWithError("the compile failed");
            return;
        }
    }
}
BENCHMARK(BM_Kv0CompileDesign1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
