#pragma once
// The compiler running headless with a design dialog holding an element of every kind,
// its texts with quotes, control characters and Cyrillic letters; and a place for the
// files a test makes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "kv0/items/Compile.h"
#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/shell/CompilerApp.h"
#include "platform/app/HeadlessRunner.h"

#include <sys/resource.h>

// Files may not grow beyond limit bytes while it lives; a write past it fails (EFBIG).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

// A host that answers as told and keeps what it was told.
class TRecordingHost : public TCompileHost {
public:
    bool OutsideAnswer = true, OverwriteAnswer = true;
    std::vector<std::string> Reports, Questions, Files;
    std::string DoneText, UnitFile;
    int32_t Items = -1, TemplateSize = -1;
    std::vector<std::pair<int32_t, int32_t>> Steps;
    bool Running = false;

    void Report(std::string_view text, uint16_t) override { Reports.emplace_back(text); }
    bool GoOnWithOutside(std::string_view text) override {
        Questions.emplace_back(text);
        return OutsideAnswer;
    }
    bool Overwrite(std::string_view text) override {
        Questions.emplace_back(text);
        return OverwriteAnswer;
    }
    void Started(const std::string& unitFile, int32_t items, int32_t templateSize) override {
        UnitFile = unitFile;
        Items = items;
        TemplateSize = templateSize;
        Running = true;
    }
    void Progress(int32_t bytes, int32_t elements) override { Steps.emplace_back(bytes, elements); }
    void Stopped() override { Running = false; }
    void Done(std::string_view text, const std::vector<std::string>& files) override {
        DoneText = text;
        Files = files;
    }
};

class CompileFixture : public ::testing::Test {
protected:
    CompileFixture();
    ~CompileFixture() override;

    // The dialog at (19,6)-(61,21) on the desktop, the design's dialog.
    TDesignDialog* NewDialog(std::string_view title);
    // Fills the dialog with an element of every kind (nine, and a second static text
    // and button) in a fixed order.
    void FillEveryKind(TDesignDialog* d);
    // Compiles on the program's thread.
    bool Compile(const std::string& chosenName, TRecordingHost& host);

    TDesign& Design() { return App->Design; }
    std::string Read(const std::filesystem::path& p) const;
    // The file names in Dir, sorted.
    std::vector<std::string> Listing() const;

    THeadlessRunner R{80, 25};
    TCompilerApp* App = nullptr;
    std::filesystem::path Dir;
    std::string SavedProgramDir;
};

// The unit and the record type that FillEveryKind's design gives, written by hand.
std::string EveryKindUnit(const std::string& unitName);
std::string EveryKindType();
// Lines ended with CR LF.
std::string CrLf(const std::vector<std::string>& lines);
