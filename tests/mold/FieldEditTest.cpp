#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mold/forms/DateFields.h"
#include "mold/forms/DateTime.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/host/Speaker.h"

namespace {

const TTone Beep{110, 70};

// One field in a form at (10, 5) of the desktop; the field at (2, 2) of the form shows
// its text from screen column 13 on row 8.
struct EditFixture : ::testing::Test {
    THeadlessRunner r{80, 25};
    TField* field = nullptr;

    void SetUp() override { ClearSpeakerLog(); }
    void Start(std::function<TField*()> make) {
        r.Start([this, make](TDriver& d) {
            auto app = std::make_unique<TProgram>(d);
            app->InitScreen();
            auto* form = new TForm(TRect(10, 5, 70, 20), "Form", 1);
            field = make();
            form->Insert(field);
            DeskTop->Insert(form);
            return app;
        });
    }
    void Press(TKeyCode key) {
        r.Driver.Key(key);
        r.Settle();
    }
    void Type(std::string_view text) {
        r.Driver.Keys(text);
        r.Settle();
    }
    int CursorColumn() const { return r.Driver.CursorPos().X - 13; }
};

TField* DateField(int32_t date) {
    auto* f = new TFieldDate(TRect(2, 2, 30, 3), "dd.mm.yy");
    uint8_t v[4] = {uint8_t(date), uint8_t(date >> 8), uint8_t(date >> 16), uint8_t(date >> 24)};
    f->SetData(v);
    return f;
}

constexpr int32_t Jan1st91 = 727198;

}  // namespace

TEST_F(EditFixture, ACharacterOutsideEditCharsIsDroppedWithTheBeep) {
    Start([] { return new TFieldInteger(TRect(2, 2, 30, 3)); });
    Type("a");
    EXPECT_EQ(field->Data, "0");
    EXPECT_EQ(SpeakerLog(), std::vector<TTone>{Beep});
    Type("-5x");
    EXPECT_EQ(field->Data, "-5");
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{Beep, Beep}));
    // Keys without a character always pass.
    Press(kbLeft);
    Press(kbHome);
    EXPECT_EQ(field->CurPos, 0);
    EXPECT_EQ(SpeakerLog().size(), 2u);
}

TEST_F(EditFixture, AMinusSignIntoAByteFieldBeeps) {
    Start([] { return new TFieldByte(TRect(2, 2, 30, 3)); });
    Type("-");
    EXPECT_EQ(field->Data, "0");
    EXPECT_EQ(SpeakerLog(), std::vector<TTone>{Beep});
    Type("$1");
    EXPECT_EQ(field->Data, "$1");
    EXPECT_EQ(SpeakerLog().size(), 1u);
    // After a leading "$" the hexadecimal digits come too, in either case.
    Type("f");
    EXPECT_EQ(field->Data, "$1f");
    EXPECT_EQ(SpeakerLog().size(), 1u);
    uint8_t v = 0;
    field->GetData(&v);
    EXPECT_EQ(v, 0x1F);
    // Not without the "$", nor before it.
    Press(kbCtrlY);
    Type("F");
    EXPECT_EQ(field->Data, "");
    EXPECT_EQ(SpeakerLog().size(), 2u);
    Type("$FF");
    EXPECT_EQ(field->Data, "$FF");
    Press(kbHome);
    Type("A");
    EXPECT_EQ(field->Data, "$FF");
    EXPECT_EQ(SpeakerLog().size(), 3u);
}

TEST_F(EditFixture, AWordFieldTakesHexadecimalDigitsAfterADollar) {
    Start([] { return new TFieldWord(TRect(2, 2, 30, 3)); });
    Type("$FFFF");
    EXPECT_EQ(field->Data, "$FFFF");
    EXPECT_TRUE(field->Valid(cmOK));
    uint8_t v[2] = {};
    field->GetData(v);
    EXPECT_EQ(v[0] | (v[1] << 8), 0xFFFF);
    // Other fields take no letters after a "$" they do not allow anyway.
    EXPECT_TRUE(SpeakerLog().empty());
}

TEST_F(EditFixture, AControlCharacterPassesEvenWhenTheSetLacksIt) {
    Start([] {
        auto* f = new TFieldByte(TRect(2, 2, 30, 3));
        f->EditChars = TCharSet();
        f->EditChars.Add("0123456789");
        return f;
    });
    Type("7");
    Press(kbCtrlY);   // empties the line
    EXPECT_EQ(field->Data, "");
    EXPECT_TRUE(SpeakerLog().empty());
}

TEST_F(EditFixture, DateFieldTypingStepsOverSeparatorsAndBackspaceBlanks) {
    Start([] { return DateField(Jan1st91); });
    ASSERT_EQ(field->Data, "01.01.91");
    // Focused: the cursor at the start, nothing selected, overwrite mode.
    EXPECT_EQ(field->CurPos, 0);
    EXPECT_EQ(field->SelStart, field->SelEnd);
    EXPECT_TRUE(field->State & sfCursorIns);
    Type("3");
    EXPECT_EQ(field->Data, "31.01.91");
    EXPECT_EQ(field->CurPos, 1);
    Type("0");
    EXPECT_EQ(field->Data, "30.01.91");
    EXPECT_EQ(field->CurPos, 3);   // on the first month digit
    EXPECT_EQ(CursorColumn(), 3);
    Press(kbBack);
    EXPECT_EQ(field->Data, "3 .01.91");
    EXPECT_EQ(field->CurPos, 1);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_TRUE(SpeakerLog().empty());
    // Blanks are skipped when the day is read: the 3rd.
    EXPECT_TRUE(field->Valid(cmOK));
    uint8_t v[4];
    field->GetData(v);
    EXPECT_EQ(int32_t(v[0] | v[1] << 8 | v[2] << 16 | v[3] << 24), DayNumber(3, 1, 1991));
}

TEST_F(EditFixture, DateFieldCursorKeysDelAndInsKeepThePicturesShape) {
    Start([] { return DateField(Jan1st91); });
    struct Step {
        TKeyCode Key;
        std::string Text;
        int CurPos;
    };
    const std::vector<Step> steps = {
        {kbRight, "01.01.91", 1},
        {kbRight, "01.01.91", 3},   // over the point
        {kbLeft, "01.01.91", 1},    // back over it
        {kbEnd, "01.01.91", 8},
        {kbDel, "01.01.9 ", 7},     // Del blanks backwards too
        {kbBack, "01.01.  ", 5},    // and the cursor then stands after the point
        {kbBack, "01.0 .  ", 4},
        {kbIns, "01.0 .  ", 4},     // still overwriting
        {kbCtrlY, "  .  .  ", 0},   // emptied: the picture's blank form
        {kbEnd, "  .  .  ", 8},
        {kbHome, "  .  .  ", 0},
    };
    for (const Step& s : steps) {
        Press(s.Key);
        EXPECT_EQ(field->Data, s.Text) << std::hex << s.Key;
        EXPECT_EQ(field->CurPos, s.CurPos) << std::hex << s.Key;
    }
    EXPECT_TRUE(field->State & sfCursorIns);
    Type("150391");
    EXPECT_EQ(field->Data, "15.03.91");
    EXPECT_TRUE(field->Valid(cmOK));
    uint8_t v[4];
    field->GetData(v);
    EXPECT_EQ(int32_t(v[0] | v[1] << 8 | v[2] << 16 | v[3] << 24), DayNumber(15, 3, 1991));
}

TEST_F(EditFixture, DateFieldRefusesLettersAndSeparatorsWithTheBeep) {
    Start([] { return DateField(Jan1st91); });
    Type("a.");
    EXPECT_EQ(field->Data, "01.01.91");
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{Beep, Beep}));
}

TEST_F(EditFixture, TimeFieldEditsLikeADateField) {
    Start([] {
        auto* f = new TFieldTime(TRect(2, 2, 30, 3), "hh:mm:ss");
        uint8_t v[4] = {0, 0, 0, 0};
        f->SetData(v);
        return f;
    });
    ASSERT_EQ(field->Data, "00:00:00");
    Type("2359");
    EXPECT_EQ(field->Data, "23:59:00");
    EXPECT_EQ(field->CurPos, 6);
    Press(kbBack);
    EXPECT_EQ(field->Data, "23:5 :00");
    Type("8");
    EXPECT_EQ(field->Data, "23:58:00");
    uint8_t v[4];
    field->GetData(v);
    EXPECT_EQ(int32_t(v[0] | v[1] << 8 | v[2] << 16 | v[3] << 24), 23 * 3600 + 58 * 60);
}
