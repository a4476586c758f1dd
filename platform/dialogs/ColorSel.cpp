#include "platform/dialogs/ColorSel.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/Button.h"
#include "platform/controls/HotKey.h"
#include "platform/controls/Label.h"
#include "platform/views/ScrollBar.h"

namespace {
constexpr uint8_t kBlock = 0xDB;   // █
constexpr uint8_t kMark = 0x08;    // ◘

void* InfoOf(int v) { return reinterpret_cast<void*>(intptr_t(v)); }
}  // namespace

// ---------------------------------------------------------------- TColorSelector

TColorSelector::TColorSelector(const TRect& bounds, TColorSel aSelType) : TView(bounds), SelType(aSelType) {
    Options |= ofSelectable | ofFirstClick;
    EventMask |= evBroadcast;
    State |= sfCursorVis;
}

void TColorSelector::Draw() {
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', 0x70, Size.X);
        for (int x = 0; x < 4; ++x) {
            int c = y * 4 + x;
            if (c > MaxColor()) break;
            b.MoveChar(x * 3, kBlock, uint8_t(c), 3);
            if (c == Color) {
                b.PutChar(x * 3 + 1, kMark);
                // Black on black would hide the mark.
                if (c == 0) b.PutAttribute(x * 3 + 1, 0x70);
                Cursor = {x * 3 + 1, y};
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TColorSelector::ColorChanged() {
    Message(Owner, evBroadcast, SelType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged,
            InfoOf(Color));
}

void TColorSelector::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const int max = MaxColor();
    switch (event.What) {
        case evMouseDown: {
            do {
                if (MouseInView(event.Mouse.Where)) {
                    TPoint m = MakeLocal(event.Mouse.Where);
                    int c = m.Y * 4 + m.X / 3;
                    if (m.X < 12 && c <= max && c != Color) {
                        Color = uint8_t(c);
                        DrawView();
                        ColorChanged();
                    }
                }
            } while (MouseEvent(event, evMouseMove));
            ClearEvent(event);
            break;
        }
        case evKeyDown: {
            // A background taken from an attribute may be a bright one the grid doesn't show.
            int c = Color & max;
            const int rows = (max + 1) / 4;
            switch (ControlToArrow(event.Key.KeyCode)) {
                case kbLeft: c = c == 0 ? max : c - 1; break;
                case kbRight: c = c == max ? 0 : c + 1; break;
                case kbUp: c = c >= 4 ? c - 4 : c + 4 * (rows - 1); break;
                case kbDown: c = c + 4 <= max ? c + 4 : c % 4; break;
                default: return;
            }
            Color = uint8_t(c);
            DrawView();
            ColorChanged();
            ClearEvent(event);
            break;
        }
        case evBroadcast:
            if (event.Message.Command == cmColorSet) {
                uint8_t attr = uint8_t(event.Message.InfoInt());
                Color = SelType == csBackground ? uint8_t(attr >> 4) : uint8_t(attr & 0x0F);
                DrawView();
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- TMonoSelector

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TRadioButtons(bounds, {"Normal", "Highlight", "Underline", "Inverse"}) {
    EventMask |= evBroadcast;
}

void TMonoSelector::NewColor() {
    uint8_t attr = MonoColors[std::min<size_t>(Value, 3)];
    Message(Owner, evBroadcast, cmColorForegroundChanged, InfoOf(attr & 0x0F));
    Message(Owner, evBroadcast, cmColorBackgroundChanged, InfoOf(attr >> 4));
}

void TMonoSelector::Press(int item) {
    TRadioButtons::Press(item);
    NewColor();
}

void TMonoSelector::MovedTo(int item) {
    TRadioButtons::MovedTo(item);
    NewColor();
}

void TMonoSelector::HandleEvent(TEvent& event) {
    TRadioButtons::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmColorSet) {
        uint8_t attr = uint8_t(event.Message.InfoInt());
        Value = 0;
        for (int i = 0; i < 4; ++i)
            if (MonoColors[i] == attr) Value = uint16_t(i);
        Sel = Value;
        DrawView();
    }
}

// ---------------------------------------------------------------- TColorDisplay

TColorDisplay::TColorDisplay(const TRect& bounds, std::string_view aText) : TView(bounds), Text(aText) {
    EventMask |= evBroadcast;
}

void TColorDisplay::SetColor(uint8_t* aColor) {
    Color = aColor;
    Message(Owner, evBroadcast, cmColorSet, InfoOf(Color ? *Color : 0));
    DrawView();
}

void TColorDisplay::Draw() {
    uint8_t attr = Color ? *Color : ErrorAttrib;
    TDrawBuffer b;
    b.MoveChar(0, ' ', attr, Size.X);
    if (!Text.empty())
        for (int x = 0; x < Size.X; x += int(Text.size())) b.MoveStr(x, Text, attr, Size.X - x);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TColorDisplay::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evBroadcast || !Color) return;
    uint8_t v = uint8_t(event.Message.InfoInt());
    switch (event.Message.Command) {
        case cmColorBackgroundChanged:
            *Color = uint8_t((*Color & 0x0F) | ((v << 4) & 0xF0));
            DrawView();
            break;
        case cmColorForegroundChanged:
            *Color = uint8_t((*Color & 0xF0) | (v & 0x0F));
            DrawView();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- TColorGroupList

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, std::vector<TColorGroup>* aGroups)
    : TListViewer(bounds, 1, nullptr, aScrollBar), Groups(aGroups) {
    SetRange(Groups ? int(Groups->size()) : 0);
}

void TColorGroupList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (Groups && item >= 0 && item < int(Groups->size()))
        Message(Owner, evBroadcast, cmNewColorItem, &(*Groups)[size_t(item)]);
}

std::string TColorGroupList::GetText(int item, int maxLen) {
    if (!Groups || item < 0 || item >= int(Groups->size())) return {};
    return (*Groups)[size_t(item)].Name.substr(0, size_t(std::max(0, maxLen)));
}

void TColorGroupList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmSaveColorIndex && Groups && Focused >= 0 &&
        Focused < int(Groups->size()))
        (*Groups)[size_t(Focused)].Index = int(event.Message.InfoInt());
}

// ---------------------------------------------------------------- TColorItemList

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {
    EventMask |= evBroadcast;
    SetRange(0);
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (!Group || item < 0 || item >= int(Group->Items.size())) return;
    Message(Owner, evBroadcast, cmSaveColorIndex, InfoOf(item));
    Message(Owner, evBroadcast, cmNewColorIndex, InfoOf(Group->Items[size_t(item)].Index));
}

std::string TColorItemList::GetText(int item, int maxLen) {
    if (!Group || item < 0 || item >= int(Group->Items.size())) return {};
    return Group->Items[size_t(item)].Name.substr(0, size_t(std::max(0, maxLen)));
}

void TColorItemList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorItem) {
        Group = static_cast<TColorGroup*>(event.Message.InfoPtr);
        int count = Group ? int(Group->Items.size()) : 0;
        // Straight to the group's item: passing through item 0 (the scroll bar follows
        // the range) would make the group remember 0.
        int item = count > 0 ? std::clamp(Group->Index, 0, count - 1) : 0;
        Focused = item;
        TopItem = 0;
        SetRange(count);
        if (count > 0)
            FocusItem(item);
        else
            Message(Owner, evBroadcast, cmNewColorIndex, InfoOf(0));   // no entry
        DrawView();
    }
}

// ---------------------------------------------------------------- TColorDialog

TColorDialog::TColorDialog(const TPalette* aPalette, std::vector<TColorGroup> aGroups)
    : TDialog(TRect(0, 0, 61, 18), "Colors"), Groups(std::move(aGroups)) {
    Options |= ofCentered;
    if (aPalette) std::memcpy(Pal.data(), aPalette, size_t(aPalette[0]) + 1);

    auto* bar = &Insert(std::make_unique<TScrollBar>(TRect(18, 3, 19, 14)));
    GroupList = &Insert(std::make_unique<TColorGroupList>(TRect(3, 3, 18, 14), bar, &Groups));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 8, 3), "~G~roup", GroupList));

    bar = &Insert(std::make_unique<TScrollBar>(TRect(41, 3, 42, 14)));
    ItemList = &Insert(std::make_unique<TColorItemList>(TRect(21, 3, 41, 14), bar));
    Insert(std::make_unique<TLabel>(TRect(20, 2, 25, 3), "~I~tem", ItemList));

    ForSel = &Insert(std::make_unique<TColorSelector>(TRect(45, 3, 57, 7), csForeground));
    ForLabel = &Insert(std::make_unique<TLabel>(TRect(45, 2, 57, 3), "~F~oreground", ForSel));
    BakSel = &Insert(std::make_unique<TColorSelector>(TRect(45, 10, 57, 12), csBackground));
    BakLabel = &Insert(std::make_unique<TLabel>(TRect(45, 9, 57, 10), "~B~ackground", BakSel));

    Display = &Insert(std::make_unique<TColorDisplay>(TRect(44, 13, 58, 15), "Text "));

    MonoSel = &Insert(std::make_unique<TMonoSelector>(TRect(44, 3, 59, 7)));
    MonoLabel = &Insert(std::make_unique<TLabel>(TRect(43, 2, 49, 3), "Color", MonoSel));
    // A monochrome screen shows the looks it can give instead of colours.
    if (ShowMarkers()) {
        for (TView* v : std::initializer_list<TView*>{ForSel, ForLabel, BakSel, BakLabel}) v->Hide();
    } else {
        MonoSel->Hide();
        MonoLabel->Hide();
    }

    Insert(std::make_unique<TButton>(TRect(36, 15, 46, 17), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(48, 15, 58, 17), "Cancel", cmCancel, bfNormal));
    SelectNext(false);
    if (!Groups.empty()) GroupList->FocusItem(0);
}

uint8_t* TColorDialog::Entry(int index) {
    if (index < 1 || index > Pal[0]) return nullptr;
    return &Pal[size_t(index)];
}

void TColorDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex) {
        CurIndex = int(event.Message.InfoInt());
        Display->SetColor(Entry(CurIndex));
    }
}

uint16_t TColorDialog::GetHelpCtx() {
    if (State & sfDragging) return hcDragging;
    uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
    if (h != hcNoContext) return h;
    int g = GroupList->Focused;
    if (g >= 0 && g < int(Groups.size()) && Groups[size_t(g)].HelpCtx != hcNoContext)
        return Groups[size_t(g)].HelpCtx;
    return TView::GetHelpCtx();
}

uint16_t TColorDialog::DataSize() { return uint16_t(Pal[0] + 1); }

void TColorDialog::GetData(void* rec) { std::memcpy(rec, Pal.data(), size_t(Pal[0]) + 1); }

void TColorDialog::SetData(const void* rec) {
    const auto* p = static_cast<const uint8_t*>(rec);
    Pal.fill(0);
    std::memcpy(Pal.data(), p, size_t(p[0]) + 1);
    Display->SetColor(Entry(CurIndex));
}
