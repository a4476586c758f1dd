#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/FieldDialog.h"
#include "mold/forms/FieldTypes.h"
#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/controls/StaticText.h"
#include "platform/host/Memory.h"
#include "platform/host/Speaker.h"
#include "platform/views/Frame.h"
#include "tests/mold/EditTestKit.h"

namespace {

using editkit::Kit;

struct EditCommands : Kit {
    // The field dialog of Insert Field is centred on the desktop; its "Before" button
    // is on screen row 15 from column 42.
    static constexpr TPoint FieldBefore{43, 15};

    // Describes a field in the Insert Field dialog that is open: label, type letter,
    // length, decimals, editable characters and help context, each reached with Tab.
    // An empty entry is left as the dialog has it.
    void DescribeField(std::string_view label, std::string_view type, std::string_view len,
                       std::string_view dec = "", std::string_view chars = "", std::string_view help = "") {
        for (std::string_view part : {label, type, len, dec, chars, help}) {
            if (!part.empty()) Type(part);
            Key(kbTab);
        }
    }
    // Alt+I, a field described, then Ok (Enter) or "Before".
    void InsertField(std::string_view label, std::string_view type, std::string_view len, bool before = false,
                     std::string_view dec = "") {
        Key(kbAltI);
        ASSERT_TRUE(DialogOpen());
        DescribeField(label, type, len, dec);
        if (before)
            Click(FieldBefore.X, FieldBefore.Y);
        else
            Key(kbEnter);
        ASSERT_FALSE(DialogOpen());
    }
    static int Forms() {
        int n = 0;
        for (int i = 0; i < DeskTop->Count(); ++i) n += dynamic_cast<TForm*>(DeskTop->At(i)) != nullptr;
        return n;
    }
};

// A form with two labelled string fields, A at row 2 and B at row 4, A focused.
struct TwoFields {
    TField* A = nullptr;
    TField* B = nullptr;
    TLabel* LA = nullptr;
    TLabel* LB = nullptr;
    void operator()(TForm& f) {
        A = new TField(TRect(20, 2, 32, 3), 10);
        f.Insert(A);
        LA = new TLabel(TRect(10, 2, 19, 3), "~A~lpha", A);
        f.Insert(LA);
        B = new TField(TRect(20, 4, 32, 5), 10);
        f.Insert(B);
        LB = new TLabel(TRect(10, 4, 19, 5), "~B~eta", B);
        f.Insert(LB);
        A->Select();
    }
};

std::vector<TView*> Items(const TGroup* g) {
    std::vector<TView*> v;
    for (int i = 0; i < g->Count(); ++i) v.push_back(g->At(i));
    return v;
}

}  // namespace

// ---------------------------------------------------------------- forms

TEST_F(EditCommands, NewFormTakesTitleAndNumberAndEnablesTheFormCommands) {
    Key(kbF2);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Form Title"));
    Type("Order");
    Key(kbTab);
    Type("7");
    Key(kbEnter);
    TForm* f = CurrentForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetBounds(), TRect(10, 5, 70, 20));
    EXPECT_EQ(f->Title, "Order");
    EXPECT_EQ(f->Number, 7);
    EXPECT_EQ(f->Flags & wfClose, 0);
    EXPECT_EQ(f->Count(), 1);   // the frame alone
    for (uint16_t c : {cmInsertField, cmGrowFlags, cmSaveFormFile, cmAnimate, cmEditStaticText})
        EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    // The desktop starts on row 1: the frame's top line is screen row 6.
    EXPECT_NE(R.Driver.Line(6).find(" Order "), std::string::npos) << R.Driver.Line(6);
    EXPECT_EQ(R.Driver.Line(6).find("[■]"), std::string::npos);

    // Cancel makes nothing.
    Key(kbF2);
    Key(kbEsc);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Forms(), 1);
}

TEST_F(EditCommands, FormTitleChangesTitleAndNumberAndRedrawsTheFrame) {
    TForm* f = AddForm();
    // The number shows left of the zoom icon.
    const TPoint numberAt = R.Driver.Find("1═[");
    ASSERT_EQ(numberAt.Y, 6) << R.Driver.Line(6);
    Command(cmFormTitle);
    ASSERT_TRUE(DialogOpen());
    // The dialog shows the form's title in its input (screen row 10), selected: typing
    // replaces it.
    EXPECT_NE(R.Driver.Line(10).find("Test"), std::string::npos) << R.Driver.Text();
    Type("Invoice");
    Key(kbTab);
    Type("5");
    Key(kbEnter);
    EXPECT_EQ(f->Title, "Invoice");
    EXPECT_EQ(f->Number, 5);
    EXPECT_NE(R.Driver.Line(6).find(" Invoice "), std::string::npos) << R.Driver.Line(6);
    EXPECT_EQ(R.Driver.Line(6).find("Test"), std::string::npos);
    EXPECT_EQ(R.Driver.Find("5═["), numberAt);

    // Cancel keeps them; an emptied title leaves none.
    Command(cmFormTitle);
    Key(kbCtrlY);
    Key(kbEsc);
    EXPECT_EQ(f->Title, "Invoice");
    Command(cmFormTitle);
    Key(kbCtrlY);
    Key(kbEnter);
    EXPECT_EQ(f->Title, "");
    EXPECT_EQ(R.Driver.Line(6).find("Invoice"), std::string::npos);
}

TEST_F(EditCommands, AttributesAreAppliedAndCentringTakesEffectAtOnce) {
    TForm* f = AddForm();
    R.Do([&] { f->MoveTo(2, 5); });
    ASSERT_TRUE(f->State & sfShadow);
    Key(kbAltA);
    ASSERT_TRUE(DialogOpen());
    // Options: Buffered, Tileable, CenterX, CenterY; then Shadow and Can Zoom.
    Key(kbDown);
    Key(kbDown);
    Key(kbSpace);
    Key(kbTab);
    Key(kbSpace);   // no shadow
    Key(kbEnter);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(f->Origin.X, (80 - 60) / 2);
    EXPECT_TRUE(f->Options & ofCenterX);
    EXPECT_FALSE(f->Options & ofCenterY);
    EXPECT_EQ(f->Options & 0x3F, ofSelectable | ofTopSelect);
    EXPECT_FALSE(f->State & sfShadow);
    EXPECT_TRUE(f->Flags & wfZoom);
    EXPECT_EQ(CurrentForm(), f);
    // Cancel changes nothing.
    R.Do([&] { f->MoveTo(3, 4); });
    Key(kbAltA);
    Key(kbSpace);
    Key(kbEsc);
    EXPECT_EQ(f->Origin, TPoint(3, 4));
    EXPECT_TRUE(f->Options & ofCenterX);
}

TEST_F(EditCommands, CommandsWithoutAFormDoNothing) {
    for (uint16_t c : {cmInsertField, cmInsertButton, cmInsertCluster, cmEditField, cmEditStaticText, cmDeleteField,
                       cmFormTitle, cmMoveItem, cmMoveLabel, cmFormAttributes, cmGrowFlags}) {
        Command(c);
        EXPECT_FALSE(DialogOpen()) << c;
        EXPECT_FALSE(App->Designer.StaticTextEditing) << c;
    }
    EXPECT_EQ(DeskTop->Current, nullptr);
}

TEST_F(EditCommands, LowMemoryStopsNewFormAndInsertField) {
    TForm* f = AddForm();
    ClearSpeakerLog();
    R.Do([] { SetLowMemory(true); });
    for (TKeyCode k : {kbF2, kbAltI, kbAltB}) {
        Key(k);
        EXPECT_TRUE(R.Driver.Contains("Low Memory !")) << k;
        Key(kbEsc);
        EXPECT_FALSE(DialogOpen());
    }
    R.Do([] { SetLowMemory(false); });
    EXPECT_EQ(SpeakerLog().size(), 3u);
    EXPECT_EQ(Forms(), 1);
    EXPECT_EQ(f->Count(), 1);
}

// ---------------------------------------------------------------- inserting

TEST_F(EditCommands, InsertFieldAppendsTheFieldAndItsLabel) {
    TForm* f = AddForm();
    Key(kbAltI);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Insert Field"));
    DescribeField("~N~ame", "s", "10", "", "abc", "77");
    Key(kbEnter);
    ASSERT_EQ(f->Count(), 3);
    auto* field = dynamic_cast<TField*>(f->At(1));
    auto* label = dynamic_cast<TLabel*>(f->At(2));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(field->Kind, 'S');
    EXPECT_EQ(field->MaxLen, 10);
    // The top interior row, narrowed to the length and two columns.
    EXPECT_EQ(field->GetBounds(), TRect(1, 1, 13, 2));
    EXPECT_EQ(field->HelpCtx, 77);
    EXPECT_EQ(field->EditChars, TCharSet::ControlsAnd("abc"));
    EXPECT_EQ(label->Text, "~N~ame");
    EXPECT_EQ(label->Link, field);
    EXPECT_EQ(label->GetBounds(), TRect(0, 0, 8, 1));
    EXPECT_EQ(label->DragMode, 0xF1);
    EXPECT_EQ(f->Current, field);

    // Without label text there is no label.
    InsertField("", "i", "");
    ASSERT_EQ(f->Count(), 4);
    EXPECT_NE(dynamic_cast<TFieldInteger*>(f->At(3)), nullptr);
}

struct TypeCase {
    const char* type;
    const char* len;
    const char* dec;
    char kind;
    TRect bounds;
};

TEST_F(EditCommands, InsertFieldMakesTheTypeOfTheLetter) {
    TForm* f = AddForm();
    const TypeCase cases[] = {
        {"b", "", "", 'B', TRect(1, 1, 6, 2)},
        {"w", "", "", 'W', TRect(1, 1, 8, 2)},
        {"n", "8", "2", 'N', TRect(1, 1, 11, 2)},
        {"x", "12", "0", 'X', TRect(1, 1, 15, 2)},
        {"d", "", "", 'D', TRect(1, 1, 11, 2)},
        {"t", "", "", 'T', TRect(1, 1, 11, 2)},
        {"l", "", "", 'L', TRect(1, 1, 4, 2)},
        // A string field no narrower than the interior keeps the interior's width.
        {"s", "70", "", 'S', TRect(1, 1, 59, 2)},
    };
    for (const TypeCase& c : cases) {
        int before = f->Count();
        InsertField("", c.type, c.len, false, c.dec);
        ASSERT_EQ(f->Count(), before + 1) << c.type;
        auto* field = dynamic_cast<TField*>(f->Last());
        ASSERT_NE(field, nullptr) << c.type;
        EXPECT_EQ(field->Kind, c.kind);
        EXPECT_EQ(field->GetBounds(), c.bounds) << c.type;
        if (auto* real = dynamic_cast<TFieldFloat*>(field)) {
            EXPECT_EQ(real->FieldLen, std::stoi(c.len));
            EXPECT_EQ(real->Decimals, std::stoi(c.dec));
        }
        if (auto* date = dynamic_cast<TFieldDate*>(field)) {
            EXPECT_EQ(date->Picture.str(), c.kind == 'D' ? "dd.mm.yy" : "hh:mm:ss");
        }
    }
    // M passes the dialog but names no field type: nothing is inserted.
    int before = f->Count();
    InsertField("~M~emo", "m", "");
    EXPECT_EQ(f->Count(), before);
}

TEST_F(EditCommands, BeforePlacesTheFieldAfterTheFocusedItemAndItsLabel) {
    TwoFields t;
    TForm* f = AddForm(std::ref(t));
    ASSERT_EQ(f->Current, t.A);
    InsertField("~C~ity", "s", "5", true);
    std::vector<TView*> items = Items(f);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[1], t.A);
    EXPECT_EQ(items[2], t.LA);
    auto* field = dynamic_cast<TField*>(items[3]);
    auto* label = dynamic_cast<TLabel*>(items[4]);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(field->MaxLen, 5);
    EXPECT_EQ(label->Text, "~C~ity");
    EXPECT_EQ(label->Link, field);
    EXPECT_EQ(items[5], t.B);
    EXPECT_EQ(items[6], t.LB);

    // With no focused item "Before" appends.
    R.Do([&] { f->SetCurrent(nullptr, normalSelect); });
    InsertField("", "c", "", true);
    EXPECT_NE(dynamic_cast<TFieldChar*>(f->Last()), nullptr);
}

TEST_F(EditCommands, ButtonWithEmptyTextIsFiveColumnsShowingABlank) {
    TwoFields t;
    TForm* f = AddForm(std::ref(t));
    Key(kbAltB);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Insert Button"));
    Key(kbAltB);   // "Before", with no text
    ASSERT_FALSE(DialogOpen());
    std::vector<TView*> items = Items(f);
    ASSERT_EQ(items.size(), 6u);
    auto* b = dynamic_cast<TButton*>(items[3]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(items[2], t.LA);
    EXPECT_EQ(items[4], t.B);
    EXPECT_EQ(b->Title, " ");
    EXPECT_EQ(b->GetBounds(), TRect(1, 1, 6, 3));
    EXPECT_EQ(b->DragMode, 0xF3);
    EXPECT_TRUE(b->State & sfActive);
    // Four blank cells of face and the shadow's end at the fifth.
    TPoint at = OnScreen(1, 1);
    EXPECT_EQ(Row(at.X + 1, at.Y, 4), "   \xDC");

    // A text, a command and flags from the dialog; appended with Ok.
    Key(kbAltB);
    Type("~S~ave");
    Key(kbTab);
    Type("300");
    Key(kbTab);
    Type("42");
    Key(kbEnter);
    auto* save = dynamic_cast<TButton*>(f->Last());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Title, "~S~ave");
    EXPECT_EQ(save->GetBounds(), TRect(1, 1, 11, 3));   // the length of "~S~ave" and 5
    EXPECT_EQ(save->Command, 300);
    EXPECT_EQ(save->HelpCtx, 42);
}

TEST_F(EditCommands, InsertClusterPlacesTheClusterAndItsLabelAndSelectsIt) {
    TwoFields t;
    TForm* f = AddForm(std::ref(t));
    Key(kbAltC);
    ASSERT_TRUE(DialogOpen());
    Type("~C~olours");
    for (const char* item : {"Red", "Green"}) {
        Key(kbAltI);
        Type(item);
        Key(kbEnter);
    }
    Key(kbAltB);   // before the focused field's successor
    ASSERT_FALSE(DialogOpen());
    std::vector<TView*> items = Items(f);
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[2], t.LA);
    auto* c = dynamic_cast<TRadioButtons*>(items[3]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Strings, (std::vector<std::string>{"Red", "Green"}));
    EXPECT_EQ(c->GetBounds(), TRect(1, 1, 12, 3));
    auto* label = dynamic_cast<TLabel*>(items[4]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Link, c);
    EXPECT_EQ(items[5], t.B);
    EXPECT_EQ(f->Current, c);

    // Cancel inserts nothing.
    Key(kbAltC);
    Key(kbEsc);
    EXPECT_EQ(f->Count(), 7);
}

// ---------------------------------------------------------------- editing

TEST_F(EditCommands, EditingAStringFieldRebuildsItWithTheNewLengthKeepingTextAndLabel) {
    TField* old = nullptr;
    TLabel* label = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        old = new TField(TRect(5, 3, 17, 4), 10);
        old->SetText("HelloWorld");
        old->EditChars = TCharSet::ControlsAnd("HWdelor");
        old->HelpCtx = 9;
        form.Insert(old);
        label = new TLabel(TRect(0, 3, 5, 4), "~G~reet", old);
        form.Insert(label);
        form.Insert(new TFieldByte(TRect(5, 6, 10, 7)));
        old->Select();
    });
    Key(kbAltE);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Edit Field & Label"));
    // The dialog is filled from the field: its label, type, length and characters.
    EXPECT_TRUE(R.Driver.Contains("~G~reet"));
    EXPECT_TRUE(R.Driver.Contains("HWdelor"));
    Key(kbTab);
    Key(kbTab);
    Type("4");
    Key(kbEnter);
    ASSERT_FALSE(DialogOpen());
    ASSERT_EQ(f->Count(), 4);
    auto* fresh = dynamic_cast<TField*>(f->At(1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Kind, 'S');
    EXPECT_EQ(fresh->MaxLen, 4);
    EXPECT_EQ(fresh->GetBounds(), TRect(5, 3, 11, 4));
    EXPECT_EQ(fresh->Data, "Hell");
    EXPECT_EQ(fresh->EditChars, TCharSet::ControlsAnd("HWdelor"));
    EXPECT_EQ(fresh->HelpCtx, 9);
    EXPECT_EQ(f->At(2), label);
    EXPECT_EQ(label->Link, fresh);
    EXPECT_EQ(label->Text, "~G~reet");
    EXPECT_TRUE(fresh->State & sfVisible);
}

TEST_F(EditCommands, AStringFieldGrowsNoFurtherThanTwoColumnsBeforeTheFormsWidth) {
    TField* old = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        old = new TField(TRect(50, 3, 62, 4), 10);
        form.Insert(old);
    });
    Key(kbAltE);
    Key(kbTab);
    Key(kbTab);
    Type("20");
    Key(kbEnter);
    auto* fresh = dynamic_cast<TField*>(f->At(1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->MaxLen, 20);
    EXPECT_EQ(fresh->GetBounds(), TRect(50, 3, 58, 4));
}

TEST_F(EditCommands, ChangingNToSKeepsTheLabelAndStartsEmptyWithTheTypesCharacters) {
    TFieldSingle* old = nullptr;
    TLabel* label = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        old = new TFieldSingle(TRect(5, 3, 15, 4), 8, 2);
        float v = 3.5f;
        old->SetData(&v);
        form.Insert(old);
        label = new TLabel(TRect(0, 3, 5, 4), "~P~rice", old);
        form.Insert(label);
        form.Insert(new TFieldByte(TRect(5, 6, 10, 7)));
        old->Select();
    });
    ASSERT_FALSE(old->Data.empty());
    Key(kbAltE);
    Key(kbTab);
    Type("s");
    Key(kbTab);
    Type("12");
    Key(kbEnter);
    ASSERT_FALSE(DialogOpen());
    ASSERT_EQ(f->Count(), 4);
    auto* fresh = dynamic_cast<TField*>(f->At(1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(dynamic_cast<TFieldFloat*>(fresh), nullptr);
    EXPECT_EQ(fresh->Kind, 'S');
    EXPECT_EQ(fresh->MaxLen, 12);
    EXPECT_EQ(fresh->GetBounds(), TRect(5, 3, 19, 4));
    EXPECT_EQ(fresh->Data, "");
    EXPECT_EQ(fresh->EditChars, TCharSet::All());
    EXPECT_EQ(f->At(2), label);
    EXPECT_EQ(label->Link, fresh);
    // The form chose its focus anew, and only that item shows it: the new field took
    // the old one's state but not its focus.
    auto focused = [&] {
        int n = 0;
        for (TView* v : Items(f)) n += (v->State & sfFocused) != 0;
        return n;
    };
    EXPECT_EQ(focused(), 1);
    EXPECT_TRUE(f->Current->State & sfFocused);

    // And on to a date: overwrite mode is the date field's own, whatever the old state.
    R.Do([&] { fresh->Select(); });
    Key(kbAltE);
    Key(kbTab);
    Type("d");
    Key(kbEnter);
    auto* date = dynamic_cast<TFieldDate*>(f->At(1));
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->State & sfCursorIns);
    EXPECT_EQ(label->Link, date);
    EXPECT_EQ(date->GetBounds(), TRect(5, 3, 15, 4));
    EXPECT_EQ(focused(), 1);
}

TEST_F(EditCommands, EditingTheLabelTextAddsReplacesAndRemovesTheLabel) {
    TFieldInteger* field = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        field = new TFieldInteger(TRect(20, 3, 28, 4));
        form.Insert(field);
        form.Insert(new TFieldByte(TRect(20, 5, 25, 6)));
        field->Select();
    });
    Key(kbAltE);
    Type("~Q~ty");
    Key(kbEnter);
    ASSERT_EQ(f->Count(), 4);
    auto* label = dynamic_cast<TLabel*>(f->At(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "~Q~ty");
    EXPECT_EQ(label->Link, field);
    // Left of the field on its row: its right edge at the field's left edge.
    EXPECT_EQ(label->GetBounds(), TRect(13, 3, 20, 4));
    EXPECT_EQ(label->DragMode, 0xF1);
    // The integer field is not rebuilt: its type did not change.
    EXPECT_EQ(f->At(1), field);

    Key(kbAltE);
    Type("~C~ount");
    Key(kbEnter);
    EXPECT_EQ(f->At(2), label);
    EXPECT_EQ(label->Text, "~C~ount");

    Key(kbAltE);
    Key(kbCtrlY);
    Key(kbEnter);
    EXPECT_EQ(f->Count(), 3);
    EXPECT_EQ(dynamic_cast<TLabel*>(f->At(2)), nullptr);

    // A label that would start left of column 0 starts there.
    R.Do([&] { field->MoveTo(3, 3); });
    Key(kbAltE);
    Type("~L~ong label");
    Key(kbEnter);
    label = dynamic_cast<TLabel*>(f->At(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetBounds(), TRect(0, 3, 3, 4));
}

TEST_F(EditCommands, EditingAButtonReplacesItsTitleCommandAndHelp) {
    TButton* b = nullptr;
    AddForm([&](TForm& form) {
        b = new TButton(TRect(5, 5, 15, 7), "~O~k", cmOK, bfNormal);
        form.Insert(b);
    });
    Key(kbAltE);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Edit Button"));
    EXPECT_FALSE(R.Driver.Contains("Before"));
    Key(kbCtrlY);
    Key(kbTab);
    Type("500");
    Key(kbTab);
    Type("33");
    Key(kbEnter);
    EXPECT_EQ(b->Title, " ");
    EXPECT_EQ(b->Command, 500);
    EXPECT_EQ(b->HelpCtx, 33);
    EXPECT_EQ(b->GetBounds(), TRect(5, 5, 15, 7));
    Key(kbAltE);
    Type("~Q~uit");
    Key(kbEsc);
    EXPECT_EQ(b->Title, " ");
}

TEST_F(EditCommands, EditingAClusterPlacesANewLabelDirectlyAfterIt) {
    TCheckBoxes* c = nullptr;
    TFieldByte* next = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        c = new TCheckBoxes(TRect(3, 3, 20, 5), {"One", "Two"});
        form.Insert(c);
        next = new TFieldByte(TRect(3, 7, 8, 8));
        form.Insert(next);
        c->Select();
    });
    Key(kbAltE);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Edit Cluster"));
    Type("~K~inds");
    Key(kbEnter);
    ASSERT_FALSE(DialogOpen());
    ASSERT_EQ(f->Count(), 4);
    EXPECT_EQ(f->At(1), c);
    auto* label = dynamic_cast<TLabel*>(f->At(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "~K~inds");
    EXPECT_EQ(label->Link, c);
    EXPECT_EQ(f->At(3), next);
}

// ---------------------------------------------------------------- deleting

TEST_F(EditCommands, DeleteTakesTheItemWithItsLabelDownToTheEmptyForm) {
    TwoFields t;
    TLabel* other = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        t(form);
        // A label elsewhere that names B.
        other = new TLabel(TRect(40, 4, 50, 5), "~O~ther", t.B);
        form.InsertAt(other, 1);
        t.A->Select();
    });
    Key(kbF8);
    EXPECT_EQ(Items(f), (std::vector<TView*>{f->Frame, other, t.B, t.LB}));
    ASSERT_EQ(f->Current, t.B);
    Key(kbF8);
    EXPECT_EQ(Items(f), (std::vector<TView*>{f->Frame, other}));
    EXPECT_EQ(other->Link, nullptr);
    EXPECT_EQ(f->Current, nullptr);
    // Nothing focused: nothing more goes.
    Key(kbF8);
    EXPECT_EQ(f->Count(), 2);
    EXPECT_EQ(CurrentForm(), f);
}

TEST_F(EditCommands, DeletingTheOnlyItemLeavesTheEmptyForm) {
    TForm* f = AddForm([](TForm& form) { form.Insert(new TFieldByte(TRect(5, 5, 10, 6))); });
    Key(kbF8);
    EXPECT_EQ(Items(f), std::vector<TView*>{f->Frame});
    EXPECT_EQ(CurrentForm(), f);
    EXPECT_EQ(Row(OnScreen(5, 5).X, OnScreen(5, 5).Y, 5), "     ");
}

// ---------------------------------------------------------------- moving and sizing

TEST_F(EditCommands, KeyboardMovesAndSizesTheFocusedItemWithinTheInterior) {
    TButton* b = nullptr;
    AddForm([&](TForm& form) {
        b = new TButton(TRect(5, 5, 15, 7), "~G~o", cmOK, bfNormal);
        b->DragMode = 0xF3;
        form.Insert(b);
    });
    Key(kbAltM);
    Key(kbRight);
    Key(kbDown);
    Key(kbEnter);
    EXPECT_EQ(b->GetBounds(), TRect(6, 6, 16, 8));
    // A button shrinks to 3x2 and no further.
    Key(kbAltM);
    for (int i = 0; i < 12; ++i) R.Driver.Key(kbLeft, kbLeftShift);
    for (int i = 0; i < 3; ++i) R.Driver.Key(kbUp, kbLeftShift);
    Key(kbEnter);
    EXPECT_EQ(b->GetBounds(), TRect(6, 6, 9, 8));
    // Moved to the interior's bottom right and no further; Esc puts it back.
    Key(kbAltM);
    Key(kbPgDn);
    Key(kbEnd);
    EXPECT_EQ(b->GetBounds(), TRect(56, 12, 59, 14));
    Key(kbRight);
    EXPECT_EQ(b->GetBounds(), TRect(56, 12, 59, 14));
    Key(kbEsc);
    EXPECT_EQ(b->GetBounds(), TRect(6, 6, 9, 8));
}

TEST_F(EditCommands, MoveLabelDragsTheFocusedItemsLabel) {
    TwoFields t;
    AddForm(std::ref(t));
    Key(kbAltL);
    Key(kbLeft);
    Key(kbLeft);
    R.Driver.Key(kbRight, kbLeftShift);
    Key(kbEnter);
    EXPECT_EQ(t.LA->GetBounds(), TRect(8, 2, 18, 3));
    EXPECT_EQ(t.A->GetBounds(), TRect(20, 2, 32, 3));
    // A field without a label: Alt+L does nothing, so the arrows move nothing either.
    TField* lone = nullptr;
    R.Do([&] {
        lone = new TField(TRect(20, 8, 30, 9), 8);
        CurrentForm()->Insert(lone);
        lone->Select();
    });
    Key(kbAltL);
    Key(kbLeft);
    EXPECT_EQ(lone->GetBounds(), TRect(20, 8, 30, 9));
    EXPECT_EQ(t.LA->GetBounds(), TRect(8, 2, 18, 3));
}

TEST_F(EditCommands, RightDragMovesAndShiftRightDragResizes) {
    TButton* b = nullptr;
    TwoFields t;
    TForm* f = AddForm([&](TForm& form) {
        t(form);
        b = new TButton(TRect(5, 6, 15, 8), "~G~o", cmOK, bfNormal);
        form.Insert(b);
        t.A->Select();
    });
    // Without Shift: moved, its size kept; the focus stays where it was.
    TPoint p = OnScreen(6, 6);
    RightDrag(p.X, p.Y, p.X + 3, p.Y + 2, false);
    EXPECT_EQ(b->GetBounds(), TRect(8, 8, 18, 10));
    EXPECT_EQ(f->Current, t.A);
    // Kept inside the interior.
    p = OnScreen(9, 8);
    RightDrag(p.X, p.Y, 79, 23, false);
    EXPECT_EQ(b->GetBounds(), TRect(49, 12, 59, 14));
    // With Shift: resized from its bottom right, a button to no less than 3x2.
    R.Do([&] { b->Locate(TRect(5, 6, 15, 8)); });
    p = OnScreen(14, 7);
    RightDrag(p.X, p.Y, p.X - 20, p.Y - 5, true);
    EXPECT_EQ(b->GetBounds(), TRect(5, 6, 8, 8));
    // A label, which the keyboard can't focus, moves too.
    p = OnScreen(12, 4);
    RightDrag(p.X, p.Y, p.X - 5, p.Y + 6, false);
    EXPECT_EQ(t.LB->GetBounds(), TRect(5, 10, 14, 11));
    // A press on no item is taken and changes nothing.
    p = OnScreen(40, 12);
    RightDrag(p.X, p.Y, p.X - 5, p.Y, false);
    EXPECT_EQ(f->Current, t.A);
    EXPECT_EQ(f->Origin, TPoint(10, 5));
}

TEST_F(EditCommands, GrowFlagsAreStoredOnlyOnOk) {
    TwoFields t;
    AddForm(std::ref(t));
    Key(kbAltD);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(R.Driver.Contains("Set Grow Flags"));
    Key(kbSpace);
    Key(kbDown);
    Key(kbDown);
    Key(kbSpace);
    Key(kbEnter);
    EXPECT_EQ(t.A->GrowMode, gfGrowLoX | gfGrowHiX);
    Key(kbAltD);
    Key(kbSpace);
    Key(kbEsc);
    EXPECT_EQ(t.A->GrowMode, gfGrowLoX | gfGrowHiX);
}

TEST(EditCommandHelpers, EveryTypeLetterMakesItsFieldAndOthersNone) {
    for (char c : std::string("BCDEGHILNRSTUWX")) {
        std::unique_ptr<TField> f = MakeField(c, TRect(1, 1, 40, 2), {6, 1, "hh:mm:ss"});
        ASSERT_NE(f, nullptr) << c;
        EXPECT_EQ(f->Kind, c);
    }
    for (char c : std::string("MZs ")) EXPECT_EQ(MakeField(c, TRect(1, 1, 40, 2), {6, 1, "hh:mm:ss"}), nullptr) << c;
}

TEST_F(EditCommands, EditingARealFieldsLengthAndDecimalsRebuildsItKeepingItsValue) {
    struct Case {
        char letter;
        std::function<TField*()> make;
    };
    const TRect at(5, 3, 15, 4);
    const Case cases[] = {
        {'N', [&] { return new TFieldSingle(at, 8, 2); }},   {'R', [&] { return new TFieldReal(at, 8, 2); }},
        {'U', [&] { return new TFieldDouble(at, 8, 2); }},   {'E', [&] { return new TFieldExtended(at, 8, 2); }},
        {'X', [&] { return new TFieldComp(at, 8, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        TField* old = nullptr;
        TLabel* label = nullptr;
        TForm* f = AddForm([&](TForm& form) {
            old = c.make();
            old->SetText(c.letter == 'X' ? "42.00" : "3.25");
            old->HelpCtx = 7;
            form.Insert(old);
            label = new TLabel(TRect(0, 3, 5, 4), "~V~al", old);
            form.Insert(label);
            old->Select();
        });
        Key(kbAltE);
        EXPECT_TRUE(R.Driver.Contains("Edit Field & Label"));
        Key(kbTab);
        Key(kbTab);
        Type("10");    // length
        Key(kbTab);
        Type("3");     // decimals
        Key(kbEnter);
        ASSERT_FALSE(DialogOpen());
        auto* fresh = dynamic_cast<TFieldFloat*>(f->At(1));
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(static_cast<TField*>(fresh), old);
        EXPECT_EQ(fresh->Kind, c.letter);
        EXPECT_EQ(fresh->FieldLen, 10);
        EXPECT_EQ(fresh->Decimals, 3);
        EXPECT_EQ(fresh->MaxLen, 10);
        EXPECT_EQ(fresh->GetBounds(), TRect(5, 3, 17, 4));
        EXPECT_EQ(fresh->Data, c.letter == 'X' ? "42.000" : "3.250");
        EXPECT_EQ(fresh->HelpCtx, 7);
        EXPECT_EQ(label->Link, fresh);
        EXPECT_EQ(f->At(2), label);
        // Fewer decimals round the value as the field shows it.
        Key(kbAltE);
        Key(kbTab);
        Key(kbTab);
        Key(kbTab);
        Type("1");
        Key(kbEnter);
        auto* again = dynamic_cast<TFieldFloat*>(f->At(1));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Decimals, 1);
        EXPECT_EQ(again->Data, c.letter == 'X' ? "42.0" : "3.2");
        R.Do([&] { DeskTop->Delete(f); });
    }
}

TEST_F(EditCommands, ALabelEditedToALongerTextWidensToShowIt) {
    TField* a = nullptr;
    TField* b = nullptr;
    TLabel* la = nullptr;
    TLabel* lb = nullptr;
    TForm* f = AddForm([&](TForm& form) {
        // a's label stands above it, b's left of it on its row.
        a = new TFieldInteger(TRect(5, 3, 17, 4));
        form.Insert(a);
        la = new TLabel(TRect(5, 2, 13, 3), "~N~ame", a);
        form.Insert(la);
        b = new TField(TRect(30, 5, 42, 6), 10);
        form.Insert(b);
        lb = new TLabel(TRect(22, 5, 30, 6), "~C~ity", b);
        form.Insert(lb);
        a->Select();
    });
    Key(kbAltE);
    Key(kbEnd);
    Key(kbCtrlY);
    Type("~F~ull name");
    Key(kbEnter);
    EXPECT_EQ(la->Text, "~F~ull name");
    EXPECT_EQ(la->GetBounds(), TRect(5, 2, 18, 3));
    EXPECT_EQ(Row(OnScreen(5, 2).X, OnScreen(5, 2).Y, 11), " Full name ");

    // Left of its field it grows to the left, keeping clear of the field.
    R.Do([&] { b->Select(); });
    Key(kbAltE);
    Key(kbCtrlY);
    Type("~P~lace of birth");
    Key(kbEnter);
    EXPECT_EQ(lb->GetBounds(), TRect(12, 5, 30, 6));
    EXPECT_EQ(Row(OnScreen(13, 5).X, OnScreen(13, 5).Y, 14), "Place of birth");

    // No further than the interior.
    R.Do([&] { lb->Locate(TRect(50, 7, 58, 8)); });
    Key(kbAltE);
    Key(kbCtrlY);
    Type("~A~ very long label indeed");
    Key(kbEnter);
    EXPECT_EQ(lb->GetBounds().B.X, f->Size.X - 1);
    EXPECT_GE(lb->GetBounds().A.X, 1);
    // A shorter text keeps the label as it is.
    const TRect wide = la->GetBounds();
    // A string field is made again on each edit: the label names the new one.
    R.Do([&] { la->Link->Select(); });
    Key(kbAltE);
    Key(kbCtrlY);
    Type("~N~o");
    Key(kbEnter);
    EXPECT_EQ(la->GetBounds(), wide);
}

TEST_F(EditCommands, AClusterLabelEditedToALongerTextWidens) {
    TCheckBoxes* boxes = nullptr;
    TLabel* label = nullptr;
    AddForm([&](TForm& form) {
        boxes = new TCheckBoxes(TRect(5, 4, 20, 6), {"a", "b"});
        form.Insert(boxes);
        label = new TLabel(TRect(5, 3, 11, 4), "~O~pt", boxes);
        form.Insert(label);
        boxes->Select();
    });
    Key(kbAltE);
    Key(kbCtrlY);
    Type("~O~ptions to pick");
    Key(kbEnter);
    EXPECT_EQ(label->Text, "~O~ptions to pick");
    EXPECT_EQ(label->GetBounds(), TRect(5, 3, 24, 4));
}

TEST_F(EditCommands, TypingReplacesTheSelectedTextOfANumericField) {
    TFieldInteger* a = nullptr;
    TFieldWord* b = nullptr;
    AddForm([&](TForm& form) {
        a = new TFieldInteger(TRect(12, 2, 20, 3));
        form.Insert(a);
        form.Insert(new TLabel(TRect(2, 2, 10, 3), "~N~um", a));
        b = new TFieldWord(TRect(12, 4, 19, 5));
        form.Insert(b);
        a->Select();
    });
    struct Case {
        const char* how;
        std::function<void()> focus;
    } cases[] = {
        {"as the form's current field", [] {}},
        {"by Tab", [&] { Key(kbTab); Key(kbShiftTab); }},
        {"by Down and Up", [&] { Key(kbDown); Key(kbUp); }},
        {"by its label's letter", [&] { Key(kbTab); Key(kbAltN); }},
        {"by a double click", [&] {
             TPoint p = a->MakeGlobal({2, 0});
             R.Driver.Click(p.X, p.Y);
             R.Driver.Click(p.X, p.Y);
             R.Settle();
         }},
        {"by Shift+End from the start", [&] { Key(kbHome); Key(kbEnd, kbLeftShift); }},
        {"in overwrite mode", [&] { Key(kbIns); Key(kbTab); Key(kbShiftTab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        R.Do([&] {
            a->Select();
            a->SetText("120");
        });
        c.focus();
        ASSERT_EQ(DeskTop->Current ? static_cast<TForm*>(DeskTop->Current)->Current : nullptr, a);
        ASSERT_EQ(a->SelStart, 0);
        ASSERT_EQ(a->SelEnd, 3);
        Type("7");
        EXPECT_EQ(a->Data, "7");
    }
}

TEST_F(EditCommands, AValueTheDialogRefusesIsNamedWithTheRangeAllowed) {
    struct Case {
        const char* what;
        std::function<void()> open;
        TKeyCode input;
        const char* text;
        const char* message;
    } cases[] = {
        {"window number", [&] { Key(kbF2); }, kbAltW, "99999", "a whole number from -32768 to 32767."},
        {"button command", [&] { Key(kbAltB); }, kbAltC, "65536",
         "a whole number from 0 to 65535 (or $ and hex digits)."},
        {"cluster help context", [&] { Key(kbAltC); }, kbAltH, "70000", "a whole number from 0 to 65535"},
        {"field decimals", [&] { Key(kbAltI); }, kbAltD, "300", "a whole number from 0 to 255"},
    };
    AddForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(DialogOpen());
        TView* dialog = TView::TheTopView;
        Key(c.input);
        Key(kbCtrlY);
        Type(c.text);
        ClearSpeakerLog();
        Key(kbEnter);
        EXPECT_TRUE(R.Driver.Contains(c.message)) << R.Driver.Text();
        EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{TTone{110, 70}}));
        Key(kbEnter);   // the message goes; the dialog stays, on the input
        EXPECT_EQ(TView::TheTopView, dialog);
        Key(kbEsc);
        EXPECT_FALSE(DialogOpen());
    }
}
