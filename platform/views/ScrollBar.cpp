#include "platform/views/ScrollBar.h"

#include <algorithm>
#include <cstdint>

#include "platform/views/Group.h"

const TScrollChars TScrollBar::VChars{0x1E, 0x1F, 0xB1, 0xFE, 0xB2};   // ▲ ▼ ▒ ■ ▓
const TScrollChars TScrollBar::HChars{0x11, 0x10, 0xB1, 0xFE, 0xB2};   // ◄ ► ▒ ■ ▓

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    EventMask |= evMouseWheel;
    if (Size.X == 1) {
        GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        Chars = VChars;
    } else {
        GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        Chars = HChars;
    }
}

const TPalette* TScrollBar::GetPalette() const {
    // 1 page area, 2 arrows, 3 thumb.
    static const TPalette p[] = {3, 4, 5, 5};
    return p;
}

int TScrollBar::GetSize() const { return std::max(3, Vertical() ? Size.Y : Size.X); }

int TScrollBar::GetPos() const {
    int64_t range = int64_t(Max) - Min;
    if (range <= 0) return 1;
    int64_t pos = ((int64_t(Value) - Min) * (GetSize() - 3) + range / 2) / range + 1;
    return int(std::clamp<int64_t>(pos, 1, GetSize() - 2));
}

void TScrollBar::Draw() { DrawPos(DragPos > 0 ? DragPos : GetPos()); }

void TScrollBar::DrawPos(int pos) {
    int s = GetSize() - 1;
    TDrawBuffer b;
    b.MoveChar(0, Chars[0], uint8_t(GetColor(2)), 1);
    if (Max == Min) {
        b.MoveChar(1, Chars[4], uint8_t(GetColor(1)), s - 1);
    } else {
        b.MoveChar(1, Chars[2], uint8_t(GetColor(1)), s - 1);
        b.MoveChar(pos, Chars[3], uint8_t(GetColor(3)), 1);
    }
    b.MoveChar(s, Chars[1], uint8_t(GetColor(2)), 1);
    if (Vertical())
        WriteBuf(0, 0, 1, s + 1, b.Data);   // one cell a row
    else
        WriteLine(0, 0, s + 1, 1, b);
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::Clicked() { Message(Owner, evBroadcast, cmScrollBarClicked, this); }

int TScrollBar::ScrollStep(int part) {
    int step = (part & 1) ? 1 : -1;
    return step * ((part & 2) ? PgStep : ArStep);
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    if (aMax < aMin) aMax = aMin;
    aValue = std::clamp(aValue, aMin, aMax);
    int oldValue = Value;
    if (oldValue != aValue || Min != aMin || Max != aMax) {
        Value = aValue;
        Min = aMin;
        Max = aMax;
        DrawView();
        if (oldValue != aValue) ScrollDraw();
    }
    PgStep = aPgStep;
    ArStep = aArStep;
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(Value, aMin, aMax, PgStep, ArStep); }
void TScrollBar::SetStep(int aPgStep, int aArStep) { SetParams(Value, Min, Max, aPgStep, aArStep); }
void TScrollBar::SetValue(int aValue) { SetParams(aValue, Min, Max, PgStep, ArStep); }

void TScrollBar::StepValue(int64_t delta) {
    SetValue(int(std::clamp<int64_t>(int64_t(Value) + delta, Min, std::max(Min, Max))));
}

int TScrollBar::PartAt(TPoint m, int pos, int size) const {
    TRect extent = GetExtent();
    extent.Grow(1, 1);
    if (!extent.Contains(m)) return -1;
    int mark = Vertical() ? m.Y : m.X;
    if (mark == pos) return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < pos)
        part = sbPageLeft;
    else if (mark < size)
        part = sbPageRight;
    else
        part = sbRightArrow;
    if (Vertical()) part += 4;
    return part;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            Clicked();
            int pos = GetPos(), s = GetSize() - 1;
            int clickPart = PartAt(MakeLocal(event.Mouse.Where), pos, s);
            if (clickPart != sbIndicator) {
                // An arrow or a page area repeats while the button is held on it.
                do {
                    if (clickPart >= 0 && PartAt(MakeLocal(event.Mouse.Where), GetPos(), s) == clickPart)
                        StepValue(ScrollStep(clickPart));
                } while (MouseEvent(event, evMouseAuto));
            } else {
                // The thumb follows the mouse; the value is set on release.
                TRect extent = GetExtent();
                extent.Grow(1, 1);
                bool tracking = false;
                auto track = [&] {
                    TPoint m = MakeLocal(event.Mouse.Where);
                    tracking = extent.Contains(m);
                    int i = tracking ? std::clamp(Vertical() ? m.Y : m.X, 1, std::max(1, s - 1)) : GetPos();
                    if (i != pos) {
                        pos = i;
                        DragPos = pos;
                        DrawView();
                    }
                };
                do track();
                while (MouseEvent(event, evMouseMove));
                track();   // where the button was let go
                DragPos = 0;
                if (tracking && s > 2) {
                    int64_t span = s - 2;
                    SetValue(int(((int64_t(pos) - 1) * (int64_t(Max) - Min) + span / 2) / span + Min));
                }
                DrawView();
            }
            ClearEvent(event);
            break;
        }
        case evMouseWheel: {
            if (event.Mouse.Wheel == 0) break;
            StepValue(int64_t(event.Mouse.Wheel) * ArStep * 3);
            ClearEvent(event);
            break;
        }
        case evKeyDown: {
            if (!(State & sfVisible)) break;
            int clickPart = sbIndicator;
            int v = Value;
            TKeyCode k = ControlToArrow(event.Key.KeyCode);
            if (!Vertical()) {
                switch (k) {
                    case kbLeft: clickPart = sbLeftArrow; break;
                    case kbRight: clickPart = sbRightArrow; break;
                    case kbCtrlLeft: clickPart = sbPageLeft; break;
                    case kbCtrlRight: clickPart = sbPageRight; break;
                    case kbHome: v = Min; break;
                    case kbEnd: v = Max; break;
                    default: return;
                }
            } else {
                switch (k) {
                    case kbUp: clickPart = sbUpArrow; break;
                    case kbDown: clickPart = sbDownArrow; break;
                    case kbPgUp: clickPart = sbPageUp; break;
                    case kbPgDn: clickPart = sbPageDown; break;
                    case kbCtrlPgUp: v = Min; break;
                    case kbCtrlPgDn: v = Max; break;
                    default: return;
                }
            }
            Clicked();
            if (clickPart != sbIndicator)
                StepValue(ScrollStep(clickPart));
            else
                SetValue(v);
            ClearEvent(event);
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------- stored form

TScrollBar::TScrollBar(TStream& s) : TView(s) {
    EventMask |= evMouseWheel;
    Value = s.ReadI16();
    Min = s.ReadI16();
    Max = s.ReadI16();
    PgStep = s.ReadI16();
    ArStep = s.ReadI16();
    s.Read(Chars.data(), Chars.size());
    if (s.Ok() && (Max < Min || Value < Min || Value > Max)) s.Error(stReadError);
}

void TScrollBar::Store(TStream& s) const {
    TView::Store(s);
    for (int v : {Value, Min, Max, PgStep, ArStep}) s.WriteI16(int16_t(v));
    s.Write(Chars.data(), Chars.size());
}
