#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/views/Window.h"

namespace {

struct Desk {
    THeadlessRunner R;
    std::vector<TWindow*> Wins;
    Desk(int w, int h, int windows) : R(w, h) {
        R.Start([&](TDriver& d) {
            auto app = std::make_unique<TApplication>(d);
            app->InitScreen();
            for (int i = 0; i < windows; ++i) {
                auto win = std::make_unique<TWindow>(TRect(i, i, i + 30, i + 10), "W" + std::to_string(i + 1), int16_t(i + 1));
                win->Options |= ofTileable;
                Wins.push_back(&DeskTop->Insert(std::move(win)));
            }
            return std::unique_ptr<TProgram>(std::move(app));
        });
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
};

}  // namespace

TEST(DeskTop, TileCoversTheDesktopWithoutOverlap) {
    for (int n : {1, 2, 3, 4, 5, 6}) {
        Desk d(80, 25, n);
        d.Command(cmTile);
        TRect desk = DeskTop->GetExtent();
        int area = 0;
        for (size_t i = 0; i < d.Wins.size(); ++i) {
            TRect a = d.Wins[i]->GetBounds();
            EXPECT_TRUE(!a.Empty() && desk.Contains(a.A) && a.B.X <= desk.B.X && a.B.Y <= desk.B.Y)
                << n << ": " << a.A.X << "," << a.A.Y << " " << a.B.X << "," << a.B.Y;
            area += a.Width() * a.Height();
            for (size_t j = i + 1; j < d.Wins.size(); ++j) {
                TRect b = d.Wins[j]->GetBounds();
                b.Intersect(a);
                EXPECT_TRUE(b.Empty()) << n << ": " << i << " and " << j << " overlap";
            }
        }
        EXPECT_EQ(area, desk.Width() * desk.Height()) << n;
    }
}

TEST(DeskTop, CascadeStepsFromTheBackWindow) {
    Desk d(80, 25, 3);
    d.Command(cmCascade);
    // The backmost window takes the whole desktop, each in front of it one step in.
    TRect desk = DeskTop->GetExtent();
    for (int i = 0; i < 3; ++i) {
        TRect b = d.Wins[size_t(i)]->GetBounds();
        EXPECT_EQ(b.A, TPoint(i, i));
        EXPECT_EQ(b.B, desk.B);
    }
}

TEST(DeskTop, NextAndPreviousCycleTheWindows) {
    Desk d(80, 25, 3);
    EXPECT_EQ(DeskTop->Current, d.Wins[2]);
    d.R.Driver.Key(kbF6);   // the default status line's cmNext
    d.R.Settle();
    EXPECT_EQ(DeskTop->Current, d.Wins[0]);
    d.R.Driver.Key(kbShiftF6);
    d.R.Settle();
    EXPECT_EQ(DeskTop->Current, d.Wins[2]);
    d.R.Driver.Key(kbAlt2);
    d.R.Settle();
    EXPECT_EQ(DeskTop->Current, d.Wins[1]);
}

TEST(DeskTop, SmallTerminalShowsWhatFitsAndNothingMoves) {
    Desk d(80, 25, 2);
    TRect before = d.Wins[1]->GetBounds();
    d.R.Driver.Resize(30, 8);
    d.R.Settle();
    EXPECT_EQ(d.R.Driver.Line(2).rfind("│╔═[■]", 0), 0u) << d.R.Driver.Line(2);
    EXPECT_EQ(d.R.Driver.Size(), TPoint(30, 8));
    d.R.Driver.Resize(80, 25);
    d.R.Settle();
    EXPECT_EQ(d.Wins[1]->GetBounds(), before);
    EXPECT_TRUE(d.R.Driver.Contains("Alt+X"));
    // A larger terminal gives a larger desktop.
    d.R.Driver.Resize(120, 40);
    d.R.Settle();
    EXPECT_EQ(DeskTop->Size, TPoint(120, 38));
    EXPECT_TRUE(d.R.Driver.Line(39).find("Alt+X") != std::string::npos);
}

namespace {
// A window that counts the focus broadcasts it hears.
class TCountingWindow : public TWindow {
public:
    TCountingWindow(int i, int& heard) : TWindow(TRect(i % 40, i % 15, i % 40 + 30, i % 15 + 8), "W", 0), Heard(heard) {}
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast &&
            (e.Message.Command == cmReceivedFocus || e.Message.Command == cmReleasedFocus))
            ++Heard;
        TWindow::HandleEvent(e);
    }
    int& Heard;
};
}  // namespace

TEST(DeskTop, ABatchOfWindowsMovesTheFocusOnceGoingInAndOnceGoingOut) {
    THeadlessDriver d(80, 25);
    TApplication app(d);
    app.InitScreen();
    int heard = 0;
    TWindow* first = &DeskTop->Insert(std::make_unique<TCountingWindow>(0, heard));
    std::vector<TWindow*> wins;
    {
        TViewBatch batch(*DeskTop);
        for (int i = 1; i <= 200; ++i) wins.push_back(&DeskTop->Insert(std::make_unique<TCountingWindow>(i, heard)));
        // Until the batch ends the focus stays where it was, and nobody is told.
        EXPECT_EQ(DeskTop->Current, first);
        EXPECT_TRUE(first->GetState(sfFocused));
        EXPECT_FALSE(wins.back()->GetState(sfSelected));
    }
    // Then the front window has it, as if they had come one by one; two broadcasts,
    // each heard by every window once.
    EXPECT_EQ(DeskTop->Current, wins.back());
    EXPECT_TRUE(wins.back()->GetState(sfFocused | sfSelected));
    EXPECT_FALSE(first->GetState(sfFocused | sfSelected));
    EXPECT_LE(heard, 2 * 201 + 2);

    heard = 0;
    {
        TViewBatch batch(*DeskTop);
        for (auto it = wins.rbegin(); it != wins.rend(); ++it) DeskTop->Delete(*it);
    }
    EXPECT_EQ(DeskTop->Current, first);
    EXPECT_TRUE(first->GetState(sfFocused | sfSelected));
    EXPECT_LE(heard, 2 * 201 + 2);
}
