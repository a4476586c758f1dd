#include "platform/views/ListViewer.h"

#include <algorithm>

#include "platform/views/Group.h"
#include "platform/views/ScrollBar.h"

namespace {
// Mouse auto-repeats to let pass before the list scrolls under a held button.
constexpr int MouseAutosToSkip = 4;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), HScrollBar(aHScrollBar), VScrollBar(aVScrollBar), NumCols(std::max(1, aNumCols)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast | evMouseWheel;
    UpdateSteps();
}

void TListViewer::UpdateSteps() {
    int cols = std::max(1, NumCols);
    if (VScrollBar) {
        if (cols == 1)
            VScrollBar->SetStep(std::max(1, Size.Y - 1), 1);
        else
            VScrollBar->SetStep(std::max(1, Size.Y * cols), std::max(1, Size.Y));
    }
    if (HScrollBar) HScrollBar->SetStep(std::max(1, Size.X / cols), 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    UpdateSteps();
}

const TPalette* TListViewer::GetPalette() const {
    // 1 active, 2 inactive, 3 focused, 4 selected, 5 divider.
    static const TPalette p[] = {5, 26, 26, 27, 28, 29};
    return p;
}

int TListViewer::PageItems() const { return std::max(1, Size.Y) * std::max(1, NumCols); }
int TListViewer::ColWidth() const { return Size.X / std::max(1, NumCols) + 1; }

std::string TListViewer::GetText(int item, int maxLen) {
    (void)item;
    (void)maxLen;
    return {};
}

bool TListViewer::IsSelected(int item) { return item == Focused; }

void TListViewer::SelectItem(int item) {
    (void)item;
    Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
    const bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
    const uint8_t normalColor = uint8_t(GetColor(active ? 1 : 2));
    const uint8_t focusedColor = uint8_t(GetColor(3));
    const uint8_t selectedColor = uint8_t(GetColor(4));
    const uint8_t dividerColor = uint8_t(GetColor(5));
    const int indent = HScrollBar ? std::max(0, HScrollBar->Value) : 0;
    const int colWidth = ColWidth();
    const int cols = std::max(1, NumCols);
    // Only the rows and columns a paint can show.
    const TRect clip = GetClipRect();
    int firstRow = 0, endRow = 0;
    PaintedRows(firstRow, endRow);
    const int firstCol = std::max(0, clip.A.X) / colWidth;
    const int endCol = std::min(cols, (std::min(Size.X, clip.B.X) + colWidth - 1) / colWidth);
    TDrawBuffer b;
    for (int i = firstRow; i < endRow; ++i) {
        for (int j = firstCol; j < endCol; ++j) {
            int item = j * Size.Y + i + TopItem;
            int curCol = j * colWidth;
            uint8_t color;
            if (active && Focused == item && Range > 0) {
                color = focusedColor;
                // Set directly: SetCursor would ask for another repaint from inside this one.
                Cursor = {curCol + 1, i};
            } else if (item < Range && IsSelected(item)) {
                color = selectedColor;
            } else {
                color = normalColor;
            }
            b.MoveChar(curCol, ' ', color, colWidth);
            if (item < Range) {
                std::string text = GetText(item, colWidth + indent);
                // Between the leading blank and the divider.
                b.MoveStr(curCol + 1, text, color, std::max(0, colWidth - 2), indent);
            } else if (i == 0 && j == 0) {
                b.MoveStr(curCol + 1, "<empty>", uint8_t(GetColor(1)), std::max(0, colWidth - 2));
            }
            b.MoveChar(curCol + colWidth - 1, 0xB3, dividerColor, 1);
        }
        WriteLine(0, i, Size.X, 1, b);
    }
}

void TListViewer::FocusItem(int item) {
    Focused = item;
    if (VScrollBar)
        VScrollBar->SetValue(item);
    else
        DrawView();
    const int rows = std::max(1, Size.Y), cols = std::max(1, NumCols);
    if (item < TopItem) {
        TopItem = cols == 1 ? item : item - item % rows;
    } else if (item >= TopItem + rows * cols) {
        TopItem = cols == 1 ? item - rows + 1 : item - item % rows - rows * (cols - 1);
    }
    TopItem = std::max(0, TopItem);
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    if (item < 0)
        item = 0;
    else if (item >= Range && Range > 0)
        item = Range - 1;
    if (Range != 0) FocusItem(item);
}

void TListViewer::SetRange(int aRange) {
    Range = std::max(0, aRange);
    if (Focused >= Range) Focused = std::max(0, Range - 1);
    if (Focused < 0) Focused = 0;
    // A shorter list must not leave the view scrolled past its items.
    const int rows = std::max(1, Size.Y);
    if (TopItem > Focused) TopItem = NumCols <= 1 ? Focused : Focused - Focused % rows;
    if (VScrollBar)
        VScrollBar->SetParams(Focused, 0, Range - 1, VScrollBar->PgStep, VScrollBar->ArStep);
    DrawView();
}

int TListViewer::ItemAt(TPoint m) const {
    return m.Y + Size.Y * (m.X / std::max(1, ColWidth())) + TopItem;
}

void TListViewer::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
            if (!bar) continue;
            if (GetState(sfActive) && GetState(sfVisible))
                bar->Show();
            else
                bar->Hide();
        }
        DrawView();
    }
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const int rows = std::max(1, Size.Y), cols = std::max(1, NumCols);
    if (event.What == evMouseDown) {
        const bool dbl = event.Mouse.Double;
        int oldItem = Focused;
        int newItem = MouseInView(event.Mouse.Where) ? ItemAt(MakeLocal(event.Mouse.Where)) : oldItem;
        int count = 0;
        do {
            if (newItem != oldItem) FocusItemNum(newItem);
            oldItem = newItem;
            TPoint m = MakeLocal(event.Mouse.Where);
            if (MouseInView(event.Mouse.Where)) {
                newItem = ItemAt(m);
            } else if (event.What == evMouseAuto && ++count >= MouseAutosToSkip) {
                // Held outside the list: it scrolls towards the mouse.
                count = 0;
                if (cols == 1) {
                    if (m.Y < 0) newItem = Focused - 1;
                    else if (m.Y >= Size.Y) newItem = Focused + 1;
                } else {
                    if (m.X < 0) newItem = Focused - rows;
                    else if (m.X >= Size.X) newItem = Focused + rows;
                    else if (m.Y < 0) newItem = Focused - Focused % rows;
                    else if (m.Y >= Size.Y) newItem = Focused - Focused % rows + rows - 1;
                }
            }
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        FocusItemNum(newItem);
        DrawView();
        if (dbl && Range > Focused) SelectItem(Focused);
        ClearEvent(event);
    } else if (event.What == evMouseWheel) {
        if (event.Mouse.Wheel == 0) return;
        FocusItemNum(Focused + event.Mouse.Wheel * 3 * (cols == 1 ? 1 : rows));
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        int newItem;
        if (event.Key.CharCode() == ' ' && Focused < Range) {
            SelectItem(Focused);
            newItem = Focused;
        } else {
            switch (ControlToArrow(event.Key.KeyCode)) {
                case kbUp: newItem = Focused - 1; break;
                case kbDown: newItem = Focused + 1; break;
                case kbRight:
                    if (cols == 1) return;
                    newItem = Focused + rows;
                    break;
                case kbLeft:
                    if (cols == 1) return;
                    newItem = Focused - rows;
                    break;
                case kbPgDn: newItem = Focused + rows * cols; break;
                case kbPgUp: newItem = Focused - rows * cols; break;
                case kbHome: newItem = TopItem; break;
                case kbEnd: newItem = TopItem + rows * cols - 1; break;
                case kbCtrlPgDn: newItem = Range - 1; break;
                case kbCtrlPgUp: newItem = 0; break;
                default: return;
            }
        }
        FocusItemNum(newItem);
        DrawView();
        ClearEvent(event);
    } else if (event.What == evBroadcast && (Options & ofSelectable) && event.Message.InfoPtr &&
               (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
        if (event.Message.Command == cmScrollBarClicked) {
            Select();
        } else if (event.Message.Command == cmScrollBarChanged) {
            if (event.Message.InfoPtr == VScrollBar) FocusItemNum(VScrollBar->Value);
            DrawView();
        }
    }
}

// ---------------------------------------------------------------- stored form

TListViewer::TListViewer(TStream& s) : TView(s) {
    EventMask |= evMouseWheel;
    s.ReadPeerIndex(HScrollBar);
    s.ReadPeerIndex(VScrollBar);
    NumCols = s.ReadI16();
    TopItem = s.ReadI16();
    Focused = s.ReadI16();
    Range = s.ReadI16();
    if (s.Ok() && (NumCols < 1 || NumCols > maxViewSize || TopItem < 0 || Focused < 0 || Range < 0))
        s.Error(stReadError);
}

void TListViewer::Store(TStream& s) const {
    TView::Store(s);
    s.WritePeerIndex(HScrollBar);
    s.WritePeerIndex(VScrollBar);
    for (int v : {NumCols, TopItem, Focused, Range}) s.WriteI16(int16_t(v));
}
