#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/views/ListViewer.h"
#include "platform/views/ScrollBar.h"
#include "platform/views/Window.h"

namespace {

// A window with the gray dialog's 32 entries, where list viewers take their colours.
class TDialogLikeWindow : public TWindow {
public:
    using TWindow::TWindow;
    const TPalette* GetPalette() const override {
        static const TPalette p[] = {32, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                                     49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
        return p;
    }
};

class TTextList : public TListViewer {
public:
    TTextList(const TRect& r, int cols, TScrollBar* h, TScrollBar* v, int count) : TListViewer(r, cols, h, v) {
        for (int i = 0; i < count; ++i) Items.push_back("Item " + std::to_string(i));
        SetRange(count);
    }
    std::string GetText(int item, int maxLen) override {
        (void)maxLen;
        return Items[size_t(item)];
    }
    std::vector<std::string> Items;
};

// Counts the list's item-selected broadcasts.
class TSelectRecorder : public TView {
public:
    TSelectRecorder() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command == cmListItemSelected) {
            ++Selected;
            Info = e.Message.InfoPtr;
        }
    }
    int Selected = 0;
    void* Info = nullptr;
};

class TProbe : public TView {
public:
    explicit TProbe(const TRect& r) : TView(r) { Options |= ofSelectable; }
};

// The dialog colours of the list's entries 1..5 (application entries 57..60).
uint8_t ListAttr(int entry) {
    static const int app[] = {0, 57, 57, 58, 59, 60};
    return CAppColor[app[entry]];
}

// A 30x12 window at the screen's (0, 1); the list inside at window (1, 1), 20x5:
// screen columns 1..20, rows 2..6. Its vertical bar, when asked for, at screen column 21.
struct ListRig {
    THeadlessRunner r{80, 25};
    TWindow* win = nullptr;
    TWindow* other = nullptr;
    TTextList* list = nullptr;
    TScrollBar* vbar = nullptr;
    TScrollBar* hbar = nullptr;
    TSelectRecorder* rec = nullptr;
    TProbe* probe = nullptr;

    struct Options {
        int cols = 1;
        int count = 12;
        int focused = 0;
        bool bars = false;
        bool probeFirst = false;   // a selectable view takes the focus before the list
    };

    void Start(Options o) {
        r.Start([&, o](TDriver& d) {
            auto p = MakeProgram(d);
            other = &DeskTop->Insert(std::make_unique<TWindow>(TRect(40, 0, 70, 10), "Other", 2));
            auto w = std::make_unique<TDialogLikeWindow>(TRect(0, 0, 30, 12), "List", 1);
            win = w.get();
            rec = &win->Insert(std::make_unique<TSelectRecorder>());
            if (o.bars) {
                vbar = &win->Insert(std::make_unique<TScrollBar>(TRect(21, 1, 22, 6)));
                hbar = &win->Insert(std::make_unique<TScrollBar>(TRect(1, 6, 21, 7)));
            }
            list = &win->Insert(std::make_unique<TTextList>(TRect(1, 1, 21, 6), o.cols, hbar, vbar, o.count));
            if (o.focused) list->FocusItemNum(o.focused);
            if (o.probeFirst) {
                probe = &win->Insert(std::make_unique<TProbe>(TRect(1, 8, 10, 9)));
            }
            DeskTop->Insert(std::move(w));
            return p;
        });
    }
    void OnProgram(std::function<void()> f) { r.Do(std::move(f)); }
    std::string Row(int i) const {
        std::string out;
        for (int x = 1; x <= 20; ++x) AppendUtf8(out, Cp866ToUnicode(r.Driver.Cell(x, 2 + i).Ch));
        return out;
    }
    uint8_t Attr(int x, int row) const { return r.Driver.Cell(x, 2 + row).Attr; }
    void Click(int x, int row) {
        r.Driver.Wait(1000);
        r.Driver.Click(x, 2 + row);
        r.Settle();
    }
};

struct ListViewerTest : ::testing::Test, ListRig {};

std::string Pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

}  // namespace

TEST_F(ListViewerTest, DrawsItemsWithTheFocusedOneHighlighted) {
    Start({});
    EXPECT_EQ(Row(0), Pad(" Item 0", 20));
    EXPECT_EQ(Row(4), Pad(" Item 4", 20));
    EXPECT_EQ(Attr(1, 0), ListAttr(3));
    EXPECT_EQ(Attr(20, 0), ListAttr(3));
    EXPECT_EQ(Attr(1, 1), ListAttr(1));
    // The entries differ, or the checks above would prove nothing.
    EXPECT_NE(ListAttr(1), ListAttr(3));
    EXPECT_NE(ListAttr(3), ListAttr(4));
    // In a window that is not active the focused item shows as selected.
    r.Driver.Key(kbAlt2);
    r.Settle();
    EXPECT_EQ(Attr(1, 0), ListAttr(4));
    EXPECT_EQ(Attr(1, 1), ListAttr(2));
}

TEST_F(ListViewerTest, AnIdleListIsNotPaintedAgain) {
    Start({.count = 20, .focused = 7, .bars = true});
    int before = r.Driver.Flushes();
    r.Driver.RunIdle(50);
    EXPECT_EQ(r.Driver.Flushes(), before);
    r.Driver.Key(kbDown);
    r.Settle();
    EXPECT_GT(r.Driver.Flushes(), before);
}

TEST_F(ListViewerTest, ColumnsAreDividedAndFilledTopToBottom) {
    Start({.cols = 2, .count = 8});
    EXPECT_EQ(Row(0), " Item 0   │ Item 5  ");
    EXPECT_EQ(Row(2), " Item 2   │ Item 7  ");
    EXPECT_EQ(Row(3), " Item 3   │         ");
    EXPECT_EQ(Attr(11, 3), ListAttr(5));
    EXPECT_EQ(Attr(12, 0), ListAttr(1));
}

TEST_F(ListViewerTest, AnEmptyListSaysSo) {
    Start({.count = 0});
    EXPECT_EQ(Row(0), Pad(" <empty>", 20));
    EXPECT_EQ(Row(1), Pad("", 20));
    // Keys on an empty list change nothing.
    r.Driver.Key(kbDown);
    r.Driver.Key(kbSpace);
    r.Settle();
    EXPECT_EQ(list->Focused, 0);
    EXPECT_EQ(rec->Selected, 0);
}

TEST(ListViewerKeys, MoveTheFocusAndScroll) {
    struct Case { int cols, focused; TKeyCode key; int wantFocused, wantTop; };
    const Case cases[] = {
        {1, 0, kbDown, 1, 0},      {1, 0, kbUp, 0, 0},        {1, 4, kbDown, 5, 1},
        {1, 0, kbPgDn, 5, 1},      {1, 7, kbPgUp, 2, 2},      {1, 7, kbHome, 3, 3},
        {1, 7, kbEnd, 7, 3},       {1, 0, kbEnd, 4, 0},       {1, 0, kbCtrlPgDn, 19, 15},
        {1, 19, kbCtrlPgUp, 0, 0}, {1, 3, kbCtrlX, 4, 0},     {1, 2, kbRight, 2, 0},
        {1, 19, kbDown, 19, 15},   {2, 0, kbRight, 5, 0},     {2, 5, kbLeft, 0, 0},
        {2, 7, kbRight, 12, 5},    {2, 0, kbPgDn, 10, 5},     {2, 2, kbLeft, 0, 0},
    };
    for (const Case& c : cases) {
        ListRig t;
        t.Start({.cols = c.cols, .count = 20, .focused = c.focused});
        t.r.Driver.Key(c.key);
        t.r.Settle();
        EXPECT_EQ(t.list->Focused, c.wantFocused) << c.cols << " cols, from " << c.focused << " key " << std::hex << c.key;
        EXPECT_EQ(t.list->TopItem, c.wantTop) << c.cols << " cols, from " << c.focused << " key " << std::hex << c.key;
        // The focused item is on the screen, highlighted.
        int rel = t.list->Focused - t.list->TopItem;
        int x = 1 + (rel / 5) * t.list->ColWidth();
        EXPECT_NE(t.Row(rel % 5).find("Item " + std::to_string(t.list->Focused)), std::string::npos);
        EXPECT_EQ(t.Attr(x, rel % 5), ListAttr(3));
    }
}

TEST_F(ListViewerTest, SpaceSelectsTheFocusedItem) {
    Start({.focused = 3});
    r.Driver.Key(kbSpace);
    r.Settle();
    EXPECT_EQ(rec->Selected, 1);
    EXPECT_EQ(rec->Info, list);
    EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, ClickFocusesAndDoubleClickSelects) {
    Start({.cols = 2, .count = 8});
    Click(3, 2);
    EXPECT_EQ(list->Focused, 2);
    EXPECT_EQ(rec->Selected, 0);
    Click(14, 1);   // the second column
    EXPECT_EQ(list->Focused, 6);
    Click(14, 4);   // below the last item: the last one
    EXPECT_EQ(list->Focused, 7);
    EXPECT_EQ(rec->Selected, 0);
    r.Driver.Wait(1000);
    r.Driver.Click(3, 3);
    r.Driver.Click(3, 3);
    r.Settle();
    EXPECT_EQ(list->Focused, 1);
    EXPECT_EQ(rec->Selected, 1);
    EXPECT_EQ(rec->Info, list);
}

TEST_F(ListViewerTest, FirstClickOnAnUnfocusedListAlreadyFocusesTheItem) {
    Start({.probeFirst = true});
    ASSERT_EQ(win->Current, probe);
    Click(3, 3);
    EXPECT_EQ(win->Current, list);
    EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, DraggingPastTheEndScrollsWithTheHeldButton) {
    Start({.count = 20});
    r.Driver.MouseDown(3, 2);
    r.Driver.MouseMove(3, 9);   // below the list
    r.Driver.Wait(2000);
    r.Driver.MouseUp(3, 9);
    r.Settle();
    EXPECT_GT(list->Focused, 4);
    EXPECT_EQ(list->TopItem, list->Focused - 4);
}

TEST_F(ListViewerTest, WheelMovesThreeItems) {
    Start({.count = 20});
    r.Driver.Wheel(5, 3, mwDown);
    r.Settle();
    EXPECT_EQ(list->Focused, 3);
    EXPECT_EQ(list->TopItem, 0);
    r.Driver.Wheel(5, 3, mwDown);
    r.Settle();
    EXPECT_EQ(list->Focused, 6);
    EXPECT_EQ(list->TopItem, 2);
    r.Driver.Wheel(5, 3, mwUp);
    r.Settle();
    EXPECT_EQ(list->Focused, 3);
}

TEST_F(ListViewerTest, FollowsItsScrollBars) {
    Start({.count = 20, .bars = true, .probeFirst = true});
    EXPECT_EQ(vbar->Max, 19);
    EXPECT_EQ(vbar->PgStep, 4);
    EXPECT_EQ(vbar->ArStep, 1);
    EXPECT_EQ(hbar->PgStep, 20);
    // A click on the bar's down arrow (screen 21, 6) moves the focus and selects the list.
    r.Driver.Click(21, 6);
    r.Settle();
    EXPECT_EQ(win->Current, list);
    EXPECT_EQ(list->Focused, 1);
    r.Driver.Key(kbCtrlPgDn);
    r.Settle();
    EXPECT_EQ(vbar->Value, 19);
    EXPECT_EQ(list->TopItem, 15);
    // The horizontal bar shifts the texts.
    OnProgram([&] { hbar->SetParams(2, 0, 10, 5, 1); });
    EXPECT_EQ(Row(0), Pad(" em 15", 20));
    // Bars hide with the window's activity.
    r.Driver.Key(kbAlt2);
    r.Settle();
    EXPECT_FALSE(vbar->GetState(sfVisible));
    r.Driver.Key(kbAlt1);
    r.Settle();
    EXPECT_TRUE(vbar->GetState(sfVisible));
}

TEST_F(ListViewerTest, ShrinkingTheRangeKeepsTheFocusAndTheViewInside) {
    Start({.count = 20, .focused = 15});
    ASSERT_EQ(list->TopItem, 11);
    OnProgram([&] {
        list->Items.resize(3);
        list->SetRange(3);
    });
    EXPECT_EQ(list->Focused, 2);
    EXPECT_LE(list->TopItem, 2);
    EXPECT_EQ(Row(0).substr(0, 7), " Item " + std::to_string(list->TopItem));
    OnProgram([&] {
        list->Items.clear();
        list->SetRange(0);
    });
    EXPECT_EQ(list->Focused, 0);
    EXPECT_EQ(Row(0), Pad(" <empty>", 20));
}

TEST(ListViewerSetup, StepsFollowColumnsAndSize) {
    TScrollBar v(TRect(0, 0, 1, 10)), h(TRect(0, 0, 10, 1));
    TListViewer one(TRect(0, 0, 20, 8), 1, &h, &v);
    EXPECT_EQ(v.PgStep, 7);
    EXPECT_EQ(v.ArStep, 1);
    EXPECT_EQ(h.PgStep, 20);
    TListViewer three(TRect(0, 0, 30, 8), 3, &h, &v);
    EXPECT_EQ(v.PgStep, 24);
    EXPECT_EQ(v.ArStep, 8);
    EXPECT_EQ(h.PgStep, 10);
    EXPECT_EQ(three.ColWidth(), 11);
    EXPECT_TRUE(three.Options & ofFirstClick);
    // A column count below one is taken as one.
    TListViewer none(TRect(0, 0, 20, 8), 0, nullptr, nullptr);
    EXPECT_EQ(none.NumCols, 1);
    one.HScrollBar = one.VScrollBar = nullptr;
    three.HScrollBar = three.VScrollBar = nullptr;
}

// A list far larger than the window asks only for the items a paint shows.
TEST(ListViewerDrawing, OnlyTheVisibleItemsAreAskedFor) {
    class TCountingList : public TListViewer {
    public:
        TCountingList() : TListViewer(TRect(1, 1, 1001, 1001), 500, nullptr, nullptr) { SetRange(1000000); }
        std::string GetText(int item, int) override {
            ++Asked;
            return std::to_string(item);
        }
        int Asked = 0;
    };
    THeadlessRunner r{80, 25};
    TCountingList* list = nullptr;
    r.Start([&](TDriver& d) {
        auto p = MakeProgram(d);
        auto w = std::make_unique<TWindow>(TRect(0, 0, 30, 12), "Big", 1);
        list = &w->Insert(std::make_unique<TCountingList>());
        DeskTop->Insert(std::move(w));
        return p;
    });
    int asked = 0;
    r.Do([&] {
        list->Asked = 0;
        Application->RedrawAll();
        asked = list->Asked;
    });
    // The window shows 28 x 10 cells of it, each column two cells wide.
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, 10 * 14);
    EXPECT_TRUE(r.Driver.Contains("║ 0│ 1│ 2│")) << r.Driver.Text();
}
