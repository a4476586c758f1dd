#include "kv0/shell/SizeFrame.h"

#include <algorithm>
#include <cstdint>

#include "kv0/shell/Commands.h"
#include "platform/views/Group.h"

TSizeFrame::TSizeFrame() : TView(TRect(0, 0, 10, 3)) {
    EventMask = evMouseDown | evKeyDown | evCommand;
    // F1 while sizing tells how the frame is worked.
    HelpCtx = cmItemSize;
}

const TPalette* TSizeFrame::GetPalette() const { return cpSizeFrame; }

void TSizeFrame::Draw() {
    // Only the border is drawn: what lies inside stays visible.
    uint8_t c = 1;
    int w = Size.X, h = Size.Y;
    if (w <= 0 || h <= 0) return;
    if (w == 1 && h == 1) {
        WriteChar(0, 0, 0xFE, c, 1);
        return;
    }
    if (h == 1) {
        WriteChar(0, 0, 0xC3, c, 1);
        if (w > 2) WriteChar(1, 0, 0xC4, c, w - 2);
        WriteChar(w - 1, 0, 0xB4, c, 1);
        return;
    }
    if (w == 1) {
        WriteChar(0, 0, 0xC2, c, 1);
        for (int y = 1; y < h - 1; ++y) WriteChar(0, y, 0xB3, c, 1);
        WriteChar(0, h - 1, 0xC1, c, 1);
        return;
    }
    WriteChar(0, 0, 0xDA, c, 1);
    if (w > 2) WriteChar(1, 0, 0xC4, c, w - 2);
    WriteChar(w - 1, 0, 0xBF, c, 1);
    for (int y = 1; y < h - 1; ++y) {
        WriteChar(0, y, 0xB3, c, 1);
        WriteChar(w - 1, y, 0xB3, c, 1);
    }
    WriteChar(0, h - 1, 0xC0, c, 1);
    if (w > 2) WriteChar(1, h - 1, 0xC4, c, w - 2);
    WriteChar(w - 1, h - 1, 0xD9, c, 1);
}

void TSizeFrame::SizeLimits(TPoint& min, TPoint& max) {
    min = TPoint(1, 1);
    max = Owner ? Owner->Size : TPoint(INT16_MAX, INT16_MAX);
}

void TSizeFrame::Place(TPoint origin, TPoint size) {
    TPoint mn, mx;
    SizeLimits(mn, mx);
    size.X = std::clamp(size.X, mn.X, std::max(mn.X, mx.X));
    size.Y = std::clamp(size.Y, mn.Y, std::max(mn.Y, mx.Y));
    if (Owner) {
        origin.X = std::clamp(origin.X, 0, std::max(0, Owner->Size.X - size.X));
        origin.Y = std::clamp(origin.Y, 0, std::max(0, Owner->Size.Y - size.Y));
    }
    Locate(TRect(origin, origin + size));
}

void TSizeFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evKeyDown:
            switch (event.Key.KeyCode) {
                case kbLeft: Place(Origin, Size - TPoint(1, 0)); break;
                case kbRight: Place(Origin, Size + TPoint(1, 0)); break;
                case kbUp: Place(Origin, Size - TPoint(0, 1)); break;
                case kbDown: Place(Origin, Size + TPoint(0, 1)); break;
                case kbCtrlLeft: Place(Origin - TPoint(1, 0), Size); break;
                case kbCtrlRight: Place(Origin + TPoint(1, 0), Size); break;
                case kbCtrlUp: Place(Origin - TPoint(0, 1), Size); break;
                case kbCtrlDown: Place(Origin + TPoint(0, 1), Size); break;
                case kbEnter: EndModal(cmOK); break;
                case kbEsc:
                    Locate(Saved);
                    EndModal(cmCancel);
                    break;
                default: return;
            }
            ClearEvent(event);
            break;
        case evMouseDown:
            if (event.Mouse.Buttons & mbRightButton) {
                EndModal(cmOK);
            } else if (Owner) {
                TPoint local = MakeLocal(event.Mouse.Where);
                TPoint mn, mx;
                SizeLimits(mn, mx);
                bool corner = local.X >= Size.X - 1 && local.Y >= Size.Y - 1;
                DragView(event, uint8_t((corner ? dmDragGrow : dmDragMove) | dmLimitAll),
                         Owner->GetExtent(), mn, mx);
            }
            ClearEvent(event);
            break;
        default:
            break;
    }
}

uint16_t TSizeFrame::Execute() {
    Saved = GetBounds();
    EndState = 0;
    while (EndState == 0) {
        TEvent e;
        GetEvent(e);
        HandleEvent(e);
    }
    return EndState;
}

void TSizeFrame::EndModal(uint16_t command) {
    if (State & sfModal)
        EndState = command;
    else
        TView::EndModal(command);
}
