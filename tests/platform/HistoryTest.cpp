#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/HistList.h"
#include "platform/controls/History.h"
#include "platform/controls/InputLine.h"
#include "tests/platform/ControlTestKit.h"

namespace {

std::vector<std::string> List(uint16_t id) {
    std::vector<std::string> out;
    for (int i = 0; i < HistoryCount(id); ++i) out.push_back(HistoryStr(id, i));
    return out;
}

struct HistoryStore : ::testing::Test {
    void SetUp() override { ClearHistory(); }
    void TearDown() override {
        HistorySize = 1024;
        ClearHistory();
    }
};

TEST_F(HistoryStore, KeepsTheNewestFirstAndMovesRepeatsToTheFront) {
    HistoryAdd(1, "a");
    HistoryAdd(1, "b");
    HistoryAdd(2, "x");
    HistoryAdd(1, "c");
    HistoryAdd(1, "a");
    HistoryAdd(1, "");
    HistoryAdd(2, "a");
    EXPECT_EQ(List(1), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(List(2), (std::vector<std::string>{"a", "x"}));
    EXPECT_EQ(HistoryStr(1, 3), "");
    EXPECT_EQ(HistoryStr(1, -1), "");
    EXPECT_EQ(HistoryCount(9), 0);
    HistoryAdd(3, std::string(300, 'z'));
    EXPECT_EQ(HistoryStr(3, 0).size(), 255u);
}

TEST_F(HistoryStore, DropsTheOldestStringsOfAllListsWhenFull) {
    HistorySize = 20;   // each string takes its length and 3
    HistoryAdd(1, "aaaa");   // 7
    HistoryAdd(2, "bbbb");   // 14
    HistoryAdd(1, "cccc");   // 21: "aaaa" goes
    EXPECT_EQ(List(1), std::vector<std::string>{"cccc"});
    EXPECT_EQ(List(2), std::vector<std::string>{"bbbb"});
    HistoryAdd(2, std::string(17, 'd'));   // needs all 20
    EXPECT_EQ(List(1), std::vector<std::string>{});
    EXPECT_EQ(List(2), std::vector<std::string>{std::string(17, 'd')});
    HistoryAdd(2, std::string(18, 'e'));   // can never fit: refused, nothing lost
    EXPECT_EQ(HistoryCount(2), 1);
}

constexpr uint16_t kId = 7;

struct HistoryTest : kit::Kit {
    TInputLine* line = nullptr;
    TInputLine* other = nullptr;
    THistory* history = nullptr;
    // A line at (3,2)-(30,3) with its history button after it, another line, OK.
    void OpenWithHistory(std::vector<std::string> past, std::string text = "typed") {
        Open(TRect(5, 2, 60, 20), [&, past, text](TDialog& d) {
            ClearHistory();
            for (auto& s : past) HistoryAdd(kId, s);
            line = &d.Insert(std::make_unique<TInputLine>(TRect(3, 2, 30, 3), 10));
            history = &d.Insert(std::make_unique<THistory>(TRect(30, 2, 33, 3), line, kId));
            other = &d.Insert(std::make_unique<TInputLine>(TRect(3, 5, 30, 6), 20));
            d.Insert(std::make_unique<TButton>(TRect(3, 8, 13, 10), "~O~K", 300, bfDefault));
            line->SetText(text);
            line->Select();
        });
    }
    ~HistoryTest() override { ClearHistory(); }
};

TEST_F(HistoryTest, TheButtonShowsBesideTheLine) {
    OpenWithHistory({});
    EXPECT_EQ(Chars(30, 2, 3), "\xDE\x19\xDD");
    EXPECT_EQ(Attr(30, 2), 0x72);
    EXPECT_EQ(Attr(31, 2), 0x20);
    EXPECT_EQ(Attr(32, 2), 0x72);
}

TEST_F(HistoryTest, DownOpensTheListAndEnterTakesTheChoice) {
    OpenWithHistory({"first", "second", "third"});
    Key(kbDown);
    // The line's own text went in first; the window lies over the line, seven rows.
    EXPECT_EQ(List(kId), (std::vector<std::string>{"typed", "third", "second", "first"}));
    EXPECT_EQ(Ch(2, 1), 0xC9);    // its frame, from one column left of the line
    EXPECT_EQ(Ch(30, 1), 0xBB);
    EXPECT_EQ(Ch(2, 8), 0xC8);
    EXPECT_EQ(Attr(2, 1), 0x1F);  // the history window's colours
    EXPECT_EQ(Chars(4, 2, 6), "typed ");
    EXPECT_EQ(Chars(4, 3, 6), "third ");
    EXPECT_EQ(Chars(4, 5, 6), "first ");
    // The string before the line's own has the focus.
    EXPECT_EQ(Attr(4, 3), 0x2F);
    EXPECT_EQ(Attr(4, 2), 0x1F);
    Key(kbDown);
    Key(kbEnter);
    EXPECT_EQ(line->Data, "second");
    EXPECT_EQ(line->SelEnd, 6);
    EXPECT_TRUE(line->GetState(sfFocused));
    EXPECT_EQ(Chars(3, 2, 8), " second ");
}

TEST_F(HistoryTest, EscLeavesTheLineAsItWas) {
    OpenWithHistory({"first"});
    Key(kbCtrlX);   // Ctrl+X stands for Down
    Key(kbEsc);
    EXPECT_EQ(line->Data, "typed");
    EXPECT_EQ(Chars(3, 2, 8), " typed  ");
    EXPECT_TRUE(App->Commands.empty());
}

TEST_F(HistoryTest, AClickOpensItAndADoubleClickChooses) {
    OpenWithHistory({"alpha", "beta"});
    Do([&] { other->Select(); });
    Click(31, 2);   // the focus goes to the line first
    EXPECT_TRUE(line->GetState(sfSelected));
    EXPECT_EQ(Chars(4, 4, 5), "alpha");
    TPoint p = At(5, 4);
    r.Driver.Click(p.X, p.Y);
    r.Driver.Click(p.X, p.Y);
    r.Settle();
    EXPECT_EQ(line->Data, "alpha");
    EXPECT_TRUE(line->GetState(sfFocused));
}

TEST_F(HistoryTest, ChosenTextIsCutToTheLine) {
    OpenWithHistory({"a string longer than ten"});
    Key(kbDown);
    Key(kbEnter);
    EXPECT_EQ(line->Data, "a string l");
}

TEST_F(HistoryTest, DownElsewhereDoesNotOpenIt) {
    OpenWithHistory({"first"});
    Key(kbTab);
    Key(kbDown);
    EXPECT_EQ(Chars(3, 2, 8), " typed  ");
}

TEST_F(HistoryTest, TheLineIsRecordedWhenItLosesTheFocusAndWhenAButtonIsPressed) {
    OpenWithHistory({});
    Key(kbTab);
    EXPECT_EQ(List(kId), std::vector<std::string>{"typed"});
    Key(kbShiftTab);
    Type("more");
    Key(kbAltO);
    EXPECT_EQ(List(kId), (std::vector<std::string>{"more", "typed"}));
    EXPECT_EQ(App->Commands, std::vector<uint16_t>{300});
}

TEST_F(HistoryTest, AnEmptyHistoryOpensEmptyAndChangesNothing) {
    OpenWithHistory({}, "");
    Key(kbDown);
    EXPECT_EQ(Chars(4, 2, 7), "<empty>");
    Key(kbEnter);
    EXPECT_EQ(line->Data, "");
}

}  // namespace
