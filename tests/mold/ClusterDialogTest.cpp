#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/ClusterDialog.h"
#include "mold/shell/HelpContexts.h"
#include "mold/forms/Form.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/core/PString.h"

namespace {

// The cluster dialog sits at (17,2)-(62,20) of the desktop: its point (x, y) shows at
// screen (17 + x, 3 + y). The item list's item i is on screen row 10 + i; the item
// dialog's input line on row 19.
struct ClusterDialogTest : ::testing::Test {
    THeadlessRunner r{80, 25};
    TDesignerApp* App = nullptr;
    TClusterDialog* Dlg = nullptr;
    std::vector<uint16_t> Results;

    void SetUp() override {
        App = r.StartApp<TDesignerApp>();
        // As while a form is open: the form commands, the move command among them, work.
        Do([] { TDesignerApp::EnableFormCommands(); });
    }
    void TearDown() override {
        // Whatever is left open (a message, the item dialog, a move, the dialog) is
        // closed, so that the program ends as usual.
        for (int i = 0; i < 4 && Running(); ++i) Key(kbEsc);
        if (Dlg && !Results.empty()) Do([this] { delete Dlg; });
        Do([this] {
            NewLabel.reset();
            NewCluster.reset();
        });
        r.Shutdown();
    }

    void Do(std::function<void()> fn) { r.Do(std::move(fn)); }
    // Runs the dialog modally on the desktop; the test goes on while it runs. The
    // dialog stays after its run, for BuildCluster.
    void Open(TCluster* c = nullptr) {
        Do([this, c] {
            Dlg = new TClusterDialog(c ? "Edit Cluster" : "Insert Cluster", c);
            Results.push_back(DeskTop->ExecView(Dlg));
        });
    }
    bool Running() const { return Dlg && Results.empty(); }
    void Key(TKeyCode k) {
        r.Driver.Key(k);
        r.Settle();
    }
    void Type(std::string_view s) {
        r.Driver.Keys(s);
        r.Settle();
    }
    void Click(int x, int y) {
        r.Driver.Click(x, y);
        r.Settle();
    }
    void InsertItem(std::string_view text) {
        Key(kbAltI);
        ASSERT_TRUE(r.Driver.Contains(" Insert Item ")) << r.Driver.Text();
        Type(text);
        Key(kbEnter);
    }
    std::vector<std::string> Items() const {
        TStrings* list = Dlg->ItemList->List();
        return list ? std::vector<std::string>(list->begin(), list->end()) : std::vector<std::string>{};
    }
    // n cells of the screen from (x, y), as code page 866 bytes.
    std::string Chars(int x, int y, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(r.Driver.Cell(x + i, y).Ch);
        return s;
    }
    // The list's row i as the screen shows it, blanks trimmed.
    std::string ListRow(int i) const {
        std::string s = Chars(20, 10 + i, 38);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // Fills the list directly.
    void SetItems(const std::vector<std::string>& items) {
        Do([this, items] {
            auto list = std::make_unique<TStringCollection>(3, 3);
            for (const auto& s : items) list->AtInsert(list->Count(), s);
            Dlg->ItemList->NewList(std::move(list));
        });
    }
    // Builds from the ended dialog and destroys it, as the commands do; what is made
    // new is kept here (for the test to place) until the test ends.
    void Build(TCluster*& c, TLabel*& l) {
        Do([&] {
            TBuiltCluster built = Dlg->BuildCluster(c, l);
            c = built.Cluster;
            l = built.Label;
            NewCluster = std::move(built.NewCluster);
            NewLabel = std::move(built.NewLabel);
            delete Dlg;
            Dlg = nullptr;
        });
    }
    std::unique_ptr<TCluster> NewCluster;
    std::unique_ptr<TLabel> NewLabel;
};

TEST_F(ClusterDialogTest, ShowsItsItemsAndStartsOnTheLabelInput) {
    Open();
    ASSERT_TRUE(Running());
    EXPECT_NE(r.Driver.Line(3).find(" Insert Cluster "), std::string::npos);
    EXPECT_EQ(Dlg->HelpCtx, 56);
    struct Place { int x, y; const char* text; } places[] = {
        {20, 4, "Label"}, {20, 6, "Cluster type"}, {43, 6, "HelpCtx"}, {19, 7, " [ ] Check box/Radio"},
        {20, 9, "Items"}, {43, 7, " 0 "},
    };
    for (const Place& p : places) EXPECT_EQ(Chars(p.x, p.y, int(std::strlen(p.text))), p.text) << p.text;
    EXPECT_NE(Chars(18, 18, 13).find("Insert"), std::string::npos);
    EXPECT_NE(Chars(31, 18, 16).find("Edit"), std::string::npos);
    EXPECT_NE(Chars(47, 18, 13).find("Delete"), std::string::npos);
    EXPECT_NE(Chars(50, 4, 10).find("Ok"), std::string::npos);
    EXPECT_NE(Chars(50, 6, 10).find("Before"), std::string::npos);
    EXPECT_NE(Chars(50, 8, 10).find("Cancel"), std::string::npos);
    EXPECT_EQ(r.Driver.CursorPos(), TPoint(27, 4));
    Type("Colours");
    EXPECT_EQ(Dlg->LabelInput->Data, "Colours");
}

TEST_F(ClusterDialogTest, EditAndDeleteAreAvailableOnlyWithItems) {
    Open();
    // A plain letter of the Insert button and one of the Edit button.
    const int insertX = 18 + int(Chars(18, 18, 13).find("Insert")) + 2;
    const int editX = 31 + int(Chars(31, 18, 16).find("Edit")) + 2;
    const uint8_t enabledAttr = r.Driver.Cell(insertX, 18).Attr;
    auto editUsable = [&] {
        EXPECT_EQ(TView::CommandEnabled(cmEditItem), TView::CommandEnabled(cmDeleteItem));
        return TView::CommandEnabled(cmEditItem);
    };
    EXPECT_FALSE(editUsable());
    EXPECT_NE(r.Driver.Cell(editX, 18).Attr, enabledAttr);   // Edit drawn disabled
    InsertItem("Red");
    EXPECT_EQ(Items(), std::vector<std::string>{"Red"});
    EXPECT_TRUE(editUsable());
    EXPECT_EQ(r.Driver.Cell(editX, 18).Attr, enabledAttr);
    Click(52, 18);   // Delete
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(editUsable());
    // A disabled Edit does nothing when pressed.
    Key(kbAltE);
    EXPECT_FALSE(r.Driver.Contains(" Edit Item "));
    EXPECT_TRUE(Running());
}

TEST_F(ClusterDialogTest, ItemsGoInAfterTheFocusedOneAndEditReplacesIt) {
    Open();
    for (const char* s : {"A", "B", "C"}) InsertItem(s);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Dlg->ItemList->Focused, 2);
    EXPECT_EQ(ListRow(0), "A");
    EXPECT_EQ(ListRow(2), "C");
    Click(25, 10);   // focus A
    InsertItem("D");
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "D", "B", "C"}));
    EXPECT_EQ(Dlg->ItemList->Focused, 1);
    // Edit starts from the focused item's text.
    Key(kbAltE);
    ASSERT_TRUE(r.Driver.Contains(" Edit Item "));
    EXPECT_NE(r.Driver.Line(19).find(" D "), std::string::npos);
    Key(kbEnd);
    Type("elta");
    Key(kbEnter);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "Delta", "B", "C"}));
    // A cancelled item dialog changes nothing.
    Key(kbAltE);
    Type("zzz");
    Key(kbEsc);
    Key(kbAltI);
    Key(kbEsc);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "Delta", "B", "C"}));
    EXPECT_TRUE(Running());
}

TEST_F(ClusterDialogTest, MovingAnItemEnterKeepsEscPutsBack) {
    Open();
    for (const char* s : {"A", "B", "C"}) InsertItem(s);
    const std::string normalStatus = r.Driver.Line(24);
    Key(kbAltM);
    // The dialog reads the keys itself now, and the status line offers the move keys.
    EXPECT_NE(r.Driver.Line(24).find("Esc Cancel"), std::string::npos) << r.Driver.Line(24);
    EXPECT_NE(r.Driver.Line(24).find("Enter Ok"), std::string::npos);
    EXPECT_EQ(Dlg->ItemList->HelpCtx, hcMovingItem);
    Key(kbUp);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(ListRow(1), "C");
    EXPECT_EQ(Dlg->ItemList->Focused, 1);
    // Nothing else hears the keys meanwhile: no text, no Ok.
    Type("x");
    Key(kbAltO);
    EXPECT_TRUE(Running());
    EXPECT_EQ(Dlg->LabelInput->Data, "");
    Key(kbEsc);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Dlg->ItemList->Focused, 2);
    EXPECT_EQ(Dlg->ItemList->HelpCtx, 54);
    EXPECT_EQ(r.Driver.Line(24), normalStatus);
    EXPECT_TRUE(Running());

    Key(kbAltM);
    Key(kbUp);
    Key(kbEnter);
    EXPECT_EQ(Items(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_TRUE(Running());   // Enter ended the move, not the dialog
}

struct MoveCase {
    int focus;
    std::vector<TKeyCode> keys;
    std::vector<std::string> order;
};

struct ClusterMoveTest : ClusterDialogTest, ::testing::WithParamInterface<MoveCase> {};

// The item stops at the ends of the list.
TEST_P(ClusterMoveTest, UpAndDownCarryTheItemUpToTheEnds) {
    const MoveCase& c = GetParam();
    Open();
    SetItems({"A", "B", "C"});
    Do([&] { Dlg->ItemList->FocusItem(c.focus); });
    Key(kbAltM);
    for (TKeyCode k : c.keys) Key(k);
    Key(kbEnter);
    EXPECT_EQ(Items(), c.order);
    // The focus went with the item.
    const std::string moved = std::string(1, char('A' + c.focus));
    EXPECT_EQ(Items().at(size_t(Dlg->ItemList->Focused)), moved);
}

INSTANTIATE_TEST_SUITE_P(Moves, ClusterMoveTest,
                         ::testing::Values(MoveCase{2, {kbUp, kbUp, kbUp}, {"C", "A", "B"}},
                                           MoveCase{0, {kbUp}, {"A", "B", "C"}},
                                           MoveCase{0, {kbDown, kbDown, kbDown}, {"B", "C", "A"}},
                                           MoveCase{1, {kbDown, kbUp, kbUp}, {"B", "A", "C"}}));

TEST_F(ClusterDialogTest, MovingNeedsTwoItems) {
    Open();
    SetItems({"Only"});
    Key(kbAltM);
    EXPECT_EQ(Dlg->ItemList->HelpCtx, 54);
    // The key goes to the dialog as usual: Esc cancels it.
    Key(kbEsc);
    EXPECT_EQ(Results, std::vector<uint16_t>{cmCancel});
}

struct CountCase {
    bool checkBoxes;
    int items;
    TKeyCode key;   // Ok or Before
    std::vector<const char*> message;   // its lines as the box wraps them; none: accepted
};

struct ClusterCountTest : ClusterDialogTest, ::testing::WithParamInterface<CountCase> {};

TEST_P(ClusterCountTest, ItemCountRules) {
    const CountCase& c = GetParam();
    Open();
    std::vector<std::string> items;
    for (int i = 0; i < c.items; ++i) items.push_back("Item " + std::to_string(i + 1));
    SetItems(items);
    if (c.checkBoxes) {
        Key(kbAltC);
        Key(kbSpace);
    }
    EXPECT_EQ(Dlg->KindBox->Value, c.checkBoxes ? 1 : 0);
    Key(c.key);
    if (c.message.empty()) {
        EXPECT_EQ(Results, std::vector<uint16_t>{uint16_t(c.key == kbAltO ? cmOK : cmYes)});
        return;
    }
    for (const char* line : c.message) {
        TPoint at = r.Driver.Find(line);
        ASSERT_GE(at.X, 0) << line << "\n" << r.Driver.Text();
        // Centred in the box, which is centred on the 80 columns.
        EXPECT_LE(std::abs(2 * at.X + int(std::strlen(line)) - 80), 2) << line;
    }
    EXPECT_TRUE(r.Driver.Contains(" Error "));
    EXPECT_TRUE(r.Driver.Contains("Cancel"));
    Key(kbEsc);   // closes the message; the dialog stays as it was
    EXPECT_FALSE(r.Driver.Contains(c.message[0]));
    EXPECT_TRUE(Running());
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Dlg->KindBox->Value, c.checkBoxes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ClusterCountTest,
    ::testing::Values(CountCase{false, 0, kbAltO, {"Item count must be greater than 0 !"}},
                      CountCase{true, 0, kbAltB, {"Item count must be greater than 0 !"}},
                      CountCase{true, 17, kbAltO, {"Check Boxes may have only <= 16", "items !"}},
                      CountCase{true, 17, kbAltB, {"Check Boxes may have only <= 16", "items !"}},
                      CountCase{true, 16, kbAltO, {}}, CountCase{false, 17, kbAltO, {}},
                      CountCase{false, 1, kbAltB, {}}));

TEST_F(ClusterDialogTest, ANewClusterFitsItsItemsAndGetsALabel) {
    Open();
    Type("~C~olour");
    for (const char* s : {"~R~ed", "Green"}) InsertItem(s);
    Key(kbAltH);
    Type("321");
    Key(kbAltO);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    TCluster* c = nullptr;
    TLabel* l = nullptr;
    Build(c, l);
    ASSERT_NE(dynamic_cast<TRadioButtons*>(c), nullptr);
    EXPECT_EQ(c->GetBounds(), TRect(1, 1, 12, 3));   // the longest text is 5 long, 2 items
    EXPECT_EQ(c->Strings, (std::vector<std::string>{"~R~ed", "Green"}));
    EXPECT_EQ(c->DragMode, 0xF3);
    EXPECT_EQ(c->HelpCtx, 321);
    EXPECT_EQ(c->Value, 0);
    EXPECT_EQ(c->Owner, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Text, "~C~olour");
    EXPECT_EQ(l->GetBounds(), TRect(0, 0, 10, 1));
    EXPECT_EQ(l->Link, c);
    EXPECT_EQ(l->DragMode, 0xF1);
    EXPECT_EQ(l->Owner, nullptr);
    EXPECT_EQ(NewCluster.get(), c);
    EXPECT_EQ(NewLabel.get(), l);
}

TEST_F(ClusterDialogTest, WithoutLabelTextANewClusterHasNoLabel) {
    Open();
    InsertItem("One");
    Key(kbAltC);
    Key(kbSpace);
    Key(kbAltB);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmYes});
    TCluster* c = nullptr;
    TLabel* l = nullptr;
    Build(c, l);
    EXPECT_NE(dynamic_cast<TCheckBoxes*>(c), nullptr);
    EXPECT_EQ(c->GetBounds(), TRect(1, 1, 10, 2));
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(NewCluster.get(), c);
}

// A form on the desktop with, in item order: a byte field, a check-box cluster with
// marks on a and c, its label, and a button. The cluster has the focus.
struct ClusterEditTest : ClusterDialogTest {
    TForm* Form = nullptr;
    TCheckBoxes* Boxes = nullptr;
    TLabel* BoxesLabel = nullptr;
    TButton* After = nullptr;

    void SetUp() override {
        ClusterDialogTest::SetUp();
        Do([this] {
            Form = new TForm(TRect(0, 0, 60, 20), "Form", 1);
            Form->Insert(new TFieldByte(TRect(12, 1, 20, 2)));
            Boxes = new TCheckBoxes(TRect(12, 3, 24, 6), {"a", "b", "c"});
            Boxes->Value = 5;
            Boxes->HelpCtx = 33;
            Boxes->DragMode = 0xF3;
            Form->Insert(Boxes);
            BoxesLabel = new TLabel(TRect(2, 3, 10, 4), "~F~lags", Boxes);
            BoxesLabel->DragMode = 0xF1;
            Form->Insert(BoxesLabel);
            After = new TButton(TRect(30, 10, 40, 12), "~G~o", 200, bfNormal);
            Form->Insert(After);
            Boxes->Select();
            DeskTop->Insert(Form);
        });
    }
    void TearDown() override {
        // The form goes with the program.
        ClusterDialogTest::TearDown();
    }
};

TEST_F(ClusterEditTest, TheDialogStartsFromTheClusterAndItsLabel) {
    Open(Boxes);
    ASSERT_TRUE(Running());
    EXPECT_NE(r.Driver.Line(3).find(" Edit Cluster "), std::string::npos);
    EXPECT_EQ(Dlg->LabelInput->Data, "~F~lags");
    EXPECT_EQ(Dlg->KindBox->Value, 1);
    EXPECT_EQ(Items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ListRow(1), "b");
    EXPECT_EQ(Chars(43, 7, 4), " 33 ");
    EXPECT_TRUE(TView::CommandEnabled(cmEditItem));
    // The edit variant: no Before, Cancel one row up.
    EXPECT_FALSE(r.Driver.Contains("Before"));
    EXPECT_NE(Chars(50, 7, 10).find("Cancel"), std::string::npos);
    Key(kbAltB);
    EXPECT_TRUE(Running());
    // Editing leaves the cluster itself alone until it is built.
    InsertItem("d");
    EXPECT_EQ(Boxes->Strings.size(), 3u);
}

TEST_F(ClusterEditTest, ChangingTheKindReplacesTheClusterInPlace) {
    const int index = Form->IndexOf(Boxes);
    const TRect bounds = Boxes->GetBounds();
    Open(Boxes);
    Key(kbAltC);
    Key(kbSpace);   // unmarked: radio buttons
    Key(kbAltO);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    TCluster* c = Boxes;
    TLabel* l = BoxesLabel;
    Build(c, l);
    const TCluster* old = Boxes;
    ASSERT_NE(dynamic_cast<TRadioButtons*>(c), nullptr);
    EXPECT_EQ(Form->IndexOf(old), -1);
    EXPECT_EQ(Form->IndexOf(c), index);
    EXPECT_EQ(c->GetBounds(), bounds);
    EXPECT_EQ(c->Strings, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(c->Value, 0);   // the first button pressed
    EXPECT_EQ(c->HelpCtx, 33);
    EXPECT_EQ(c->DragMode, 0xF3);
    EXPECT_EQ(Form->Current, c);
    EXPECT_TRUE(c->GetState(sfSelected | sfVisible));
    EXPECT_EQ(l, BoxesLabel);
    EXPECT_EQ(Form->IndexOf(l), index + 1);
    EXPECT_EQ(l->Link, c);
    EXPECT_EQ(Form->IndexOf(After), index + 2);
    // The form shows radio buttons where the check boxes were.
    TPoint p = c->MakeGlobal(TPoint(0, 0));
    EXPECT_EQ(Chars(p.X, p.Y + 1, 7), " ( ) b ");
}

TEST_F(ClusterEditTest, KeepingTheKindKeepsTheClusterAndItsMarks) {
    Open(Boxes);
    Key(kbAltT);    // the item list
    Key(kbEnd);     // c
    Click(52, 18);  // Delete: c goes, and with it its mark
    Key(kbAltL);
    Key(kbEnd);
    Type("s");
    Key(kbAltO);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    TCluster* c = Boxes;
    TLabel* l = BoxesLabel;
    Build(c, l);
    EXPECT_EQ(c, Boxes);
    EXPECT_EQ(c->Strings, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c->Value, 1);
    EXPECT_EQ(l, BoxesLabel);
    EXPECT_EQ(l->Text, "~F~lagss");
}

TEST_F(ClusterEditTest, AnEmptiedLabelTextRemovesTheLabel) {
    const int count = Form->Count();
    Open(Boxes);
    Key(kbDel);   // the selected text goes
    EXPECT_EQ(Dlg->LabelInput->Data, "");
    Key(kbAltO);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    TCluster* c = Boxes;
    TLabel* l = BoxesLabel;
    Build(c, l);
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(Form->Count(), count - 1);
    EXPECT_EQ(Form->At(Form->IndexOf(Boxes) + 1), After);
    EXPECT_FALSE(r.Driver.Contains("Flags"));
}

TEST_F(ClusterEditTest, ALabelIsMadeWhereThereWasNone) {
    Do([this] {
        Form->Delete(BoxesLabel);
        BoxesLabel = nullptr;
    });
    Open(Boxes);
    EXPECT_EQ(Dlg->LabelInput->Data, "");
    Type("~N~ew");
    Key(kbEnter);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    TCluster* c = Boxes;
    TLabel* l = nullptr;
    Build(c, l);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Link, Boxes);
    EXPECT_EQ(l->Owner, nullptr);   // placing it is the command's work
    EXPECT_EQ(NewLabel.get(), l);
    Do([&] { Form->InsertBefore(std::move(NewLabel), Boxes); });
}

// The item dialog, run on its own.
TEST_F(ClusterDialogTest, TheItemDialogKeepsItsSizeAndEnterEndsIt) {
    PString<40> text("old");
    TItemDialog* d = nullptr;
    Do([&] {
        d = new TItemDialog("Insert Item");
        Results.push_back(Application->ExecuteDialog(d, &text));
    });
    ASSERT_TRUE(r.Driver.Contains(" Insert Item "));
    EXPECT_EQ(d->HelpCtx, 58);
    EXPECT_EQ(d->GetBounds(), TRect(18, 17, 63, 20));
    Do([&] {
        d->GrowTo(60, 10);
        d->GrowTo(10, 1);
    });
    EXPECT_EQ(d->Size, TPoint(45, 3));
    TPoint mn, mx;
    d->SizeLimits(mn, mx);
    EXPECT_EQ(mn, TPoint(45, 3));
    EXPECT_EQ(mx, TPoint(45, 3));
    Type("new");   // replaces the selected text
    Key(kbEnter);
    EXPECT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(text.str(), "new");
}

}  // namespace
