#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuBox.h"
#include "platform/menus/PopupMenu.h"
#include "platform/menus/StatusLine.h"

namespace {

constexpr uint16_t cmNew = 101, cmOpen = 102, cmAlpha = 103, cmBeta = 104, cmCloseAll = 108,
    cmQuick = 109, cmDel = 110, cmProps = 111;

// Normal, disabled, hot letter, selected, disabled selected, hot letter selected.
constexpr uint8_t aNormal = 0x70, aDisabled = 0x78, aHot = 0x74, aSelect = 0x20,
    aSelDisabled = 0x28, aHotSelect = 0x24;

// A program with a menu bar of two menus and a command entry, that records the
// commands reaching it.
class TMenuApp : public TApplication {
public:
    explicit TMenuApp(TDriver& d) : TApplication(d) { InitScreen(); }

    TMenuBar* InitMenuBar(TRect r) override {
        r.B.Y = r.A.Y + 1;
        return new TMenuBar(r, NewMenu(   // InitScreen takes it over
            NewSubMenu("~F~ile", 10, NewMenu(
                NewItem("~N~ew", "F2", kbF2, cmNew, 11,
                NewItem("~O~pen...", "F3", kbF3, cmOpen, 12,
                NewLine(
                NewSubMenu("~R~ecent", 13, NewMenu(
                    NewItem("~A~lpha", "", kbNoKey, cmAlpha, 14,
                    NewItem("~B~eta", "Ctrl+B", kbCtrlB, cmBeta, 15))),
                NewItem("~C~lose", "Alt+F3", kbAltF3, cmCloseAll, 16)))))),
            NewSubMenu("~E~dit", 20, NewMenu(
                NewItem("~C~ut", "Shift+Del", kbShiftDel, cmCut, 21,
                NewItem("~P~aste", "Shift+Ins", kbShiftIns, cmPaste, 22))),
            NewItem("~Q~uick", "", kbNoKey, cmQuick, 30)))));
    }
    TStatusLine* InitStatusLine(TRect r) override {
        r.A.Y = r.B.Y - 1;
        return new TStatusLine(r, NewStatusDef(0, 0xFFFF,   // InitScreen takes it over
            NewStatusKey("~F10~ Menu", kbF10, cmMenu,
            NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit))));
    }
    void HandleEvent(TEvent& e) override {
        TApplication::HandleEvent(e);
        if (e.What == evCommand) {
            Commands.push_back(e.Message.Command);
            ClearEvent(e);
        }
    }
    std::vector<uint16_t> Commands;
};

// A view over the desktop that opens a popup menu on 'p' (at At) and on a
// right-button press (at the press).
class TPopupProbe : public TView {
public:
    TPopupProbe(const TRect& r, TMenu* menu) : TView(r), Menu(menu) { Options |= ofSelectable; }
    void Draw() override {}   // the desktop shows through
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evKeyDown && e.Key.CharCode() == 'p') {
            Result = PopupMenu(At, *Menu);
            ++Runs;
            ClearEvent(e);
        } else if (e.What == evKeyDown && e.Key.CharCode() == 'b') {
            // Built in a small rectangle, then moved where it is wanted, and run.
            TMenuBox box(TRect(1, 1, 10, 14), Menu, nullptr);
            BoxSize = box.Size;
            box.MoveTo(30, 5);
            Result = Owner->ExecView(&box);
            ++Runs;
            ClearEvent(e);
        } else if (e.What == evMouseDown && (e.Mouse.Buttons & mbRightButton)) {
            Result = PopupMenu(e.Mouse.Where, *Menu);
            ++Runs;
            ClearEvent(e);
        }
    }
    TMenu* Menu;
    TPoint At{10, 5};
    uint16_t Result = 0xFFFF;
    int Runs = 0;
    TPoint BoxSize;
};

class MenuTest : public ::testing::Test {
protected:
    THeadlessRunner r{80, 25};
    TMenuApp* app = nullptr;

    void SetUp() override { app = r.StartApp<TMenuApp>(); }
    void Press(std::initializer_list<TKeyCode> keys) {
        for (TKeyCode k : keys) r.Driver.Key(k);
        r.Settle();
    }
    void OnProgram(std::function<void()> job) { r.Do(std::move(job)); }
    // n cells of row y from column x, as the screen shows them.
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
    bool MenusClosed() const { return r.Driver.Cell(1, 1).Ch == 0xB0 && r.Driver.Cell(7, 1).Ch == 0xB0; }
};

}  // namespace

TEST_F(MenuTest, BarShowsEntriesWithHotLettersInTheirColour) {
    EXPECT_EQ(Text(0, 0, 22), "  File  Edit  Quick   ");
    EXPECT_EQ(Attrs(0, 0, 22), Hex({{2, aNormal}, {1, aHot}, {5, aNormal}, {1, aHot}, {5, aNormal},
                                    {1, aHot}, {7, aNormal}}));
    // F10 (the status line's cmMenu) enters the bar on its first entry.
    Press({kbF10});
    EXPECT_EQ(Attrs(0, 0, 8), Hex({{1, aNormal}, {1, aSelect}, {1, aHotSelect}, {4, aSelect}, {1, aNormal}}));
    EXPECT_TRUE(MenusClosed());
    Press({kbRight});
    EXPECT_EQ(Attrs(1, 0, 13), Hex({{1, aNormal}, {1, aHot}, {4, aNormal}, {1, aSelect}, {1, aHotSelect},
                                    {4, aSelect}, {1, aNormal}}));
    Press({kbEsc});
    EXPECT_EQ(Attrs(7, 0, 6), Hex({{1, aNormal}, {1, aHot}, {4, aNormal}}));
    EXPECT_TRUE(app->Commands.empty());
}

TEST_F(MenuTest, BoxHasFrameKeyTextsSubmenuMarkSeparatorAndShadow) {
    Press({kbF10, kbDown});
    const char* rows[] = {
        " ┌───────────────┐ ",
        " │ New        F2 │ ",
        " │ Open...    F3 │ ",
        " ├───────────────┤ ",
        " │ Recent      ► │ ",
        " │ Close  Alt+F3 │ ",
        " └───────────────┘ ",
    };
    for (int y = 0; y < 7; ++y) EXPECT_EQ(Text(0, 1 + y, 19), rows[y]) << y;
    // The first entry is current: the bar's colours of a selected entry across the box.
    EXPECT_EQ(Attrs(0, 2, 19), Hex({{2, aNormal}, {1, aSelect}, {1, aHotSelect}, {13, aSelect}, {2, aNormal}}));
    EXPECT_EQ(Attrs(0, 3, 19), Hex({{3, aNormal}, {1, aHot}, {15, aNormal}}));
    // Two columns of shadow at the right from the second row, one row below shifted by two.
    EXPECT_EQ(Text(19, 2, 2), "░░");
    EXPECT_EQ(Attrs(19, 1, 3), Hex({{3, 0x71}}));
    EXPECT_EQ(Attrs(19, 2, 3), Hex({{2, 0x08}, {1, 0x71}}));
    EXPECT_EQ(Attrs(0, 8, 22), Hex({{2, 0x71}, {19, 0x08}, {1, 0x71}}));

    // A submenu opens one row below its entry, two columns in.
    Press({kbUp, kbUp, kbEnter});
    EXPECT_EQ(Text(2, 6, 18), " ┌──────────────┐ ");
    EXPECT_EQ(Text(2, 7, 18), " │ Alpha        │ ");
    EXPECT_EQ(Text(2, 8, 18), " │ Beta  Ctrl+B │ ");
    EXPECT_EQ(Text(2, 9, 18), " └──────────────┘ ");
    Press({kbEsc, kbEsc});
    EXPECT_TRUE(MenusClosed());
    EXPECT_TRUE(app->Commands.empty());
}

TEST(MenuKeys, ChooseOpenMoveAndLeave) {
    struct Case {
        const char* what;
        std::vector<TKeyCode> keys;
        std::vector<uint16_t> chosen;
    };
    const Case cases[] = {
        {"Alt+letter opens, Enter takes the first", {kbAltF, kbEnter}, {cmNew}},
        {"Down moves", {kbAltF, kbDown, kbEnter}, {cmOpen}},
        {"Up wraps to the last", {kbAltF, kbUp, kbEnter}, {cmCloseAll}},
        {"the line is skipped, Enter opens a submenu", {kbAltF, kbDown, kbDown, kbEnter, kbEnter}, {cmAlpha}},
        {"End", {kbAltF, kbEnd, kbEnter}, {cmCloseAll}},
        {"Home", {kbAltF, kbEnd, kbHome, kbEnter}, {cmNew}},
        {"hot letter in the box", {kbAltF, KeyOfChar('o')}, {cmOpen}},
        {"hot letter in either case", {kbAltF, KeyOfChar('O')}, {cmOpen}},
        {"Right opens the next menu", {kbAltF, kbRight, kbEnter}, {cmCut}},
        {"Left wraps to the bar's command entry", {kbAltF, kbLeft, kbEnter}, {cmQuick}},
        {"F10 then Enter opens", {kbF10, kbEnter, kbEnter}, {cmNew}},
        {"F10, Right, Down", {kbF10, kbRight, kbDown, kbDown, kbEnter}, {cmPaste}},
        {"plain letters in the bar and the box", {kbF10, KeyOfChar('e'), KeyOfChar('p')}, {cmPaste}},
        {"Alt+letter of another menu switches", {kbAltF, kbAltE, kbEnter}, {cmCut}},
        {"letters through a submenu", {kbAltF, KeyOfChar('r'), KeyOfChar('b')}, {cmBeta}},
        {"an entry's hot key inside an open menu", {kbAltF, kbCtrlB}, {cmBeta}},
        {"Esc in a submenu closes only it", {kbAltF, KeyOfChar('r'), kbEsc, kbDown, kbEnter}, {cmCloseAll}},
        {"Right in a submenu goes to the next bar menu", {kbAltF, KeyOfChar('r'), kbRight, kbEnter}, {cmCut}},
        {"Esc in a box closes the menus", {kbAltF, kbEsc, kbEnter}, {}},
        {"Esc in the bar leaves it", {kbF10, kbEsc, kbEnter}, {}},
        {"a menu opens at the entry last chosen", {kbAltF, kbDown, kbEsc, kbAltF, kbEnter}, {cmOpen}},
        {"Alt+letter of a bar command", {kbAltQ}, {cmQuick}},
        {"an unknown letter does nothing", {kbAltF, KeyOfChar('z'), kbEnter}, {cmNew}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THeadlessRunner r(80, 25);
        auto* app = r.StartApp<TMenuApp>();
        for (TKeyCode k : c.keys) r.Driver.Key(k);
        r.Settle();
        EXPECT_EQ(app->Commands, c.chosen);
        // The menus are closed again and the bar shows no selection.
        EXPECT_EQ(r.Driver.Cell(1, 1).Ch, 0xB0);
        EXPECT_EQ(r.Driver.Cell(7, 1).Ch, 0xB0);
        EXPECT_EQ(r.Driver.Attrs(0).find("20"), std::string::npos);
    }
}

TEST(MenuKeys, HotKeysWorkWithTheMenusClosed) {
    const std::pair<TKeyCode, uint16_t> cases[] = {
        {kbF2, cmNew}, {kbF3, cmOpen}, {kbCtrlB, cmBeta}, {kbAltF3, cmCloseAll}, {kbShiftDel, cmCut},
        {kbShiftIns, cmPaste}};
    THeadlessRunner r(80, 25);
    auto* app = r.StartApp<TMenuApp>();
    for (auto [key, command] : cases) {
        r.Driver.Key(key);
        r.Settle();
        ASSERT_FALSE(app->Commands.empty()) << key;
        EXPECT_EQ(app->Commands.back(), command) << key;
    }
    EXPECT_EQ(app->Commands.size(), std::size(cases));
    EXPECT_EQ(r.Driver.Cell(1, 1).Ch, 0xB0);
}

TEST_F(MenuTest, DisabledEntriesAreGreyAndDoNothing) {
    OnProgram([] {
        TView::DisableCommand(cmOpen);
        TView::DisableCommand(cmQuick);
    });
    // The idle pass told the menus; a command entry on the bar greys, hot letter too.
    EXPECT_EQ(Attrs(13, 0, 7), Hex({{7, aDisabled}}));
    Press({kbF3, kbAltQ});
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_EQ(r.Driver.Attrs(0).find("20"), std::string::npos);

    Press({kbAltF});
    EXPECT_EQ(Attrs(2, 3, 15), Hex({{15, aDisabled}}));
    // A disabled entry can be current, in its own colour, but not chosen.
    Press({kbDown});
    EXPECT_EQ(Attrs(2, 3, 15), Hex({{15, aSelDisabled}}));
    Press({kbEnter, KeyOfChar('o'), kbF3});
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_EQ(Text(3, 3, 7), "Open...");
    // Clicking it does nothing either, and the box stays.
    r.Driver.Click(5, 3);
    r.Settle();
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_EQ(Text(1, 1, 1), "┌");
    Press({kbEsc});

    OnProgram([] { TView::EnableCommand(cmOpen); });
    EXPECT_EQ(Attrs(13, 0, 7), Hex({{7, aDisabled}}));
    Press({kbF3});
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmOpen});
    // The box opens on the entry it was left on, now enabled.
    Press({kbAltF});
    EXPECT_EQ(Attrs(2, 3, 15), Hex({{1, aSelect}, {1, aHotSelect}, {13, aSelect}}));
    Press({kbEsc});
}

TEST_F(MenuTest, KeyTextChangedAtRunTimeShowsOnNextOpen) {
    Press({kbAltF});
    EXPECT_EQ(Text(0, 3, 19), " │ Open...    F3 │ ");
    Press({kbEsc});
    OnProgram([] {
        TMenuItem* p = FindMenuItem(MenuBar->Menu, [](const TMenuItem& i) { return i.KeyCode == kbF3; });
        ASSERT_NE(p, nullptr);
        p->Param = "Ctrl+Shift+O";
    });
    Press({kbAltF});
    // The box grows to the longer key text.
    EXPECT_EQ(Text(0, 3, 27), " │ Open...  Ctrl+Shift+O │ ");
    EXPECT_EQ(Text(0, 2, 27), " │ New                F2 │ ");
    Press({kbEsc});
}

TEST_F(MenuTest, MouseOpensAndChooses) {
    // A click on a bar entry opens its box, which stays after the release.
    r.Driver.Click(3, 0);
    r.Settle();
    EXPECT_EQ(Text(0, 2, 19), " │ New        F2 │ ");
    EXPECT_EQ(Attrs(0, 0, 8), Hex({{1, aNormal}, {1, aSelect}, {1, aHotSelect}, {4, aSelect}, {1, aNormal}}));
    r.Driver.Click(5, 3);
    r.Settle();
    EXPECT_EQ(app->Commands, std::vector<uint16_t>{cmOpen});
    EXPECT_TRUE(MenusClosed());

    // Pressed on File, dragged along the bar to Edit, down to Paste, released.
    r.Driver.MouseDown(2, 0);
    r.Driver.MouseMove(9, 0);
    r.Settle();
    EXPECT_EQ(Text(6, 1, 4), " ┌──");
    EXPECT_EQ(r.Driver.Cell(1, 1).Ch, 0xB0);
    r.Driver.MouseMove(10, 3);
    r.Settle();
    EXPECT_EQ(Attrs(8, 3, 2), Hex({{1, aSelect}, {1, aHotSelect}}));
    r.Driver.MouseUp(10, 3);
    r.Settle();
    EXPECT_EQ(app->Commands, (std::vector<uint16_t>{cmOpen, cmPaste}));
    EXPECT_TRUE(MenusClosed());

    // A click outside the menus closes them and chooses nothing.
    r.Driver.Click(3, 0);
    r.Driver.Click(40, 12);
    r.Settle();
    EXPECT_TRUE(MenusClosed());
    EXPECT_EQ(app->Commands.size(), 2u);

    // A press on a submenu's entry and the release over the submenu box.
    r.Driver.Click(3, 0);
    r.Driver.Click(5, 5);
    r.Settle();
    EXPECT_EQ(Text(5, 7, 5), "Alpha");
    r.Driver.Click(6, 8);
    r.Settle();
    EXPECT_EQ(app->Commands.back(), cmBeta);

    // Pressed on a bar entry and released over an entry of the box it opened.
    r.Driver.MouseDown(3, 0);
    r.Driver.MouseUp(4, 2);
    r.Settle();
    EXPECT_EQ(app->Commands.back(), cmNew);
    EXPECT_TRUE(MenusClosed());

    // A command entry on the bar is chosen by a click.
    r.Driver.Click(15, 0);
    r.Settle();
    EXPECT_EQ(app->Commands.back(), cmQuick);
    EXPECT_TRUE(MenusClosed());
}

namespace {
std::unique_ptr<TMenu> PopupItems() {
    return NewMenu(
        NewItem("~C~opy", "Ctrl+Ins", kbCtrlIns, cmCopy, 40,
        NewItem("~D~elete", "", kbNoKey, cmDel, 41,
        NewItem("~P~roperties...", "", kbNoKey, cmProps, 42))));
}
}  // namespace

TEST(PopupMenu, ReturnsTheChosenCommandWithoutSendingIt) {
    THeadlessRunner r(80, 25);
    auto menu = PopupItems();
    TPopupProbe* probe = nullptr;
    TMenuApp* app = nullptr;
    r.Start([&](TDriver& d) {
        auto a = std::make_unique<TMenuApp>(d);
        app = a.get();
        probe = &DeskTop->Insert(std::make_unique<TPopupProbe>(DeskTop->GetExtent(), menu.get()));
        return a;
    });
    r.Driver.Keys("p");
    r.Settle();
    EXPECT_EQ(r.Driver.Find("┌────────────────┐"), TPoint(11, 5));
    r.Driver.Key(kbDown);
    r.Driver.Key(kbEnter);
    r.Settle();
    EXPECT_EQ(probe->Result, cmDel);
    EXPECT_TRUE(app->Commands.empty());
    EXPECT_FALSE(r.Driver.Contains("Delete"));

    r.Driver.Keys("p");
    r.Driver.Key(kbEsc);
    r.Settle();
    EXPECT_EQ(probe->Result, 0);
    EXPECT_EQ(probe->Runs, 2);

    // An entry's hot key chooses inside the popup.
    r.Driver.Keys("p");
    r.Driver.Key(kbCtrlIns);
    r.Settle();
    EXPECT_EQ(probe->Result, cmCopy);
    EXPECT_TRUE(app->Commands.empty());
}

TEST(PopupMenu, BoxBuiltInSmallBoundsKeepsItsSizeWhenMoved) {
    THeadlessRunner r(80, 25);
    auto menu = PopupItems();
    TPopupProbe* probe = nullptr;
    r.Start([&](TDriver& d) {
        auto a = std::make_unique<TMenuApp>(d);
        probe = &DeskTop->Insert(std::make_unique<TPopupProbe>(DeskTop->GetExtent(), menu.get()));
        return a;
    });
    r.Driver.Keys("b");
    r.Settle();
    EXPECT_EQ(probe->BoxSize, TPoint(20, 5));
    EXPECT_EQ(r.Driver.Find("┌────────────────┐"), TPoint(31, 6));
    EXPECT_EQ(r.Driver.Find("│ Properties...  │"), TPoint(31, 9));
    r.Driver.Key(kbUp);
    r.Driver.Key(kbEnter);
    r.Settle();
    EXPECT_EQ(probe->Result, cmProps);
}

TEST(PopupMenu, StaysInsideTheDesktopNearItsEdges) {
    THeadlessRunner r(80, 25);
    auto menu = PopupItems();
    TPopupProbe* probe = nullptr;
    r.Start([&](TDriver& d) {
        auto a = std::make_unique<TMenuApp>(d);
        probe = &DeskTop->Insert(std::make_unique<TPopupProbe>(DeskTop->GetExtent(), menu.get()));
        probe->At = {75, 22};
        return a;
    });
    r.Driver.Keys("p");
    r.Settle();
    // 20 columns and 5 rows, moved left and up so that its last row is the desktop's.
    EXPECT_EQ(r.Driver.Find("┌────────────────┐"), TPoint(61, 19));
    EXPECT_EQ(r.Driver.Find("└────────────────┘"), TPoint(61, 23));
    EXPECT_EQ(r.Driver.Line(24).substr(0, 4), " F10");
    r.Driver.Key(kbEsc);
    r.Settle();
    EXPECT_EQ(probe->Result, 0);
}

TEST(PopupMenu, RightPressOpensItAndTheMouseChooses) {
    THeadlessRunner r(80, 25);
    auto menu = PopupItems();
    TPopupProbe* probe = nullptr;
    r.Start([&](TDriver& d) {
        auto a = std::make_unique<TMenuApp>(d);
        probe = &DeskTop->Insert(std::make_unique<TPopupProbe>(DeskTop->GetExtent(), menu.get()));
        return a;
    });
    // The release of the press that opened the popup leaves it open.
    r.Driver.Click(30, 10, mbRightButton);
    r.Settle();
    EXPECT_EQ(r.Driver.Find("┌────────────────┐"), TPoint(31, 10));
    EXPECT_EQ(probe->Runs, 0);   // still running
    r.Driver.Click(34, 13);
    r.Settle();
    EXPECT_EQ(probe->Result, cmProps);
    EXPECT_FALSE(r.Driver.Contains("Properties"));

    // Pressed, dragged onto an entry, released there.
    r.Driver.MouseDown(30, 10, mbRightButton);
    r.Driver.MouseMove(34, 11, mbRightButton);
    r.Driver.MouseUp(34, 11);
    r.Settle();
    EXPECT_EQ(probe->Result, cmCopy);

    // A click outside leaves it with nothing.
    r.Driver.Click(30, 10, mbRightButton);
    r.Driver.Click(5, 20);
    r.Settle();
    EXPECT_EQ(probe->Result, 0);
    EXPECT_FALSE(r.Driver.Contains("Copy"));
}

TEST(MenuLook, TextsLongerThanTheViewAreCut) {
    THeadlessRunner r(80, 25);
    auto menu = NewMenu(NewItem("~W~" + std::string(100, 'w'), "Ctrl+W", kbNoKey, cmDel, 0,
                        NewItem("~S~hort", "Alt+S", kbNoKey, cmProps, 0)));
    TPopupProbe* probe = nullptr;
    r.Start([&](TDriver& d) {
        auto a = std::make_unique<TMenuApp>(d);
        probe = &DeskTop->Insert(std::make_unique<TPopupProbe>(DeskTop->GetExtent(), menu.get()));
        probe->At = {20, 5};
        // A bar of 12 columns: the entry that does not fit is left out.
        DeskTop->Insert(std::make_unique<TMenuBar>(TRect(10, 15, 22, 16),
                                     NewMenu(NewItem("~O~ne", "", kbNoKey, cmNew, 0,
                                             NewItem("~T~wo", "", kbNoKey, cmOpen, 0,
                                             NewItem("T~h~ree", "", kbNoKey, cmAlpha, 0))))));
        return a;
    });
    std::string bar;
    for (int x = 10; x < 23; ++x) bar += char(r.Driver.Cell(x, 16).Ch);
    EXPECT_EQ(Cp866ToUtf8(bar), "  One  Two  ░");
    EXPECT_EQ(r.Driver.Cell(21, 16).Attr, aNormal);
    EXPECT_EQ(r.Driver.Cell(22, 16).Attr, 0x71);

    r.Driver.Keys("p");
    r.Settle();
    // The box takes the whole width; the long name stops before the frame and the
    // key text that has no room is left out.
    std::string row;
    for (int x = 0; x < 80; ++x) row += char(r.Driver.Cell(x, 6).Ch);
    EXPECT_EQ(Cp866ToUtf8(row), " │ W" + std::string(73, 'w') + " │ ");
    EXPECT_EQ(r.Driver.Find("Short"), TPoint(3, 7));
    EXPECT_EQ(r.Driver.Find("Alt+S"), TPoint(72, 7));
    EXPECT_EQ(r.Driver.Cell(78, 7).Ch, 0xB3);
    r.Driver.Key(kbEsc);
    r.Settle();
}
