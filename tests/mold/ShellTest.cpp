#include <gtest/gtest.h>

#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/menus/MenuBar.h"
#include "platform/views/Window.h"
#include "tests/GreedyView.h"
#include "tests/mold/GenerateKit.h"

namespace {

// The designer with a record of the commands that reach the dispatcher.
class TProbeApp : public TDesignerApp {
public:
    explicit TProbeApp(TDriver& d) : TDesignerApp(d) {}
    bool Dispatch(TEvent& e) override {
        Dispatched.push_back(e.Message.Command);
        return TDesignerApp::Dispatch(e);
    }
    std::vector<uint16_t> Dispatched;
};

struct Shell {
    THeadlessRunner R{80, 25};
    TProbeApp* App = nullptr;
    Shell() {
        App = R.StartApp<TProbeApp>();
    }
    ~Shell() {
        R.Shutdown();
    }
};

}  // namespace

TEST(DesignerShell, StartsWithMenuBarClockMemoryAndStatusLine) {
    Shell s;
    std::string top = s.R.Driver.Line(0);
    EXPECT_EQ(top.substr(0, 38), "  Form    Tools     Window    Options ");
    // The clock at the right end and the memory figure two columns left of it.
    std::string clock = top.substr(top.size() - 9);
    ASSERT_EQ(clock.size(), 9u);
    EXPECT_TRUE(clock[2] == ':' && clock[5] == ':') << clock;
    EXPECT_NE(top.substr(60, 9).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(s.R.Driver.Line(24),
              " F1-Help  F10-Menu  Alt-X Exit  ESC-Close  F2-New  F3-Load  F4-Save  F9-Animate ");
}

TEST(DesignerShell, FormCommandsFollowTheDesktop) {
    Shell s;
    for (uint16_t c : {cmSaveFormFile, cmInsertField, cmAnimate, cmGrowFlags, cmRestoreFormColor})
        EXPECT_FALSE(TView::CommandEnabled(c)) << c;
    EXPECT_TRUE(TView::CommandEnabled(cmNewForm));
    // F9 is drawn disabled on the status line: the status line's disabled colour.
    TPoint f9 = s.R.Driver.Find("F9-Animate");
    ASSERT_GE(f9.X, 0);
    EXPECT_NE(s.R.Driver.Cell(f9.X + 4, 24).Attr, s.R.Driver.Cell(1, 24).Attr);
    // A disabled hot key does nothing: F9 never reaches the dispatcher.
    s.R.Driver.Key(kbF9);
    s.R.Settle();
    EXPECT_TRUE(std::find(s.App->Dispatched.begin(), s.App->Dispatched.end(), cmAnimate) ==
                s.App->Dispatched.end());
    TDesignerApp::EnableFormCommands();
    EXPECT_TRUE(TView::CommandEnabled(cmInsertField));
}

TEST(DesignerShell, RepeatCommandStartsWithThirteen) {
    Shell s;
    s.R.Driver.Key(kbAltZ);
    s.R.Settle();
    ASSERT_FALSE(s.App->Dispatched.empty());
    EXPECT_EQ(s.App->Dispatched.back(), cmNo);
    EXPECT_EQ(s.App->Designer.LastCommand, 13);
}

TEST(DesignerShell, SourceTypeTogglesAndReopensOptions) {
    Shell s;
    TMenuItem* item = FindMenuItem(MenuBar->Menu, [](const TMenuItem& i) { return i.KeyCode == kbCtrlPrtSc; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Param, "CPP");
    s.R.Driver.Key(kbCtrlPrtSc);
    s.R.Settle();
    EXPECT_FALSE(s.App->Designer.SourceIsCpp);
    EXPECT_EQ(s.App->Designer.SourceMask, "*.PAS");
    EXPECT_EQ(s.App->Designer.IncludeMask, "*.INC");
    EXPECT_EQ(s.App->Designer.HexCharPrefix, "#$");
    EXPECT_EQ(item->Param, "PAS");
    // The Options menu is open again and shows the new setting.
    EXPECT_TRUE(s.R.Driver.Contains("Source type")) << s.R.Driver.Text();
    EXPECT_TRUE(s.R.Driver.Contains("PAS"));
    s.R.Driver.Key(kbEsc);
    s.R.Driver.Key(kbCtrlPrtSc);
    s.R.Settle();
    EXPECT_TRUE(s.App->Designer.SourceIsCpp);
    EXPECT_EQ(item->Param, "CPP");
    EXPECT_TRUE(s.R.Driver.Contains("Source type"));
}

TEST(DesignerShell, MonochromeDisablesTheScreenModes) {
    TProgram::ScreenMode = smMono;
    {
        Shell s;
        for (uint16_t c : {cmScreenBW80, cmScreenCO80, cmScreenFont8x8}) EXPECT_FALSE(TView::CommandEnabled(c));
    }
    TProgram::ScreenMode = smCO80;
    Shell s;
    EXPECT_TRUE(TView::CommandEnabled(cmScreenBW80));
}

TEST(DesignerShell, EveryMenuOpensWithItsEntries) {
    Shell s;
    struct Case { TKeyCode key; const char* entry; } cases[] = {
        {kbAltF, "Load from .TFL      Ctrl F3"}, {kbAltT, "Move Field's Label"},
        {kbAltW, "Coords window"}, {kbAltO, "Source type"},
    };
    for (auto& c : cases) {
        s.R.Driver.Key(c.key);
        s.R.Settle();
        EXPECT_TRUE(s.R.Driver.Contains(c.entry)) << c.entry << "\n" << s.R.Driver.Text();
        s.R.Driver.Key(kbEsc);
        s.R.Settle();
    }
}

TEST(DesignerShell, AltXQuits) {
    Shell s;
    s.R.Driver.Key(kbAltX);
    s.R.Settle();
    EXPECT_TRUE(s.R.Ended());
}


TEST(DesignerShell, RunningOutOfMemoryIsToldAndTheWorkStays) {
    Shell s;
    s.R.Driver.Key(kbF2);   // a new form: its title dialog, then OK
    s.R.Settle();
    s.R.Driver.Key(kbEnter);
    s.R.Settle();
    int windows = 0;
    s.R.Do([&] {
        windows = DeskTop->Count();
        DeskTop->Insert(std::make_unique<TGreedy>());
    });
    s.R.Driver.Push(TEvent::Command(evBroadcast, cmGreedy));
    s.R.Settle();
    EXPECT_TRUE(s.R.Driver.Contains("Low Memory !")) << s.R.Driver.Text();
    s.R.Driver.Key(kbEsc);
    s.R.Settle();
    EXPECT_FALSE(s.R.Driver.Contains("Low Memory !"));
    // Still running, the form still there, and the next command works.
    EXPECT_FALSE(s.R.Ended());
    s.R.Driver.Key(kbF2);
    s.R.Settle();
    EXPECT_TRUE(s.R.Driver.Contains("Form Title"));
    s.R.Driver.Key(kbEnter);
    s.R.Settle();
    int after = 0;
    s.R.Do([&] { after = DeskTop->Count(); });
    EXPECT_EQ(after, windows + 2);
}

// A bracketed paste types into the line that has the focus and nothing else: its line
// breaks don't press the default button, its letters no hot letter, and on a button
// it does nothing at all.
TEST(DesignerShell, APasteIsTextAndNeverACommand) {
    Shell s;
    s.R.Driver.Key(kbF2);
    s.R.Settle();
    s.R.Driver.Paste("My\r\nform\tc\n");
    s.R.Settle();
    ASSERT_TRUE(s.R.Driver.Contains("Window Number")) << "the title dialog closed\n" << s.R.Driver.Text();
    EXPECT_TRUE(s.R.Driver.Contains("My form c ")) << s.R.Driver.Text();
    // The number line takes digits only: what it refuses is dropped, not a hot letter.
    s.R.Driver.Key(kbTab);
    s.R.Driver.Paste("o7\nc");
    s.R.Settle();
    ASSERT_TRUE(s.R.Driver.Contains("Window Number")) << s.R.Driver.Text();
    // On the Ok button a pasted blank or letter presses nothing.
    s.R.Driver.Key(kbTab);
    s.R.Driver.Paste(" o\r\n");
    s.R.Settle();
    ASSERT_TRUE(s.R.Driver.Contains("Window Number")) << s.R.Driver.Text();
    s.R.Driver.Key(kbEnter);
    s.R.Settle();
    std::string title;
    int number = -1;
    s.R.Do([&] {
        if (auto* w = dynamic_cast<TWindow*>(DeskTop->Current)) {
            title = w->Title;
            number = w->Number;
        }
    });
    EXPECT_EQ(title, "My form c");
    EXPECT_EQ(number, 7);
}

TEST(DesignerShell, AHeadlessScriptThatQuitsPrintsTheScreenItQuitFrom) {
    // In a directory of its own: no demonstration there to play back.
    genkit::TScratch work("mold-quit");
    genkit::WriteText(work.Dir / "quit.txt", "key F2\nkeys Quitting\nkey Enter\nkey Alt+X\n");
    const genkit::TRun run = genkit::RunCommand("cd " + genkit::Quoted(work.Dir) + " && " +
                                                genkit::Quoted(genkit::MoldBinary()) +
                                                " --headless 80x25 --script quit.txt");
    EXPECT_TRUE(run.Ok()) << run.Output;
    EXPECT_NE(run.Output.find(" Quitting "), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("F1-Help"), std::string::npos);
}
