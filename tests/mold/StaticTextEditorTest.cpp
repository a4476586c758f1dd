#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mold/forms/Field.h"
#include "mold/shell/StaticTextEditor.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/views/Frame.h"
#include "tests/mold/EditTestKit.h"

namespace {

using editkit::Kit;

// The form's own static text on a row (labels are static texts too, but not these).
TStaticText* TextOnRow(TForm* f, int row) {
    for (int i = 0; i < f->Count(); ++i) {
        TView* v = f->At(i);
        if (typeid(*v) == typeid(TStaticText) && v->Origin.Y == row) return static_cast<TStaticText*>(v);
    }
    return nullptr;
}

struct StaticTextEditor : Kit {
    TField* Field = nullptr;
    TLabel* Label = nullptr;
    // A form with "Hello" on row 1 (19 columns wide), "Three" on row 3, and a labelled
    // field whose label is on row 1 too.
    TForm* HelloForm(TRect bounds = TRect(10, 5, 70, 20), int16_t number = 1) {
        return AddForm(
            [this](TForm& f) {
                f.Insert(new TStaticText(TRect(1, 1, 20, 2), "Hello"));
                f.Insert(new TStaticText(TRect(1, 3, 20, 4), "Three"));
                Field = new TField(TRect(30, 5, 42, 6), 10);
                Field->SetText("data");
                f.Insert(Field);
                Label = new TLabel(TRect(30, 1, 40, 2), "~L~abel", Field);
                f.Insert(Label);
            },
            bounds, number);
    }
    TStaticTextEditor* Editor() const { return App->Designer.TextEditor; }
};

}  // namespace

TEST_F(StaticTextEditor, OpensOnRowOneWithItsTextAndHoldsEveryCommandButHelp) {
    TForm* f = HelloForm();
    const int items = f->Count();
    Key(kbAltS);
    TStaticTextEditor* ed = Editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->Owner, f);
    EXPECT_EQ(ed->GetBounds(), TRect(0, 1, 60, 2));
    EXPECT_EQ(ed->HelpCtx, 84);
    EXPECT_EQ(ed->MaxLen, 255);
    EXPECT_TRUE(ed->Options & ofPreProcess);
    EXPECT_EQ(f->Current, ed);
    // The row's static text, not its label, and not selected.
    EXPECT_EQ(ed->Data, "Hello");
    EXPECT_EQ(ed->SelStart, ed->SelEnd);
    EXPECT_EQ(Row(11, 7, 6), "Hello ");
    EXPECT_TRUE(App->Designer.StaticTextEditing);
    EXPECT_TRUE(TView::CommandEnabled(cmHelp));
    for (uint16_t c : {cmNewForm, cmInsertField, cmEditStaticText, cmQuit, cmCancel, cmMoveItem})
        EXPECT_FALSE(TView::CommandEnabled(c)) << c;
    // Disabled hot keys do nothing: no form, no dialog.
    Key(kbF2);
    EXPECT_FALSE(DialogOpen());

    Key(kbEnter);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(f->Count(), items);
    EXPECT_FALSE(App->Designer.StaticTextEditing);
    for (uint16_t c : {cmNewForm, cmInsertField, cmEditStaticText, cmQuit, cmCancel, cmMoveItem})
        EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    // Enter stored the row: the text is as long as it is wide, plus one.
    TStaticText* hello = TextOnRow(f, 1);
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->Text, "Hello");
    EXPECT_EQ(hello->Size.X, 6);
    EXPECT_EQ(Label->Text, "~L~abel");
    // The form has an item in focus again.
    EXPECT_EQ(f->Current, Field);

    // A late or foreign end message is ignored.
    R.Driver.Push(TEvent::Command(evBroadcast, cmStaticTextDone, f));
    R.Settle();
    EXPECT_EQ(CurrentForm(), f);
    EXPECT_EQ(f->Count(), items);
}

struct RowCase {
    std::optional<std::string> before;   // the row's text, or no static text
    std::vector<TKeyCode> keys;
    const char* typed;
    TKeyCode end;
    std::optional<std::string> after;
    int width;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << (c.before ? "\"" + *c.before + "\"" : std::string("no text")) << ", typed \"" << c.typed << "\", "
        << (c.end == kbEsc ? "Esc" : "Enter");
}

struct StaticTextRows : StaticTextEditor, ::testing::WithParamInterface<RowCase> {};

TEST_P(StaticTextRows, EndingStoresTheRowAsTheKeySays) {
    const RowCase& c = GetParam();
    TForm* f = AddForm([&](TForm& form) {
        if (c.before) form.Insert(new TStaticText(TRect(1, 1, 20, 2), *c.before));
        form.Insert(new TField(TRect(30, 5, 42, 6), 10));
    });
    Key(kbAltS);
    ASSERT_NE(Editor(), nullptr);
    for (TKeyCode k : c.keys) Key(k);
    Type(c.typed);
    Key(c.end);
    ASSERT_EQ(Editor(), nullptr);
    TStaticText* st = TextOnRow(f, 1);
    if (!c.after) {
        EXPECT_EQ(st, nullptr);
        return;
    }
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->Text, *c.after);
    EXPECT_EQ(st->Size.X, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StaticTextRows,
    ::testing::Values(
        RowCase{"Hello", {kbEnd}, "!", kbEnter, "Hello!", 7},
        // Emptied: the row loses its text, on Enter and on Esc alike.
        RowCase{"Hello", {kbCtrlY}, "", kbEnter, std::nullopt, 0},
        RowCase{"Hello", {kbCtrlY}, "", kbEsc, std::nullopt, 0},
        // Esc leaves a row with text as it was.
        RowCase{"Hello", {kbEnd}, " world", kbEsc, "Hello", 19},
        // A new text spans the row inside the frame.
        RowCase{std::nullopt, {}, "New", kbEnter, "New", 58},
        RowCase{std::nullopt, {}, "New", kbEsc, std::nullopt, 0},
        RowCase{std::nullopt, {}, "", kbEnter, std::nullopt, 0}));

TEST_F(StaticTextEditor, UpAndDownStoreTheRowAndLoadTheNext) {
    TForm* f = HelloForm();
    Key(kbAltS);
    TStaticTextEditor* ed = Editor();
    ASSERT_NE(ed, nullptr);
    Key(kbEnd);
    Type("!");
    Key(kbDown);
    EXPECT_EQ(TextOnRow(f, 1)->Text, "Hello!");
    EXPECT_EQ(ed->Origin.Y, 2);
    EXPECT_EQ(ed->Data, "");
    Type("Two");
    Key(kbDown);
    TStaticText* two = TextOnRow(f, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Text, "Two");
    EXPECT_EQ(two->GetBounds(), TRect(1, 2, 59, 3));
    // New rows go to the start of the item order, right after the frame; the editor
    // stays in front of everything.
    EXPECT_EQ(f->At(0), f->Frame);
    EXPECT_EQ(f->At(1), two);
    EXPECT_EQ(f->Last(), ed);
    EXPECT_EQ(ed->Origin.Y, 3);
    EXPECT_EQ(ed->Data, "Three");
    EXPECT_EQ(ed->SelStart, ed->SelEnd);
    Key(kbUp);
    EXPECT_EQ(ed->Data, "Two");
    Key(kbUp);
    Key(kbUp);   // row 1 is the first: it stays there
    EXPECT_EQ(ed->Origin.Y, 1);
    EXPECT_EQ(ed->Data, "Hello!");
    // Down stops at the interior's last row, 13 of this 15-row form.
    for (int i = 0; i < 20; ++i) R.Driver.Key(kbDown);
    R.Settle();
    EXPECT_EQ(ed->Origin.Y, 13);
    EXPECT_EQ(ed->Data, "");
    EXPECT_EQ(Row(11, 19, 4), "    ");
    Key(kbEsc);
    EXPECT_EQ(Editor(), nullptr);
    // Rows passed over with nothing typed got no text.
    for (int row = 4; row <= 13; ++row) EXPECT_EQ(TextOnRow(f, row), nullptr) << row;
}

TEST_F(StaticTextEditor, FollowsTheWidthOfItsWindow) {
    TForm* f = HelloForm();
    Key(kbAltS);
    R.Do([&] { f->GrowTo(40, 15); });
    Key(kbEnd);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Size.X, 40);
}

TEST_F(StaticTextEditor, KeepsItsWindowAndTheTypingWhileOpen) {
    TForm* other = HelloForm(TRect(0, 0, 20, 6), 1);
    TForm* f = HelloForm(TRect(20, 4, 78, 20), 2);
    Key(kbAltS);
    TStaticTextEditor* ed = Editor();
    ASSERT_NE(ed, nullptr);
    // A click on the field takes the focus from the line, but typing still goes there
    // (and does not replace the line).
    Click(20 + 31, 1 + 4 + 5);
    EXPECT_EQ(f->Current, Field);
    Type("x");
    EXPECT_EQ(ed->Data, "xHello");
    EXPECT_EQ(Field->Data, "data");
    EXPECT_EQ(f->Current, ed);
    // Tab does not walk away from the line either.
    Key(kbTab);
    EXPECT_EQ(f->Current, ed);
    // Neither a window number nor a click chooses the other window.
    Key(kbAlt1);
    EXPECT_EQ(DeskTop->Current, f);
    Click(2, 3);
    EXPECT_EQ(DeskTop->Current, f);
    // The right button moves nothing, the editor least of all.
    RightDrag(20 + 2, 1 + 4 + 1, 20 + 2, 1 + 4 + 6, false);
    EXPECT_EQ(ed->GetBounds(), TRect(0, 1, 58, 2));
    Key(kbEnter);
    EXPECT_EQ(TextOnRow(f, 1)->Text, "xHello");
    EXPECT_EQ(TextOnRow(other, 1)->Text, "Hello");
    // Closed, the other window can be chosen again.
    Key(kbAlt1);
    EXPECT_EQ(DeskTop->Current, other);
}

TEST_F(StaticTextEditor, GoingWithItsWindowGivesTheCommandsBack) {
    TForm* f = HelloForm();
    Key(kbAltS);
    ASSERT_NE(Editor(), nullptr);
    ASSERT_FALSE(TView::CommandEnabled(cmNewForm));
    R.Do([&] { DeskTop->Delete(f); });
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(App->Designer.StaticTextEditing);
    EXPECT_TRUE(TView::CommandEnabled(cmNewForm));
    EXPECT_TRUE(TView::CommandEnabled(cmQuit));
}
