#include "mold/dialogs/DialogParts.h"
#include "mold/dialogs/ColorDialogs.h"
#include "mold/shell/HelpContexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "mold/forms/Form.h"
#include "platform/app/Program.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/views/ScrollBar.h"

const std::array<std::string_view, FormColorRoleCount> FormColorRoles = {
    "Frame Passive",     "Frame Active",    "Frame Icons",      "ScrollBar Page",
    "ScrollBar Control", "Static Text",     "Label Normal",     "Label Selected",
    "Label Shortcut",    "Button Normal",   "Button Default",   "Button Selected",
    "Button Disabled",   "Button Shortcut", "Button Shadow",    "Cluster Normal",
    "Cluster Selected",  "Cluster Shortcut", "Input Normal",    "Input Selected",
    "Input Arrows",      "History Arrow",   "Hostory Sides",    "HistoryWindow ScrollBar control",
    "HistoryWindow ScrollBar page", "List Normal", "List Focused", "List Selected",
    "List Divider"};

namespace {

constexpr uint8_t kDiamond = 0x04;
// Entry 0 holds no colour.
constexpr uint8_t kNoColorAttr = 0x70;

// Entry e (1 to 32) of a form palette; a palette shorter than that (an old or damaged
// form) reads the standard entry, as the form stores it.
uint8_t PaletteEntry(const PString<32>& p, int e) {
    return uint8_t(e <= int(p.size()) ? p.Data[e - 1] : CForm.Data[e - 1]);
}

void SetPaletteEntry(PString<32>& p, int e, uint8_t v) {
    if (e > int(p.size())) {
        for (size_t i = p.size(); i < 32; ++i) p.Data[i] = CForm.Data[i];
        p.Len = 32;
    }
    p.Data[e - 1] = char(v);
}

TGroup* ExecOwner() { return DeskTop ? static_cast<TGroup*>(DeskTop) : Application; }

}  // namespace

// ---------------------------------------------------------------- TColorGrid

TColorGrid::TColorGrid(const TRect& bounds) : TView(bounds) {
    BlockCursor();
    ShowCursor();
    SetCursor(0, 0);
}

uint16_t TColorGrid::DataSize() { return 2; }

void TColorGrid::GetData(void* rec) {
    uint16_t v = uint16_t(Value());
    std::memcpy(rec, &v, 2);
}

void TColorGrid::SetData(const void* rec) {
    uint16_t v;
    std::memcpy(&v, rec, 2);
    v &= 0xFF;
    MoveTo(v % Columns, v / Columns);
}

const TPalette* TColorGrid::GetPalette() const { return Application ? Application->GetPalette() : nullptr; }

void TColorGrid::Draw() {
    const TPalette* p = GetPalette();
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', kNoColorAttr, Size.X);
        if (y < Rows) {
            for (int x = 0; x < Columns && x < Size.X; ++x) {
                int i = y * Columns + x;
                if (i == 0) continue;
                b.MoveChar(x, kDiamond, p && i <= p[0] ? p[i] : ErrorAttrib, 1);
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TColorGrid::MoveTo(int x, int y) {
    SetCursor(std::clamp(x, 0, Columns - 1), std::clamp(y, 0, Rows - 1));
    DrawView();
}

void TColorGrid::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        if (!MouseInView(event.Mouse.Where)) return;
        TPoint m = MakeLocal(event.Mouse.Where);
        if (m.X >= Columns || m.Y >= Rows) return;
        MoveTo(m.X, m.Y);
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        if (event.Key.CharCode() >= ' ') return;
        int x = Cursor.X, y = Cursor.Y;
        switch (event.Key.KeyCode) {
            case kbLeft: x = std::max(x - 1, 0); break;
            case kbRight: x = std::min(x + 1, Columns - 1); break;
            case kbUp: y = std::max(y - 1, 0); break;
            case kbDown: y = std::min(y + 1, Rows - 1); break;
            case kbHome: x = 0; break;
            case kbEnd: x = Columns - 1; break;
            case kbPgUp: x = 0; y = 0; break;
            case kbPgDn: x = Columns - 1; y = Rows - 1; break;
            default: return;
        }
        MoveTo(x, y);
        ShowCursor();
        ClearEvent(event);
    }
}

void TColorGrid::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & sfFocused) {
        if (enable)
            ShowCursor();
        else
            HideCursor();
    }
}

// ---------------------------------------------------------------- TColorSelDialog

TColorSelDialog::TColorSelDialog() : TDialog(TRect(5, 10, 75, 19), "Color Selection") {
    HelpCtx = hcColorSelection;
    Grid = &Insert(std::make_unique<TColorGrid>(TRect(3, 1, 67, 5)));
    Grid->Options |= ofSelectable;
    InsertButton(*this, TRect(21, 6, 33, 8), "~O~k", cmOK, bfDefault);
    InsertButton(*this, TRect(35, 6, 47, 8), "~C~ancel", cmCancel, bfNormal);
    Grid->Select();
}

// ---------------------------------------------------------------- TFormColorsDialog

TFormColorsDialog::TFormColorsDialog(TForm* aForm)
    : TDialog(TRect(1, 1, 39, 20), "Form Color Items"), FormRef(aForm) {
    if (FormRef) SavedPalette = FormRef->FormPalette;
    TScrollBar& bar = Insert(std::make_unique<TScrollBar>(TRect(35, 1, 36, 15)));
    RolesBox = &Insert(std::make_unique<TListBox>(TRect(1, 1, 35, 15), 1, &bar));
    auto names = std::make_unique<TStringItems>(5, 5);
    for (std::string_view n : FormColorRoles) names->Insert(std::string(n));
    RolesBox->NewList(std::move(names));
    InsertButton(*this, TRect(6, 16, 18, 18), "~O~k", cmOK, bfNormal);
    InsertButton(*this, TRect(20, 16, 32, 18), "~C~ancel", cmCancel, bfNormal);
    RolesBox->Select();
}

void TFormColorsDialog::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmListItemSelected &&
        event.Message.InfoPtr == RolesBox && !dynamic_cast<TButton*>(Current)) {
        int e = RolesBox->Focused + 1;
        if (e >= 1 && e <= FormColorRoleCount) ChooseColor(e);
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
}

bool TFormColorsDialog::ChooseColor(int e) {
    if (!FormRef || e < 1 || e > FormColorRoleCount) return false;
    auto d = Application->ValidView(std::make_unique<TColorSelDialog>());
    if (!d) return false;
    uint16_t v = PaletteEntry(FormRef->FormPalette, e);
    d->SetData(&v);
    const bool chosen = ExecOwner()->ExecView(d.get()) != cmCancel;
    if (chosen) {
        d->GetData(&v);
        SetPaletteEntry(FormRef->FormPalette, e, uint8_t(v));
        FormRef->DrawView();
    }
    return chosen;
}

// ---------------------------------------------------------------- the desktop palette

std::vector<TColorGroup> DesktopPaletteGroups() {
    auto group = [](const char* name, std::vector<TColorItem> items) {
        return TColorGroup{name, hcNoContext, std::move(items), 0};
    };
    auto numbered = [](int count, int width, int first) {
        std::vector<TColorItem> items;
        for (int n = 1; n <= count; ++n) {
            char text[8];
            std::snprintf(text, sizeof text, "%*d", width, n);
            items.push_back({text, uint8_t(first + n - 1)});
        }
        return items;
    };
    std::vector<TColorGroup> g;
    g.push_back(group("Desktop", {{"Color", 1}}));
    g.push_back(group("Menus", {{"Normal", 2}, {"Disabled", 3}, {"Shortcut", 4}, {"Selected", 5},
                                {"Selected disabled", 6}, {"Shortcut selected", 7}}));
    g.push_back(group("Dialogs/Forms",
                      {{"Frame passive", 32},     {"Frame active", 33},      {"Frame icons", 34},
                       {"Scroll bar page", 35},   {"Scroll bar icons", 36},  {"Static text", 37},
                       {"Label normal", 47},      {"Label selected", 17},    {"Label shortcut", 21},
                       {"Button normal", 41},     {"Button default", 42},    {"Button selected", 43},
                       {"Button disabled", 44},   {"Button shortcut", 45},   {"Button shadow", 46},
                       {"Cluster normal", 47},    {"Cluster selected", 48},  {"Cluster shortcut", 49},
                       {"Input normal", 50},      {"Input selected", 51},    {"Input arrow", 52},
                       {"History button", 53},    {"History sides", 54},     {"History bar page", 55},
                       {"History bar icons", 56}, {"List normal/inact", 57}, {"List focused", 58},
                       {"List selected", 59},     {"List divider", 60},      {"Information pane", 61}}));
    g.push_back(group("Viewer", {{"Frame passive", 8}, {"Frame active", 9}, {"Frame icons", 10},
                                 {"Scroll bar page", 11}, {"Scroll bar icons", 12}, {"Text", 13}}));
    g.push_back(group("Help", {{"Frame passive", 64}, {"Frame/background", 65}, {"Frame icons", 66},
                               {"Scroll bar page", 67}, {"Scroll bar icons", 68}, {"Help text", 69},
                               {"CrossRef normal", 70}, {"CrossRef selected", 71}}));
    g.push_back(group("Reserved", {{"Reserved 62", 62}, {"Reserved 63", 63}}));
    g.push_back(group("User Colors", numbered(64, 2, 64)));
    g.push_back(group("Std Colors", numbered(128, 3, 128)));
    return g;
}

void EditDesktopPalette() {
    if (!Application) return;
    auto d = Application->ValidView(std::make_unique<TColorDialog>(nullptr, DesktopPaletteGroups()));
    if (!d) return;
    d->HelpCtx = hcDesktopColor;
    TAppPalette& pal = Application->Palettes[TProgram::AppPalette];
    d->SetData(pal.data());
    if (ExecOwner()->ExecView(d.get()) != cmCancel) {
        // The dialog edits a palette of the same length, so the whole table comes back.
        d->GetData(pal.data());
        Application->RedrawAll();
    }
}
