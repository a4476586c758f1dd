#include <gtest/gtest.h>

#include "platform/dialogs/MsgBox.h"
#include "tests/platform/ControlTestKit.h"

namespace {

struct MsgBoxTest : kit::Kit {
    uint16_t result = 0xFFFF;
    // Shows a message box from inside the program; the test goes on while it shows.
    void Show(std::string text, uint16_t options) {
        StartEmpty();
        Do([this, text, options] { result = MessageBox(text, options); });
    }
    // A row of the screen as code page 866 bytes.
    std::string Row(int y, int x0, int n) const {
        std::string s;
        for (int x = x0; x < x0 + n; ++x) s += char(r.Driver.Cell(x, y).Ch);
        return s;
    }
};

TEST_F(MsgBoxTest, LaysOutTitleTextAndButtonsCentred) {
    Show("\x03" "Save the changes?\rThey are lost otherwise.", mfConfirmation | mfYesNoCancel);
    // 40×9 in the middle of the 80×23 desktop: columns 20..59, screen rows 8..16.
    EXPECT_EQ(Row(8, 20, 1), "\xC9");
    EXPECT_EQ(Row(8, 59, 1), "\xBB");
    EXPECT_EQ(Row(16, 20, 1), "\xC8");
    EXPECT_NE(Row(8, 20, 40).find(" Confirm "), std::string::npos);
    // The text from (3,2) to (38,6) of the box, the first line centred.
    EXPECT_EQ(Row(10, 23, 35), "         Save the changes?         ");
    EXPECT_EQ(Row(11, 23, 35), "They are lost otherwise.           ");
    // Three buttons of 10 columns, two apart, centred on the row three from the bottom.
    EXPECT_EQ(Row(14, 23, 34), "   Yes   \xDC      No   \xDC    Cancel \xDC");
    EXPECT_EQ(r.Driver.Cell(26, 14).Attr, 0x2E);   // the hot letter of the first button
    EXPECT_EQ(r.Driver.Cell(27, 14).Attr, 0x2F);   // which has the focus
    EXPECT_EQ(r.Driver.Cell(40, 14).Attr, 0x20);   // "o" of No
}

TEST_F(MsgBoxTest, OneButtonSitsInTheMiddle) {
    Show("Done.", mfInformation | mfOKButton);
    EXPECT_NE(Row(8, 20, 40).find(" Information "), std::string::npos);
    EXPECT_EQ(Row(14, 35, 10), "    OK   \xDC");
    EXPECT_EQ(Row(10, 23, 6), "Done. ");
}

// A fitted box is as wide as its longest line allows; a line longer than the screen
// wraps, and the box grows by the rows it takes so that the last line still shows.
TEST_F(MsgBoxTest, AFittedBoxShowsEveryLineOfALongText) {
    const std::string name = "/" + std::string(100, 'd') + "/notes.txt";
    StartEmpty();
    Do([&] { result = MessageBoxFitted("\x03" "First\r\x03" + name + "\r\x03" "Last line", mfConfirmation | mfYesButton); });
    EXPECT_TRUE(r.Driver.Contains("First"));
    EXPECT_TRUE(r.Driver.Contains("notes.txt"));
    EXPECT_TRUE(r.Driver.Contains("Last line")) << r.Driver.Text();
    EXPECT_TRUE(r.Driver.Contains("Yes"));
    Key(kbEnter);
    EXPECT_EQ(result, cmYes);
}

TEST_F(MsgBoxTest, TitlesFollowTheStyle) {
    struct Case { uint16_t style; const char* title; } cases[] = {
        {mfWarning, " Warning "}, {mfError, " Error "}, {mfInformation, " Information "}, {mfConfirmation, " Confirm "}};
    StartEmpty();
    for (auto c : cases) {
        Do([&] { result = MessageBox("x", c.style | mfOKButton); });
        EXPECT_NE(Row(8, 20, 40).find(c.title), std::string::npos) << c.title;
        Key(kbEsc);
        EXPECT_EQ(result, cmCancel);
    }
}

struct AnswerCase {
    const char* what;
    std::vector<TKeyCode> keys;
    uint16_t result;
};

struct MsgBoxAnswerTest : MsgBoxTest, ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MsgBoxAnswerTest, ReturnsTheCommandOfTheButton) {
    Show("Really?", mfWarning | mfYesNoCancel);
    for (TKeyCode k : GetParam().keys) r.Driver.Key(k);
    r.Settle();
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MsgBoxAnswerTest,
    ::testing::Values(AnswerCase{"Enter on the first button", {kbEnter}, cmYes},
                      AnswerCase{"Tab then Enter", {kbTab, kbEnter}, cmNo},
                      AnswerCase{"Tab twice then Space", {kbTab, kbTab, kbSpace}, cmCancel},
                      AnswerCase{"Esc", {kbEsc}, cmCancel},
                      AnswerCase{"Alt+N", {kbAltN}, cmNo},
                      AnswerCase{"the plain hot letter", {KeyOfChar('n')}, cmNo},
                      AnswerCase{"a letter of no button, then Y", {KeyOfChar('q'), KeyOfChar('y')}, cmYes}));

TEST_F(MsgBoxTest, AClickOnAButtonAnswers) {
    Show("Really?", mfWarning | mfYesButton | mfNoButton);
    // Two buttons: 22 columns, from column 9 of the box.
    EXPECT_EQ(Row(14, 29, 22), "   Yes   \xDC      No   \xDC");
    r.Driver.Click(45, 14);
    r.Settle();
    EXPECT_EQ(result, cmNo);
}

TEST_F(MsgBoxTest, InAppRunsOnTheApplicationAndAFormatGivesTheText) {
    StartEmpty();
    TView* owner = nullptr;
    Do([&] { result = MessageBox("%d files in %s", {int32_t(3), std::string("/tmp")}, mfError | mfOKButton | mfInsertInApp); });
    Do([&] { owner = TView::TheTopView ? TView::TheTopView->Owner : nullptr; });
    EXPECT_EQ(owner, Application);
    EXPECT_EQ(Row(10, 23, 17), "3 files in /tmp  ");
    Key(kbEnter);
    EXPECT_EQ(result, cmOK);
}

TEST_F(MsgBoxTest, AGivenRectangleIsUsedAsItIs) {
    StartEmpty();
    Do([&] { result = MessageBoxRect(TRect(0, 0, 30, 8), "Small", mfOKButton); });
    EXPECT_EQ(Row(1, 0, 1), "\xC9");
    EXPECT_EQ(Row(1, 29, 1), "\xBB");
    EXPECT_EQ(Row(6, 10, 10), "    OK   \xDC");
    Key(kbEnter);
    EXPECT_EQ(result, cmOK);
}

TEST(MsgBox, WithoutAProgramItAnswersCancel) {
    TTopGroups saved = TopGroups;
    TopGroups = {};
    EXPECT_EQ(MessageBox("nobody sees this", mfOKButton), cmCancel);
    std::string s = "kept";
    EXPECT_EQ(InputBox("t", "l", s, 10), cmCancel);
    EXPECT_EQ(s, "kept");
    TopGroups = saved;
}

TEST_F(MsgBoxTest, InputBoxEditsTheStringUnlessCancelled) {
    StartEmpty();
    std::string s = "old";
    Do([&] { result = InputBox("Rename", "~N~ew name", s, 20); });
    // 60×8 centred: columns 10..69, screen rows 8..15; the line after the label.
    EXPECT_NE(Row(8, 10, 60).find(" Rename "), std::string::npos);
    EXPECT_EQ(Row(10, 12, 20), " New name  old      ");
    Type("new");
    Key(kbEnter);
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(s, "new");
    Do([&] { result = InputBox("Rename", "~N~ew name", s, 20); });
    Type("zzz");
    Key(kbEsc);
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(s, "new");
    // The limit holds.
    Do([&] { result = InputBox("Rename", "~N~ew name", s, 4); });
    Type("abcdefg");
    Key(kbEnter);
    EXPECT_EQ(s, "abcd");
}

}  // namespace
