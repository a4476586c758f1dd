#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/Dialog.h"
#include "platform/views/Window.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"

namespace {

constexpr uint16_t cmSave = 105, cmMake = 106, cmOther = 107, cmNew = 101, cmLong = 112,
    cmEndAnim = 113, cmGrow = 114, cmErase = 115;

constexpr uint8_t aNormal = 0x70, aDisabled = 0x78, aHot = 0x74, aSelect = 0x20, aHotSelect = 0x24;

class TTestStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(uint16_t helpCtx) override {
        if (!AnyHint.empty()) return AnyHint;
        auto it = Hints.find(helpCtx);
        return it == Hints.end() ? std::string() : it->second;
    }
    std::map<uint16_t, std::string> Hints;
    std::string AnyHint;
};

std::unique_ptr<TStatusDef> TestDefs() {
    return NewStatusDef(0, 99,
        NewStatusKey("~F1~ Help", kbF1, cmHelp,
        NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
        NewStatusKey("~F4~ Save", kbF4, cmSave,
        NewStatusKey("", kbF9, cmMake,
        NewStatusKey("", kbF10, cmMenu,
        NewStatusKey("", kbAltD, cmGrow)))))),
    NewStatusDef(100, 199,
        NewStatusKey("~F5~ Other", kbF5, cmOther,
        NewStatusKey("", kbF10, cmMenu))));
}

// A program with a two-definition status line and a one-entry menu, that records
// the commands reaching it.
class TStatusApp : public TApplication {
public:
    explicit TStatusApp(TDriver& d) : TApplication(d) { InitScreen(); }
    TStatusLine* InitStatusLine(TRect r) override {
        r.A.Y = r.B.Y - 1;
        return new TTestStatusLine(r, TestDefs());   // InitScreen takes it over
    }
    TMenuBar* InitMenuBar(TRect r) override {
        r.B.Y = r.A.Y + 1;
        return new TMenuBar(r, NewMenu(   // InitScreen takes it over
            NewSubMenu("~F~ile", 150, NewMenu(
                NewItem("~N~ew", "", kbNoKey, cmNew, 160,
                NewItem("~S~ave", "", kbNoKey, cmSave, 0))))));
    }
    void HandleEvent(TEvent& e) override {
        TApplication::HandleEvent(e);
        if (e.What == evCommand) {
            Commands.push_back(e.Message.Command);
            ClearEvent(e);
        }
    }
    TTestStatusLine* Line() const { return static_cast<TTestStatusLine*>(StatusLine); }
    std::vector<uint16_t> Commands;
};

// A selectable view with a help context.
class TCtxView : public TView {
public:
    TCtxView(const TRect& r, uint16_t ctx) : TView(r) {
        Options |= ofSelectable;
        HelpCtx = ctx;
    }
};

class StatusLineTest : public ::testing::Test {
protected:
    THeadlessRunner r{80, 25};
    TStatusApp* app = nullptr;
    TCtxView* low = nullptr;    // help context 5
    TCtxView* high = nullptr;   // help context 120
    TCtxView* none = nullptr;   // help context 300: no definition

    void SetUp() override {
        r.Start([this](TDriver& d) {
            auto a = std::make_unique<TStatusApp>(d);
            app = a.get();
            none = &DeskTop->Insert(std::make_unique<TCtxView>(TRect(50, 2, 60, 4), 300));
            high = &DeskTop->Insert(std::make_unique<TCtxView>(TRect(30, 2, 40, 4), 120));
            low = &DeskTop->Insert(std::make_unique<TCtxView>(TRect(10, 2, 20, 4), 5));
            return a;
        });
    }
    void Press(std::initializer_list<TKeyCode> keys) {
        for (TKeyCode k : keys) r.Driver.Key(k);
        r.Settle();
    }
    void OnProgram(std::function<void()> job) { r.Do(std::move(job)); }
    std::string Text(int x, int y, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(r.Driver.Cell(x + i, y).Ch);
        return Cp866ToUtf8(s);
    }
    std::string Attrs(int x, int y, int n) const { return r.Driver.Attrs(y).substr(size_t(2 * x), size_t(2 * n)); }
    static std::string Hex(std::initializer_list<std::pair<int, uint8_t>> runs) {
        static const char* hex = "0123456789ABCDEF";
        std::string s;
        for (auto [n, a] : runs)
            for (int i = 0; i < n; ++i) { s += hex[a >> 4]; s += hex[a & 15]; }
        return s;
    }
    std::string Row() const { return Text(0, 24, 80); }
};

const std::string kFirstDef = " F1 Help  Alt+X Exit  F4 Save ";

}  // namespace

TEST_F(StatusLineTest, ShowsItemsWithKeyTextsInTheirColourAndHidesEmptyOnes) {
    EXPECT_EQ(Row(), kFirstDef + std::string(50, ' '));
    EXPECT_EQ(Attrs(0, 24, 31), Hex({{1, aNormal}, {2, aHot}, {7, aNormal}, {5, aHot}, {7, aNormal},
                                     {2, aHot}, {7, aNormal}}));
    EXPECT_EQ(Attrs(31, 24, 49), Hex({{49, aNormal}}));
}

TEST_F(StatusLineTest, KeysBecomeCommandsOfEnabledItemsOnly) {
    Press({kbF1, kbF9, kbF4});
    EXPECT_EQ(app->Commands, (std::vector<uint16_t>{cmHelp, cmMake, cmSave}));
    // An invisible F10 enters the menu bar.
    Press({kbF10});
    EXPECT_EQ(Attrs(1, 0, 1), Hex({{1, aSelect}}));
    Press({kbEsc});

    OnProgram([this] {
        TView::DisableCommand(cmSave);
        TView::DisableCommand(cmMake);
        app->Commands.clear();
    });
    EXPECT_EQ(Attrs(21, 24, 9), Hex({{9, aDisabled}}));
    Press({kbF4, kbF9, kbF5});
    r.Driver.Click(24, 24);
    r.Settle();
    EXPECT_TRUE(app->Commands.empty());
    // Neither does the menu entry of the same command.
    Press({kbAltF, kbDown, kbEnter, kbEsc});
    EXPECT_TRUE(app->Commands.empty());

    OnProgram([] { TView::EnableCommand(cmSave); });
    EXPECT_EQ(Attrs(21, 24, 3), Hex({{1, aNormal}, {2, aHot}}));
    Press({kbF4});
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmSave});
}

TEST_F(StatusLineTest, MouseHighlightsWhileHeldAndChoosesOnRelease) {
    r.Driver.MouseDown(3, 24);
    r.Settle();
    EXPECT_EQ(Attrs(0, 24, 10), Hex({{1, aSelect}, {2, aHotSelect}, {6, aSelect}, {1, aNormal}}));
    EXPECT_TRUE(app->Commands.empty());
    r.Driver.MouseUp(3, 24);
    r.Settle();
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmHelp});
    EXPECT_EQ(Attrs(0, 24, 3), Hex({{1, aNormal}, {2, aHot}}));

    // Dragged to another item: the one under the release is chosen.
    r.Driver.MouseDown(3, 24);
    r.Driver.MouseMove(24, 24);
    r.Settle();
    EXPECT_EQ(Attrs(0, 24, 1), Hex({{1, aNormal}}));
    EXPECT_EQ(Attrs(21, 24, 1), Hex({{1, aSelect}}));
    r.Driver.MouseUp(24, 24);
    r.Settle();
    EXPECT_EQ(app->Commands, (std::vector<uint16_t>{cmHelp, cmSave}));

    // Released off the items, or on the blank rest of the line: nothing.
    r.Driver.MouseDown(3, 24);
    r.Driver.MouseMove(3, 20);
    r.Driver.MouseUp(3, 20);
    r.Driver.Click(60, 24);
    r.Settle();
    EXPECT_EQ(app->Commands.size(), 2u);
    EXPECT_EQ(Attrs(0, 24, 31).find("20"), std::string::npos);
}

TEST_F(StatusLineTest, DefinitionFollowsTheHelpContextInFront) {
    // The view inserted last is focused: context 5.
    EXPECT_EQ(Row().substr(0, 30), kFirstDef);
    r.Driver.Click(32, 3);
    r.Settle();
    EXPECT_EQ(Row(), " F5 Other " + std::string(70, ' '));
    Press({kbF1, kbF5});
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmOther});

    // A context no definition holds: no items, no keys.
    r.Driver.Click(52, 3);
    r.Settle();
    EXPECT_EQ(Row(), std::string(80, ' '));
    Press({kbF1, kbF5});
    EXPECT_EQ(app->Commands.size(), 1u);

    // In an open menu, the current entry's context counts, else its menu's.
    r.Driver.Click(12, 3);
    Press({kbAltF});
    EXPECT_EQ(Row().substr(0, 10), " F5 Other ");
    Press({kbDown});
    EXPECT_EQ(Row().substr(0, 10), " F5 Other ");
    Press({kbEsc});
    EXPECT_EQ(Row().substr(0, 30), kFirstDef);
}

TEST_F(StatusLineTest, HintShowsRightOfTheItemsAndIsCutAtTheEdge) {
    OnProgram([this] {
        app->Line()->Hints[5] = "Pick a colour";
        app->Line()->Hints[120] = std::string(75, 'h');
        app->Line()->DrawView();
    });
    EXPECT_EQ(Row(), kFirstDef + "│ Pick a colour" + std::string(35, ' '));
    EXPECT_EQ(Attrs(30, 24, 15), Hex({{15, aNormal}}));
    r.Driver.Click(32, 3);
    r.Settle();
    EXPECT_EQ(Row(), " F5 Other │ " + std::string(68, 'h'));
    // A context without a hint shows none.
    r.Driver.Click(52, 3);
    r.Settle();
    EXPECT_EQ(Row(), std::string(80, ' '));
}

TEST_F(StatusLineTest, LineNarrowerThanItsItemsDrawsNothingOutside) {
    TTestStatusLine* items = nullptr;
    TTestStatusLine* hinted = nullptr;
    OnProgram([&] {
        auto line = std::make_unique<TTestStatusLine>(TRect(10, 10, 50, 11),
            NewStatusDef(0, 0xFFFF,
                NewStatusKey("~F1~ Help", kbF1, cmHelp,
                NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                NewStatusKey("~F4~ Save", kbF4, cmSave,
                NewStatusKey("~F6~ Long item text", kbF6, cmLong))))));
        auto hintedLine = std::make_unique<TTestStatusLine>(TRect(10, 12, 50, 13), TestDefs());
        hintedLine->AnyHint = std::string(20, 'h');
        items = &DeskTop->Insert(std::move(line));
        hinted = &DeskTop->Insert(std::move(hintedLine));
    });
    // The item that does not fit is not drawn, nor can it be clicked.
    EXPECT_EQ(Text(10, 11, 41), kFirstDef + std::string(10, ' ') + "░");
    r.Driver.Click(10 + 35, 11);
    r.Settle();
    EXPECT_TRUE(app->Commands.empty());
    // The hint is cut at the line's right end.
    EXPECT_EQ(Text(10, 13, 41), kFirstDef + "│ " + std::string(8, 'h') + "░");
}

TEST_F(StatusLineTest, DefinitionsSwappedAtRunTime) {
    std::unique_ptr<TStatusDef> saved;
    OnProgram([&] {
        saved = app->Line()->SwapDefs(NewStatusDef(0, 0xFFFF,
            NewStatusKey("~Alt+F9~ End Animate", kbAltF9, cmEndAnim,
            NewStatusKey("", kbF10, cmMenu))));
    });
    EXPECT_EQ(Row(), " Alt+F9 End Animate " + std::string(60, ' '));
    Press({kbF1, kbAltF9});
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmEndAnim});
    OnProgram([&] { saved = app->Line()->SwapDefs(std::move(saved)); });
    EXPECT_EQ(Row().substr(0, 30), kFirstDef);
    Press({kbAltF9, kbF1});
    EXPECT_EQ(app->Commands, (std::vector<uint16_t>{cmEndAnim, cmHelp}));
}

namespace {
// Sees every command before the focused view does.
class TCommandSpy : public TView {
public:
    TCommandSpy() : TView(TRect(0, 0, 0, 0)) {
        Options |= ofPreProcess;
        EventMask = evCommand;
    }
    void HandleEvent(TEvent& e) override {
        if (e.What == evCommand) Seen.push_back(e.Message.Command);
    }
    std::vector<uint16_t> Seen;
};

}  // namespace

TEST(DefaultStatusLine, ExitItemAndTheWindowKeys) {
    THeadlessRunner r(80, 25);
    TCommandSpy* spy = nullptr;
    r.Start([&](TDriver& d) {
        auto a = MakeProgram<TApplication>(d);
        spy = &a->Insert(std::make_unique<TCommandSpy>());
        return a;
    });
    EXPECT_EQ(r.Driver.Line(24), " Alt+X Exit " + std::string(68, ' '));
    EXPECT_EQ(r.Driver.Attrs(24).substr(0, 24), "707474747474707070707070");
    EXPECT_EQ(r.Driver.Line(0), std::string(80, ' '));
    EXPECT_EQ(r.Driver.Attrs(0).substr(0, 4), "7070");

    // The window commands are disabled until a window enables them.
    const TKeyCode keys[] = {kbAltF3, kbF5, kbCtrlF5, kbF6, kbShiftF6};
    for (TKeyCode k : keys) r.Driver.Key(k);
    r.Settle();
    EXPECT_TRUE(spy->Seen.empty());
    r.Do([&] {
        TView::EnableCommands({cmClose, cmZoom, cmResize, cmNext, cmPrev});
        spy->Seen.clear();
    });
    // F10 on an empty menu bar does nothing more than send cmMenu.
    for (TKeyCode k : keys) r.Driver.Key(k);
    r.Driver.Key(kbF10);
    r.Driver.Keys("x");
    r.Settle();
    EXPECT_EQ(spy->Seen, (std::vector<uint16_t>{cmClose, cmZoom, cmResize, cmNext, cmPrev, cmMenu}));

    r.Driver.Key(kbAltX);
    r.Settle();
    EXPECT_TRUE(r.Ended());
    EXPECT_EQ(r.Result, cmQuit);
}

namespace {

// A dialog that keeps the commands that reach it.
class TCommandDialog : public TDialog {
public:
    using TDialog::TDialog;
    void HandleEvent(TEvent& e) override {
        TDialog::HandleEvent(e);
        if (e.What == evCommand && e.Message.Command != cmCancel) {
            Commands.push_back(e.Message.Command);
            ClearEvent(e);
        }
    }
    std::vector<uint16_t> Commands;
};

}  // namespace

TEST_F(StatusLineTest, InADialogItsHotLettersWinOverInvisibleKeys) {
    for (bool withLetter : {true, false}) {
        TCommandDialog* d = nullptr;
        std::vector<uint16_t> got;
        r.Do([&] {
            auto dialog = std::make_unique<TCommandDialog>(TRect(10, 5, 50, 15), "Keys");
            d = dialog.get();
            d->Insert(std::make_unique<TButton>(TRect(2, 2, 14, 4), withLetter ? "~D~elete" : "~O~k", cmErase, bfNormal));
            DeskTop->ExecView(d);
            got = d->Commands;
        });
        // F9 has no letter: the status line's in the dialog too.
        Press({kbAltD, kbF9, kbEsc});
        // With the letter, the button takes Alt+D; without, the invisible key's command comes.
        EXPECT_EQ(got, (std::vector<uint16_t>{withLetter ? cmErase : cmGrow, cmMake})) << withLetter;
    }
    // Outside dialogs the invisible key is the status line's at once.
    Press({kbAltD});
    EXPECT_EQ(app->Commands.back(), cmGrow);
}

TEST_F(StatusLineTest, AKeyboardDragKeepsItsKeysFromTheStatusLine) {
    // A window with a close icon makes Esc's close command available; while the window
    // is moved with the keyboard, Esc still ends the move and nothing is closed.
    TWindow* w = nullptr;
    OnProgram([&] {
        app->Commands.clear();
        w = new TWindow(TRect(20, 5, 50, 15), "Moved", 1);
        DeskTop->Insert(w);
        app->Line()->SwapDefs(NewStatusDef(0, 0xFFFF,
            NewStatusKey("~Esc~ Close", kbEsc, cmClose,
            NewStatusKey("~F4~ Save", kbF4, cmSave))));
    });
    const TRect before = w->GetBounds();
    r.Driver.Push(TEvent::Command(evCommand, cmResize));
    Press({kbRight, kbRight});
    EXPECT_NE(w->GetBounds(), before);
    // F4 is no key of the move: it stays one too.
    Press({kbF4, kbEsc});
    EXPECT_EQ(w->GetBounds(), before);
    EXPECT_EQ(DeskTop->IndexOf(w), DeskTop->Count() - 1);
    EXPECT_TRUE(app->Commands.empty());
    // Afterwards Esc is the close command again.
    Press({kbEsc});
    EXPECT_EQ(DeskTop->IndexOf(w), -1);
}
