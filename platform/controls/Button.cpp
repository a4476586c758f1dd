#include "platform/controls/Button.h"

#include <algorithm>

#include "platform/views/Group.h"

namespace {
constexpr uint8_t kShadowTop = 0xDC, kShadowSide = 0xDB, kShadowBottom = 0xDF;   // ▄ █ ▀
}

TButton::TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds), Title(aTitle), Command(aCommand), Flags(aFlags), AmDefault((aFlags & bfDefault) != 0) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(aCommand)) State |= sfDisabled;
}

const TPalette* TButton::GetPalette() const {
    static const TPalette p[] = {8, 10, 11, 12, 13, 14, 14, 14, 15};
    return p;
}

void TButton::Draw() { DrawState(Down); }

void TButton::DrawState(bool down) {
    // Colour pairs: text in the low byte, hot letter in the high byte.
    uint16_t cButton = GetColor(0x0501);
    if (State & sfDisabled)
        cButton = GetColor(0x0404);
    else if (State & sfActive) {
        if (State & sfSelected)
            cButton = GetColor(0x0703);
        else if (AmDefault)
            cButton = GetColor(0x0602);
    }
    uint8_t cShadow = uint8_t(GetColor(8));
    bool markers = ShowMarkers();
    int s = Size.X - 1;
    int titleRow = Size.Y / 2 - 1;
    uint8_t bottomCh = down || markers ? ' ' : kShadowBottom;
    TDrawBuffer b;
    int firstRow = 0, endRow = 0;
    PaintedRows(firstRow, endRow);
    for (int y = firstRow; y <= Size.Y - 2 && y < endRow; ++y) {
        b.MoveChar(0, ' ', uint8_t(cButton), Size.X);
        b.PutAttribute(0, cShadow);
        int indent;
        if (down) {
            b.PutAttribute(1, cShadow);
            indent = 2;
        } else {
            b.PutAttribute(s, cShadow);
            if (!markers) b.PutChar(s, y == 0 ? kShadowTop : kShadowSide);
            indent = 1;
        }
        if (y == titleRow) {
            int l = 1;
            if (!(Flags & bfLeftJust)) l = std::max(1, (s - CStrLen(Title) - 1) / 2);
            // The title is cut at the face's right end, never drawn over the shadow.
            TDrawBuffer t;
            int n = t.MoveCStr(0, Title, cButton);
            b.MoveBuf(indent + l, t.Data, std::clamp(s - 1 - l, 0, n));
            if (markers && !down) {
                uint8_t left = ' ', right = ' ';
                if (State & sfSelected) { left = 0xAF; right = 0xAE; }            // » «
                else if (AmDefault) { left = 0x1A; right = 0x1B; }               // → ←
                b.PutChar(0, left);
                b.PutChar(s, right);
            }
        }
        if (markers && !down) {
            b.PutChar(1, '[');
            b.PutChar(s - 1, ']');
        }
        WriteLine(0, y, Size.X, 1, b);
    }
    b.MoveChar(0, ' ', cShadow, 2);
    b.MoveChar(2, bottomCh, cShadow, s - 1);
    WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

bool TButton::TakesHotKey(const TEvent& event) const {
    if (State & sfDisabled) return false;
    uint8_t c = HotKey(Title);
    bool post = Owner && Owner->Phase == phPostProcess;
    if (IsHotKeyEvent(event, c, post)) return true;
    return (State & sfFocused) && event.What == evKeyDown && event.Key.CharCode() == ' ';
}

void TButton::HandleEvent(TEvent& event) {
    TRect clickRect = GetExtent();
    clickRect.A.X++;
    clickRect.B.X--;
    clickRect.B.Y--;
    if (event.What == evMouseDown && !clickRect.Contains(MakeLocal(event.Mouse.Where))) ClearEvent(event);
    if (Flags & bfGrabFocus) TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown:
            if (!(State & sfDisabled)) {
                // While held, the press area takes in the shadow column too.
                clickRect.B.X++;
                bool down = false;
                do {
                    bool inside = clickRect.Contains(MakeLocal(event.Mouse.Where));
                    if (down != inside) {
                        down = inside;
                        Down = down;
                        DrawView();
                    }
                } while (MouseEvent(event, evMouseMove));
                Down = false;
                DrawView();
                if (down) Press();
            }
            ClearEvent(event);
            break;
        case evKeyDown:
            if (TakesHotKey(event) && !EarlierSiblingTakes(this, event)) {
                Press();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            switch (event.Message.Command) {
                case cmDefault:
                    if (AmDefault && !(State & sfDisabled)) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if (Flags & bfDefault) {
                        AmDefault = event.Message.Command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                case cmCommandSetChanged:
                    SetState(sfDisabled, !CommandEnabled(Command));
                    DrawView();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void TButton::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
    if (Flags & bfDefault) return;
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::Press() {
    Message(Owner, evBroadcast, cmRecordHistory, nullptr);
    if (Flags & bfBroadcast)
        Message(Owner, evBroadcast, Command, this);
    else
        PutEvent(TEvent::Command(evCommand, Command, this));
}

// ---------------------------------------------------------------- stored form

TButton::TButton(TStream& s) : TView(s) {
    Title = s.ReadStr();
    Command = s.ReadU16();
    Flags = s.ReadU8();
    AmDefault = s.ReadU8() != 0;
    if (!CommandEnabled(Command)) State |= sfDisabled;
}

void TButton::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Title);
    s.WriteU16(Command);
    s.WriteU8(Flags);
    s.WriteU8(AmDefault ? 1 : 0);
}
