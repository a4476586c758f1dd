#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/FieldDialog.h"
#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
#include "mold/shell/Commands.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/host/Speaker.h"
#include "tests/platform/ControlTestKit.h"

namespace {

const TTone Beep{110, 70};

// Places of the controls in the dialog's item order (the frame is item 0).
constexpr int kLabelText = 1, kType = 3, kLength = 5, kDecimals = 7, kEditChars = 9, kHelpCtx = 11;

std::string Range(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += char(c);
    return s;
}

// The dialog run by ExecuteDialog on Rec, as the editing commands run it; the test goes
// on while it is open, and its result lands in App->Results.
struct FieldDialogTest : kit::Kit {
    TFieldDialog* Dialog = nullptr;
    TFieldRec Rec{};

    void SetUp() override { ClearSpeakerLog(); }

    // Starts the program the first time; each call runs one dialog.
    void Run(uint16_t mode = cmInsertField, std::string title = "Insert Field") {
        if (!App) StartEmpty();
        // Centred on the 80x23 desktop, which is where its own bounds put it.
        Bounds = TRect(16, 6, 64, 17);
        Do([this, mode, title] {
            Dialog = new TFieldDialog(title, mode);
            uint16_t result = Application->ExecuteDialog(Dialog, &Rec);
            Dialog = nullptr;
            App->Results.push_back(result);
        });
    }
    TInputLine* Line(int item) const { return dynamic_cast<TInputLine*>(Dialog->At(item)); }
    std::string Text(int item) const { return Line(item)->Data; }
    TView* Focused() const { return Dialog->Current; }
    bool Open() const { return Dialog != nullptr && App->Results.empty(); }
    // Focuses an input through its label's hot key and types into it (replacing the
    // text, which the focus selects).
    void Enter(TKeyCode hotKey, std::string_view text) {
        Key(hotKey);
        Type(text);
    }
};

TFieldRec MakeRec(char type, uint8_t len, uint8_t dec = 0) {
    TFieldRec rec{};
    rec.TypeLetter = type;
    rec.Len = len;
    rec.Dec = dec;
    return rec;
}

}  // namespace

// ---------------------------------------------------------------- the record

TEST_F(FieldDialogTest, TheRecordGoesInAndOutInTheOrderOfTheControls) {
    // Written by hand from the record's layout: label text (41), type letter, length,
    // decimals, editable characters (256), help context (little-endian word).
    uint8_t bytes[302] = {};
    std::memcpy(bytes, "\x06~N~ame", 7);
    bytes[41] = 'N';
    bytes[42] = 12;
    bytes[43] = 2;
    std::memcpy(bytes + 44, "\x0C-.0123456789", 13);
    bytes[300] = 0x34;
    bytes[301] = 0x12;
    std::memcpy(&Rec, bytes, sizeof bytes);
    Run();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Dialog->DataSize(), sizeof(TFieldRec));
    // Each value shows in its input (text from the column after the input's left edge).
    EXPECT_EQ(Chars(10, 2, 6), "~N~ame");
    EXPECT_EQ(Chars(10, 4, 1), "N");
    EXPECT_EQ(Chars(23, 4, 3), "12 ");
    EXPECT_EQ(Chars(41, 4, 2), "2 ");
    EXPECT_EQ(Chars(15, 6, 12), "-.0123456789");
    EXPECT_EQ(Chars(12, 8, 5), "4660 ");
    std::memset(static_cast<void*>(&Rec), 0xEE, sizeof Rec);
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(std::memcmp(&Rec, bytes, sizeof bytes), 0);
}

TEST_F(FieldDialogTest, AFieldIsDescribedByTypingAndTheRecordGivesItBack) {
    Run();
    Type("~N~ame");
    Key(kbTab);
    Type("s");
    Key(kbTab);
    Type("20");
    Key(kbTab);
    Key(kbTab);
    EXPECT_EQ(Text(kEditChars), Range(32, 255));
    Type("abc");   // the proposal is selected: typing replaces it
    Key(kbTab);
    Type("77");
    // The label input holds at most 40 characters.
    Key(kbAltB);
    Type(std::string(45, 'x'));
    EXPECT_EQ(Text(kLabelText), std::string(40, 'x'));
    Click(27, 8);   // "Before"
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmYes});
    EXPECT_EQ(Rec.LabelText.str(), std::string(40, 'x'));
    EXPECT_EQ(Rec.TypeLetter, 'S');
    EXPECT_EQ(Rec.Len, 20);
    EXPECT_EQ(Rec.Dec, 0);
    EXPECT_EQ(Rec.EditText.str(), "abc");
    EXPECT_EQ(Rec.HelpCtxValue, 77);
}

// ---------------------------------------------------------------- look and layout

TEST_F(FieldDialogTest, ShowsItsTitleLabelsAndButtonsWithTheFocusOnTheLabelText) {
    Run();
    std::string top = Chars(0, 0, 48);
    EXPECT_NE(top.find(" Insert Field "), std::string::npos) << top;
    EXPECT_EQ(Chars(2, 2, 7), " Label ");
    EXPECT_EQ(Chars(2, 4, 7), " Type  ");
    EXPECT_EQ(Chars(14, 4, 8), " Length ");
    EXPECT_EQ(Chars(30, 4, 10), " Decimals ");
    EXPECT_EQ(Chars(2, 6, 12), " Edit Chars ");
    EXPECT_EQ(Chars(2, 8, 9), " HelpCtx ");
    std::string buttons = Chars(18, 8, 28);
    EXPECT_NE(buttons.find("Ok"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("Before"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("Cancel"), std::string::npos) << buttons;
    EXPECT_EQ(Focused(), Dialog->At(kLabelText));
    EXPECT_EQ(r.Driver.CursorPos(), At(10, 2));
    // The label of the focused input is lit.
    EXPECT_TRUE(dynamic_cast<TLabel*>(Dialog->At(kLabelText + 1))->Light);
}

TEST(FieldDialogPlacement, TheDialogIsCentredOnTheDesktop) {
    THeadlessRunner r(100, 30);
    TFieldDialog* dialog = nullptr;
    r.Start([&](TDriver& d) {
        auto app = std::make_unique<kit::TKitApp>(d);
        dialog = new TFieldDialog("Edit Field & Label", cmEditField);
        DeskTop->Insert(dialog);
        return app;
    });
    // The desktop is 100x28 below the menu row; the dialog 48x11.
    EXPECT_EQ(dialog->Origin, TPoint(26, 8));
    EXPECT_EQ(dialog->Size, TPoint(48, 11));
    EXPECT_NE(r.Driver.Line(9).find(" Edit Field & Label "), std::string::npos);
}

struct VariantCase {
    uint16_t mode;
    std::vector<uint16_t> helpCtxInTabOrder;   // from the label text input on, wrapping
    std::vector<std::pair<int, uint16_t>> clicks;   // a dialog column on row 8 and its result
};

struct FieldDialogVariantTest : FieldDialogTest, ::testing::WithParamInterface<VariantCase> {};

TEST_P(FieldDialogVariantTest, TabVisitsEveryControlAndTheButtonsEndTheRun) {
    const VariantCase& c = GetParam();
    Rec = MakeRec('B', 0);
    Run(c.mode);
    std::vector<uint16_t> seen;
    for (size_t i = 0; i < c.helpCtxInTabOrder.size(); ++i) {
        seen.push_back(Dialog->GetHelpCtx());
        Key(kbTab);
    }
    EXPECT_EQ(seen, c.helpCtxInTabOrder);
    Key(kbEsc);
    for (auto [x, result] : c.clicks) {
        SCOPED_TRACE(x);
        App->Results.clear();
        Run(c.mode);
        Click(x, 8);
        EXPECT_EQ(App->Results, std::vector<uint16_t>{result});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FieldDialogVariantTest,
    ::testing::Values(
        VariantCase{cmInsertField, {64, 66, 68, 70, 72, 6, 8, 14, 16, 64}, {{19, cmOK}, {27, cmYes}, {37, cmCancel}}},
        // The edit variant has no "Before": its Ok spans that place.
        VariantCase{119, {64, 66, 68, 70, 72, 6, 8, 16, 64}, {{21, cmOK}, {27, cmOK}, {34, cmCancel}}},
        VariantCase{0, {64, 66, 68, 70, 72, 6, 8, 16, 64}, {{34, cmCancel}}}));

struct HotKeyCase {
    TKeyCode key;
    int item;
};

TEST_F(FieldDialogTest, LabelHotKeysFocusTheirInputs) {
    Run();
    // "La~b~el" comes before "~B~efore" in the item order and so takes Alt+B.
    for (HotKeyCase c : {HotKeyCase{kbAltT, kType}, {kbAltL, kLength}, {kbAltD, kDecimals}, {kbAltE, kEditChars},
                         {kbAltH, kHelpCtx}, {kbAltB, kLabelText}}) {
        Key(c.key);
        EXPECT_EQ(Focused(), Dialog->At(c.item)) << std::hex << c.key;
    }
    EXPECT_TRUE(Open());
    Key(kbAltC);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
}

// ---------------------------------------------------------------- type letters

TEST_F(FieldDialogTest, ATypedLetterIsShownInUpperCaseSelectedAndProposesItsCharacters) {
    struct Case {
        const char* typed;
        char shown;
        std::string editChars;
    };
    const std::string all = Range(32, 255);
    const std::vector<Case> cases = {
        {"d", 'D', "0123456789"},     {"n", 'N', "-.0123456789"},  {"s", 'S', all},
        {"l", 'L', "NYny\x84\x8D\xA4\xAD"}, {"b", 'B', "$0123456789"}, {"W", 'W', "$0123456789"},
        {"h", 'H', "-0123456789"},    {"i", 'I', "-0123456789"},   {"g", 'G', "-0123456789"},
        {"e", 'E', "-.0123456789"},   {"U", 'U', "-.0123456789"},  {"r", 'R', "-.0123456789"},
        {"x", 'X', "-.0123456789"},   {"t", 'T', "0123456789"},    {"c", 'C', all},
        {"m", 'M', all},
    };
    Run();
    Key(kbTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);   // each replaces the letter before it
        EXPECT_EQ(Text(kType), std::string(1, c.shown));
        EXPECT_EQ(Chars(10, 4, 1), std::string(1, c.shown));
        EXPECT_EQ(Line(kType)->SelStart, 0);
        EXPECT_EQ(Line(kType)->SelEnd, 1);
        EXPECT_EQ(Text(kEditChars), c.editChars);
        EXPECT_EQ(Focused(), Dialog->At(kType));
    }
    EXPECT_TRUE(SpeakerLog().empty());
}

TEST_F(FieldDialogTest, OtherCharactersAreRefusedWithTheFieldBeep) {
    Run();
    Key(kbAltT);
    Type("d");
    // Z, a digit, a blank, the Cyrillic д (upper case Д is no type letter either).
    for (std::string typed : {"Z", "z", "5", " ", "\xA4"}) {
        SCOPED_TRACE(typed);
        ClearSpeakerLog();
        Type(typed);
        EXPECT_EQ(SpeakerLog(), std::vector<TTone>{Beep});
        EXPECT_EQ(Text(kType), "D");
        EXPECT_EQ(Text(kEditChars), "0123456789");
    }
}

TEST_F(FieldDialogTest, ALetterReplacesTheTypeWhereverAClickLeftTheCursor) {
    Rec = MakeRec('S', 10);
    Run();
    Click(11, 4);   // behind the letter: nothing selected, the line is full
    ASSERT_EQ(Focused(), Dialog->At(kType));
    ASSERT_EQ(Line(kType)->SelStart, Line(kType)->SelEnd);
    Type("d");
    EXPECT_EQ(Text(kType), "D");
    EXPECT_EQ(Text(kEditChars), "0123456789");
    // Overwrite mode too.
    Key(kbEnd);
    Key(kbIns);
    Type("b");
    EXPECT_EQ(Text(kType), "B");
    EXPECT_EQ(Text(kEditChars), "$0123456789");
}

TEST_F(FieldDialogTest, TheEditCharsLineFollowsTheTypeInputsFirstCharacter) {
    Run();
    Key(kbAltE);
    Type("xyz");
    struct Case {
        const char* typeText;
        std::string editChars;
    };
    // Another letter proposes its characters; an empty type or no type letter empties the line.
    for (Case c : {Case{"W", "$0123456789"}, {"Q", ""}, {"T", "0123456789"}, {"", ""}}) {
        SCOPED_TRACE(c.typeText);
        Do([&] {
            TInputLine type(TRect(0, 0, 5, 1), 1);
            type.Data = c.typeText;
            Message(Dialog, evBroadcast, cmFieldTypeChanged, static_cast<TView*>(&type));
        });
        EXPECT_EQ(Text(kEditChars), c.editChars);
    }
    // A broadcast without a type input leaves the line alone.
    Type("ab");
    Do([&] { Message(Dialog, evBroadcast, cmFieldTypeChanged, nullptr); });
    EXPECT_EQ(Text(kEditChars), "ab");
    // Only the editable characters line listens: the other inputs keep their texts.
    EXPECT_EQ(Text(kLength), "0");
    EXPECT_EQ(Text(kLabelText), "");
}

// ---------------------------------------------------------------- checking

struct CheckCase {
    char type;
    uint8_t len, dec;
    const char* message;   // null: the dialog closes
};

struct FieldDialogCheckTest : FieldDialogTest, ::testing::WithParamInterface<CheckCase> {};

TEST_P(FieldDialogCheckTest, OkNeedsATypeAndForStringsAndRealsALength) {
    const CheckCase& c = GetParam();
    Rec = MakeRec(c.type, c.len, c.dec);
    const TFieldRec given = Rec;
    Run();
    // Building and showing the dialog asks nothing, even of an empty record.
    EXPECT_FALSE(r.Driver.Contains("Filed"));
    Key(kbEnter);
    if (!c.message) {
        EXPECT_EQ(App->Results, std::vector<uint16_t>{cmOK});
        EXPECT_EQ(std::memcmp(&Rec, &given, sizeof Rec), 0);
        return;
    }
    // The warning box of 40x9 is centred on the desktop; its text runs over columns
    // 23 to 57 of rows 10 to 13, each line centred (a long one wraps).
    EXPECT_NE(r.Driver.Line(8).find(" Warning "), std::string::npos) << r.Driver.Text();
    std::string words;
    for (int y = 10; y < 14; ++y) {
        std::string row;
        for (int x = 23; x < 58; ++x) row += char(r.Driver.Cell(x, y).Ch);
        size_t first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        size_t trailing = row.size() - 1 - row.find_last_not_of(' ');
        EXPECT_LE(std::abs(int(first) - int(trailing)), 1) << row;
        words += (words.empty() ? "" : " ") + row.substr(first, row.size() - first - trailing);
    }
    EXPECT_EQ(words, std::string(c.message + 1));
    Key(kbEnter);   // the box's OK
    EXPECT_FALSE(r.Driver.Contains(c.message + 1));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Text(kType), c.type ? std::string(1, c.type) : std::string(1, '\0'));
    EXPECT_EQ(Text(kLength), std::to_string(c.len));
    // Still a working dialog: a type letter and a length let it close.
    Enter(kbAltT, "b");
    Enter(kbAltL, "7");
    Key(kbEnter);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(Rec.TypeLetter, 'B');
    EXPECT_EQ(Rec.Len, 7);
}

const char* const TypeExpected = " Filed Type Expected";
const char* const LengthNeeded = " Filed Length Must Be Greater Then 0 !";

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldDialogCheckTest,
    ::testing::Values(CheckCase{0, 0, 0, TypeExpected}, CheckCase{0, 5, 0, TypeExpected},
                      CheckCase{' ', 5, 0, TypeExpected}, CheckCase{'S', 0, 0, LengthNeeded},
                      CheckCase{'s', 0, 0, LengthNeeded}, CheckCase{'N', 0, 2, LengthNeeded},
                      CheckCase{'R', 0, 0, LengthNeeded}, CheckCase{'U', 0, 0, LengthNeeded},
                      CheckCase{'E', 0, 0, LengthNeeded}, CheckCase{'X', 0, 0, LengthNeeded},
                      CheckCase{'B', 0, 0, nullptr}, CheckCase{'D', 0, 0, nullptr}, CheckCase{'M', 0, 0, nullptr},
                      CheckCase{'L', 0, 0, nullptr}, CheckCase{'S', 1, 0, nullptr},
                      // Decimals beyond the length are no concern of the dialog.
                      CheckCase{'N', 3, 9, nullptr}));

TEST_F(FieldDialogTest, CancelClosesWithoutAnyCheck) {
    // An empty record and a length that is no byte.
    Run();
    EXPECT_TRUE(r.Driver.Contains(" Insert Field "));
    Enter(kbAltL, "999");
    Key(kbEsc);
    EXPECT_EQ(App->Results, std::vector<uint16_t>{cmCancel});
    EXPECT_FALSE(r.Driver.Contains("Filed"));
    EXPECT_TRUE(SpeakerLog().empty());
    // The record is not read back on Cancel.
    EXPECT_EQ(Rec.Len, 0);
    // The close icon and the Cancel button do the same.
    App->Results.clear();
    Run();
    Click(3, 0);
    Run();
    Key(kbAltC);
    EXPECT_EQ(App->Results, (std::vector<uint16_t>{cmCancel, cmCancel}));
}

TEST_F(FieldDialogTest, ANumberInputWithoutAValueOfItsTypeIsFocusedWithTheBeep) {
    struct Case {
        TKeyCode hotKey;
        const char* text;
        int item;
        const char* message;
    };
    Rec = MakeRec('S', 10);
    Run();
    // Each would come back as another number than the one shown.
    for (Case c : {Case{kbAltL, "300", kLength, "Length must be"},
                   {kbAltD, "256", kDecimals, "a whole number from 0 to 255"},
                   {kbAltH, "70000", kHelpCtx, "a whole number from 0 to 65535"},
                   {kbAltD, "", kDecimals, "Decimals must be"}}) {
        SCOPED_TRACE(c.text);
        Enter(c.hotKey, c.text);
        if (!*c.text) Key(kbDel);   // the selected text goes
        Key(kbAltB);
        ClearSpeakerLog();
        Key(kbEnter);
        // The message names the input and the values it takes.
        EXPECT_TRUE(r.Driver.Contains(c.message)) << r.Driver.Text();
        EXPECT_FALSE(r.Driver.Contains("Filed"));
        Key(kbEnter);
        EXPECT_TRUE(Open());
        EXPECT_EQ(Focused(), Dialog->At(c.item));
        EXPECT_EQ(SpeakerLog(), std::vector<TTone>{Beep});
        Type("1");
    }
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(Rec.Len, 1);
    EXPECT_EQ(Rec.Dec, 1);
    EXPECT_EQ(Rec.HelpCtxValue, 1);
}

// ---------------------------------------------------------------- editable characters

TEST(FieldEditChars, ATextBecomesTheListedCharactersAndTheControlCharacters) {
    TCharSet set = EditTextToChars("zaa\x80");
    for (int c = 0; c < 256; ++c) {
        bool expected = c < 32 || c == 'a' || c == 'z' || c == 0x80;
        EXPECT_EQ(set.Has(uint8_t(c)), expected) << c;
    }
    EXPECT_EQ(EditTextToChars(""), TCharSet::Controls());
    // Back as a listing in ascending code order, each character once, without the
    // control characters.
    EXPECT_EQ(EditCharsToText(set), "az\x80");
    EXPECT_EQ(EditCharsToText(TCharSet::All()), Range(32, 255));
    EXPECT_EQ(EditCharsToText(TCharSet::Controls()), "");
    std::string all = Range(32, 255);
    EXPECT_EQ(EditTextToChars(all), TCharSet::All());
}

TEST(FieldEditChars, TheProposalOfEachTypeIsWhatItsFieldStartsWith) {
    struct Case {
        char letter;
        std::function<TField*()> make;
    };
    const TRect r(0, 0, 20, 1);
    const std::vector<Case> cases = {
        {'S', [&] { return new TField(r, 10); }},
        {'C', [&] { return new TFieldChar(r); }},
        {'L', [&] { return new TFieldLogical(r); }},
        {'B', [&] { return new TFieldByte(r); }},
        {'W', [&] { return new TFieldWord(r); }},
        {'H', [&] { return new TFieldShortInt(r); }},
        {'I', [&] { return new TFieldInteger(r); }},
        {'G', [&] { return new TFieldLongInt(r); }},
        {'N', [&] { return new TFieldSingle(r, 8, 2); }},
        {'R', [&] { return new TFieldReal(r, 8, 2); }},
        {'U', [&] { return new TFieldDouble(r, 8, 2); }},
        {'E', [&] { return new TFieldExtended(r, 8, 2); }},
        {'X', [&] { return new TFieldComp(r, 8, 2); }},
        {'D', [&] { return new TFieldDate(r, "dd.mm.yy"); }},
        {'T', [&] { return new TFieldTime(r, "hh:mm:ss"); }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TField> f(c.make());
        EXPECT_EQ(f->Kind, c.letter);
        EXPECT_EQ(DefaultEditText(c.letter), EditCharsToText(f->EditChars)) << c.letter;
        // And what the dialog gives back becomes the field's set again.
        EXPECT_EQ(EditTextToChars(DefaultEditText(c.letter)), f->EditChars) << c.letter;
    }
    EXPECT_EQ(DefaultEditText('M'), Range(32, 255));
    for (char other : {'Q', 'A', 's', '\0', ' '}) EXPECT_EQ(DefaultEditText(other), "") << int(other);
}
