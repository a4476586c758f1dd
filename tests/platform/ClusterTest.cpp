#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/core/Endian.h"
#include "tests/platform/ControlTestKit.h"

namespace {

constexpr uint8_t kNormal = 0x30, kSelected = 0x3F, kHot = 0x3E;

struct ClusterTest : kit::Kit {
    TCheckBoxes* boxes = nullptr;
    TRadioButtons* radios = nullptr;
    TInputLine* line = nullptr;
    // Check boxes at (2,2)-(20,5), radio buttons at (22,2)-(40,5), a line below.
    void OpenBoth() {
        Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
            boxes = &d.Insert(std::make_unique<TCheckBoxes>(TRect(2, 2, 20, 5), std::vector<std::string>{"~O~ne", "~T~wo", "Th~r~ee"}));
            radios = &d.Insert(std::make_unique<TRadioButtons>(TRect(22, 2, 40, 5), std::vector<std::string>{"~L~eft", "~M~iddle", "Ri~g~ht"}));
            line = &d.Insert(std::make_unique<TInputLine>(TRect(2, 7, 20, 8), 10));
            boxes->Select();
        });
    }
};

TEST_F(ClusterTest, DrawsItemsWithMarksAndColours) {
    OpenBoth();
    EXPECT_EQ(Chars(2, 2, 18), " [ ] One          ");
    EXPECT_EQ(Chars(2, 3, 10), " [ ] Two  ");
    EXPECT_EQ(Chars(2, 4, 10), " [ ] Three");
    EXPECT_EQ(Chars(22, 2, 11), " (\x07) Left  ");
    EXPECT_EQ(Chars(22, 3, 11), " ( ) Middle");
    // The focused item in the selected colour, its hot letter in the shortcut colour.
    EXPECT_EQ(Attr(2, 2), kSelected);
    EXPECT_EQ(Attr(7, 2), kHot);
    EXPECT_EQ(Attr(8, 2), kSelected);
    // The whole column: the longest item and six cells.
    EXPECT_EQ(Attr(12, 2), kSelected);
    EXPECT_EQ(Attr(13, 2), kNormal);
    EXPECT_EQ(Attr(2, 3), kNormal);
    EXPECT_EQ(Attr(7, 3), kHot);
    EXPECT_EQ(Attr(9, 4), kHot);         // "Th~r~ee"
    // Not focused: no selected colour.
    EXPECT_EQ(Attr(22, 2), kNormal);
    // The cursor on the mark of the focused item.
    EXPECT_EQ(r.Driver.CursorPos(), At(4, 2));
    Key(kbDown);
    EXPECT_EQ(r.Driver.CursorPos(), At(4, 3));
    Key(kbSpace);
    EXPECT_EQ(Chars(2, 3, 10), " [X] Two  ");
    EXPECT_EQ(boxes->Value, 2);
}

TEST_F(ClusterTest, ItemsThatDoNotFitGoIntoColumns) {
    TRadioButtons* rb = nullptr;
    Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
        rb = &d.Insert(std::make_unique<TRadioButtons>(TRect(2, 2, 30, 4), std::vector<std::string>{"A", "Longer", "B", "C", "D"}));
    });
    // Columns start after the longest item of the column before plus six.
    EXPECT_EQ(Chars(2, 2, 28), " (\x07) A       ( ) B  ( ) D   ");
    EXPECT_EQ(Chars(2, 3, 28), " ( ) Longer  ( ) C          ");
    Click(2 + 13, 3);   // "C"
    EXPECT_EQ(rb->Value, 3);
    Click(2 + 20, 2);   // "D"
    EXPECT_EQ(rb->Value, 4);
    Click(2 + 25, 3);   // empty place: nothing
    EXPECT_EQ(rb->Value, 4);
}

struct MoveCase {
    int from;
    TKeyCode key;
    int to;
};

struct ClusterMoveTest : ClusterTest, ::testing::WithParamInterface<MoveCase> {};

// Five radio buttons in two rows: columns {0,1}, {2,3}, {4}.
TEST_P(ClusterMoveTest, ArrowsMoveAndSelect) {
    const MoveCase& c = GetParam();
    TRadioButtons* rb = nullptr;
    Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
        rb = &d.Insert(std::make_unique<TRadioButtons>(TRect(2, 2, 40, 4), std::vector<std::string>{"a", "b", "c", "d", "e"}));
        uint8_t rec[2];
        PutLE16(rec, uint16_t(c.from));
        rb->SetData(rec);
    });
    Key(c.key);
    EXPECT_EQ(rb->Sel, c.to);
    EXPECT_EQ(rb->Value, c.to);
}

INSTANTIATE_TEST_SUITE_P(Keys, ClusterMoveTest,
                         ::testing::Values(MoveCase{0, kbDown, 1}, MoveCase{1, kbDown, 2}, MoveCase{4, kbDown, 0},
                                           MoveCase{0, kbUp, 4}, MoveCase{3, kbUp, 2}, MoveCase{0, kbRight, 2},
                                           MoveCase{3, kbRight, 0}, MoveCase{4, kbRight, 1},
                                           MoveCase{2, kbLeft, 0}, MoveCase{1, kbLeft, 4}, MoveCase{0, kbLeft, 4},
                                           MoveCase{0, kbCtrlX, 1}, MoveCase{0, kbCtrlE, 4}));

TEST_F(ClusterTest, HotLettersFocusAndPress) {
    OpenBoth();
    Do([&] { line->Select(); });
    Key(kbAltR);   // a check box: toggled, and its cluster focused
    EXPECT_TRUE(boxes->GetState(sfFocused));
    EXPECT_EQ(boxes->Value, 4);
    EXPECT_EQ(boxes->Sel, 2);
    Type("g");     // plain letter of the other cluster, taken in post-processing
    EXPECT_TRUE(radios->GetState(sfFocused));
    EXPECT_EQ(radios->Value, 2);
    Type("m");     // the focused cluster's own letter
    EXPECT_EQ(radios->Value, 1);
    Type("t");     // the check boxes' letter, while the radio buttons have the focus
    EXPECT_EQ(boxes->Value, 4 | 2);
    Do([&] { line->Select(); });
    Type("o");     // typed into the line
    EXPECT_EQ(line->Data, "o");
    EXPECT_EQ(boxes->Value, 6);
}

TEST_F(ClusterTest, MousePressesOnRelease) {
    OpenBoth();
    Click(5, 4);
    EXPECT_EQ(boxes->Value, 4);
    Click(5, 4);
    EXPECT_EQ(boxes->Value, 0);
    // Down on one item, up on another: nothing.
    TPoint a = At(25, 2), b = At(25, 4);
    r.Driver.MouseDown(a.X, a.Y);
    r.Driver.MouseMove(b.X, b.Y);
    r.Driver.MouseUp(b.X, b.Y);
    r.Settle();
    EXPECT_EQ(radios->Value, 0);
    EXPECT_TRUE(radios->GetState(sfFocused));   // the click still took the focus
    Click(25, 3);
    EXPECT_EQ(radios->Value, 1);
}

TEST_F(ClusterTest, DisabledItemsAreSkippedAndNotPressed) {
    OpenBoth();
    Do([&] { boxes->SetButtonState(0x2, false); });
    EXPECT_NE(Attr(7, 3), kHot);
    EXPECT_NE(Attr(2, 3), kNormal);
    Key(kbDown);
    EXPECT_EQ(boxes->Sel, 2);
    Key(kbAltT);
    Click(5, 3);
    EXPECT_EQ(boxes->Value, 0);
    // With no item enabled the cluster can't be selected: Tab passes it by.
    Do([&] {
        radios->SetButtonState(0x7, false);
        line->Select();
    });
    Key(kbShiftTab);
    EXPECT_TRUE(boxes->GetState(sfFocused));
}

TEST_F(ClusterTest, TransfersSixteenBits) {
    OpenBoth();
    EXPECT_EQ(boxes->DataSize(), 2);
    uint8_t rec[4] = {0x05, 0x00, 0x02, 0x00};
    Do([&] {
        boxes->SetData(rec);
        radios->SetData(rec + 2);
    });
    EXPECT_EQ(Chars(2, 2, 5), " [X] ");
    EXPECT_EQ(Chars(2, 4, 5), " [X] ");
    EXPECT_EQ(Chars(22, 4, 5), " (\x07) ");
    EXPECT_EQ(radios->Sel, 2);
    Key(kbSpace);
    uint8_t out[4] = {};
    Dlg->GetData(out);
    EXPECT_EQ(GetLE16(out), 0x04);
    EXPECT_EQ(GetLE16(out + 2), 2);
    // A value past the items (a damaged record) leaves the focus on an item.
    uint8_t far[2] = {0x40, 0x00};
    Do([&] { radios->SetData(far); });
    EXPECT_GE(radios->Sel, 0);
    EXPECT_LT(radios->Sel, int(radios->Strings.size()));
}

TEST_F(ClusterTest, MoreItemsThanFitStillWork) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("Item " + std::to_string(i));
    TRadioButtons* rb = nullptr;
    TCheckBoxes* cb = nullptr;
    Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
        rb = &d.Insert(std::make_unique<TRadioButtons>(TRect(2, 2, 20, 4), many));
        cb = &d.Insert(std::make_unique<TCheckBoxes>(TRect(2, 5, 20, 6), many));
        rb->Select();
    });
    // Nothing is drawn past the view.
    EXPECT_EQ(Chars(20, 2, 3), "   ");
    EXPECT_EQ(Attr(20, 2), Attr(40, 9));
    Key(kbUp);   // wraps to the last item, far outside the view
    EXPECT_EQ(rb->Value, 39);
    Do([&] { cb->Select(); });
    Key(kbUp);
    Key(kbSpace);   // item 39 has no bit in 16: nothing changes
    EXPECT_EQ(cb->Value, 0);
    Key(kbHome);
    Do([&] { cb->Sel = 15; });
    Key(kbSpace);
    EXPECT_EQ(cb->Value, 0x8000);
}

}  // namespace
