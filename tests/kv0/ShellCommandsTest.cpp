#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/Design.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/ShellCommands.h"
#include "kv0/shell/Startup.h"
#include "kv0/shell/ValueListDialog.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/controls/InputLine.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/help/HelpCompiler.h"
#include "platform/help/HelpWindow.h"
#include "platform/host/Shell.h"
#include "platform/stream/FileStream.h"
#include "platform/textview/FileViewer.h"
#include "platform/views/Frame.h"
#include "tests/kv0/CompilerRun.h"

namespace fs = std::filesystem;

namespace {

std::string SourceDir() {
    if (const char* d = std::getenv("TEST_SRCDIR")) return d;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// A directory of its own for each test, gone afterwards.
struct TTempDir {
    TTempDir() {
        std::string pattern = (fs::temp_directory_path() / "kvshellXXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~TTempDir() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    std::string File(const std::string& name) const { return (fs::path(Path) / name).string(); }
    std::string Path;
};

// A view that answers one broadcast, as the design's views answer their queries.
class TAnswering : public TView {
public:
    TAnswering(const TRect& r, uint16_t command) : TView(r), Command(command) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evBroadcast && e.Message.Command == Command) ClearEvent(e);
    }
    uint16_t Command;
};

// The compiler as main starts it, with its help file made from the shipped source
// in a directory of the test's own standing for the program's directory.
class ShellCommands : public ::testing::Test {
protected:
    ShellCommands() {
        InitOverlaidUnit();
        KvProgramDir = Dir.Path + "/";
        std::string messages;
        HelpBuilt = RunHelpCompiler(SourceDir() + "/kv0/data/KvHelp.TXT", Dir.File("KvHelp.HLP"), "",
                                    messages) == 0;
        EXPECT_TRUE(HelpBuilt) << messages;
        App = StartCompiler(R);
    }
    ~ShellCommands() override {
        R.Shutdown();
        KvProgramDir.clear();
        HelpInUse = false;
    }

    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    bool Shows(std::u8string_view text) { return R.Driver.Contains(Cp866ToUtf8(Cp866(text))); }
    template <class T>
    T* Top() { return dynamic_cast<T*>(TView::TheTopView); }

    // A design dialog on the desktop holding views at these places.
    TDesignDialog* NewDesign(std::initializer_list<TRect> views) {
        TDesignDialog* d = nullptr;
        R.Do([&] {
            d = new TDesignDialog(TRect(10, 3, 50, 15), "Design");
            for (const TRect& r : views) d->Insert(new TView(r));
            DeskTop->Insert(d);
            d->Design = &App->Design;
            App->Design.CurrentDialog = d;
        });
        return d;
    }

    TTempDir Dir;
    bool HelpBuilt = false;
    TStillGadgets Still;   // screens compared whole
    THeadlessRunner R{80, 25};
    TCompilerApp* App = nullptr;
};

// ---------------------------------------------------------------- help

TEST_F(ShellCommands, HelpShowsTheTopicOfTheFocusedControlInsideADialog) {
    ASSERT_TRUE(HelpBuilt);
    TInputLine* second = nullptr;
    R.Driver.Call([&] {
        auto* d = new TDialog(TRect(5, 3, 45, 12), "Probe");
        auto* first = new TInputLine(TRect(2, 2, 20, 3), 10);
        first->HelpCtx = cmViewFile;
        second = new TInputLine(TRect(2, 4, 20, 5), 10);
        second->HelpCtx = cmDosShell;
        d->Insert(first);
        d->Insert(second);
        d->SelectNext(false);
        DeskTop->ExecView(d);
        delete d;
    });
    R.Settle();
    Key(kbTab);
    ASSERT_TRUE(second->GetState(sfFocused));
    Key(kbF1);
    auto* help = Top<THelpWindow>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(HelpInUse);
    EXPECT_EQ(help->Viewer->Context, cmDosShell);
    EXPECT_EQ(help->HelpCtx, hcTip);
    EXPECT_TRUE(Shows(u8"Команды DOS"));
    EXPECT_TRUE(Shows(u8"Временно уступает экран"));

    // F1 in the help window opens no second one.
    Key(kbF1);
    EXPECT_EQ(TView::TheTopView, help);
    int helpWindows = 0;
    R.Do([&] {
        for (int i = 0; i < App->Count(); ++i) helpWindows += dynamic_cast<THelpWindow*>(App->At(i)) != nullptr;
    });
    EXPECT_EQ(helpWindows, 1);

    Key(kbEsc);
    EXPECT_FALSE(HelpInUse);
    EXPECT_EQ(Top<THelpWindow>(), nullptr);
    EXPECT_FALSE(Shows(u8"Временно уступает экран"));
    // Back in the dialog, the other control gives the other topic.
    Key(kbShiftTab);
    Key(kbF1);
    ASSERT_NE(Top<THelpWindow>(), nullptr);
    EXPECT_EQ(Top<THelpWindow>()->Viewer->Context, cmViewFile);
    Key(kbEsc);
    Key(kbEsc);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(ShellCommands, EveryMenuEntryAndHintHasATopic) {
    ASSERT_TRUE(HelpBuilt);
    TDosStream* raw = new TDosStream(Dir.File("KvHelp.HLP"), stOpenRead);
    THelpFile file{std::unique_ptr<TStream>(raw)};
    ASSERT_TRUE(file.Ok());
    for (uint16_t c : {0, 9, 102, 103, 200, 201, 202, 203, 204, 205, 206, 207, 208, 210, 211, 212, 220, 221,
                       223, 230, 231, 232, 233, 234, 237, 241, 243, 244, 245, 246, 248, 253, 255, 1001, 1002,
                       1003, 1004, 1005, 1006, 1007, 2006, 2010, 2011, 2012, 2020, 2023, 2026, 2028, 2030,
                       2031, 2033, 2034, 4097, 4098, 4099, 4100, 4101, 4102})
        EXPECT_GT(file.Index->Position(c), 0) << c;
    // The designer's dialogs and every kind's item window.
    for (uint16_t c : {hcExitQuestion, hcViewAttributes, hcInfoWindow, hcMouseSettings, hcOptions})
        EXPECT_GT(file.Index->Position(c), 0) << c;
    for (const TKindInfo& k : KindTable) EXPECT_GT(file.Index->Position(k.HelpContext), 0) << k.HelpContext;
}

TEST_F(ShellCommands, AnUnreadableHelpFileIsReportedAndNothingOpens) {
    struct Case {
        const char* what;
        bool write;
        std::string bytes;
    } cases[] = {{"missing", false, ""}, {"foreign", true, "MZ this is no help file at all"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Dir.File("KvHelp.HLP"));
        if (c.write) std::ofstream(Dir.File("KvHelp.HLP"), std::ios::binary) << c.bytes;
        Key(kbF1);
        EXPECT_TRUE(R.Driver.Contains("Could not open help file."));
        EXPECT_EQ(Top<THelpWindow>(), nullptr);
        EXPECT_FALSE(HelpInUse);
        Key(kbEnter);
        EXPECT_FALSE(R.Driver.Contains("Could not open help file."));
        EXPECT_EQ(TView::TheTopView, nullptr);
    }
}

// ---------------------------------------------------------------- viewing a file

TEST_F(ShellCommands, ViewFileOpensTheChosenFileInAWindow) {
    std::string name = Dir.File("Sample.Pas");
    std::ofstream(name) << "unit Sample;\ninterface\nimplementation\nend.\n";
    Command(cmViewFile);
    auto* d = Top<TFileDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Shows(u8"Просмотр файла"));
    EXPECT_EQ(d->WildCard, "*.Pas");
    EXPECT_EQ(d->HelpCtx, hcNoContext);
    R.Do([&] { d->FileName->SetText(name); });
    Key(kbEnter);
    EXPECT_EQ(TView::TheTopView, nullptr);
    TFileWindow* w = nullptr;
    R.Do([&] {
        for (int i = 0; i < DeskTop->Count(); ++i)
            if (auto* f = dynamic_cast<TFileWindow*>(DeskTop->At(i))) w = f;
    });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HelpCtx, hcFileViewer);
    EXPECT_TRUE(R.Driver.Contains("unit Sample;"));
    EXPECT_TRUE(R.Driver.Contains("implementation"));
}

TEST_F(ShellCommands, ViewFileLeftWithCancelOpensNoWindow) {
    int before = 0, after = 0;
    R.Do([&] { before = DeskTop->Count(); });
    Command(cmViewFile);
    ASSERT_NE(Top<TFileDialog>(), nullptr);
    Key(kbEsc);
    R.Do([&] { after = DeskTop->Count(); });
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_EQ(after, before);
}

TEST_F(ShellCommands, AnInputLineAskingForAFileNameGetsTheChosenOne) {
    TInputLine* line = nullptr;
    R.Do([&] {
        auto* w = new TDialog(TRect(5, 3, 45, 10), "Asking");
        line = new TInputLine(TRect(2, 2, 30, 3), 20);
        w->Insert(line);
        DeskTop->Insert(w);
    });
    R.Driver.Push(TEvent::Command(evBroadcast, cmGetFileName, line));
    R.Settle();
    auto* d = Top<TFileDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(R.Driver.Contains(" Get "));
    std::string name = Dir.File("Chosen.Pas");
    R.Do([&] { d->FileName->SetText(name); });
    Key(kbEnter);
    EXPECT_EQ(TView::TheTopView, nullptr);
    // The line holds 20 characters: it keeps the start of the name, nothing overruns it.
    EXPECT_EQ(line->Data, name.substr(0, 20));

    // Cancelled, the line keeps what it had.
    R.Do([&] { line->SetText("kept"); });
    R.Driver.Push(TEvent::Command(evBroadcast, cmGetFileName, line));
    R.Settle();
    ASSERT_NE(Top<TFileDialog>(), nullptr);
    Key(kbEsc);
    EXPECT_EQ(line->Data, "kept");
}

TEST_F(ShellCommands, AnInputLineAskingForAValueGetsTheOneChosenFromTheList) {
    TNumInputLine* line = nullptr;
    R.Do([&] {
        auto* w = new TDialog(TRect(5, 3, 45, 10), "Asking");
        line = new TNumInputLine(TRect(2, 2, 10, 3), 6);
        w->Insert(line);
        DeskTop->Insert(w);
    });
    struct Case {
        std::vector<TKeyCode> keys;
        std::string data;
    } cases[] = {
        {{kbDown, kbDown, kbEnter}, "cmYes"},
        {{kbDown, kbEsc}, "cmYes"},                 // cancelled: unchanged
        {{kbDown, kbDown, kbDown, kbDown, kbEnter}, "cmDefa"},   // cut to the line's 6
    };
    for (const Case& c : cases) {
        R.Driver.Push(TEvent::Command(evBroadcast, cmGetListValue, line));
        R.Settle();
        ASSERT_NE(Top<TValueListDialog>(), nullptr);
        EXPECT_TRUE(Shows(u8"Команды"));
        for (TKeyCode k : c.keys) Key(k);
        EXPECT_EQ(TView::TheTopView, nullptr);
        EXPECT_EQ(line->Data, c.data);
    }
}

// ---------------------------------------------------------------- command interpreter

TEST_F(ShellCommands, TheCommandInterpreterRunsAndTheScreenComesBack) {
    std::string marker = Dir.File("ran");
    std::string script = Dir.File("comspec.sh");
    std::ofstream(script) << "#!/bin/sh\necho \"$#\" > '" << marker << "'\n";
    chmod(script.c_str(), 0755);
    std::string console = Dir.File("console");
    std::FILE* out = std::fopen(console.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::FILE* saved = ShellConsole;
    ShellConsole = out;
    const char* old = std::getenv("COMSPEC");
    std::string oldValue = old ? old : "";
    setenv("COMSPEC", script.c_str(), 1);

    std::string before = R.Driver.Text();
    Command(cmDosShell);
    std::string after = R.Driver.Text();

    ShellConsole = saved;
    std::fclose(out);
    if (old) setenv("COMSPEC", oldValue.c_str(), 1);
    else unsetenv("COMSPEC");

    std::ifstream ran(marker);
    std::string args;
    ASSERT_TRUE(std::getline(ran, args)) << "the interpreter did not run";
    EXPECT_EQ(args, "0");   // an empty command line
    std::ifstream shown(console);
    std::string notice;
    std::getline(shown, notice);
    EXPECT_EQ(notice, "Type EXIT to return...");
    EXPECT_EQ(after, before);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(ShellCommands, AnInterpreterThatCannotStartLeavesTheScreenAndSaysNothing) {
    const char* old = std::getenv("COMSPEC");
    std::string oldValue = old ? old : "";
    setenv("COMSPEC", Dir.File("no-such-shell").c_str(), 1);
    std::string before = R.Driver.Text();
    Command(cmDosShell);
    std::string after = R.Driver.Text();
    if (old) setenv("COMSPEC", oldValue.c_str(), 1);
    else unsetenv("COMSPEC");
    EXPECT_EQ(after, before);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

// ---------------------------------------------------------------- the whole design

TEST_F(ShellCommands, MovingEveryItemShiftsAllButTheFrameWithoutLimit) {
    TDesignDialog* d = NewDesign({TRect(0, 2, 10, 3), TRect(5, 4, 20, 5)});
    TRect frame;
    R.Do([&] { frame = d->Frame->GetBounds(); });
    struct Case {
        uint16_t command;
        TPoint first;   // the first view's origin afterwards
    } cases[] = {{cmMoveLeft, {-1, 2}}, {cmMoveUp, {-1, 1}}, {cmMoveRight, {0, 1}}, {cmMoveDown, {0, 2}}};
    for (const Case& c : cases) {
        Command(c.command);
        TPoint first, second;
        R.Do([&] {
            first = d->At(1)->Origin;
            second = d->At(2)->Origin;
        });
        EXPECT_EQ(first, c.first) << c.command;
        EXPECT_EQ(second, c.first + TPoint(5, 2)) << c.command;
        R.Do([&] { EXPECT_EQ(d->Frame->GetBounds(), frame) << c.command; });
    }
}

TEST_F(ShellCommands, MovingWithoutADesignDoesNothing) {
    std::string before = R.Driver.Text();
    R.Do([&] {
        TEvent e = TEvent::Command(evCommand, cmMoveLeft);
        EXPECT_TRUE(App->Dispatch(e));
    });
    EXPECT_EQ(R.Driver.Text(), before);
}

TEST_F(ShellCommands, HidingAndShowingTouchesTheItemWindowsOnly) {
    TDesignDialog* d = NewDesign({TRect(1, 1, 8, 2)});
    TDialogItem* a = nullptr;
    TDialogItem* b = nullptr;
    R.Do([&] {
        a = new TDialogItem(TRect(0, 1, 36, 10), "A", ipOkButton);
        b = new TDialogItem(TRect(40, 1, 76, 10), "B", ipOkButton);
        DeskTop->Insert(a);
        DeskTop->Insert(b);
        App->Design.AppendItem(a);
        App->Design.AppendItem(b);
        b->Hide();
    });
    Command(cmHideItems);
    EXPECT_FALSE(a->GetState(sfVisible));
    EXPECT_FALSE(b->GetState(sfVisible));
    EXPECT_TRUE(d->GetState(sfVisible));
    EXPECT_TRUE(d->At(1)->GetState(sfVisible));
    Command(cmShowItems);
    EXPECT_TRUE(a->GetState(sfVisible));
    EXPECT_TRUE(b->GetState(sfVisible));
    EXPECT_TRUE(d->At(1)->GetState(sfVisible));
}

// ---------------------------------------------------------------- command groups

TEST_F(ShellCommands, CommandGroupsFollowTheAnswersToTheIdleQueries) {
    auto enabled = [](uint16_t c) { return TView::CommandEnabled(c); };
    // No design: C off, D on; nobody forbids saving; nothing selected.
    R.Driver.RunIdle(2);
    EXPECT_FALSE(enabled(cmInsInputLine));
    EXPECT_FALSE(enabled(cmCompile));
    EXPECT_TRUE(enabled(cmTutorial));
    EXPECT_TRUE(enabled(cmNewDialog));
    EXPECT_TRUE(enabled(cmSaveDesign));
    EXPECT_FALSE(enabled(cmDuplicate));

    // A design: the reverse of C and D.
    TDesignDialog* d = NewDesign({});
    R.Driver.RunIdle(2);
    for (uint16_t c : {cmInsInputLine, cmInsFrame, cmMoveDown, cmCompile, cmCloseDialog, cmDesignOpen})
        EXPECT_TRUE(enabled(c)) << c;
    for (uint16_t c : {cmTutorial, cmNewDialog, cmNoDesign}) EXPECT_FALSE(enabled(c)) << c;
    EXPECT_FALSE(enabled(cmItemMove));

    // A view of the design answers that it is selected: B on.
    TView* selected = nullptr;
    R.Do([&] { d->Insert(selected = new TAnswering(TRect(1, 1, 5, 2), cmSelectedView)); });
    R.Driver.RunIdle(2);
    EXPECT_EQ(App->Design.SelectedView, selected);
    for (uint16_t c : {cmReorder, cmDuplicate, cmDeleteItem, cmCenterXY, cmItemSize, cmItemMove})
        EXPECT_TRUE(enabled(c)) << c;

    // Someone forbids saving: A off.
    R.Do([&] { DeskTop->Insert(new TAnswering(TRect(0, 0, 1, 1), cmNoSaveQuery)); });
    R.Driver.RunIdle(2);
    EXPECT_FALSE(enabled(cmSaveDesign));

    // The design goes: C off and D on again, and nobody is selected.
    R.Do([&] {
        App->Design.CurrentDialog = nullptr;
        DeskTop->Delete(d);
    });
    R.Driver.RunIdle(2);
    EXPECT_EQ(App->Design.SelectedView, nullptr);
    EXPECT_FALSE(enabled(cmDuplicate));
    EXPECT_FALSE(enabled(cmCompile));
    EXPECT_TRUE(enabled(cmNewDialog));
}

TEST_F(ShellCommands, AFocusedItemWindowEnablesTheItemCommandsOnlyWithItsView) {
    TDesignDialog* d = NewDesign({TRect(1, 1, 8, 2)});
    TDialogItem* item = nullptr;
    R.Do([&] {
        item = new TDialogItem(TRect(20, 5, 56, 14), "Item", ipOkButton);
        DeskTop->Insert(item);
        App->Design.AppendItem(item);
    });
    R.Driver.RunIdle(2);
    EXPECT_EQ(App->Design.CurrentItem, item);
    EXPECT_FALSE(TView::CommandEnabled(cmDuplicate));
    // Set by hand, the link is news to the program, as the event that makes it would be.
    R.Do([&] {
        item->View = d->At(1);
        App->GroupsStale = true;
    });
    R.Driver.RunIdle(2);
    EXPECT_TRUE(TView::CommandEnabled(cmDuplicate));
    EXPECT_TRUE(TView::CommandEnabled(cmItemSize));
    R.Do([&] { item->View = nullptr; });
}

}  // namespace

namespace {
// Counts the idle queries it hears.
class TListening : public TView {
public:
    TListening(int& heard) : TView(TRect(0, 0, 1, 1)), Heard(heard) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command == cmNoSaveQuery) ++Heard;
        TView::HandleEvent(e);
    }
    int& Heard;
};
}  // namespace

TEST_F(ShellCommands, IdlePassesWhereNothingHappensAskNoQueries) {
    int heard = 0;
    R.Do([&] { DeskTop->Insert(new TListening(heard)); });
    R.Driver.RunIdle(2);
    EXPECT_GE(heard, 1);   // the change was seen
    heard = 0;
    R.Driver.RunIdle(200);   // under half a second: the clock ticks once at most
    EXPECT_LE(heard, 1);
    // A key is news: the groups are worked out again.
    R.Driver.Key(kbRight);
    R.Settle();
    EXPECT_GE(heard, 1);
}
