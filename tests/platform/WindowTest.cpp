#include <gtest/gtest.h>

#include <string>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/views/Frame.h"
#include "platform/views/Window.h"

namespace {

// A window that refuses to close when asked.
class TStubbornWindow : public TWindow {
public:
    using TWindow::TWindow;
    bool Valid(uint16_t command) override { return command != cmClose && TWindow::Valid(command); }
};

// A window that ends its modal run on cmCancel, as dialogs do.
class TModalWindow : public TWindow {
public:
    using TWindow::TWindow;
    void HandleEvent(TEvent& e) override {
        TWindow::HandleEvent(e);
        if (e.What == evCommand && e.Message.Command == cmCancel) {
            EndModal(cmCancel);
            ClearEvent(e);
        }
    }
};

// A selectable view inside a window.
class TProbe : public TView {
public:
    explicit TProbe(const TRect& r) : TView(r) { Options |= ofSelectable; }
};

// Screen rows are desktop rows + 1: the desktop starts below the (empty) menu row.
constexpr int kDeskY = 1;

struct WindowTest : ::testing::Test {
    THeadlessRunner r{80, 25};
    TWindow* a = nullptr;
    TWindow* b = nullptr;

    // Alpha (number 1) behind, Beta (number 2) in front and selected.
    void Start(std::function<void()> more = nullptr) {
        r.Start([&, more](TDriver& d) {
            auto p = MakeProgram(d);
            a = &DeskTop->Insert(std::make_unique<TWindow>(TRect(2, 2, 30, 12), "Alpha", 1));
            b = &DeskTop->Insert(std::make_unique<TWindow>(TRect(20, 6, 60, 18), "Beta", 2));
            if (more) more();
            return p;
        });
    }
    // Cells [x0, x1) of screen row y as UTF-8.
    std::string Cells(int y, int x0, int x1) const {
        std::string out;
        for (int x = x0; x < x1; ++x) AppendUtf8(out, Cp866ToUnicode(r.Driver.Cell(x, y).Ch));
        return out;
    }
    uint8_t Attr(int x, int y) const { return r.Driver.Cell(x, y).Attr; }
    // A press, a move and a release, as one drag of the left button.
    void Drag(TPoint from, TPoint to) {
        r.Driver.MouseDown(from.X, from.Y);
        r.Driver.MouseMove(to.X, to.Y);
        r.Driver.MouseUp(to.X, to.Y);
        r.Settle();
    }
    // Lets time pass so that the next press is no double click.
    void Pause() { r.Driver.Wait(1000); }
};

std::string Repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST_F(WindowTest, ActiveFrameIsDoubleWithTitleNumberAndIcons) {
    Start();
    const int y = 6 + kDeskY;
    EXPECT_EQ(Cells(y, 20, 60),
              "╔═[■]" + Repeat("═", 12) + " Beta " + Repeat("═", 10) + "2═[↑]═╗");
    for (int row = y + 1; row < y + 11; ++row) EXPECT_EQ(Cells(row, 20, 60), "║" + Repeat(" ", 38) + "║") << row;
    // The resize corner ends the bottom line with single lines.
    EXPECT_EQ(Cells(y + 11, 20, 60), "╚" + Repeat("═", 37) + "─┘");
    // Blue window: active frame 0x1F, icons 0x1A; the brackets take the frame's colour.
    EXPECT_EQ(Attr(20, y), 0x1F);
    EXPECT_EQ(Attr(22, y), 0x1F);
    EXPECT_EQ(Attr(23, y), 0x1A);
    EXPECT_EQ(Attr(56, y), 0x1A);
    EXPECT_EQ(Attr(38, y), 0x1F);             // title
    EXPECT_EQ(Attr(40, y + 5), 0x1F);         // the interior is painted too
    EXPECT_EQ(Attr(58, y + 11), 0x1A);        // resize corner
    EXPECT_EQ(Attr(59, y + 11), 0x1A);
    EXPECT_EQ(Attr(57, y + 11), 0x1F);
    // The shadow: two columns right, one row below.
    EXPECT_EQ(Attr(60, y + 1), 0x08);
    EXPECT_EQ(Attr(61, y + 12), 0x08);
}

TEST_F(WindowTest, PassiveFrameIsSingleWithoutIcons) {
    Start();
    const int y = 2 + kDeskY;
    EXPECT_EQ(Cells(y, 2, 30), "┌" + Repeat("─", 9) + " Alpha " + Repeat("─", 4) + "1" + Repeat("─", 5) + "┐");
    EXPECT_EQ(Cells(y + 1, 2, 18), "│" + Repeat(" ", 15));
    EXPECT_EQ(Attr(2, y), 0x17);
    EXPECT_EQ(Attr(10, y + 2), 0x17);
    EXPECT_FALSE(a->Frame->GetState(sfActive));
    EXPECT_TRUE(b->Frame->GetState(sfActive));
}

TEST_F(WindowTest, WindowPalettesGiveTheirFrameColours) {
    struct Case { int16_t palette; uint8_t passive, active, icons; };
    for (Case c : {Case{wpBlueWindow, 0x17, 0x1F, 0x1A}, Case{wpCyanWindow, 0x37, 0x3F, 0x3A},
                   Case{wpGrayWindow, 0x70, 0x7F, 0x7A}}) {
        THeadlessRunner run(80, 25);
        run.Start([&](TDriver& d) {
            auto p = MakeProgram(d);
            auto back = std::make_unique<TWindow>(TRect(0, 0, 20, 8), "Back", 1);
            auto front = std::make_unique<TWindow>(TRect(30, 0, 50, 8), "Front", 2);
            back->Palette = front->Palette = c.palette;
            DeskTop->Insert(std::move(back));
            DeskTop->Insert(std::move(front));
            return p;
        });
        EXPECT_EQ(run.Driver.Cell(0, 1).Attr, c.passive) << c.palette;
        EXPECT_EQ(run.Driver.Cell(30, 1).Attr, c.active) << c.palette;
        EXPECT_EQ(run.Driver.Cell(33, 1).Attr, c.icons) << c.palette;   // the close icon's mark
    }
}

TEST_F(WindowTest, FlagsDecideWhichIconsAndCornerShow) {
    TWindow* plain = nullptr;
    TWindow* big = nullptr;
    Start([&] {
        auto w = std::make_unique<TWindow>(TRect(0, 12, 30, 20), "Plain", wnNoNumber);
        w->Flags = wfMove;
        plain = &DeskTop->Insert(std::move(w));
        w = std::make_unique<TWindow>(TRect(40, 0, 70, 5), "Big", 10);
        w->Flags = wfMove | wfZoom;
        big = &DeskTop->Insert(std::move(w));
        plain->Select();
    });
    // No close, zoom or number; the bottom line ends with the double corner.
    EXPECT_EQ(Cells(12 + kDeskY, 0, 30), "╔" + Repeat("═", 10) + " Plain " + Repeat("═", 11) + "╗");
    EXPECT_EQ(Cells(19 + kDeskY, 0, 30), "╚" + Repeat("═", 28) + "╝");
    // Passive windows show no icons; a number above 9 is not shown.
    EXPECT_EQ(Cells(0 + kDeskY, 40, 70), "┌" + Repeat("─", 11) + " Big " + Repeat("─", 12) + "┐");
}

TEST_F(WindowTest, TitleIsCutToFitTheTopLine) {
    struct Case { int width; uint8_t flags; const char* title; const char* shown; };
    const Case cases[] = {
        {30, wfMove, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", " ABCDEFGHIJKLMNOPQRST "},   // width - 10
        {30, wfMove | wfClose, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", " ABCDEFGHIJKLMN "},  // 6 fewer with icons
        {16, wfClose | wfZoom, "Anything", ""},                                  // no room at all
    };
    for (const Case& c : cases) {
        THeadlessRunner run(80, 25);
        run.Start([&](TDriver& d) {
            auto p = MakeProgram(d);
            auto w = std::make_unique<TWindow>(TRect(0, 0, c.width, 8), c.title, wnNoNumber);
            w->Flags = c.flags;
            DeskTop->Insert(std::move(w));
            return p;
        });
        std::string top;
        for (int x = 0; x < c.width; ++x) AppendUtf8(top, Cp866ToUnicode(run.Driver.Cell(x, 1).Ch));
        if (*c.shown) {
            size_t at = top.find(c.shown);
            ASSERT_NE(at, std::string::npos) << top;
        } else {
            EXPECT_EQ(top.find(' ', 5), std::string::npos) << top;   // only the icons' parts
        }
        EXPECT_EQ(top.substr(top.size() - 3), "╗") << top;
    }
}

TEST_F(WindowTest, DraggingTheTopLineMovesAndShowsASingleFrame) {
    Start();
    const int y = 6 + kDeskY;
    r.Driver.MouseDown(30, y);
    r.Driver.MouseMove(35, y + 3);
    r.Settle();
    // While it is dragged the frame is single-lined in the icon colour.
    EXPECT_TRUE(b->GetState(sfDragging));
    EXPECT_EQ(Cells(y + 3, 25, 27), "┌─");
    EXPECT_EQ(Attr(25, y + 3), 0x1A);
    EXPECT_EQ(Attr(30, y + 3), 0x1A);
    r.Driver.MouseUp(35, y + 3);
    r.Settle();
    EXPECT_FALSE(b->GetState(sfDragging));
    EXPECT_EQ(b->GetBounds(), TRect(25, 9, 65, 21));
    EXPECT_EQ(Cells(y + 3, 25, 30), "╔═[■]");
    EXPECT_EQ(Attr(25, y + 3), 0x1F);
}

TEST_F(WindowTest, ClickOnAPassiveWindowOnlySelectsIt) {
    Start();
    Drag({10, 2 + kDeskY}, {15, 2 + kDeskY});
    EXPECT_EQ(DeskTop->Current, a);
    EXPECT_EQ(DeskTop->Last(), a);
    EXPECT_EQ(a->Origin, TPoint(2, 2));
    EXPECT_EQ(Cells(2 + kDeskY, 2, 7), "╔═[■]");
}

TEST_F(WindowTest, DraggingTheCornerResizesWithinTheLimits) {
    Start();
    const int bottom = 17 + kDeskY;
    Drag({59, bottom}, {69, bottom + 3});
    EXPECT_EQ(b->GetBounds(), TRect(20, 6, 70, 21));
    // The interior and the frame follow the new size.
    EXPECT_EQ(b->Frame->Size, TPoint(50, 15));
    EXPECT_EQ(Cells(20 + kDeskY, 20, 70), "╚" + Repeat("═", 47) + "─┘");
    Pause();
    // Never smaller than MinWinSize.
    Drag({69, 20 + kDeskY}, {0, 0});
    EXPECT_EQ(b->Size, MinWinSize);
}

TEST_F(WindowTest, WithoutGrowOrMoveTheFrameDoesNotDrag) {
    Start([&] { b->Flags = wfClose; });
    Drag({59, 17 + kDeskY}, {69, 20 + kDeskY});
    Pause();
    Drag({30, 6 + kDeskY}, {35, 9 + kDeskY});
    EXPECT_EQ(b->GetBounds(), TRect(20, 6, 60, 18));
}

// However far it is pushed, by mouse or keys, a window keeps a cell of its top line
// inside the desktop, and a drag there brings it back.
TEST_F(WindowTest, AWindowCannotBeDraggedOutOfReach) {
    struct Case {
        const char* name;
        bool keyboard;
        TPoint grab, to;      // mouse: screen points
        TKeyCode key;         // keyboard: pressed 120 times
    };
    const Case cases[] = {
        {"mouse left", false, {58, 7}, {0, 7}, 0},
        {"mouse right", false, {21, 7}, {79, 7}, 0},
        {"mouse up", false, {30, 7}, {30, 0}, 0},
        {"mouse down", false, {30, 7}, {30, 24}, 0},
        {"keys left", true, {}, {}, kbLeft},
        {"keys right", true, {}, {}, kbRight},
        {"keys up", true, {}, {}, kbUp},
        {"keys down", true, {}, {}, kbDown},
        {"keys ctrl+left", true, {}, {}, kbCtrlLeft},
        {"keys end", true, {}, {}, kbEnd},
        {"keys page down", true, {}, {}, kbPgDn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THeadlessRunner run(80, 25);
        TWindow* w = nullptr;
        run.Start([&](TDriver& d) {
            auto p = MakeProgram(d);
            w = &DeskTop->Insert(std::make_unique<TWindow>(TRect(20, 6, 60, 18), "Beta", 2));
            return p;
        });
        if (c.keyboard) {
            run.Driver.Push(TEvent::Command(evCommand, cmResize));
            for (int i = 0; i < 120; ++i) run.Driver.Key(c.key);
            run.Driver.Key(kbEnter);
        } else {
            run.Driver.MouseDown(c.grab.X, c.grab.Y);
            run.Driver.MouseMove(c.to.X, c.to.Y);
            run.Driver.MouseUp(c.to.X, c.to.Y);
        }
        run.Settle();
        TRect desk = DeskTop->GetBounds();   // screen rows 1..23
        TRect top(w->Origin.X, w->Origin.Y + desk.A.Y, w->Origin.X + w->Size.X, w->Origin.Y + desk.A.Y + 1);
        TRect seen = top;
        seen.Intersect(desk);
        ASSERT_FALSE(seen.Empty()) << w->Origin.X << "," << w->Origin.Y;
        EXPECT_EQ(w->Size, TPoint(40, 12));
        // The visible part of the top line shows the frame, and grabbing it works.
        TPoint grab(seen.A.X, seen.A.Y);
        EXPECT_NE(run.Driver.Cell(grab.X, grab.Y).Ch, 0xB0);   // not the desktop pattern
        EXPECT_EQ(run.Driver.Cell(grab.X, grab.Y).Attr, 0x1F);
        TPoint before = w->Origin;
        TPoint dest(std::clamp(grab.X + (grab.X > 40 ? -20 : 20), 0, 79), std::clamp(grab.Y + (grab.Y > 12 ? -5 : 5), 1, 23));
        run.Driver.Wait(1000);
        run.Driver.MouseDown(grab.X, grab.Y);
        run.Driver.MouseMove(dest.X, dest.Y);
        run.Driver.MouseUp(dest.X, dest.Y);
        run.Settle();
        EXPECT_FALSE(w->Origin == before);
    }
}

TEST_F(WindowTest, KeyboardModeMovesResizesAndAccepts) {
    Start();
    r.Driver.Push(TEvent::Command(evCommand, cmResize));
    r.Driver.Key(kbRight);
    r.Driver.Key(kbRight);
    r.Driver.Key(kbDown);
    r.Settle();
    EXPECT_TRUE(b->GetState(sfDragging));
    EXPECT_EQ(b->Origin, TPoint(22, 7));
    r.Driver.Key(kbRight, kbLeftShift);
    r.Driver.Key(kbUp, kbLeftShift);
    r.Driver.Key(kbEnter);
    r.Settle();
    EXPECT_FALSE(b->GetState(sfDragging));
    EXPECT_EQ(b->GetBounds(), TRect(22, 7, 63, 18));
}

TEST_F(WindowTest, KeyboardModeEscRestoresTheBounds) {
    Start();
    r.Driver.Push(TEvent::Command(evCommand, cmResize));
    for (TKeyCode k : {kbLeft, kbLeft, kbUp}) r.Driver.Key(k);
    r.Driver.Key(kbDown, kbRightShift);
    r.Driver.Key(kbEsc);
    r.Settle();
    EXPECT_EQ(b->GetBounds(), TRect(20, 6, 60, 18));
    EXPECT_FALSE(b->GetState(sfDragging));
}

TEST_F(WindowTest, ZoomIconAndDoubleClickToggleTheFullSize) {
    Start();
    const int y = 6 + kDeskY;
    r.Driver.Click(56, y);
    r.Settle();
    EXPECT_EQ(b->GetBounds(), DeskTop->GetExtent());
    EXPECT_EQ(b->ZoomRect, TRect(20, 6, 60, 18));
    EXPECT_EQ(Cells(kDeskY, 74, 80), "═[↕]═╗");
    Pause();
    r.Driver.Click(76, kDeskY);
    r.Settle();
    EXPECT_EQ(b->GetBounds(), TRect(20, 6, 60, 18));
    EXPECT_EQ(Cells(y, 54, 60), "═[↑]═╗");
    Pause();
    // A double click anywhere on the top line zooms as well.
    r.Driver.Click(40, y);
    r.Driver.Click(40, y);
    r.Settle();
    EXPECT_EQ(b->GetBounds(), DeskTop->GetExtent());
}

TEST_F(WindowTest, ZoomCommandObeysFlagsAndTarget) {
    Start([&] { a->Flags = wfMove; });
    // Aimed at another window: b stays.
    r.Driver.Push(TEvent::Command(evCommand, cmZoom, a));
    r.Settle();
    EXPECT_EQ(b->GetBounds(), TRect(20, 6, 60, 18));
    r.Driver.Push(TEvent::Command(evCommand, cmZoom));
    r.Settle();
    EXPECT_EQ(b->GetBounds(), DeskTop->GetExtent());
    r.Driver.Key(kbAlt1);
    r.Driver.Push(TEvent::Command(evCommand, cmZoom));
    r.Settle();
    EXPECT_EQ(a->GetBounds(), TRect(2, 2, 30, 12));
}

TEST_F(WindowTest, CloseIconClosesOnReleaseOverIt) {
    Start();
    const int y = 6 + kDeskY;
    r.Driver.MouseDown(23, y);
    r.Settle();
    EXPECT_EQ(Cells(y, 22, 25), "[☼]");
    // Let go elsewhere: nothing happens.
    r.Driver.MouseMove(30, y);
    r.Driver.MouseUp(30, y);
    r.Settle();
    EXPECT_EQ(DeskTop->IndexOf(b), 2);
    EXPECT_EQ(Cells(y, 22, 25), "[■]");
    Pause();
    r.Driver.Click(23, y);
    r.Settle();
    EXPECT_EQ(DeskTop->IndexOf(b), -1);
    EXPECT_EQ(DeskTop->Count(), 2);   // the background and Alpha
    EXPECT_EQ(DeskTop->Current, a);
    EXPECT_EQ(Cells(2 + kDeskY, 2, 7), "╔═[■]");
}

TEST_F(WindowTest, CloseAsksValidAndAModalWindowCancels) {
    TStubbornWindow* stubborn = nullptr;
    auto modal = std::make_unique<TModalWindow>(TRect(5, 14, 35, 20), "Modal", wnNoNumber);
    uint16_t modalResult = 0;
    Start([&] {
        stubborn = &DeskTop->Insert(std::make_unique<TStubbornWindow>(TRect(40, 0, 70, 6), "Stubborn", 3));
    });
    r.Driver.Push(TEvent::Command(evCommand, cmClose));
    r.Settle();
    EXPECT_EQ(DeskTop->IndexOf(stubborn), 3);
    r.Do([&] { modalResult = DeskTop->ExecView(modal.get()); });
    EXPECT_TRUE(modal->GetState(sfModal));
    r.Driver.Click(7, 14 + kDeskY);   // its close icon
    r.Settle();
    EXPECT_EQ(modalResult, cmCancel);
    EXPECT_FALSE(modal->GetState(sfModal));
    EXPECT_EQ(modal->Owner, nullptr);
}

TEST_F(WindowTest, AltDigitSelectsTheWindowOfThatNumber) {
    Start();
    r.Driver.Key(kbAlt1);
    r.Settle();
    EXPECT_EQ(DeskTop->Current, a);
    EXPECT_EQ(DeskTop->Last(), a);
    EXPECT_TRUE(a->GetState(sfActive));
    EXPECT_FALSE(b->GetState(sfActive));
    // No window has number 7.
    r.Driver.Key(kbAlt7);
    r.Driver.Key(kbAlt2);
    r.Settle();
    EXPECT_EQ(DeskTop->Current, b);
    // cmNext is the desktop's: F6-style switching moves to the next window.
    r.Driver.Push(TEvent::Command(evCommand, cmNext));
    r.Settle();
    EXPECT_EQ(DeskTop->Current, a);
}

TEST_F(WindowTest, WindowCommandsFollowTheSelectedWindowsFlags) {
    TWindow* fixed = nullptr;
    Start([&] {
        auto w = std::make_unique<TWindow>(TRect(40, 0, 70, 6), "Fixed", 3);
        w->Flags = wfClose;
        fixed = &DeskTop->Insert(std::move(w));
        b->Select();
    });
    auto enabled = [] {
        std::string s;
        for (uint16_t c : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) s += TView::CommandEnabled(c) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(enabled(), "11111");
    r.Driver.Key(kbAlt3);
    r.Settle();
    EXPECT_EQ(DeskTop->Current, fixed);
    EXPECT_EQ(enabled(), "10011");
    // With every window closed nothing is left to act on.
    for (int i = 0; i < 3; ++i) r.Driver.Push(TEvent::Command(evCommand, cmClose));
    r.Settle();
    EXPECT_EQ(DeskTop->Count(), 1);
    EXPECT_EQ(enabled(), "00000");
}

TEST_F(WindowTest, TabMovesThroughTheWindowsViews) {
    TProbe* p1 = nullptr;
    TProbe* p2 = nullptr;
    TProbe* p3 = nullptr;
    Start([&] {
        p1 = &b->Insert(std::make_unique<TProbe>(TRect(1, 1, 5, 2)));
        p2 = &b->Insert(std::make_unique<TProbe>(TRect(1, 2, 5, 3)));
        p3 = &b->Insert(std::make_unique<TProbe>(TRect(1, 3, 5, 4)));
        p1->Select();
    });
    r.Driver.Key(kbTab);
    r.Settle();
    EXPECT_EQ(b->Current, p2);
    r.Driver.Key(kbTab);
    r.Driver.Key(kbTab);
    r.Settle();
    EXPECT_EQ(b->Current, p1);   // wraps; the frame is never selected
    r.Driver.Key(kbShiftTab);
    r.Settle();
    EXPECT_EQ(b->Current, p3);
    EXPECT_TRUE(p3->GetState(sfFocused));
}
