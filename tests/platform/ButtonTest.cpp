#include <gtest/gtest.h>

#include "platform/controls/Button.h"
#include "platform/controls/InputLine.h"
#include "tests/platform/ControlTestKit.h"

namespace {

constexpr uint16_t cmAlpha = 200, cmBeta = 201, cmGamma = 202;
// Gray dialog colours of a button.
constexpr uint8_t kNormal = 0x20, kDefault = 0x2B, kSelected = 0x2F, kDisabled = 0x78, kHot = 0x2E,
    kShadow = 0x70;

struct ButtonTest : kit::Kit {
    TButton* ok = nullptr;
    TButton* other = nullptr;
    TInputLine* line = nullptr;
    // A line, then "~O~K" (default) at (2,4)-(12,6) and "~C~ancel" at (14,4)-(24,6).
    void OpenTwo(uint8_t okFlags = bfDefault) {
        Open(TRect(10, 3, 50, 13), [&, okFlags](TDialog& d) {
            line = &d.Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 20));
            ok = &d.Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "~O~K", cmAlpha, okFlags));
            other = &d.Insert(std::make_unique<TButton>(TRect(14, 4, 24, 6), "~C~ancel", cmBeta, bfNormal));
            line->Select();
        });
    }
    void ExpectFace(int x0, int y, uint8_t face, const char* what) {
        for (int x = x0 + 1; x <= x0 + 8; ++x)
            if (Attr(x, y) != kHot) {
                EXPECT_EQ(Attr(x, y), face) << what << " at column " << x;
            }
    }
};

TEST_F(ButtonTest, LooksLikeTheLibrarysButton) {
    OpenTwo();
    // Row one: a blank in the shadow colour, the face with the centred title, "▄".
    EXPECT_EQ(Chars(2, 4, 10), "    OK   \xDC");
    EXPECT_EQ(Attr(2, 4), kShadow);
    EXPECT_EQ(Attr(11, 4), kShadow);
    // Row two: the bottom shadow shifted one column right.
    EXPECT_EQ(Chars(2, 5, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    EXPECT_EQ(Attr(4, 5), kShadow);
    // The hot letter in its own colour; "Cancel" without "~" shows "C" hot.
    EXPECT_EQ(Ch(6, 4), 'O');
    EXPECT_EQ(Attr(6, 4), kHot);
    EXPECT_EQ(Attr(7, 4), kDefault);
    EXPECT_EQ(Chars(14, 4, 10), "  Cancel \xDC");
    EXPECT_EQ(Attr(16, 4), kHot);
}

TEST_F(ButtonTest, ColoursFollowFocusAndTheDefaultMovesToTheFocusedButton) {
    OpenTwo();
    ExpectFace(2, 4, kDefault, "default while a line has the focus");
    ExpectFace(14, 4, kNormal, "normal button");
    Key(kbTab);   // to OK
    ExpectFace(2, 4, kSelected, "focused default");
    Key(kbTab);   // to Cancel: it becomes the default, OK shows normal
    ExpectFace(14, 4, kSelected, "focused normal button");
    ExpectFace(2, 4, kNormal, "default while another button has the focus");
    EXPECT_FALSE(ok->AmDefault);
    EXPECT_TRUE(other->AmDefault);
    Key(kbTab);   // back to the line: OK is the default again
    EXPECT_TRUE(ok->AmDefault);
    EXPECT_FALSE(other->AmDefault);
    ExpectFace(2, 4, kDefault, "default again");
}

TEST_F(ButtonTest, LeftJustifiedTitleStartsAfterOneBlank) {
    OpenTwo(bfLeftJust);
    EXPECT_EQ(Chars(2, 4, 10), "  OK     \xDC");
}

TEST_F(ButtonTest, ATallerButtonCentresItsTitleAndShadowsEveryRow) {
    Open(TRect(10, 3, 50, 13), [&](TDialog& d) {
        d.Insert(std::make_unique<TButton>(TRect(2, 2, 12, 6), "~G~o", cmAlpha, bfNormal));
    });
    EXPECT_EQ(Chars(2, 2, 10), "         \xDC");
    EXPECT_EQ(Chars(2, 3, 10), "    Go   \xDB");   // row Size.Y / 2 - 1
    EXPECT_EQ(Chars(2, 4, 10), "         \xDB");
    EXPECT_EQ(Chars(2, 5, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
}

TEST_F(ButtonTest, LongTitleIsCutInsideTheFace) {
    Open(TRect(10, 3, 50, 13), [&](TDialog& d) {
        d.Insert(std::make_unique<TButton>(TRect(2, 2, 8, 4), "~V~ery long title", cmAlpha, bfNormal));
    });
    EXPECT_EQ(Chars(2, 2, 6), "  Ver\xDC");
    // Nothing past the button: the dialog's background as elsewhere.
    EXPECT_EQ(Chars(8, 2, 3), "   ");
    EXPECT_EQ(Attr(8, 2), Attr(20, 6));
}

TEST_F(ButtonTest, MouseShowsThePressAndSendsTheCommandOnRelease) {
    OpenTwo();
    TPoint p = At(5, 4);
    r.Driver.MouseDown(p.X, p.Y);
    r.Settle();
    // Pressed: one column right, no shadow.
    EXPECT_EQ(Chars(2, 4, 10), "     OK   ");
    EXPECT_EQ(Attr(3, 4), kShadow);
    EXPECT_EQ(Attr(11, 4), kDefault);
    EXPECT_EQ(Chars(2, 5, 10), "          ");
    EXPECT_TRUE(App->Commands.empty());
    r.Driver.MouseUp(p.X, p.Y);
    r.Settle();
    ASSERT_EQ(App->Commands, std::vector<uint16_t>{cmAlpha});
    EXPECT_EQ(App->Infos[0], ok);
    EXPECT_EQ(Chars(2, 4, 10), "    OK   \xDC");
}

TEST_F(ButtonTest, ReleasingOutsideSendsNothing) {
    OpenTwo();
    TPoint p = At(5, 4), out = At(30, 4);
    r.Driver.MouseDown(p.X, p.Y);
    r.Driver.MouseMove(out.X, out.Y);
    r.Settle();
    EXPECT_EQ(Chars(2, 4, 10), "    OK   \xDC");   // back up while the mouse is away
    r.Driver.MouseUp(out.X, out.Y);
    r.Settle();
    EXPECT_TRUE(App->Commands.empty());
    // The left column and the shadow row are not part of the button.
    Click(2, 4);
    Click(6, 5);
    EXPECT_TRUE(App->Commands.empty());
    // A click does not take the focus from the line.
    Click(5, 4);
    EXPECT_TRUE(line->GetState(sfFocused));
}

struct KeyCase {
    const char* what;
    bool focusButton;   // the focus on the Cancel button instead of the line
    TKeyCode key;
    std::vector<uint16_t> commands;
};

struct ButtonKeyTest : ButtonTest, ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeyTest, PressesOnlyOnItsKeys) {
    const KeyCase& c = GetParam();
    OpenTwo();
    if (c.focusButton) Do([&] { other->Select(); });
    Key(c.key);
    EXPECT_EQ(App->Commands, c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ButtonKeyTest,
    ::testing::Values(KeyCase{"Alt+hot letter", false, kbAltO, {cmAlpha}},
                      KeyCase{"plain hot letter goes into a focused line", false, KeyOfChar('o'), {}},
                      KeyCase{"plain hot letter while a button has the focus", true, KeyOfChar('o'), {cmAlpha}},
                      KeyCase{"upper case plain letter", true, KeyOfChar('O'), {cmAlpha}},
                      KeyCase{"Space on the focused button", true, kbSpace, {cmBeta}},
                      KeyCase{"Space in the line types a blank", false, kbSpace, {}},
                      KeyCase{"a letter that is no hot letter", true, KeyOfChar('x'), {}}));

TEST_F(ButtonTest, SharedHotLetterGoesToTheFirstInTabOrder) {
    TButton* second = nullptr;
    Open(TRect(10, 3, 50, 13), [&](TDialog& d) {
        d.Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~A~lpha", cmAlpha, bfNormal));
        second = &d.Insert(std::make_unique<TButton>(TRect(14, 2, 24, 4), "~A~nother", cmBeta, bfNormal));
        d.Insert(std::make_unique<TButton>(TRect(26, 2, 36, 4), "~G~amma", cmGamma, bfNormal));
    });
    Key(kbAltA);
    Key('a');
    Key(kbAltG);
    EXPECT_EQ(App->Commands, (std::vector<uint16_t>{cmAlpha, cmAlpha, cmGamma}));
}

TEST_F(ButtonTest, FollowsTheCommandSet) {
    OpenTwo();
    Do([] { TView::DisableCommand(cmAlpha); });
    r.Driver.RunIdle(2);
    EXPECT_TRUE(ok->GetState(sfDisabled));
    ExpectFace(2, 4, kDisabled, "disabled");
    EXPECT_EQ(Attr(6, 4), kDisabled);   // the hot letter too
    Click(5, 4);
    Key(kbAltO);
    EXPECT_TRUE(App->Commands.empty());
    Do([] { TView::EnableCommand(cmAlpha); });
    r.Driver.RunIdle(2);
    EXPECT_FALSE(ok->GetState(sfDisabled));
    Key(kbAltO);
    EXPECT_EQ(App->Commands, std::vector<uint16_t>{cmAlpha});
}

TEST_F(ButtonTest, ABroadcastButtonTellsItsOwnerAndRecordsHistoriesFirst) {
    kit::TEar* ear = nullptr;
    TButton* b = nullptr;
    Open(TRect(10, 3, 50, 13), [&](TDialog& d) {
        ear = &d.Insert(std::make_unique<kit::TEar>());
        b = &d.Insert(std::make_unique<TButton>(TRect(2, 2, 12, 4), "~G~o", cmGamma, bfBroadcast));
    });
    Key(kbAltG);
    EXPECT_TRUE(App->Commands.empty());
    std::vector<uint16_t> heard;
    for (uint16_t c : ear->Heard)
        if (c == cmRecordHistory || c == cmGamma) heard.push_back(c);
    EXPECT_EQ(heard, (std::vector<uint16_t>{cmRecordHistory, cmGamma}));
}

TEST_F(ButtonTest, MonochromeMarksTheFocusedAndTheDefaultButton) {
    TProgram::AppPalette = apMonochrome;
    OpenTwo();
    // The default, not focused: "→" "←" at the ends of the title row, "[" "]" inside.
    EXPECT_EQ(Chars(2, 4, 10), "\x1A[  OK  ]\x1B");
    EXPECT_EQ(Chars(14, 4, 10), " [Cancel] ");
    EXPECT_EQ(Chars(2, 5, 10), "          ");   // no shadow characters
    Key(kbTab);
    EXPECT_EQ(Chars(2, 4, 10), "\xAF[  OK  ]\xAE");
}

}  // namespace
