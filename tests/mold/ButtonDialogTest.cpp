#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mold/dialogs/ButtonDialog.h"
#include "mold/shell/Commands.h"
#include "platform/controls/Button.h"
#include "tests/platform/ControlTestKit.h"

namespace {

constexpr uint16_t cmEditMode = 119;

// The button dialog at (14,6)-(66,18) of the desktop, run with ExecuteDialog on a record;
// its dialog point (x, y) shows at screen (14 + x, 7 + y).
struct ButtonDialogTest : kit::Kit {
    TButtonRec Rec{};
    TButtonDialog* Shown = nullptr;

    void Run(uint16_t mode) {
        StartEmpty();
        Bounds = TRect(14, 6, 66, 18);
        Do([this, mode] {
            Shown = new TButtonDialog(mode == cmInsertButton ? "Insert Button" : "Edit Button", mode);
            App->Results.push_back(Application->ExecuteDialog(Shown, &Rec));
            Shown = nullptr;
        });
    }
    bool Open() const { return Shown != nullptr; }
    // A dialog left open is closed, so that the program ends as usual.
    void TearDown() override {
        if (Open()) Key(kbEsc);
    }
};

TEST_F(ButtonDialogTest, InsertVariantShowsItsItemsWhereTheyBelong) {
    Run(cmInsertButton);
    ASSERT_TRUE(Open());
    EXPECT_NE(r.Driver.Line(7).find(" Insert Button "), std::string::npos);
    struct Place { int x, y; const char* text; } places[] = {
        {3, 2, "Text"}, {3, 4, "Command"}, {22, 4, "HelpCtx"}, {3, 6, "Button Flag"},
        {3, 7, " [ ] [X] bfDefault, [ ] bfNormal"}, {3, 8, " [ ]     bfLeftJust"},
    };
    // (The flags label is one column short of its last letter.)
    for (const Place& p : places) EXPECT_EQ(Chars(p.x, p.y, int(std::strlen(p.text))), p.text) << p.text;
    // Buttons: the title centred on the first row of each.
    EXPECT_NE(Chars(40, 4, 10).find("Ok"), std::string::npos);
    EXPECT_NE(Chars(40, 6, 10).find("Before"), std::string::npos);
    EXPECT_NE(Chars(40, 9, 10).find("Cancel"), std::string::npos);
    // The word fields are seven columns wide and start at 0.
    EXPECT_EQ(Chars(11, 4, 7), " 0     ");
    EXPECT_EQ(Shown->HelpCtx, hcNoContext);
    // The focus starts on the text input: its row holds the cursor.
    EXPECT_EQ(r.Driver.CursorPos(), At(9, 2));
}

TEST_F(ButtonDialogTest, EditVariantHasNoBeforeAndCancelMovesUp) {
    Run(cmEditMode);
    ASSERT_TRUE(Open());
    EXPECT_NE(r.Driver.Line(7).find(" Edit Button "), std::string::npos);
    EXPECT_FALSE(r.Driver.Contains("Before"));
    EXPECT_NE(Chars(40, 7, 10).find("Cancel"), std::string::npos);
    // Alt+B has no button to press here; Cancel answers a click at its place.
    Key(kbAltB);
    EXPECT_TRUE(App->Results.empty());
    Click(44, 7);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
}

TEST_F(ButtonDialogTest, TypedValuesComeBackInTheRecord) {
    Run(cmInsertButton);
    Type("~S~ave");
    Key(kbAltC);
    Type("300");
    Key(kbAltH);
    Type("77");
    Key(kbAltF);
    Key(kbSpace);   // bfDefault
    Key(kbDown);
    Key(kbSpace);   // bfLeftJust
    EXPECT_EQ(Chars(3, 7, 5), " [X] ");
    EXPECT_EQ(Chars(3, 8, 5), " [X] ");
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(Rec.ButtonText.str(), "~S~ave");
    // Copies: gtest binds references, which packed fields cannot take.
    EXPECT_EQ(uint16_t(Rec.ButtonCommand), 300);
    EXPECT_EQ(uint16_t(Rec.ButtonHelpCtx), 77);
    EXPECT_EQ(uint16_t(Rec.ButtonFlags), bfDefault | bfLeftJust);
}

struct EndCase {
    uint16_t mode;
    TKeyCode key;
    int clickX, clickY;   // a button to click instead, when key is 0
    uint16_t result;
};

struct ButtonDialogEndTest : ButtonDialogTest, ::testing::WithParamInterface<EndCase> {};

// Each way out ends with its command; only Cancel leaves the record as it was.
TEST_P(ButtonDialogEndTest, EndsWithTheCommandOfItsButton) {
    const EndCase& c = GetParam();
    Run(c.mode);
    Type("Go");
    if (c.key)
        Key(c.key);
    else
        Click(c.clickX, c.clickY);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{c.result});
    EXPECT_EQ(Rec.ButtonText.str(), c.result == cmCancel ? "" : "Go");
}

INSTANTIATE_TEST_SUITE_P(Ways, ButtonDialogEndTest,
                         ::testing::Values(EndCase{cmInsertButton, kbAltO, 0, 0, cmOK},
                                           EndCase{cmInsertButton, kbAltB, 0, 0, cmYes},
                                           EndCase{cmInsertButton, 0, 44, 9, cmCancel},
                                           EndCase{cmInsertButton, kbEsc, 0, 0, cmCancel},
                                           EndCase{cmEditMode, kbEnter, 0, 0, cmOK}));

// The record as bytes written by hand: the text as a length byte and 40 bytes, then
// command, help context and flags as little-endian words.
TEST_F(ButtonDialogTest, RecordBytesFillTheDialogAndReturnUnchanged) {
    uint8_t bytes[47] = {};
    bytes[0] = 6;
    std::memcpy(bytes + 1, "~Q~uit", 6);
    bytes[41] = 0x01; bytes[42] = 0x00;   // command 1
    bytes[43] = 0x39; bytes[44] = 0x30;   // help context 12345
    bytes[45] = 0x01; bytes[46] = 0x00;   // bfDefault
    std::memcpy(&Rec, bytes, sizeof bytes);
    Run(cmEditMode);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Chars(9, 2, 6), "~Q~uit");
    EXPECT_EQ(Chars(11, 4, 3), " 1 ");
    EXPECT_EQ(Chars(30, 4, 7), " 12345 ");
    EXPECT_EQ(Chars(3, 7, 5), " [X] ");
    EXPECT_EQ(Chars(3, 8, 5), " [ ] ");
    EXPECT_EQ(Shown->DataSize(), sizeof(TButtonRec));
    Key(kbAltO);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(std::memcmp(&Rec, bytes, sizeof bytes), 0);
}

}  // namespace
