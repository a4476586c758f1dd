#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mold/dialogs/ColorDialogs.h"
#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/Palettes.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/StaticText.h"

namespace {


struct ColorDialogs : ::testing::Test {
    THeadlessRunner R{80, 25};
    TDesignerApp* App = nullptr;

    void SetUp() override {
        App = R.StartApp<TDesignerApp>();
    }
    void TearDown() override {
        // Whatever is still open is closed the ordinary way, so the program ends whole.
        for (int i = 0; i < 4 && TView::TheTopView; ++i) Key(kbEsc);
        R.Shutdown();
        TProgram::ScreenMode = smCO80;
        TProgram::AppPalette = apColor;
    }
    void Key(TKeyCode k) {
        R.Driver.Key(k);
        R.Settle();
    }
    void Keys(std::initializer_list<TKeyCode> ks) {
        for (TKeyCode k : ks) R.Driver.Key(k);
        R.Settle();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    TAppPalette& Pal(int k) { return R.Program->Palettes[k]; }
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(TView::TheTopView);
    }
};

// ---------------------------------------------------------------- the colour grid

// The selection dialog run on the desktop with a value; the grid's cell (c, r) is on
// the screen at (8 + c, 12 + r).
struct ColorGrid : ColorDialogs {
    TColorSelDialog* Dlg = nullptr;
    uint16_t Result = 0, Out = 0xFFFF;

    void Open(uint16_t value) {
        R.Driver.Call([this, value] {
            auto* d = new TColorSelDialog();
            Dlg = d;
            uint16_t v = value;
            d->SetData(&v);
            Result = DeskTop->ExecView(d);
            d->GetData(&Out);
            delete d;
            Dlg = nullptr;
        });
        R.Settle();
        ASSERT_NE(Dlg, nullptr);
    }
    static TPoint CellOf(int index) { return {8 + index % 64, 12 + index / 64}; }
};

TEST_F(ColorGrid, ShowsEveryEntryOfThePaletteInUse) {
    for (int mode : {apColor, apBlackWhite}) {
        if (mode == apBlackWhite) Command(cmScreenBW80);
        R.Do([&] { Pal(mode)[100] = 0x4E; });
        Open(0);
        EXPECT_TRUE(R.Driver.Contains("Color Selection"));
        EXPECT_EQ(Dlg->GetBounds(), TRect(5, 10, 75, 19));
        EXPECT_EQ(Dlg->HelpCtx, 148);
        // Entry 0 holds no colour: a blank, black on light grey.
        EXPECT_EQ(R.Driver.Cell(8, 12), (TCell{' ', 0x70}));
        for (int i = 1; i < 256; ++i) {
            TPoint p = CellOf(i);
            ASSERT_EQ(R.Driver.Cell(p.X, p.Y), (TCell{0x04, Pal(mode)[size_t(i)]})) << "entry " << i;
        }
        EXPECT_EQ(R.Driver.Cell(CellOf(100).X, CellOf(100).Y).Attr, 0x4E);
        Key(kbEsc);
        EXPECT_EQ(Result, cmCancel);
    }
    // The black-and-white palette drew its own entries, not the colour ones.
    EXPECT_NE(Pal(apColor)[1], Pal(apBlackWhite)[1]);
}

TEST_F(ColorGrid, KeysMoveTheCursorAndStopAtTheEdges) {
    struct Case {
        uint16_t from;
        TKeyCode key;
        int to;
    } cases[] = {
        {0, kbLeft, 0},      {0, kbUp, 0},        {0, kbRight, 1},     {0, kbDown, 64},
        {63, kbRight, 63},   {64, kbLeft, 64},    {255, kbDown, 255},  {255, kbRight, 255},
        {200, kbUp, 136},    {138, kbHome, 128},  {138, kbEnd, 191},   {138, kbPgUp, 0},
        {5, kbPgDn, 255},    {138, 'a', 138},     {138, kbCtrlS, 138}, {138, kbCtrlPgDn, 138},
        {0x12F, kbRight, 48},
    };
    for (const Case& c : cases) {
        Open(c.from);
        Key(c.key);
        EXPECT_EQ(Dlg->Grid->Value(), c.to) << c.from << " key " << std::hex << c.key;
        // The block cursor marks the cell.
        EXPECT_EQ(R.Driver.CursorPos(), CellOf(c.to));
        EXPECT_EQ(R.Driver.CursorShape(), TCursorShape::Block);
        Key(kbEnter);   // Ok is the default button
        EXPECT_EQ(Result, cmOK);
        EXPECT_EQ(Out, c.to);
    }
}

TEST_F(ColorGrid, ClicksChooseACellAndTheCursorFollowsTheFocus) {
    Open(0);
    R.Driver.Click(8 + 10, 12 + 2);
    R.Settle();
    EXPECT_EQ(Dlg->Grid->Value(), 138);
    // A click beside the grid changes nothing.
    R.Driver.Click(7, 13);
    R.Settle();
    EXPECT_EQ(Dlg->Grid->Value(), 138);
    R.Driver.Click(8, 12);
    R.Settle();
    EXPECT_EQ(Dlg->Grid->Value(), 0);

    Key(kbTab);   // to Ok: the grid's cursor goes
    EXPECT_FALSE(Dlg->Grid->GetState(sfCursorVis));
    EXPECT_EQ(R.Driver.CursorShape(), TCursorShape::Hidden);
    Key(kbShiftTab);
    EXPECT_TRUE(Dlg->Grid->GetState(sfCursorVis));
    EXPECT_EQ(R.Driver.CursorPos(), CellOf(0));
    R.Driver.Click(8 + 63, 12 + 3);
    Key(kbEnter);
    EXPECT_EQ(Result, cmOK);
    EXPECT_EQ(Out, 255);
}

// ---------------------------------------------------------------- the form colours

// A form on the right of the desktop with a static text (role 6) at screen (44, 4).
struct FormColors : ColorDialogs {
    TForm* Form = nullptr;
    void SetUp() override {
        ColorDialogs::SetUp();
        R.Do([this] {
            Form = new TForm(TRect(42, 1, 78, 12), "A", 1);
            Form->Insert(new TStaticText(TRect(2, 2, 12, 3), "Sample"));
            DeskTop->Insert(Form);
            TDesignerApp::EnableFormCommands();
        });
    }
    uint8_t SampleAttr() { return R.Driver.Cell(44, 4).Attr; }
    // Opens the selection for role n (1 to 29) from the list.
    void ChooseRole(int n) {
        auto* d = Top<TFormColorsDialog>();
        ASSERT_NE(d, nullptr);
        R.Driver.Key(kbCtrlPgUp);
        for (int i = 1; i < n; ++i) R.Driver.Key(kbDown);
        Key(' ');
        ASSERT_NE(Top<TColorSelDialog>(), nullptr) << "role " << n;
    }
};

TEST_F(FormColors, ListsTheRolesWithTheFocusOnTheList) {
    Key(kbAltP);
    auto* d = Top<TFormColorsDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetBounds(), TRect(1, 1, 39, 20));
    EXPECT_EQ(d->HelpCtx, 146);
    EXPECT_EQ(d->FormRef, Form);
    EXPECT_EQ(d->Current, d->RolesBox);
    EXPECT_TRUE(R.Driver.Contains(" Form Color Items "));
    ASSERT_EQ(d->RolesBox->Range, 29);
    EXPECT_EQ(d->RolesBox->GetText(22, 40), "Hostory Sides");
    EXPECT_EQ(d->RolesBox->GetText(28, 40), "List Divider");
    // Fourteen names show, from row 3 on, in entry order.
    EXPECT_EQ(R.Driver.Find("Frame Passive"), TPoint(3, 3));
    EXPECT_EQ(R.Driver.Find("Button Shortcut"), TPoint(3, 16));
    EXPECT_FALSE(R.Driver.Contains("Button Shadow"));
    EXPECT_TRUE(R.Driver.Contains("Ok"));
    EXPECT_TRUE(R.Driver.Contains("Cancel"));
    // Neither button is the default: Enter on the list chooses nothing and closes nothing.
    Key(kbEnter);
    EXPECT_EQ(Top<TFormColorsDialog>(), d);
}

TEST_F(FormColors, LabelNormalOfANewFormStartsOnEntry2F) {
    Key(kbAltP);
    ChooseRole(7);
    auto* sel = Top<TColorSelDialog>();
    EXPECT_EQ(sel->Grid->Value(), 0x2F);
    EXPECT_EQ(R.Driver.CursorPos(), TPoint(8 + 47, 12));
    Key(kbEsc);   // a cancelled selection changes nothing
    EXPECT_EQ(Form->FormPalette, CForm.view());
    EXPECT_NE(Top<TFormColorsDialog>(), nullptr);
}

TEST_F(FormColors, AChoiceShowsAtOnceStaysOnOkAndGoesOnCancel) {
    const uint8_t before = SampleAttr();
    EXPECT_EQ(before, Pal(apColor)[0x25]);
    for (uint16_t end : {cmCancel, cmOK}) {
        Key(kbAltP);
        ChooseRole(6);
        Keys({kbPgDn, kbEnter});   // entry 255
        EXPECT_EQ(uint8_t(Form->FormPalette.Data[5]), 0xFF);
        EXPECT_EQ(SampleAttr(), Pal(apColor)[255]);   // while the dialog is still open
        ASSERT_NE(SampleAttr(), before);
        ChooseRole(1);
        Keys({kbRight, kbEnter});
        EXPECT_EQ(uint8_t(Form->FormPalette.Data[0]), 0x21);
        Key(end == cmOK ? kbAltO : kbEsc);
        EXPECT_EQ(TView::TheTopView, nullptr);
        if (end == cmCancel) {
            EXPECT_EQ(Form->FormPalette, CForm.view());
            EXPECT_EQ(SampleAttr(), before);
        }
    }
    EXPECT_EQ(uint8_t(Form->FormPalette.Data[5]), 0xFF);
    EXPECT_EQ(uint8_t(Form->FormPalette.Data[0]), 0x21);
    EXPECT_EQ(SampleAttr(), Pal(apColor)[255]);
}

TEST_F(FormColors, CancelPutsBackAnUnusualPaletteByteForByte) {
    // A short palette (a damaged or old form) grows to 32 entries when a role past its
    // end is chosen; Cancel gives back exactly what was there.
    PString<32> odd;
    R.Do([&] {
        odd.Len = 20;
        for (int i = 0; i < 32; ++i) odd.Data[i] = char(0x80 + i);
        Form->FormPalette = odd;
    });
    Key(kbAltP);
    ChooseRole(25);
    EXPECT_EQ(Top<TColorSelDialog>()->Grid->Value(), uint8_t(CForm.Data[24]));
    Keys({kbPgDn, kbEnter});
    EXPECT_EQ(Form->FormPalette.Len, 32);
    EXPECT_EQ(uint8_t(Form->FormPalette.Data[24]), 0xFF);
    EXPECT_EQ(uint8_t(Form->FormPalette.Data[19]), 0x93);      // its own entries stay
    EXPECT_EQ(uint8_t(Form->FormPalette.Data[20]), uint8_t(CForm.Data[20]));
    Key(kbEsc);
    EXPECT_EQ(std::memcmp(&Form->FormPalette, &odd, sizeof odd), 0);
}

TEST_F(FormColors, ASelectionReportedWhileAButtonHasTheFocusIsIgnored) {
    Key(kbAltP);
    auto* d = Top<TFormColorsDialog>();
    ASSERT_NE(d, nullptr);
    Key(kbTab);   // Ok
    R.Do([&] { Message(d, evBroadcast, cmListItemSelected, d->RolesBox); });
    EXPECT_EQ(Top<TFormColorsDialog>(), d);
    // A double click on a role chooses it.
    R.Driver.Click(4, 3);
    R.Driver.Click(4, 3);
    R.Settle();
    auto* sel = Top<TColorSelDialog>();
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->Grid->Value(), 0x20);   // Frame Passive
}

TEST_F(FormColors, NothingOpensWithoutAForm) {
    R.Do([this] { DestroyView(Form); });
    Command(cmFormColor);
    EXPECT_EQ(TView::TheTopView, nullptr);
}

// ---------------------------------------------------------------- the desktop palette

TEST(DesktopPaletteGroups, NamesAndIndexes) {
    std::vector<TColorGroup> g = DesktopPaletteGroups();
    std::vector<std::string> names;
    for (auto& x : g) names.push_back(x.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Desktop", "Menus", "Dialogs/Forms", "Viewer", "Help", "Reserved",
                                               "User Colors", "Std Colors"}));
    struct Case {
        int group, item;
        const char* name;
        int index;
    } cases[] = {
        {0, 0, "Color", 1},          {1, 5, "Shortcut selected", 7}, {2, 6, "Label normal", 47},
        {2, 15, "Cluster normal", 47}, {2, 7, "Label selected", 17}, {2, 29, "Information pane", 61},
        {3, 5, "Text", 13},          {4, 0, "Frame passive", 64},    {4, 7, "CrossRef selected", 71},
        {5, 1, "Reserved 63", 63},   {6, 0, " 1", 64},               {6, 63, "64", 127},
        {7, 0, "  1", 128},          {7, 127, "128", 255},
    };
    for (const Case& c : cases) {
        const TColorItem& item = g[size_t(c.group)].Items.at(size_t(c.item));
        EXPECT_EQ(item.Name, c.name);
        EXPECT_EQ(item.Index, c.index) << c.name;
    }
    EXPECT_EQ(g[2].Items.size(), 30u);
    EXPECT_EQ(g[6].Items.size(), 64u);
    EXPECT_EQ(g[7].Items.size(), 128u);
}

TEST_F(ColorDialogs, DesktopPaletteEditsThePaletteOfTheScreenInUse) {
    struct Case {
        uint16_t mode;
        int pal;
    } cases[] = {{cmScreenCO80, apColor}, {cmScreenBW80, apBlackWhite}};
    for (const Case& c : cases) {
        Command(c.mode);
        TAppPalette before[3] = {Pal(0), Pal(1), Pal(2)};
        Key(kbAltQ);
        auto* d = Top<TColorDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetHelpCtx(), 126);
        EXPECT_EQ(d->DataSize(), 256);
        // "User Colors", its item " 1": entry 64, the help window's passive frame.
        for (int i = 0; i < 6; ++i) R.Driver.Key(kbDown);
        Keys({kbAltI, kbAltF, kbRight});
        EXPECT_EQ(d->Pal[64], uint8_t((before[c.pal][64] & 0xF0) | ((before[c.pal][64] + 1) & 0x0F)));
        EXPECT_EQ(Pal(c.pal), before[c.pal]);   // nothing changes before Ok
        Key(kbEnter);
        ASSERT_EQ(TView::TheTopView, nullptr);
        TAppPalette want = before[c.pal];
        want[64] = uint8_t((want[64] & 0xF0) | ((want[64] + 1) & 0x0F));
        EXPECT_EQ(Pal(c.pal), want);
        for (int k = 0; k < 3; ++k) {
            if (k != c.pal) {
                EXPECT_EQ(Pal(k), before[k]);
            }
        }
        // Cancel keeps the palettes as they are.
        TAppPalette now = Pal(c.pal);
        Keys({kbAltQ, kbAltI, kbAltF, kbRight, kbEsc});
        EXPECT_EQ(Pal(c.pal), now);
    }
}

TEST_F(ColorDialogs, DesktopColourShowsOnTheScreenAfterOk) {
    const uint8_t before = R.Driver.Cell(0, 5).Attr;
    EXPECT_EQ(before, Pal(apColor)[1]);
    // "Desktop", "Color": the background's entry 1; one foreground step on.
    Keys({kbAltQ, kbAltF, kbRight, kbEnter});
    EXPECT_EQ(Pal(apColor)[1], uint8_t((before & 0xF0) | ((before + 1) & 0x0F)));
    EXPECT_EQ(R.Driver.Cell(0, 5).Attr, Pal(apColor)[1]);
}

}  // namespace
