#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/CoordsWindow.h"
#include "mold/dialogs/FormsList.h"
#include "mold/dialogs/MemoryOK.h"
#include "mold/dialogs/WindowDialogs.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/host/Memory.h"
#include "platform/host/Speaker.h"

namespace {

struct DialogRun : ::testing::Test {
    THeadlessRunner r{80, 25};
    std::vector<uint16_t> Results;   // what the dialogs run so far returned

    ~DialogRun() override { r.Shutdown(); }

    void Start(std::function<void()> build = {}) {
        r.Start([this, build](TDriver& d) {
            auto app = std::make_unique<TProgram>(d);
            app->InitScreen();
            if (build) build();
            return app;
        });
    }
    void Do(std::function<void()> fn) { r.Do(std::move(fn)); }
    // Runs the dialog made by make as the commands do (ExecuteDialog, with rec in and out
    // unless it is null); the test goes on while it runs.
    void Exec(std::function<TDialog*()> make, void* rec) {
        Do([this, make, rec] { Results.push_back(Application->ExecuteDialog(make(), rec)); });
    }
    void Key(TKeyCode k) {
        r.Driver.Key(k);
        r.Settle();
    }
    void Type(std::string_view s) {
        r.Driver.Keys(s);
        r.Settle();
    }
    // n cells of screen row y from column x, as code page 866 bytes.
    std::string Row(int x, int y, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(r.Driver.Cell(x + i, y).Ch);
        return s;
    }
    TView* Focused() const {
        TView* v = TView::TheTopView;
        while (auto* g = dynamic_cast<TGroup*>(v)) {
            if (!g->Current) break;
            v = g->Current;
        }
        return v;
    }
};

// ---------------------------------------------------------------- the look

struct Text {
    int X, Y;   // in the dialog
    std::string Chars;
};
struct LookCase {
    const char* Name;
    std::function<TDialog*()> Make;
    TPoint Origin;   // on the screen (the desktop starts on row 1)
    TPoint Size;
    std::vector<Text> Texts;
};

struct DialogLook : DialogRun, ::testing::WithParamInterface<LookCase> {};

TEST_P(DialogLook, ShowsItsItemsWhereTheyBelong) {
    const LookCase& c = GetParam();
    Start();
    Exec(c.Make, nullptr);
    ASSERT_NE(TView::TheTopView, nullptr);
    TRect b = TView::TheTopView->GetBounds();
    EXPECT_EQ(b.A, c.Origin - TPoint(0, 1));
    EXPECT_EQ(b.B - b.A, c.Size);
    EXPECT_EQ(Row(c.Origin.X, c.Origin.Y, 1), "\xC9");
    EXPECT_EQ(Row(c.Origin.X + c.Size.X - 1, c.Origin.Y + c.Size.Y - 1, 1), "\xBC");
    for (const Text& t : c.Texts) {
        EXPECT_EQ(Row(c.Origin.X + t.X, c.Origin.Y + t.Y, int(t.Chars.size())), t.Chars)
            << c.Name << " at " << t.X << "," << t.Y << "\n" << r.Driver.Text();
    }
    Key(kbEsc);
    EXPECT_EQ(Results, std::vector<uint16_t>{cmCancel});
}

INSTANTIATE_TEST_SUITE_P(
    WindowDialogs, DialogLook,
    ::testing::Values(
        // 48x10, centred on the 80x23 desktop.
        LookCase{"Title", [] { return new TTitleDialog("Form Title"); }, {16, 7}, {48, 10},
                 {{18, 0, " Form Title "},
                  {2, 2, " Form Title "},
                  {3, 3, " " + std::string(41, ' ')},
                  {2, 5, " Window Number  0 "},
                  {35, 5, "    Ok   "},
                  {35, 7, "  Cancel "}}},
        LookCase{"Attributes", [] { return new TAttrDialog(); }, {30, 1}, {38, 10},
                 {{10, 0, " Form Attributes "},
                  {3, 2, " [ ] Buffered"},
                  {3, 3, " [ ] Tileable"},
                  {3, 4, " [ ] CenterX"},
                  {3, 5, " [ ] CenterY"},
                  {20, 2, " [ ] Shadow"},
                  {20, 4, " [ ] Can Zoom"},
                  {2, 7, "       Ok      "},
                  {19, 7, "     Cancel    "}}},
        LookCase{"Grow flags", [] { return new TGrowDialog(); }, {8, 9}, {64, 7},
                 {{24, 0, " Set Grow Flags "},
                  {3, 1, " Grow flags"},
                  {3, 2, " [ ] Left side follows owner's right side"},
                  {3, 3, " [ ] Top follows owner's bottom"},
                  {3, 4, " [ ] Right side follows owner's right side"},
                  {3, 5, " [ ] Bottom follows owner's bottom"},
                  {48, 2, "      Ok     "},
                  {48, 4, "    Cancel   "}}},
        LookCase{"Forms list", [] { return new TFormsListDialog(); }, {4, 4}, {47, 15},
                 {{17, 0, " Forms List "},
                  {2, 1, " <empty>"},
                  {1, 12, "        Go to        "},
                  {23, 12, "        Delete       "}}}),
    [](const auto& info) {
        std::string n = info.param.Name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// ---------------------------------------------------------------- title and number

TEST_F(DialogRun, TitleDialogEditsTheTitleAndTheNumber) {
    Start();
    TTitleRec rec;
    rec.FormTitle = "Old title";
    rec.FormNumber = 7;
    Exec([] { return new TTitleDialog("Form Title"); }, &rec);
    ASSERT_NE(TView::TheTopView, nullptr);
    EXPECT_EQ(TView::TheTopView->DataSize(), sizeof(TTitleRec));
    // The title input has the focus and its text is selected: typing replaces it.
    EXPECT_EQ(Row(20, 10, 10), "Old title ");
    EXPECT_EQ(Row(34, 12, 2), "7 ");
    Type("Customers");
    r.Driver.Key(kbAltW);
    Type("-12");
    Key(kbEnter);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec.FormTitle.str(), "Customers");
    EXPECT_EQ(rec.FormNumber, -12);
}

TEST_F(DialogRun, TitleDialogHoldsEightyCharacters) {
    Start();
    TTitleRec rec;
    Exec([] { return new TTitleDialog("Form Title"); }, &rec);
    Type(std::string(85, 'a'));
    Key(kbEnter);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec.FormTitle.str(), std::string(80, 'a'));
}

TEST_F(DialogRun, TitleDialogTabsThroughItsHelpContexts) {
    Start();
    Exec([] { return new TTitleDialog("Form Title"); }, nullptr);
    std::vector<uint16_t> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(TView::TheTopView->GetHelpCtx());
        Key(kbTab);
    }
    EXPECT_EQ(seen, (std::vector<uint16_t>{10, 12, 4, 16, 10}));
}

TEST_F(DialogRun, TitleDialogStaysOpenWhileTheNumberIsNoNumber) {
    Start();
    TTitleRec rec;
    rec.FormNumber = 3;
    Exec([] { return new TTitleDialog("Form Title"); }, &rec);
    r.Driver.Key(kbAltW);
    Type("-");
    Key(kbEnter);
    EXPECT_TRUE(Results.empty());
    // The refusal says what the number may be.
    EXPECT_TRUE(r.Driver.Contains("Window Number must be")) << r.Driver.Text();
    EXPECT_TRUE(r.Driver.Contains("a whole number from -32768 to 32767."));
    Key(kbEnter);
    Type("5");
    Key(kbEnter);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec.FormNumber, -5);
}

TEST_F(DialogRun, CancelLeavesTheTitleRecordAlone) {
    Start();
    TTitleRec rec;
    rec.FormTitle = "Kept";
    rec.FormNumber = 9;
    Exec([] { return new TTitleDialog("Form Title"); }, &rec);
    Type("Changed");
    Key(kbAltC);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(rec.FormTitle.str(), "Kept");
    EXPECT_EQ(rec.FormNumber, 9);
}

// ---------------------------------------------------------------- attributes and grow flags

TEST_F(DialogRun, AttrDialogShowsAndTogglesTheThreeMasks) {
    Start();
    // Buffered and CenterX, and a bit above the four that must come back as it was.
    TAttrRec rec{0x0015, 1, 0};
    Exec([] { return new TAttrDialog(); }, &rec);
    ASSERT_NE(TView::TheTopView, nullptr);
    EXPECT_EQ(TView::TheTopView->DataSize(), sizeof(TAttrRec));
    EXPECT_EQ(Focused()->HelpCtx, 116);
    EXPECT_EQ(Row(33, 3, 13), " [X] Buffered");
    EXPECT_EQ(Row(33, 4, 13), " [ ] Tileable");
    EXPECT_EQ(Row(33, 5, 12), " [X] CenterX");
    EXPECT_EQ(Row(50, 3, 11), " [X] Shadow");
    EXPECT_EQ(Row(50, 5, 13), " [ ] Can Zoom");
    // Hot letters of items of clusters that have no focus act too (no input line here).
    Type("lsz");
    r.Driver.Key(kbAltY);
    Key(kbEnter);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec.AttrOptions, 0x001F);
    EXPECT_EQ(rec.AttrShadow, 0);
    EXPECT_EQ(rec.AttrZoom, 1);
}

TEST_F(DialogRun, GrowDialogChangesTheFourFlagsAndPassesTheOtherBits) {
    Start();
    TGrowRec rec = gfGrowRel | gfGrowLoX | 0x0100;
    Exec([] { return new TGrowDialog(); }, &rec);
    ASSERT_NE(TView::TheTopView, nullptr);
    EXPECT_EQ(TView::TheTopView->HelpCtx, 134);
    EXPECT_EQ(TView::TheTopView->DataSize(), sizeof(TGrowRec));
    EXPECT_EQ(Focused()->HelpCtx, 134);
    EXPECT_EQ(Row(11, 11, 5), " [X] ");
    Key(kbTab);   // away to Ok; the label's letter brings the focus back
    EXPECT_NE(Focused()->HelpCtx, 134);
    r.Driver.Key(kbAltG);
    Type("tlb");
    Key(kbEnter);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(rec, gfGrowRel | gfGrowLoY | gfGrowHiY | 0x0100);
}

// ---------------------------------------------------------------- forms list

// Forms "Alpha", "Beta" and the coordinates window and "Gamma", inserted in this order,
// with Beta made current without bringing it to the front: from the front, Gamma, the
// coordinates window, Beta, Alpha.
struct FormsList : DialogRun {
    TForm* alpha = nullptr;
    TForm* beta = nullptr;
    TForm* gamma = nullptr;
    TCoordsWindow* coords = nullptr;
    TFormsListDialog* dlg = nullptr;

    void StartForms(bool withCoords = true) {
        Start([this, withCoords] {
            alpha = new TForm(TRect(2, 2, 30, 10), "Alpha", 1);
            beta = new TForm(TRect(4, 4, 32, 12), "Beta", 2);
            gamma = new TForm(TRect(6, 6, 34, 14), "Gamma", 3);
            DeskTop->Insert(alpha);
            DeskTop->Insert(beta);
            if (withCoords) {
                coords = new TCoordsWindow();
                DeskTop->Insert(coords);
            }
            DeskTop->Insert(gamma);
            DeskTop->SetCurrent(beta, normalSelect);
        });
    }
    void OpenList() {
        Exec([this] { return dlg = new TFormsListDialog(); }, nullptr);
        ASSERT_EQ(TView::TheTopView, dlg);
    }
    // The titles of the desktop's windows, from the front.
    std::vector<std::string> Windows() const {
        std::vector<std::string> titles;
        for (int i = DeskTop->Count() - 1; i >= 0; --i)
            if (auto* w = dynamic_cast<TWindow*>(DeskTop->At(i))) titles.push_back(w->Title);
        return titles;
    }
    // The list's rows on the screen: list box at (2,1) of the dialog at (4,3) of the desktop.
    std::string ListRow(int i) const { return Row(7, 5 + i, 10); }
};

TEST_F(FormsList, ListsTheFormsFrontToBackWithTheCurrentOneFocused) {
    StartForms();
    OpenList();
    EXPECT_EQ(dlg->FormsBox->Range, 3);
    EXPECT_EQ(ListRow(0), "Gamma     ");
    EXPECT_EQ(ListRow(1), "Beta      ");
    EXPECT_EQ(ListRow(2), "Alpha     ");
    EXPECT_EQ(ListRow(3), "          ");
    EXPECT_EQ(dlg->FormsBox->Focused, 1);
    EXPECT_EQ(Focused(), dlg->FormsBox);
    // The focused row is drawn in the focused colour, the others not.
    EXPECT_NE(r.Driver.Cell(8, 6).Attr, r.Driver.Cell(8, 5).Attr);
    EXPECT_EQ(r.Driver.Cell(8, 5).Attr, r.Driver.Cell(8, 7).Attr);
}

struct GotoCase {
    const char* Name;
    std::function<void(FormsList&)> Act;
};

struct FormsListGoto : FormsList, ::testing::WithParamInterface<GotoCase> {};

TEST_P(FormsListGoto, BringsTheChosenFormToTheFrontAndCloses) {
    StartForms();
    OpenList();
    Key(kbDown);
    GetParam().Act(*this);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmOK});
    EXPECT_EQ(TView::TheTopView, nullptr);
    EXPECT_EQ(DeskTop->Current, alpha);
    EXPECT_EQ(DeskTop->Last(), alpha);
    EXPECT_TRUE(alpha->GetState(sfSelected | sfActive | sfFocused));
    EXPECT_FALSE(beta->GetState(sfSelected));
    EXPECT_FALSE(beta->GetState(sfActive));
    // No form went away.
    EXPECT_EQ(Windows(), (std::vector<std::string>{"Alpha", "Gamma", "Current Window Coords", "Beta"}));
}

INSTANTIATE_TEST_SUITE_P(
    GotoWays, FormsListGoto,
    ::testing::Values(GotoCase{"Enter", [](FormsList& t) { t.Key(kbEnter); }},
                      GotoCase{"HotKey", [](FormsList& t) { t.Key(kbAltG); }},
                      GotoCase{"DoubleClick",
                               [](FormsList& t) {
                                   t.r.Driver.Click(8, 7);
                                   t.r.Driver.Click(8, 7);
                                   t.r.Settle();
                               }},
                      GotoCase{"SpaceOnTheItem", [](FormsList& t) { t.Key(kbSpace); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsList, DeleteDestroysTheFocusedFormAtOnceAndKeepsTheListOpen) {
    StartForms();
    OpenList();
    Key(kbAltD);   // Beta, the current form
    EXPECT_EQ(Windows(), (std::vector<std::string>{"Forms List", "Gamma", "Current Window Coords", "Alpha"}));
    EXPECT_EQ(dlg->FormsBox->Range, 2);
    EXPECT_EQ(dlg->FormsBox->Forms, (std::vector<TForm*>{gamma, alpha}));
    EXPECT_EQ(ListRow(0), "Gamma     ");
    EXPECT_EQ(ListRow(1), "Alpha     ");
    EXPECT_EQ(ListRow(2), "          ");
    EXPECT_EQ(dlg->FormsBox->Focused, 1);
    // The list stays the selected window, drawn active, not the form that took over.
    EXPECT_EQ(DeskTop->Current, dlg);
    EXPECT_TRUE(dlg->GetState(sfActive | sfSelected));
    EXPECT_FALSE(gamma->GetState(sfSelected));
    EXPECT_TRUE(r.Driver.Contains("╔═[■]════════════ Forms List"));
    // The last one too: the focus stays inside the shorter list.
    Key(kbAltD);
    EXPECT_EQ(dlg->FormsBox->Forms, std::vector<TForm*>{gamma});
    EXPECT_EQ(dlg->FormsBox->Focused, 0);
    Key(kbAltD);
    EXPECT_EQ(dlg->FormsBox->Range, 0);
    EXPECT_EQ(Row(7, 5, 7), "<empty>");
    EXPECT_EQ(Windows(), (std::vector<std::string>{"Forms List", "Current Window Coords"}));
    // Nothing left to go to or to delete: the dialog stays.
    Key(kbAltD);
    Key(kbEnter);
    EXPECT_TRUE(Results.empty());
    EXPECT_EQ(TView::TheTopView, dlg);
    Key(kbEsc);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmCancel});
    // The current form went with the list open: the desktop takes the window left.
    EXPECT_EQ(DeskTop->Current, coords);
    EXPECT_TRUE(coords->GetState(sfActive));
}

TEST_F(FormsList, DeletingTheLastFormLeavesNoCurrentWindowAndNoFormCommands) {
    Start([] { DeskTop->Insert(new TForm(TRect(2, 2, 30, 10), "Only", 1)); });
    Do([] { TDesignerApp::EnableFormCommands(); });
    OpenList();
    EXPECT_EQ(ListRow(0), "Only      ");
    Key(kbAltD);
    Key(kbEsc);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(DeskTop->Current, nullptr);
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(TView::CommandEnabled(cmInsertField));
}

TEST_F(FormsList, CancelChangesNothing) {
    StartForms(false);
    OpenList();
    Key(kbDown);
    Key(kbEsc);
    ASSERT_EQ(Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(DeskTop->Current, beta);
    EXPECT_EQ(Windows(), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
}

TEST_F(FormsList, ADesktopWithoutFormsGivesAnEmptyList) {
    Start([] { DeskTop->Insert(new TCoordsWindow()); });
    OpenList();
    EXPECT_EQ(dlg->FormsBox->Range, 0);
    Key(kbEnter);
    EXPECT_TRUE(Results.empty());
    Key(kbEsc);
    EXPECT_EQ(Results, std::vector<uint16_t>{cmCancel});
    EXPECT_EQ(Windows(), std::vector<std::string>{"Current Window Coords"});
}

// ---------------------------------------------------------------- low memory

struct LowMemory : DialogRun {
    void SetUp() override { ClearSpeakerLog(); }
    void TearDown() override { SetLowMemory(false); }
};

TEST_F(LowMemory, PassesQuietlyWhileMemoryLasts) {
    Start();
    int answer = -1;
    Do([&] { answer = MemoryOK(); });
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(SpeakerLog().empty());
    EXPECT_EQ(TView::TheTopView, nullptr);
}

TEST_F(LowMemory, BeepsShowsTheErrorAndRefuses) {
    Start();
    int answer = -1;
    Do([&] {
        SetLowMemory(true);
        answer = MemoryOK();
    });
    ASSERT_NE(TView::TheTopView, nullptr);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(SpeakerLog(), (std::vector<TTone>{TTone{1000, 200}}));
    // The 40x9 error box in the middle of the desktop, its text centred on its first line.
    EXPECT_NE(Row(20, 8, 40).find(" Error "), std::string::npos);
    EXPECT_EQ(r.Driver.Find("Low Memory !"), TPoint(34, 10));
    EXPECT_EQ(Row(35, 14, 10), "  Cancel \xDC");
    EXPECT_FALSE(r.Driver.Contains("OK"));
    Key(kbEnter);   // the only button has the focus
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

}  // namespace
