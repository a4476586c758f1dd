#include <gtest/gtest.h>

#include "platform/app/EventQueue.h"
#include "platform/controls/Cluster.h"
#include "platform/dialogs/MouseDlg.h"
#include "platform/views/ScrollBar.h"
#include "tests/platform/ControlTestKit.h"

namespace {

// The double-click speed is the layer's; every test starts from 8 ticks and puts back
// what was there.
struct MouseDialogTest : kit::Kit {
    int SavedDelay = TEventQueue::DoubleDelay;
    TMouseDialog* Dlg = nullptr;
    TMouseDialogRec Rec;

    MouseDialogTest() { TEventQueue::DoubleDelay = 8; }
    ~MouseDialogTest() override {
        r.Shutdown();
        TEventQueue::DoubleDelay = SavedDelay;
    }

    void Run(uint16_t reverse = 0) {
        Rec.Reverse = reverse;
        StartEmpty();
        Do([this] {
            auto d = std::make_unique<TMouseDialog>();
            Dlg = d.get();
            App->Results.push_back(Application->ExecuteDialog(std::move(d), &Rec, &Rec));
            Dlg = nullptr;
        });
        ASSERT_NE(Dlg, nullptr);
        Bounds = Dlg->GetBounds();
    }
    // Where the bar's thumb is, counted from its left arrow.
    int Thumb() const {
        TPoint bar = Dlg->MouseScrollBar->Origin;
        for (int x = 0; x < Dlg->MouseScrollBar->Size.X; ++x)
            if (Ch(bar.X + x, bar.Y) == 0xFE) return x;
        return -1;
    }
};

struct ReverseCase {
    uint16_t in;
    bool toggle;
    uint16_t out;
};

struct MouseReverseTest : MouseDialogTest, ::testing::WithParamInterface<ReverseCase> {};

TEST_P(MouseReverseTest, GivesBackTheReverseButtonsFlag) {
    Run(GetParam().in);
    EXPECT_EQ(Dlg->DataSize(), sizeof(TMouseDialogRec));
    EXPECT_EQ(Chars(3, 6, 5), GetParam().in ? " [X] " : " [ ] ");
    if (GetParam().toggle) Key(kbAltR);
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(Rec.Reverse, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Flags, MouseReverseTest,
                         ::testing::Values(ReverseCase{0, true, 1}, ReverseCase{1, true, 0}, ReverseCase{1, false, 1},
                                           ReverseCase{0, false, 0}));

TEST_F(MouseDialogTest, ShowsTheLibrarysTexts) {
    Run();
    EXPECT_TRUE(r.Driver.Contains("Mouse options"));
    EXPECT_EQ(Chars(3, 2, 18), "Mouse double click");
    EXPECT_EQ(Chars(3, 3, 27), "Fast       Medium      Slow");
    EXPECT_EQ(Chars(8, 6, 21), "Reverse mouse buttons");
}

TEST_F(MouseDialogTest, TheBarSetsTheSpeedAtOnceAndCancelPutsItBack) {
    Run();
    EXPECT_EQ(Dlg->MouseScrollBar->Value, 8);
    ASSERT_TRUE(Dlg->MouseScrollBar->GetState(sfFocused));
    Key(kbRight);
    EXPECT_EQ(TEventQueue::DoubleDelay, 9);
    Key(kbHome);
    EXPECT_EQ(TEventQueue::DoubleDelay, TMouseDialog::MinDelay);
    EXPECT_EQ(Thumb(), 1);   // Fast, at the left
    Key(kbEsc);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(TEventQueue::DoubleDelay, 8);

    Do([this] {
        auto d = std::make_unique<TMouseDialog>();
        Dlg = d.get();
        App->Results.push_back(DeskTop->ExecView(d.get()));
        Dlg = nullptr;
    });
    Key(kbEnd);
    EXPECT_EQ(Thumb(), Dlg->MouseScrollBar->Size.X - 2);   // Slow, at the right
    Key(kbEnter);
    EXPECT_EQ(App->Results.back(), cmOK);
    EXPECT_EQ(TEventQueue::DoubleDelay, TMouseDialog::MaxDelay);
}

struct StripCase {
    TKeyCode speed;   // Home: fastest (1 tick), End: slowest (20 ticks)
    int pauseMs;      // between the two clicks
    bool doubled;
};

struct MouseStripTest : MouseDialogTest, ::testing::WithParamInterface<StripCase> {};

TEST_P(MouseStripTest, TheStripTakesTwoClicksAsADoubleClickWithinTheChosenTime) {
    Run();
    Key(GetParam().speed);
    uint8_t plain = Attr(5, 3);
    TPoint p = At(5, 3);
    r.Driver.Click(p.X, p.Y);
    r.Driver.Wait(GetParam().pauseMs);
    r.Driver.Click(p.X, p.Y);
    r.Settle();
    EXPECT_EQ(Dlg->Tester->Clicked, GetParam().doubled);
    EXPECT_EQ(Attr(5, 3) != plain, GetParam().doubled);
    EXPECT_TRUE(App->Results.empty());
}

INSTANTIATE_TEST_SUITE_P(Speeds, MouseStripTest,
                         ::testing::Values(StripCase{kbHome, 0, true}, StripCase{kbHome, 200, false},
                                           StripCase{kbEnd, 200, true}, StripCase{kbEnd, 1500, false}));

}  // namespace
