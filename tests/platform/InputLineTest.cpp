#include <gtest/gtest.h>

#include "platform/controls/InputLine.h"
#include "tests/platform/ControlTestKit.h"

namespace {

constexpr uint8_t kPassive = 0x1F, kSelected = 0x2F, kArrow = 0x1A;

// Refuses digits, as a typed field refuses what it does not take.
class TLettersLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    int Refused = 0;
    int Changes = 0;
protected:
    bool AcceptChar(uint8_t ch) override {
        if (ch >= '0' && ch <= '9') {
            ++Refused;
            return false;
        }
        return true;
    }
    void TextChanged() override { ++Changes; }
};

struct InputLineTest : kit::Kit {
    TInputLine* line = nullptr;
    TInputLine* other = nullptr;
    // A line of width w at (2,2) holding text, focused; a second line below it.
    void OpenLine(std::string_view text, int w = 22, int maxLen = 30, bool letters = false) {
        std::string t(text);
        Open(TRect(5, 2, 60, 12), [&, t, w, maxLen, letters](TDialog& d) {
            line = letters ? &d.Insert(std::make_unique<TLettersLine>(TRect(2, 2, 2 + w, 3), maxLen))
                           : &d.Insert(std::make_unique<TInputLine>(TRect(2, 2, 2 + w, 3), maxLen));
            other = &d.Insert(std::make_unique<TInputLine>(TRect(2, 4, 22, 5), 30));
            line->SetText(t);
            line->Select();
        });
    }
    std::tuple<std::string, int, int, int> Edit() const {
        return {line->Data, line->CurPos, line->SelStart, line->SelEnd};
    }
};

TEST_F(InputLineTest, FocusSelectsAllAndShowsTheSelection) {
    OpenLine("hello");
    EXPECT_EQ(Chars(2, 2, 8), " hello  ");
    EXPECT_EQ(Attr(2, 2), kPassive);
    for (int x = 3; x < 8; ++x) EXPECT_EQ(Attr(x, 2), kSelected) << x;
    EXPECT_EQ(Attr(8, 2), kPassive);
    EXPECT_EQ(r.Driver.CursorPos(), At(3, 2));
    EXPECT_EQ(r.Driver.CursorShape(), TCursorShape::Underline);
    // Leaving clears the selection and the highlight.
    Key(kbTab);
    EXPECT_EQ(Edit(), std::make_tuple(std::string("hello"), 0, 0, 0));
    EXPECT_EQ(Attr(3, 2), kPassive);
    // Coming back with Tab selects it all again.
    Key(kbTab);
    EXPECT_EQ(Edit(), std::make_tuple(std::string("hello"), 0, 0, 5));
}

TEST_F(InputLineTest, TypingReplacesTheSelection) {
    OpenLine("hello");
    Type("ab");
    EXPECT_EQ(Edit(), std::make_tuple(std::string("ab"), 2, 2, 2));
    EXPECT_EQ(Chars(2, 2, 5), " ab  ");
    EXPECT_EQ(r.Driver.CursorPos(), At(5, 2));
}

struct EditCase {
    const char* what;
    std::vector<std::pair<TKeyCode, uint8_t>> keys;   // key, shift state
    std::string text;
    int cur, selStart, selEnd;
};

struct InputLineEditTest : InputLineTest, ::testing::WithParamInterface<EditCase> {};

TEST_P(InputLineEditTest, EditsLikeTheLibrary) {
    const EditCase& c = GetParam();
    OpenLine("hello world", 22, 12);
    for (auto [k, shift] : c.keys) r.Driver.Key(k, shift);
    r.Settle();
    EXPECT_EQ(Edit(), std::make_tuple(c.text, c.cur, c.selStart, c.selEnd));
}

constexpr uint8_t S = kbLeftShift;
const TKeyCode X = KeyOfChar('X'), Y = KeyOfChar('Y');

INSTANTIATE_TEST_SUITE_P(
    Keys, InputLineEditTest,
    ::testing::Values(
        EditCase{"End then Backspace", {{kbEnd, 0}, {kbBack, 0}}, "hello worl", 10, 10, 10},
        EditCase{"Backspace at the start does nothing", {{kbBack, 0}}, "hello world", 0, 0, 0},
        EditCase{"Del takes the selection", {{kbDel, 0}}, "", 0, 0, 0},
        EditCase{"Del takes the character under the cursor", {{kbRight, 0}, {kbRight, 0}, {kbDel, 0}},
                 "helo world", 2, 2, 2},
        EditCase{"Ctrl+Right to the next word, then the end",
                 {{kbCtrlRight, 0}}, "hello world", 6, 6, 6},
        EditCase{"Ctrl+Right twice", {{kbCtrlRight, 0}, {kbCtrlRight, 0}}, "hello world", 11, 11, 11},
        EditCase{"Ctrl+Left from the end", {{kbEnd, 0}, {kbCtrlLeft, 0}}, "hello world", 6, 6, 6},
        EditCase{"Ctrl+Left twice", {{kbEnd, 0}, {kbCtrlLeft, 0}, {kbCtrlLeft, 0}}, "hello world", 0, 0, 0},
        EditCase{"Shift+Right selects from the cursor",
                 {{kbHome, 0}, {kbRight, S}, {kbRight, S}}, "hello world", 2, 0, 2},
        EditCase{"typing replaces a Shift selection",
                 {{kbHome, 0}, {kbRight, S}, {kbRight, S}, {X, 0}}, "Xllo world", 1, 1, 1},
        EditCase{"Shift+Home from the end", {{kbEnd, 0}, {kbHome, S}}, "hello world", 0, 0, 11},
        EditCase{"Shift+Ctrl+Left", {{kbEnd, 0}, {kbCtrlLeft, S}}, "hello world", 6, 6, 11},
        EditCase{"Shift+End then Left drops the selection",
                 {{kbHome, 0}, {kbEnd, S}, {kbLeft, 0}}, "hello world", 10, 10, 10},
        EditCase{"the WordStar keys move", {{kbCtrlD, 0}, {kbCtrlD, 0}, {kbCtrlS, 0}}, "hello world", 1, 1, 1},
        EditCase{"Ctrl+G deletes", {{kbCtrlF, 0}, {kbLeft, 0}, {kbCtrlG, 0}}, "hello worl", 10, 10, 10},
        EditCase{"Ctrl+Y empties the line", {{kbEnd, 0}, {kbCtrlY, 0}}, "", 0, 0, 0},
        EditCase{"overwrite replaces characters and keeps the rest",
                 {{kbIns, 0}, {X, 0}, {Y, 0}}, "XYllo world", 2, 2, 2},
        EditCase{"overwrite at the end appends", {{kbIns, 0}, {kbEnd, 0}, {X, 0}}, "hello worldX", 12, 12, 12},
        EditCase{"no more than MaxLen characters",
                 {{kbEnd, 0}, {X, 0}, {Y, 0}, {X, 0}}, "hello worldX", 12, 12, 12}));

TEST_F(InputLineTest, InsShowsTheBlockCursorInOverwriteMode) {
    OpenLine("abc");
    Key(kbIns);
    EXPECT_TRUE(line->GetState(sfCursorIns));
    EXPECT_EQ(r.Driver.CursorShape(), TCursorShape::Block);
    Key(kbIns);
    EXPECT_EQ(r.Driver.CursorShape(), TCursorShape::Underline);
}

TEST_F(InputLineTest, ScrollsWithArrowsAtTheEnds) {
    OpenLine("", 10, 30);
    Type("abcdefghijkl");   // 12 characters, 8 show
    // The cursor after the last character may stand on the last column.
    EXPECT_EQ(line->FirstPos, 4);
    EXPECT_EQ(Chars(2, 2, 10), "\x11" "efghijkl ");
    EXPECT_EQ(Attr(2, 2), kArrow);
    EXPECT_EQ(r.Driver.CursorPos(), At(11, 2));
    Key(kbHome);
    EXPECT_EQ(Chars(2, 2, 10), " abcdefgh\x10");
    EXPECT_EQ(Attr(11, 2), kArrow);
    Key(kbTab);   // without the focus only the right arrow shows
    EXPECT_EQ(Chars(2, 2, 10), " abcdefgh\x10");
    // A click on the right arrow scrolls.
    Key(kbShiftTab);
    Click(11, 2);
    EXPECT_EQ(line->FirstPos, 1);
}

TEST_F(InputLineTest, MousePlacesTheCursorDragsASelectionAndDoubleClickSelectsAll) {
    OpenLine("hello world");
    Click(5, 2);   // on "l": position 2
    EXPECT_EQ(Edit(), std::make_tuple(std::string("hello world"), 2, 2, 2));
    TPoint a = At(4, 2), b = At(9, 2);
    r.Driver.MouseDown(a.X, a.Y);
    r.Driver.MouseMove(b.X, b.Y);
    r.Driver.MouseUp(b.X, b.Y);
    r.Settle();
    EXPECT_EQ(Edit(), std::make_tuple(std::string("hello world"), 6, 1, 6));
    EXPECT_EQ(Attr(4, 2), kSelected);
    EXPECT_EQ(Attr(9, 2), kPassive);
    // Past the text the cursor stops at its end.
    Click(20, 2);
    EXPECT_EQ(line->CurPos, 11);
    Click(5, 2);
    Click(5, 2);
    EXPECT_EQ(Edit(), std::make_tuple(std::string("hello world"), 0, 0, 11));
    // A click in the other line focuses it, places its cursor, and keeps the click.
    Do([&] { other->SetText("abc"); });
    Click(5, 4);
    EXPECT_TRUE(other->GetState(sfFocused));
    EXPECT_EQ(other->CurPos, 2);
}

TEST_F(InputLineTest, TakesCodePage866Bytes) {
    OpenLine("");
    Type("\x80\xE0\xAF");
    EXPECT_EQ(line->Data, "\x80\xE0\xAF");
    EXPECT_EQ(Chars(2, 2, 4), " \x80\xE0\xAF");
}

TEST_F(InputLineTest, TransfersALengthPrefixedString) {
    OpenLine("hi", 22, 10);
    EXPECT_EQ(line->DataSize(), 11);
    uint8_t rec[11];
    std::fill(std::begin(rec), std::end(rec), 0xEE);
    line->GetData(rec);
    const uint8_t want[11] = {2, 'h', 'i', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(rec), std::end(rec), want));
    // A length byte above the capacity reads as the capacity.
    uint8_t in[11] = {200, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    Do([&] { line->SetData(in); });
    EXPECT_EQ(line->Data, "abcdefghij");
    EXPECT_EQ(line->SelEnd, 10);
    EXPECT_EQ(line->CurPos, 0);
}

TEST_F(InputLineTest, ACharacterFilterDropsWhatItRefuses) {
    OpenLine("", 22, 30, true);
    Type("a1b2");
    EXPECT_EQ(line->Data, "ab");
    auto* l = static_cast<TLettersLine*>(line);
    EXPECT_EQ(l->Refused, 2);
    EXPECT_EQ(l->Changes, 2);
    // Keys that are no characters still work.
    Key(kbLeft);
    Key(kbBack);
    EXPECT_EQ(line->Data, "b");
}

TEST_F(InputLineTest, KeysItDoesNotUseGoOn) {
    OpenLine("abc");
    Key(kbTab);
    EXPECT_TRUE(other->GetState(sfFocused));
    Key(kbShiftTab);
    Key(kbF9);
    Key(kbAltX);
    Key(kbCtrlBack);
    EXPECT_EQ(line->Data, "abc");
}

}  // namespace
