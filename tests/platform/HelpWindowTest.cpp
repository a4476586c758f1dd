#include <gtest/gtest.h>

#include <string>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/help/HelpCompiler.h"
#include "platform/help/HelpWindow.h"
#include "platform/stream/MemoryStream.h"
#include "platform/views/ScrollBar.h"

namespace {

std::string LongKeysTopic() {
    std::string s = ".topic Keys=300\n";
    for (int i = 1; i <= 30; ++i) s += " key line " + std::to_string(i) + "\n";
    s += "Far down: {contents:Contents}.\n";
    return s;
}

std::vector<uint8_t> HelpBytes() {
    THelpCompiler hc;
    std::string src =
        ".topic Contents=100\n"
        "Welcome to the help. Read about {windows:Windows}\n"
        "and {keys:Keys}.\n"
        "\n"
        " Press F1 for help.\n"
        ".topic Windows=200\n"
        "A window has a frame. Back to the {contents:Contents}.\n" +
        LongKeysTopic();
    EXPECT_TRUE(hc.Compile(src));
    return hc.HelpFileBytes();
}

std::unique_ptr<THelpFile> OpenHelp() {
    static const std::vector<uint8_t> bytes = HelpBytes();
    return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(bytes));
}

// The window is 50x18, centred on the desktop (rows 1 to 23): screen (15, 3); the
// viewer is its inside less a column on each side, screen (17, 4) to (63, 20).
constexpr int kX = 17, kY = 4;

struct HelpWindowTest : ::testing::Test {
    THeadlessRunner r{80, 25};
    THelpWindow* W = nullptr;

    void Open(uint16_t context) {
        r.Start([&](TDriver& d) {
            auto app = MakeProgram(d);
            W = &DeskTop->Insert(std::make_unique<THelpWindow>(OpenHelp(), context));
            return app;
        });
    }
    std::string Row(int line) { return Cp866(r.Driver.Line(kY + line)).substr(kX, 46); }
    uint8_t AttrAt(int col, int line) { return r.Driver.Cell(kX + col, kY + line).Attr; }
    void Key(TKeyCode k) {
        r.Driver.Key(k);
        r.Settle();
    }
};

std::string Pad(std::string s, size_t n = 46) {
    s.resize(n, ' ');
    return s;
}

}  // namespace

TEST_F(HelpWindowTest, ShowsTheTopicWrappedWithItsReferencesInTheirColours) {
    Open(100);
    EXPECT_NE(r.Driver.Line(3).find(" Help "), std::string::npos);
    EXPECT_EQ(Row(0), Pad("Welcome to the help. Read about windows and"));
    EXPECT_EQ(Row(1), Pad("keys."));
    EXPECT_EQ(Row(2), Pad(""));
    EXPECT_EQ(Row(3), Pad(" Press F1 for help."));
    // Text 0x30, the selected reference 0x1E, another reference 0x3E (entries 69-71).
    EXPECT_EQ(AttrAt(0, 0), 0x30);
    for (int c = 32; c < 39; ++c) EXPECT_EQ(AttrAt(c, 0), 0x1E) << c;
    EXPECT_EQ(AttrAt(39, 0), 0x30);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(AttrAt(c, 1), 0x3E) << c;
    EXPECT_EQ(AttrAt(4, 1), 0x30);
    // The active frame (entry 65) and the scroll bar (entry 68).
    EXPECT_EQ(r.Driver.Cell(15, 3).Attr, 0x3F);
    EXPECT_EQ(r.Driver.Cell(64, 4).Attr, 0x13);
}

TEST_F(HelpWindowTest, TabAndShiftTabMoveBetweenReferencesAndWrapAround) {
    Open(100);
    struct Step {
        TKeyCode Key;
        int Selected;
    };
    for (Step s : {Step{kbTab, 2}, Step{kbTab, 1}, Step{kbShiftTab, 2}, Step{kbShiftTab, 1}}) {
        Key(s.Key);
        EXPECT_EQ(W->Viewer->Selected, s.Selected);
        EXPECT_EQ(AttrAt(32, 0), s.Selected == 1 ? 0x1E : 0x3E);
        EXPECT_EQ(AttrAt(0, 1), s.Selected == 2 ? 0x1E : 0x3E);
    }
}

TEST_F(HelpWindowTest, EnterFollowsAReferenceAndAltF1GoesBack) {
    Open(100);
    Key(kbTab);
    Key(kbEnter);
    EXPECT_EQ(W->Viewer->Context, 300);
    EXPECT_EQ(Row(0), Pad(" key line 1"));
    Key(kbPgDn);
    EXPECT_NE(Row(0), Pad(" key line 1"));

    Key(kbAltF1);
    EXPECT_EQ(W->Viewer->Context, 100);
    EXPECT_EQ(Row(0), Pad("Welcome to the help. Read about windows and"));
    // Back where it was left: the second reference still selected.
    EXPECT_EQ(AttrAt(0, 1), 0x1E);

    // Forward again, then back twice: the second press has nothing to go back to.
    Key(kbShiftTab);
    Key(kbEnter);
    EXPECT_EQ(W->Viewer->Context, 200);
    EXPECT_EQ(Row(0), Pad("A window has a frame. Back to the contents."));
    Key(kbAltF1);
    Key(kbAltF1);
    EXPECT_EQ(W->Viewer->Context, 100);
    EXPECT_EQ(W->Viewer->HistoryDepth(), 0);
}

TEST_F(HelpWindowTest, AClickSelectsAReferenceADoubleClickFollowsIt) {
    Open(100);
    r.Driver.Click(kX + 1, kY + 1);   // on "keys"
    r.Settle();
    EXPECT_EQ(W->Viewer->Selected, 2);
    EXPECT_EQ(W->Viewer->Context, 100);
    r.Driver.Click(kX + 10, kY + 3);   // plain text: the selection stays
    r.Settle();
    EXPECT_EQ(W->Viewer->Selected, 2);

    r.Driver.Click(kX + 35, kY);
    r.Driver.Click(kX + 35, kY);   // double click on "windows"
    r.Settle();
    EXPECT_EQ(W->Viewer->Context, 200);
    EXPECT_EQ(Row(0), Pad("A window has a frame. Back to the contents."));
}

TEST_F(HelpWindowTest, TabScrollsToAReferenceOutOfSight) {
    Open(300);
    EXPECT_EQ(Row(0), Pad(" key line 1"));
    Key(kbTab);   // the only reference is on the last line, 30; the view shows 16
    EXPECT_EQ(Row(15), Pad("Far down: contents."));
    EXPECT_EQ(AttrAt(10, 15), 0x1E);
    EXPECT_EQ(W->Viewer->Delta.Y, 30 - 15);
    Key(kbEnter);
    EXPECT_EQ(W->Viewer->Context, 100);
    EXPECT_EQ(W->Viewer->Delta.Y, 0);
}

TEST_F(HelpWindowTest, ScrollsWithTheKeysAndTheScrollBar) {
    Open(300);
    Key(kbDown);
    EXPECT_EQ(Row(0), Pad(" key line 2"));
    Key(kbPgDn);   // a page of 15 lines, up to the last page (31 lines, 16 shown)
    EXPECT_EQ(W->Viewer->Delta.Y, 15);
    EXPECT_EQ(Row(0), Pad(" key line 16"));
    Key(kbCtrlPgUp);
    EXPECT_EQ(Row(0), Pad(" key line 1"));
    // The down arrow of the vertical bar, on the window's right edge.
    r.Driver.Click(64, kY + 15);
    r.Settle();
    EXPECT_EQ(Row(0), Pad(" key line 2"));
    r.Driver.Wheel(kX + 5, kY + 5, mwDown);
    r.Settle();
    EXPECT_EQ(Row(0), Pad(" key line 5"));
}

TEST_F(HelpWindowTest, UnknownContextSaysThereIsNoHelp) {
    for (uint16_t context : {0, 150, 301}) {
        THeadlessRunner run{80, 25};
        THelpWindow* w = nullptr;
        run.Start([&](TDriver& d) {
            auto app = MakeProgram(d);
            w = &DeskTop->Insert(std::make_unique<THelpWindow>(OpenHelp(), context));
            return app;
        });
        EXPECT_EQ(Cp866(run.Driver.Line(kY)).substr(kX, 34), "No help available in this context.") << context;
        EXPECT_EQ(w->Viewer->Selected, 0);
        run.Driver.Key(kbEnter);
        run.Driver.Key(kbTab);
        run.Settle();
        EXPECT_EQ(w->Viewer->Context, context);
    }
}

TEST_F(HelpWindowTest, EscEndsTheModalRunAndClosesAWindowOnTheDesktop) {
    r.Start([&](TDriver& d) { return MakeProgram(d); });
    // The program runs a help window for context 100 modally and keeps what came of it.
    THelpWindow* shown = nullptr;
    uint16_t modalResult = 0;
    TRect bounds;
    auto runHelp = [&] {
        r.Do([&] {
            auto w = std::make_unique<THelpWindow>(OpenHelp(), 100);
            shown = w.get();
            modalResult = Application->ExecView(w.get());
            shown = nullptr;
            bounds = w->GetBounds();
        });
    };
    runHelp();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->GetState(sfModal));
    EXPECT_EQ(Row(0), Pad("Welcome to the help. Read about windows and"));
    Key(kbEsc);
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(modalResult, cmCancel);
    // Centred in the program, which holds the screen from row 0.
    EXPECT_EQ(bounds, TRect(15, 3, 65, 21));
    EXPECT_EQ(r.Driver.Line(kY).find("Welcome"), std::string::npos);

    // The close icon of a modal help window ends the run too.
    runHelp();
    r.Driver.Click(18, 3);
    r.Settle();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(modalResult, cmCancel);
}

TEST_F(HelpWindowTest, EscClosesAModelessHelpWindow) {
    Open(100);
    int before = DeskTop->Count();
    Key(kbEsc);
    EXPECT_EQ(DeskTop->Count(), before - 1);
    EXPECT_EQ(r.Driver.Line(kY).find("Welcome"), std::string::npos);
}

TEST_F(HelpWindowTest, ResizingRewrapsTheTopic) {
    Open(100);
    r.Driver.Push(TEvent::Command(evCommand, cmZoom));
    r.Settle();
    // Zoomed to the desktop: the viewer is 76 wide and the text fits one line.
    EXPECT_EQ(Cp866(r.Driver.Line(2)).substr(2, 50), "Welcome to the help. Read about windows and keys. ");
    EXPECT_EQ(r.Driver.Cell(2 + 44, 2).Attr, 0x3E);
}
