#include "platform/controls/Cluster.h"

#include <algorithm>

#include "platform/core/Endian.h"
#include "platform/stream/Collection.h"
#include "platform/views/Group.h"

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), Strings(std::move(aStrings)), StringsLimit(int(Strings.size())) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    Cursor = {2, 0};
    State |= sfCursorVis;
}

const TPalette* TCluster::GetPalette() const {
    static const TPalette p[] = {5, 16, 17, 18, 18, 31};
    return p;
}

uint16_t TCluster::DataSize() { return 2; }

void TCluster::GetData(void* rec) {
    PutLE16(static_cast<uint8_t*>(rec), Value);
    DrawView();
}

void TCluster::SetData(const void* rec) {
    Value = GetLE16(static_cast<const uint8_t*>(rec));
    DrawView();
}

bool TCluster::ButtonState(int item) const {
    if (item < 0 || item >= int(Strings.size())) return false;
    return item >= 32 || (EnableMask >> item) & 1;
}

void TCluster::SetButtonState(uint32_t aMask, bool enable) {
    if (enable)
        EnableMask |= aMask;
    else
        EnableMask &= ~aMask;
    bool any = false;
    for (int i = 0; i < int(Strings.size()) && !any; ++i) any = ButtonState(i);
    if (any)
        Options |= ofSelectable;
    else
        Options &= uint16_t(~ofSelectable);
    DrawView();
}

bool TCluster::Mark(int item) const {
    (void)item;
    return false;
}

void TCluster::Press(int item) { (void)item; }
void TCluster::MovedTo(int item) { (void)item; }

int TCluster::Column(int item) const {
    int rows = Rows();
    if (item < rows) return 0;
    int width = 0, col = -6;
    for (int i = 0; i <= item; ++i) {
        if (i % rows == 0) {
            col += width + 6;
            width = 0;
        }
        if (i < int(Strings.size())) width = std::max(width, CStrLen(Strings[size_t(i)]));
    }
    return col;
}

int TCluster::Row(int item) const { return item % Rows(); }

int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    int rows = Rows();
    int i = 0;
    while (p.X >= Column(i + rows)) i += rows;
    int s = i + p.Y;
    return s < int(Strings.size()) ? s : -1;
}

void TCluster::DrawMultiBox(std::string_view icon, std::string_view markers) {
    uint16_t cNorm = GetColor(0x0301);
    uint16_t cSel = GetColor(0x0402);
    uint16_t cDis = GetColor(0x0505);
    int rows = Rows();
    int count = int(Strings.size());
    bool focused = (State & sfFocused) != 0;
    bool showMarkers = ShowMarkers();
    TDrawBuffer b;
    int firstRow = 0, endRow = 0;
    PaintedRows(firstRow, endRow);
    for (int y = firstRow; y < endRow; ++y) {
        b.MoveChar(0, ' ', uint8_t(cNorm), Size.X);
        for (int cur = y; cur < count; cur += rows) {
            int col = Column(cur);
            if (col >= Size.X) break;
            uint16_t color = !ButtonState(cur) ? cDis : (cur == Sel && focused) ? cSel : cNorm;
            int next = Column(cur + rows);
            b.MoveChar(col, ' ', uint8_t(color), next - col);
            b.MoveStr(col, icon, uint8_t(color));
            int m = MultiMark(cur);
            if (m >= 0 && size_t(m) < markers.size()) b.PutChar(col + 2, uint8_t(markers[size_t(m)]));
            b.MoveCStr(col + 5, Strings[size_t(cur)], color);
            if (showMarkers && focused && cur == Sel) {
                b.PutChar(col, 0xAF);
                b.PutChar(next - 1, 0xAE);
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
    // Placed while painting, so it must not ask for another paint.
    if (Sel >= 0 && Sel < count) Cursor = {Column(Sel) + 2, Row(Sel)};
}

void TCluster::DrawBox(std::string_view icon, uint8_t marker) {
    std::string markers = " ";
    markers += char(marker);
    DrawMultiBox(icon, markers);
}

void TCluster::MoveSel(int s) {
    if (s < 0) return;
    Sel = s;
    MovedTo(Sel);
    DrawView();
}

int TCluster::Step(int (*next)(int s, int count, int rows)) const {
    int count = int(Strings.size());
    if (count == 0) return -1;
    int s = std::clamp(Sel, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        s = next(s, count, Rows());
        if (ButtonState(s)) return s;
    }
    return -1;
}

int TCluster::HotItem(const TEvent& event) const {
    bool plain = (Owner && Owner->Phase == phPostProcess) || (State & sfFocused);
    for (int i = 0; i < int(Strings.size()); ++i)
        if (IsHotKeyEvent(event, HotKey(Strings[size_t(i)]), plain)) return i;
    return -1;
}

bool TCluster::TakesHotKey(const TEvent& event) const {
    if (!(Options & ofSelectable) || (State & sfDisabled)) return false;
    int i = HotItem(event);
    return i >= 0 && ButtonState(i);
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) return;
    if (event.What == evMouseDown) {
        int i = FindSel(MakeLocal(event.Mouse.Where));
        if (i != -1 && ButtonState(i)) Sel = i;
        DrawView();
        do {
            // The cursor shows only while the mouse is over the item it went down on.
            bool over = FindSel(MakeLocal(event.Mouse.Where)) == Sel && ButtonState(Sel);
            SetState(sfCursorVis, over);
        } while (MouseEvent(event, evMouseMove));
        SetState(sfCursorVis, true);
        if (FindSel(MakeLocal(event.Mouse.Where)) == Sel && ButtonState(Sel)) {
            Press(Sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;
    bool focused = (State & sfFocused) != 0;
    switch (ControlToArrow(event.Key.KeyCode)) {
        case kbUp:
            if (!focused) return;
            MoveSel(Step([](int s, int n, int) { return s > 0 ? s - 1 : n - 1; }));
            ClearEvent(event);
            return;
        case kbDown:
            if (!focused) return;
            MoveSel(Step([](int s, int n, int) { return s + 1 < n ? s + 1 : 0; }));
            ClearEvent(event);
            return;
        case kbRight:
            if (!focused) return;
            // To the same row of the next column; from the last column to the next row
            // of the first.
            MoveSel(Step([](int s, int n, int rows) {
                s += rows;
                if (s >= n) {
                    s = (s + 1) % rows;
                    if (s >= n) s = 0;
                }
                return s;
            }));
            ClearEvent(event);
            return;
        case kbLeft:
            if (!focused) return;
            MoveSel(Step([](int s, int n, int rows) {
                if (s <= 0) return n - 1;
                s -= rows;
                if (s < 0) {
                    s = ((n + rows - 1) / rows) * rows + s - 1;
                    if (s >= n) s = n - 1;
                }
                return s;
            }));
            ClearEvent(event);
            return;
        default:
            break;
    }
    int hot = HotItem(event);
    if (hot >= 0) {
        if (ButtonState(hot) && !(State & sfDisabled) && !EarlierSiblingTakes(this, event)) {
            if (Focus()) {
                Sel = hot;
                MovedTo(Sel);
                Press(Sel);
                DrawView();
            }
            ClearEvent(event);
        }
        return;
    }
    if (event.Key.CharCode() == ' ' && focused && ButtonState(Sel)) {
        Press(Sel);
        DrawView();
        ClearEvent(event);
    }
}

void TCluster::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == sfSelected && enable && !ButtonState(Sel)) {
        // The selection may not rest on a disabled item.
        int count = int(Strings.size());
        for (int i = 1; i <= count; ++i) {
            int s = ((Sel < 0 ? -1 : Sel) + i) % count;
            if (ButtonState(s)) {
                MoveSel(s);
                break;
            }
        }
    }
    DrawView();
}

// ---------------------------------------------------------------- check boxes

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }

bool TCheckBoxes::Mark(int item) const { return item >= 0 && item < 16 && ((Value >> item) & 1); }

// Value holds 16 bits: the items from 16 on have nothing to toggle.
void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < 16) Value ^= uint16_t(1u << item);
}

// ---------------------------------------------------------------- radio buttons

void TRadioButtons::Draw() { DrawBox(" ( ) ", 0x07); }

bool TRadioButtons::Mark(int item) const { return item == Value; }

void TRadioButtons::Press(int item) { Value = uint16_t(item); }

void TRadioButtons::MovedTo(int item) { Value = uint16_t(item); }

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    // A value past the items presses none of them; the focus stays on an item.
    if (Value < Strings.size())
        Sel = Value;
    else
        Sel = 0;
}

// ---------------------------------------------------------------- stored form

TCluster::TCluster(TStream& s) : TView(s) {
    // The later version's cluster holds a 32-bit value and an enable mask in a layout
    // that is not ours to guess: refused rather than misread.
    if (Options & ofVersion20) s.Error(stGetError);
    Value = s.ReadU16();
    Sel = s.ReadI16();
    TStringItems items(s);
    Strings.assign(items.begin(), items.end());
    StringsLimit = items.Limit;
    StringsDelta = items.Delta;
    if (s.Ok() && (Sel < 0 || (Sel > 0 && Sel >= int(Strings.size())))) s.Error(stReadError);
    if (!s.Ok()) Sel = 0;
}

void TCluster::Store(TStream& s) const {
    StoreViewPart(s, Options & ~ofVersion20);
    s.WriteU16(Value);
    s.WriteI16(int16_t(Sel));
    TStringItems items(StringsLimit, StringsDelta);
    for (const std::string& text : Strings) items.Insert(text);
    items.Store(s);
}
