#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/dialogs/ColorSel.h"
#include "tests/platform/ControlTestKit.h"

namespace {

constexpr uint8_t kMark = 0x08, kBlock = 0xDB;

// Eight entries: the desktop colour, then menu colours.
const std::vector<uint8_t> kPal = {8, 0x71, 0x70, 0x78, 0x74, 0x20, 0x28, 0x24, 0x17};

std::vector<TColorGroup> Groups() {
    return {{"Desktop", hcNoContext, {{"Color", 1}}},
            {"Menus", 500, {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}}}};
}

struct ColorDialogTest : kit::Kit {
    TColorDialog* Dlg = nullptr;
    std::array<uint8_t, 256> Data{};

    // Runs the dialog on the desktop with ExecuteDialog: built on an empty palette and
    // given pal as its data, as a program edits its own palette.
    void Run(const std::vector<uint8_t>& pal, std::vector<TColorGroup> groups = Groups(), bool mono = false) {
        Data.fill(0xEE);
        std::copy(pal.begin(), pal.end(), Data.begin());
        StartEmpty();
        Do([this, groups, mono] {
            if (mono) TProgram::AppPalette = apMonochrome;
            auto d = std::make_unique<TColorDialog>(nullptr, groups);
            Dlg = d.get();
            App->Results.push_back(Application->ExecuteDialog(std::move(d), Data.data(), Data.data()));
            Dlg = nullptr;
        });
        ASSERT_NE(Dlg, nullptr);
        Bounds = Dlg->GetBounds();
    }
    // The cell of a colour in a selector.
    static TPoint Cell(const TColorSelector* s, int color) {
        return {s->Origin.X + color % 4 * 3, s->Origin.Y + color / 4};
    }
    uint8_t Entry(int i) const { return Dlg->Pal[size_t(i)]; }
    void ClickAt(TPoint p) { Click(p.X + 1, p.Y); }
};

TEST_F(ColorDialogTest, ShowsTheChosenItemInTheSelectorsAndTheSample) {
    Run(kPal);
    EXPECT_TRUE(r.Driver.Contains("Colors"));
    EXPECT_EQ(Chars(4, 3, 7), "Desktop");
    EXPECT_EQ(Chars(4, 4, 5), "Menus");
    EXPECT_EQ(Chars(22, 3, 5), "Color");
    EXPECT_EQ(Dlg->DataSize(), 9);

    // 0x71: foreground 1 marked among blocks drawn in each colour, background 7 marked.
    TPoint one = Cell(Dlg->ForSel, 1), two = Cell(Dlg->ForSel, 14);
    EXPECT_EQ(Chars(one.X, one.Y, 3), (std::string{char(kBlock), char(kMark), char(kBlock)}));
    EXPECT_EQ(Attr(one.X + 1, one.Y), 0x01);
    EXPECT_EQ(Chars(two.X, two.Y, 3), std::string(3, char(kBlock)));
    EXPECT_EQ(Attr(two.X, two.Y), 0x0E);
    TPoint seven = Cell(Dlg->BakSel, 7);
    EXPECT_EQ(Ch(seven.X + 1, seven.Y), kMark);
    EXPECT_EQ(Dlg->BakSel->Size.Y, 2);   // eight backgrounds

    TPoint sample = Dlg->Display->Origin;
    EXPECT_EQ(Chars(sample.X, sample.Y, 10), "Text Text ");
    EXPECT_EQ(Attr(sample.X, sample.Y), 0x71);
    EXPECT_EQ(Attr(sample.X + 3, sample.Y + 1), 0x71);
}

TEST_F(ColorDialogTest, KeysEditTheChosenItemAndThePaletteComesBack) {
    Run(kPal);
    Key(kbDown);   // Menus
    EXPECT_EQ(Chars(22, 3, 6), "Normal");
    EXPECT_EQ(Attr(Dlg->Display->Origin.X, Dlg->Display->Origin.Y), 0x70);
    Key(kbTab);
    Key(kbDown);   // Disabled: 0x78
    EXPECT_EQ(Dlg->ForSel->Color, 8);
    Key(kbAltF);
    Key(kbRight);
    EXPECT_EQ(Entry(3), 0x79);
    EXPECT_EQ(Attr(Dlg->Display->Origin.X, Dlg->Display->Origin.Y), 0x79);
    Key(kbAltB);
    Key(kbLeft);
    EXPECT_EQ(Entry(3), 0x69);
    Key(kbEnter);
    ASSERT_EQ(App->Results, std::vector<uint16_t>{cmOK});
    std::vector<uint8_t> expected = kPal;
    expected[3] = 0x69;
    EXPECT_EQ(std::vector<uint8_t>(Data.begin(), Data.begin() + 9), expected);
    EXPECT_EQ(Data[9], 0xEE);   // the palette's length + 1 bytes, no more
}

TEST_F(ColorDialogTest, ClicksAndDragsChooseColours) {
    Run(kPal);
    ClickAt(Cell(Dlg->ForSel, 14));
    EXPECT_EQ(Entry(1), 0x7E);
    ClickAt(Cell(Dlg->BakSel, 2));
    EXPECT_EQ(Entry(1), 0x2E);
    // Held down, the choice follows the mouse.
    TPoint from = At(Cell(Dlg->ForSel, 0).X, Cell(Dlg->ForSel, 0).Y);
    TPoint to = At(Cell(Dlg->ForSel, 5).X + 2, Cell(Dlg->ForSel, 5).Y);
    r.Driver.MouseDown(from.X, from.Y);
    r.Driver.MouseMove(to.X, to.Y);
    r.Settle();
    EXPECT_EQ(Entry(1), 0x25);
    r.Driver.MouseUp(to.X, to.Y);
    r.Settle();
    Key(kbEnter);
    EXPECT_EQ(Data[1], 0x25);
}

struct WrapCase {
    TColorSel sel;
    uint8_t attr;
    TKeyCode key;
    int color;
};

struct ColorWrapTest : ColorDialogTest, ::testing::WithParamInterface<WrapCase> {};

TEST_P(ColorWrapTest, ArrowsWrapAroundTheGrid) {
    const WrapCase& c = GetParam();
    Run({1, c.attr}, {{"Desktop", hcNoContext, {{"Color", 1}}}});
    Key(c.sel == csForeground ? kbAltF : kbAltB);
    Key(c.key);
    TColorSelector* s = c.sel == csForeground ? Dlg->ForSel : Dlg->BakSel;
    EXPECT_EQ(s->Color, c.color);
    EXPECT_EQ(c.sel == csForeground ? (Entry(1) & 0x0F) : (Entry(1) >> 4), c.color);
    // The other half of the attribute stays.
    EXPECT_EQ(c.sel == csForeground ? (Entry(1) & 0xF0) : (Entry(1) & 0x0F),
              c.sel == csForeground ? (c.attr & 0xF0) : (c.attr & 0x0F));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ColorWrapTest,
    ::testing::Values(WrapCase{csForeground, 0x70, kbLeft, 15}, WrapCase{csForeground, 0x7F, kbRight, 0},
                      WrapCase{csForeground, 0x71, kbUp, 13}, WrapCase{csForeground, 0x7D, kbDown, 1},
                      WrapCase{csForeground, 0x75, kbDown, 9}, WrapCase{csBackground, 0x70, kbRight, 0},
                      WrapCase{csBackground, 0x23, kbUp, 6}, WrapCase{csBackground, 0x64, kbDown, 2},
                      WrapCase{csBackground, 0x0A, kbLeft, 7},
                      // A bright background the grid doesn't offer: the move starts from its colour.
                      WrapCase{csBackground, 0xC1, kbRight, 5}));

TEST_F(ColorDialogTest, EachGroupRemembersItsItemAndHelpContext) {
    Run(kPal);
    Key(kbDown);   // Menus
    Key(kbTab);
    Key(kbDown);
    Key(kbDown);   // Shortcut
    EXPECT_EQ(Dlg->GetHelpCtx(), 500);
    Key(kbShiftTab);
    Key(kbUp);     // Desktop
    EXPECT_EQ(Dlg->ItemList->Focused, 0);
    EXPECT_EQ(Dlg->GetHelpCtx(), hcNoContext);
    Key(kbDown);   // Menus again
    EXPECT_EQ(Dlg->ItemList->Focused, 2);
    EXPECT_EQ(Attr(Dlg->Display->Origin.X, Dlg->Display->Origin.Y), 0x74);
}

TEST_F(ColorDialogTest, AMonochromeScreenOffersFourLooks) {
    Run(kPal, {{"Desktop", hcNoContext, {{"Color", 7}}}}, true);   // 0x24: not a look of its own
    EXPECT_FALSE(Dlg->ForSel->GetState(sfVisible));
    EXPECT_FALSE(Dlg->BakSel->GetState(sfVisible));
    EXPECT_TRUE(Dlg->MonoSel->GetState(sfVisible));
    EXPECT_TRUE(r.Driver.Contains("Underline"));
    EXPECT_EQ(Dlg->MonoSel->Value, 0);
    Key(kbTab);
    Key(kbTab);   // past the item list, the hidden grids, to the looks
    ASSERT_TRUE(Dlg->MonoSel->GetState(sfFocused));
    const std::pair<TKeyCode, uint8_t> steps[] = {{kbDown, 0x0F}, {kbDown, 0x01}, {kbDown, 0x70}, {kbUp, 0x01}};
    for (auto [key, attr] : steps) {
        Key(key);
        EXPECT_EQ(Entry(7), attr);
    }
    Key(kbShiftTab);
    Key(kbShiftTab);
    Key(kbUp);   // nothing above: still the one item
    Key(kbEnter);
    EXPECT_EQ(Data[7], 0x01);
}

TEST_F(ColorDialogTest, AnItemOutsideThePaletteIsLeftAlone) {
    Run({2, 0x17, 0x1F}, {{"Far", hcNoContext, {{"Beyond", 5}, {"Near", 2}}}});
    EXPECT_EQ(Attr(Dlg->Display->Origin.X, Dlg->Display->Origin.Y), TView::ErrorAttrib);
    Key(kbAltF);
    Key(kbRight);
    EXPECT_EQ(Entry(5), 0);
    EXPECT_EQ(Entry(0), 2);
    Key(kbAltI);
    Key(kbDown);   // Near
    Key(kbAltF);
    Key(kbLeft);
    EXPECT_EQ(Entry(2), 0x1E);
    Key(kbEnter);
    EXPECT_EQ(std::vector<uint8_t>(Data.begin(), Data.begin() + 4), (std::vector<uint8_t>{2, 0x17, 0x1E, 0xEE}));
}

TEST_F(ColorDialogTest, APaletteGivenToTheConstructorIsTheData) {
    StartEmpty();
    std::array<uint8_t, 256> out{};
    Do([&] {
        TColorDialog d(kPal.data(), Groups());
        EXPECT_EQ(d.DataSize(), 9);
        d.GetData(out.data());
        EXPECT_EQ(d.Display->Color, &d.Pal[1]);
    });
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 9), kPal);
}

}  // namespace
