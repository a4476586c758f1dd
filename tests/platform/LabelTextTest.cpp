#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Endian.h"
#include "tests/platform/ControlTestKit.h"

namespace {

// ---------------------------------------------------------------- static text layout

struct WrapCase {
    const char* what;
    std::string text;
    int width;
    std::vector<std::pair<int, std::string>> rows;   // column, characters
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, LaysTextOutInRows) {
    const WrapCase& c = GetParam();
    std::vector<TTextRow> rows = WrapStaticText(c.text, c.width, 10);
    std::vector<std::pair<int, std::string>> got;
    for (auto& row : rows) got.emplace_back(row.Column, row.Chars);
    EXPECT_EQ(got, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    StaticText, WrapTest,
    ::testing::Values(
        WrapCase{"words wrap at the width", "Hello world again", 10, {{0, "Hello"}, {0, "world"}, {0, "again"}}},
        WrapCase{"a word that fills the row exactly", "abcdefghij klm", 10, {{0, "abcdefghij"}, {0, "klm"}}},
        WrapCase{"a word longer than the row is cut", "abcdefghijklmno", 10, {{0, "abcdefghij"}, {0, "klmno"}}},
        WrapCase{"byte 13 breaks, a line feed after it is skipped", "One\rTwo\r\nSix", 10,
                 {{0, "One"}, {0, "Two"}, {0, "Six"}}},
        WrapCase{"byte 3 centres its line", "\x03Hi", 10, {{4, "Hi"}}},
        WrapCase{"centring lasts over wrapped rows until byte 13", "\x03" "aaaa bbbb cccc\rdd", 10,
                 {{0, "aaaa bbbb"}, {3, "cccc"}, {0, "dd"}}},
        WrapCase{"blanks at the break are dropped", "ab      cd", 4, {{0, "ab"}, {0, "cd"}}},
        WrapCase{"an empty line between two breaks", "a\r\rb", 5, {{0, "a"}, {0, ""}, {0, "b"}}},
        WrapCase{"no room at all ends the text", "abc", 0, {{0, ""}}}));

TEST(WrapStaticText, StopsAtTheRowLimit) {
    EXPECT_EQ(WrapStaticText("a b c d e f", 1, 3).size(), 3u);
}

// ---------------------------------------------------------------- parameter text

struct FormatCase {
    const char* format;
    std::vector<TFormatArg> params;
    const char* result;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FormatsLikeTheLibrary) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatStr(c.format, c.params), c.result) << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    ParamText, FormatTest,
    ::testing::Values(
        FormatCase{"%d apples", {int32_t(12)}, "12 apples"},
        FormatCase{"[%3d][%-3d]", {int32_t(5), int32_t(7)}, "[  5][7  ]"},
        FormatCase{"[%05d]", {int32_t(-42)}, "[-0042]"},
        FormatCase{"[%2d]", {int32_t(12345)}, "[12345]"},
        FormatCase{"%d", {int32_t(INT32_MIN)}, "-2147483648"},
        FormatCase{"[%s][%10s][%-10s]", {std::string("a"), std::string("right"), std::string("left")},
                   "[a][     right][left      ]"},
        FormatCase{"[%.3s]", {std::string("abcdef")}, "[abc]"},
        FormatCase{"%x %X %u", {int32_t(255), int32_t(0xBEEF), int32_t(-1)}, "ff BEEF 4294967295"},
        FormatCase{"%c%c", {int32_t('o'), int32_t('k')}, "ok"},
        FormatCase{"100%%", {}, "100%"},
        // Conversions past the parameters read nothing.
        FormatCase{"%d/%s/%3d.", {int32_t(1)}, "1//  0."},
        // A string where a number is asked shows as it is, and the other way round.
        FormatCase{"%d %s", {std::string("x"), int32_t(9)}, "x 9"},
        FormatCase{"50%q and %", {}, "50%q and %"}));

TEST(FormatStr, KeepsToAPascalString) {
    EXPECT_EQ(FormatStr("%300d", {int32_t(1)}).size(), 255u);
    EXPECT_EQ(FormatStr(std::string(400, 'x'), {}).size(), 255u);
}

// ---------------------------------------------------------------- on the screen

struct LabelTest : kit::Kit {
    TInputLine* name = nullptr;
    TInputLine* city = nullptr;
    TLabel* nameLabel = nullptr;
    TLabel* cityLabel = nullptr;
    TButton* button = nullptr;
    // "~N~ame" and "~C~ity" labels each before their line, then a button "~X~".
    void OpenForm() {
        Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
            // Each label goes in before the line it names.
            auto nameLine = std::make_unique<TInputLine>(TRect(10, 2, 30, 3), 20);
            auto cityLine = std::make_unique<TInputLine>(TRect(10, 4, 30, 5), 20);
            name = nameLine.get();
            city = cityLine.get();
            nameLabel = &d.Insert(std::make_unique<TLabel>(TRect(2, 2, 8, 3), "~N~ame", name));
            d.Insert(std::move(nameLine));
            cityLabel = &d.Insert(std::make_unique<TLabel>(TRect(2, 4, 8, 5), "~C~ity", city));
            d.Insert(std::move(cityLine));
            button = &d.Insert(std::make_unique<TButton>(TRect(2, 7, 12, 9), "~X~", 300, bfNormal));
            name->Select();
        });
    }
};

TEST_F(LabelTest, ShowsHighlightedWhileItsLinkHasTheFocus) {
    OpenForm();
    EXPECT_EQ(Chars(2, 2, 6), " Name ");
    EXPECT_EQ(Chars(2, 4, 6), " City ");
    struct Expect { int y; uint8_t text, hot; };
    auto check = [&](Expect e) {
        EXPECT_EQ(Attr(2, e.y), e.text) << "row " << e.y;
        EXPECT_EQ(Attr(3, e.y), e.hot) << "row " << e.y;
        EXPECT_EQ(Attr(4, e.y), e.text) << "row " << e.y;
    };
    check({2, 0x7F, 0x7E});   // the name line has the focus
    check({4, 0x70, 0x7E});
    Key(kbTab);
    check({2, 0x70, 0x7E});
    check({4, 0x7F, 0x7E});
    EXPECT_TRUE(cityLabel->Light);
    EXPECT_FALSE(nameLabel->Light);
}

TEST_F(LabelTest, HotLetterAndClickFocusTheLink) {
    OpenForm();
    Key(kbAltC);
    EXPECT_TRUE(city->GetState(sfFocused));
    Click(3, 2);
    EXPECT_TRUE(name->GetState(sfFocused));
    // A plain letter goes into the focused line, not to the label.
    Type("c");
    EXPECT_TRUE(name->GetState(sfFocused));
    EXPECT_EQ(name->Data, "c");
    // With a button focused the plain letter is the label's hot key.
    Do([&] { button->Select(); });
    Type("c");
    EXPECT_TRUE(city->GetState(sfFocused));
    EXPECT_EQ(city->Data, "");
}

TEST_F(LabelTest, ALabelBeforeAButtonWithTheSameLetterWins) {
    Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
        auto line = std::make_unique<TInputLine>(TRect(10, 2, 30, 3), 20);
        name = line.get();
        d.Insert(std::make_unique<TLabel>(TRect(2, 2, 8, 3), "~N~ame", name));
        d.Insert(std::move(line));
        d.Insert(std::make_unique<TButton>(TRect(2, 7, 12, 9), "~N~o", cmNo, bfNormal));
        d.Insert(std::make_unique<TButton>(TRect(14, 7, 24, 9), "~O~k", cmOK, bfNormal));
        d.At(d.Count() - 1)->Select();
    });
    Key(kbAltN);
    EXPECT_TRUE(name->GetState(sfFocused));
    EXPECT_TRUE(App->Commands.empty());
}

TEST_F(LabelTest, TextIsCutAtTheWidthAndAGoneLinkIsLeftAlone) {
    TInputLine* gone = nullptr;
    TLabel* label = nullptr;
    Open(TRect(5, 2, 55, 14), [&](TDialog& d) {
        auto line = std::make_unique<TInputLine>(TRect(10, 2, 30, 3), 20);
        gone = line.get();
        label = &d.Insert(std::make_unique<TLabel>(TRect(2, 2, 8, 3), "~L~ong label text", gone));
        d.Insert(std::move(line));
        d.Insert(std::make_unique<TInputLine>(TRect(10, 4, 30, 5), 20));
    });
    EXPECT_EQ(Chars(2, 2, 6), " Long ");
    EXPECT_EQ(Attr(8, 2), Attr(40, 8));   // the dialog's background after it
    Do([&] { Dlg->Delete(gone); });
    Key(kbAltL);
    Key(kbTab);
    Click(3, 2);
    EXPECT_FALSE(label->Light);
}

TEST_F(LabelTest, StaticAndParamTextDrawInTheirColourAndStayInside) {
    TParamText* coords = nullptr;
    Open(TRect(0, 0, 50, 10), [&](TDialog& d) {
        d.Insert(std::make_unique<TStaticText>(TRect(2, 2, 12, 4), "\x03" "ab\rone two three four"));
        coords = &d.Insert(std::make_unique<TParamText>(TRect(1, 5, 49, 6), " Window  XH=%3d, YH=%2d, XL=%3d, YL=%2d", 4));
    });
    EXPECT_EQ(Chars(2, 2, 10), "    ab    ");
    EXPECT_EQ(Chars(2, 3, 10), "one two   ");   // a third row does not fit
    EXPECT_EQ(Chars(2, 4, 10), std::string(10, ' '));
    EXPECT_EQ(Attr(2, 2), 0x70);
    EXPECT_EQ(Chars(1, 5, 40), " Window  XH=  0, YH= 0, XL=  0, YL= 0   ");
    uint8_t rec[16];
    int32_t values[4] = {5, 3, 45, -12};
    for (int i = 0; i < 4; ++i) PutLE32(rec + 4 * i, uint32_t(values[i]));
    Do([&] { coords->SetData(rec); });
    EXPECT_EQ(Chars(1, 5, 40), " Window  XH=  5, YH= 3, XL= 45, YL=-12  ");
    EXPECT_EQ(coords->DataSize(), 16);
    Do([&] { coords->SetParams({int32_t(1), int32_t(2)}); });
    EXPECT_EQ(Chars(1, 5, 40), " Window  XH=  1, YH= 2, XL=  0, YL= 0   ");
    uint8_t out[16];
    coords->GetData(out);
    EXPECT_EQ(GetLE32(out + 4), 2u);
    EXPECT_EQ(GetLE32(out + 12), 0u);
}

}  // namespace
