#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/views/ScrollBar.h"
#include "platform/views/Scroller.h"
#include "platform/views/Window.h"

namespace {

// Writes down the scroll bar broadcasts its owner passes on.
class TRecorder : public TView {
public:
    TRecorder() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast &&
            (e.Message.Command == cmScrollBarChanged || e.Message.Command == cmScrollBarClicked))
            Log.push_back({e.Message.Command, e.Message.InfoPtr});
    }
    struct Entry {
        uint16_t Command;
        void* Info;
    };
    std::vector<Entry> Log;
    int Count(uint16_t command) const {
        int n = 0;
        for (auto& e : Log) n += e.Command == command;
        return n;
    }
};

// A window at the desktop's top left (screen row 1) with one scroll bar of its
// standard place: vertical cells at (19, 2..11), horizontal cells at (2..17, 12).
struct BarRig {
    THeadlessRunner r{80, 25};
    TWindow* win = nullptr;
    TScrollBar* bar = nullptr;
    TRecorder* rec = nullptr;
    bool vertical = true;

    void Start(bool vert, int value, int min, int max, int pg = 10, int ar = 1) {
        vertical = vert;
        r.Start([&, value, min, max, pg, ar](TDriver& d) {
            auto p = MakeProgram(d);
            auto w = std::make_unique<TWindow>(TRect(0, 0, 20, 12), "Bars", 1);
            win = w.get();
            rec = &win->Insert(std::make_unique<TRecorder>());
            bar = win->StandardScrollBar((vertical ? sbVertical : sbHorizontal) | sbHandleKeyboard);
            bar->SetParams(value, min, max, pg, ar);
            DeskTop->Insert(std::move(w));
            return p;
        });
        rec->Log.clear();   // nothing runs between Start and the first event
    }
    int Cells() const { return vertical ? 10 : 16; }
    TPoint CellAt(int i) const { return vertical ? TPoint(19, 2 + i) : TPoint(2 + i, 12); }
    std::string Shown() const {
        std::string out;
        for (int i = 0; i < Cells(); ++i) {
            TPoint p = CellAt(i);
            AppendUtf8(out, Cp866ToUnicode(r.Driver.Cell(p.X, p.Y).Ch));
        }
        return out;
    }
    void ClickCell(int i) {
        TPoint p = CellAt(i);
        r.Driver.Wait(1000);
        r.Driver.Click(p.X, p.Y);
        r.Settle();
    }
};

struct ScrollBarTest : ::testing::Test, BarRig {};

// The expected bar: arrows at the ends, the thumb at pos, the page area between.
std::string Bar(bool vertical, int cells, int pos) {
    std::string s = vertical ? "▲" : "◄";
    for (int i = 1; i < cells - 1; ++i) s += i == pos ? "■" : "▒";
    return s + (vertical ? "▼" : "►");
}

}  // namespace

TEST(ScrollBar, ThumbStandsForTheValue) {
    struct Case { bool vertical; int value, min, max, pos; };
    const Case cases[] = {
        {true, 0, 0, 100, 1},    {true, 50, 0, 100, 5},  {true, 100, 0, 100, 8},
        {true, 14, 0, 100, 2},   {true, -5, -10, 0, 5},  {false, 0, 0, 100, 1},
        {false, 50, 0, 100, 8},  {false, 100, 0, 100, 14},
    };
    for (const Case& c : cases) {
        BarRig t;
        t.Start(c.vertical, c.value, c.min, c.max);
        EXPECT_EQ(t.Shown(), Bar(c.vertical, t.Cells(), c.pos)) << c.value << " of " << c.min << ".." << c.max;
        TPoint at = t.CellAt(c.pos);
        EXPECT_EQ(t.r.Driver.Cell(at.X, at.Y).Attr, 0x31);   // blue window entry 5
    }
}

TEST_F(ScrollBarTest, AnEmptyRangeShowsNoThumb) {
    Start(true, 0, 5, 5);
    EXPECT_EQ(Shown(), "▲▓▓▓▓▓▓▓▓▼");
}

TEST(ScrollBar, ClicksStepByArrowOrPageAndTellTheOwner) {
    struct Case { bool vertical; int cell, value; };
    const Case cases[] = {
        {true, 0, 49}, {true, 9, 51}, {true, 2, 40}, {true, 7, 60},
        {false, 0, 49}, {false, 15, 51}, {false, 3, 40}, {false, 12, 60},
    };
    for (const Case& c : cases) {
        BarRig t;
        t.Start(c.vertical, 50, 0, 100, 10, 1);
        t.ClickCell(c.cell);
        EXPECT_EQ(t.bar->Value, c.value) << c.vertical << " cell " << c.cell;
        ASSERT_EQ(t.rec->Log.size(), 2u);
        EXPECT_EQ(t.rec->Log[0].Command, cmScrollBarClicked);
        EXPECT_EQ(t.rec->Log[1].Command, cmScrollBarChanged);
        EXPECT_EQ(t.rec->Log[1].Info, t.bar);
    }
}

TEST_F(ScrollBarTest, StepsStopAtTheEnds) {
    Start(true, 8, 0, 100, 10, 1);
    ASSERT_EQ(Shown(), Bar(true, 10, 2));
    ClickCell(1);   // page up from 8
    EXPECT_EQ(bar->Value, 0);
    ClickCell(0);
    EXPECT_EQ(bar->Value, 0);
    // The second click changed nothing: only the click is reported.
    EXPECT_EQ(rec->Count(cmScrollBarChanged), 1);
    EXPECT_EQ(rec->Count(cmScrollBarClicked), 2);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
    Start(true, 50, 0, 100, 10, 1);
    TPoint p = CellAt(9);
    r.Driver.MouseDown(p.X, p.Y);
    r.Driver.Wait(1000);
    r.Driver.MouseUp(p.X, p.Y);
    r.Settle();
    // One step for the press, then one per tick once the repeat delay has passed.
    EXPECT_GE(bar->Value, 56);
    EXPECT_LE(bar->Value, 66);
}

TEST_F(ScrollBarTest, DraggingTheThumbSetsTheValueOnRelease) {
    Start(true, 50, 0, 100, 10, 1);
    TPoint thumb = CellAt(5), to = CellAt(3);
    r.Driver.MouseDown(thumb.X, thumb.Y);
    r.Driver.MouseMove(to.X, to.Y);
    r.Settle();
    EXPECT_EQ(Shown(), Bar(true, 10, 3));
    EXPECT_EQ(bar->Value, 50);
    r.Driver.MouseUp(to.X, to.Y);
    r.Settle();
    EXPECT_EQ(bar->Value, 29);   // thumb 3 of 1..8 over 0..100, rounded
    EXPECT_EQ(Shown(), Bar(true, 10, 3));

    struct Case { int cell; int value; };
    for (Case c : {Case{8, 100}, Case{1, 0}, Case{9, 100}}) {
        int pos = bar->GetPos();
        TPoint from = CellAt(pos), dest = CellAt(c.cell);
        r.Driver.Wait(1000);
        r.Driver.MouseDown(from.X, from.Y);
        r.Driver.MouseMove(dest.X, dest.Y);
        r.Driver.MouseUp(dest.X, dest.Y);
        r.Settle();
        EXPECT_EQ(bar->Value, c.value) << c.cell;
    }
}

TEST_F(ScrollBarTest, ThumbDraggedAwayFromTheBarSnapsBack) {
    Start(true, 50, 0, 100, 10, 1);
    TPoint thumb = CellAt(5);
    r.Driver.MouseDown(thumb.X, thumb.Y);
    r.Driver.MouseMove(thumb.X, 3);
    r.Driver.MouseMove(5, 3);
    r.Driver.MouseUp(5, 3);
    r.Settle();
    EXPECT_EQ(bar->Value, 50);
    EXPECT_EQ(Shown(), Bar(true, 10, 5));
}

TEST(ScrollBar, KeysMoveTheValue) {
    struct Case { bool vertical; TKeyCode key; int value; bool taken; };
    const Case cases[] = {
        {true, kbUp, 49, true},         {true, kbDown, 51, true},      {true, kbPgUp, 40, true},
        {true, kbPgDn, 60, true},       {true, kbCtrlPgUp, 0, true},   {true, kbCtrlPgDn, 100, true},
        {true, kbCtrlE, 49, true},      {true, kbLeft, 50, false},     {true, kbHome, 50, false},
        {false, kbLeft, 49, true},      {false, kbRight, 51, true},    {false, kbCtrlLeft, 40, true},
        {false, kbCtrlRight, 60, true}, {false, kbHome, 0, true},      {false, kbEnd, 100, true},
        {false, kbCtrlD, 51, true},     {false, kbUp, 50, false},
    };
    for (const Case& c : cases) {
        BarRig t;
        t.Start(c.vertical, 50, 0, 100, 10, 1);
        t.r.Driver.Key(c.key);
        t.r.Settle();
        EXPECT_EQ(t.bar->Value, c.value) << c.vertical << " key " << std::hex << c.key;
        EXPECT_EQ(t.rec->Count(cmScrollBarClicked), c.taken ? 1 : 0);
    }
}

TEST(ScrollBar, WheelScrollsByThreeArrowSteps) {
    struct Case { bool vertical; int8_t wheel; int arStep; int value; };
    for (Case c : {Case{true, mwDown, 1, 53}, Case{true, mwUp, 1, 47}, Case{true, mwDown, 2, 56},
                   Case{false, mwUp, 4, 38}}) {
        BarRig t;
        t.Start(c.vertical, 50, 0, 100, 10, c.arStep);
        TPoint p = t.CellAt(4);
        t.r.Driver.Wheel(p.X, p.Y, c.wheel);
        t.r.Settle();
        EXPECT_EQ(t.bar->Value, c.value);
        EXPECT_EQ(t.rec->Count(cmScrollBarChanged), 1);
    }
}

// Parameters are kept consistent; the owner hears only of real value changes.
TEST(ScrollBarParams, SetParamsKeepsValueInRangeAndReportsChanges) {
    TGroup owner(TRect(0, 0, 20, 20));
    auto* bar = &owner.Insert(std::make_unique<TScrollBar>(TRect(0, 0, 1, 10)));
    auto* rec = &owner.Insert(std::make_unique<TRecorder>());
    EXPECT_EQ(bar->Chars, TScrollBar::VChars);
    bar->SetParams(150, 10, 5, 3, 2);   // max below min, value above it
    EXPECT_EQ(bar->Min, 10);
    EXPECT_EQ(bar->Max, 10);
    EXPECT_EQ(bar->Value, 10);
    EXPECT_EQ(bar->PgStep, 3);
    EXPECT_EQ(bar->ArStep, 2);
    EXPECT_EQ(rec->Count(cmScrollBarChanged), 1);
    bar->SetRange(0, 20);
    EXPECT_EQ(rec->Count(cmScrollBarChanged), 1);
    bar->SetRange(0, 4);
    EXPECT_EQ(bar->Value, 4);
    EXPECT_EQ(rec->Count(cmScrollBarChanged), 2);
    bar->SetStep(7, 5);
    EXPECT_EQ(bar->PgStep, 7);
    EXPECT_EQ(bar->ArStep, 5);
    EXPECT_EQ(bar->ScrollStep(sbPageDown), 7);
    EXPECT_EQ(bar->ScrollStep(sbUpArrow), -5);
    EXPECT_EQ(bar->ScrollStep(sbPageLeft), -7);
    EXPECT_EQ(bar->ScrollStep(sbRightArrow), 5);
    bar->SetValue(-100);
    EXPECT_EQ(bar->Value, 0);
    auto* h = &owner.Insert(std::make_unique<TScrollBar>(TRect(0, 0, 10, 1)));
    EXPECT_EQ(h->Chars, TScrollBar::HChars);
    EXPECT_EQ(h->GrowMode, gfGrowLoY | gfGrowHiX | gfGrowHiY);
    EXPECT_EQ(bar->GrowMode, gfGrowLoX | gfGrowHiX | gfGrowHiY);
}

// ---------------------------------------------------------------- TScroller

namespace {

// Shows its virtual area as letters: cell (x, y) of the area is 'A' + (x + y) % 26.
class TLetterScroller : public TScroller {
public:
    using TScroller::TScroller;
    void Draw() override {
        for (int y = 0; y < Size.Y; ++y) {
            TDrawBuffer b;
            for (int x = 0; x < Size.X; ++x)
                b.MoveChar(x, uint8_t('A' + (x + Delta.X + y + Delta.Y) % 26), uint8_t(GetColor(1)), 1);
            WriteLine(0, y, Size.X, 1, b);
        }
    }
};

// A 30x12 window at the screen's (0, 1) with both standard bars and a scroller of
// 28x10 inside the frame over an area of 100x50.
struct ScrollerTest : ::testing::Test {
    THeadlessRunner r{80, 25};
    TWindow* win = nullptr;
    TWindow* other = nullptr;
    TScrollBar* h = nullptr;
    TScrollBar* v = nullptr;
    TLetterScroller* sc = nullptr;

    void Start(bool bars = true) {
        r.Start([&, bars](TDriver& d) {
            auto p = MakeProgram(d);
            other = &DeskTop->Insert(std::make_unique<TWindow>(TRect(40, 0, 70, 10), "Other", 2));
            auto w = std::make_unique<TWindow>(TRect(0, 0, 30, 12), "Scroll", 1);
            win = w.get();
            if (bars) {
                h = win->StandardScrollBar(sbHorizontal);
                v = win->StandardScrollBar(sbVertical);
            }
            TRect in = win->GetExtent();
            in.Grow(-1, -1);
            auto scroller = std::make_unique<TLetterScroller>(in, h, v);
            scroller->GrowMode = gfGrowHiX | gfGrowHiY;
            sc = &win->Insert(std::move(scroller));
            sc->SetLimit(100, 50);
            DeskTop->Insert(std::move(w));
            return p;
        });
    }
    void Run(std::function<void()> f) { r.Do(std::move(f)); }
    char At(int x, int y) const { return char(r.Driver.Cell(x, y).Ch); }
};

}  // namespace

TEST_F(ScrollerTest, SetLimitSetsTheBarsAndTheBarsMoveTheView) {
    Start();
    EXPECT_EQ(h->Max, 100 - 28);
    EXPECT_EQ(h->PgStep, 27);
    EXPECT_EQ(v->Max, 50 - 10);
    EXPECT_EQ(v->PgStep, 9);
    EXPECT_EQ(sc->GetPalette()[1], 6);
    EXPECT_EQ(At(1, 2), 'A');
    // The vertical bar's down arrow is at screen (29, 11).
    r.Driver.Click(29, 11);
    r.Settle();
    EXPECT_EQ(sc->Delta, TPoint(0, 1));
    EXPECT_EQ(At(1, 2), 'B');
    // The horizontal bar's page-right area.
    r.Driver.Click(20, 12);
    r.Settle();
    EXPECT_EQ(sc->Delta, TPoint(27, 1));
    EXPECT_EQ(At(1, 2), char('A' + 28 % 26));
}

TEST_F(ScrollerTest, ScrollToGoesThroughTheBarsAndStaysInRange) {
    Start();
    Run([&] { sc->ScrollTo(5, 7); });
    EXPECT_EQ(sc->Delta, TPoint(5, 7));
    EXPECT_EQ(h->Value, 5);
    EXPECT_EQ(v->Value, 7);
    EXPECT_EQ(At(1, 2), char('A' + 12));
    Run([&] { sc->ScrollTo(500, -3); });
    EXPECT_EQ(sc->Delta, TPoint(72, 0));
    // A smaller area pulls the view back inside it.
    Run([&] { sc->SetLimit(40, 5); });
    EXPECT_EQ(sc->Delta, TPoint(12, 0));
    EXPECT_EQ(v->Max, 0);
}

TEST_F(ScrollerTest, WithoutBarsScrollToKeepsItsOwnPlace) {
    Start(false);
    Run([&] { sc->ScrollTo(10, 3); });
    EXPECT_EQ(sc->Delta, TPoint(10, 3));
    EXPECT_EQ(At(1, 2), char('A' + 13));
    Run([&] { sc->ScrollTo(1000, 1000); });
    EXPECT_EQ(sc->Delta, TPoint(72, 40));
    Run([&] { sc->SetLimit(30, 12); });
    EXPECT_EQ(sc->Delta, TPoint(2, 2));
}

TEST_F(ScrollerTest, ResizingTheWindowResetsTheBarRanges) {
    Start();
    // Grow the window by 10 columns and 5 rows from its corner at screen (29, 12).
    r.Driver.MouseDown(29, 12);
    r.Driver.MouseMove(39, 17);
    r.Driver.MouseUp(39, 17);
    r.Settle();
    EXPECT_EQ(sc->Size, TPoint(38, 15));
    EXPECT_EQ(h->Max, 100 - 38);
    EXPECT_EQ(v->Max, 50 - 15);
    EXPECT_EQ(v->PgStep, 14);
}

TEST_F(ScrollerTest, BarsShowOnlyWhileTheWindowIsActive) {
    Start();
    EXPECT_TRUE(v->GetState(sfVisible));
    EXPECT_EQ(r.Driver.Cell(29, 2).Ch, 0x1E);   // ▲
    r.Driver.Key(kbAlt2);
    r.Settle();
    EXPECT_FALSE(v->GetState(sfVisible));
    EXPECT_FALSE(h->GetState(sfVisible));
    EXPECT_EQ(r.Driver.Cell(29, 2).Ch, 0xB3);   // the passive frame shows through
    r.Driver.Key(kbAlt1);
    r.Settle();
    EXPECT_TRUE(v->GetState(sfVisible));
}
