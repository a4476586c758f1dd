#include "platform/app/EventQueue.h"

#include <algorithm>

namespace {
constexpr int64_t kTickUs = 54925;   // one tick of the PC clock
uint8_t Reverse(uint8_t b) {
    return uint8_t((b & ~3) | ((b & 1) << 1) | ((b & 2) >> 1));
}
}  // namespace

bool TEventQueue::Get(TEvent& ev, int64_t timeoutUs) {
    int64_t now = Driver.NowUs();
    if (MouseButtons) {
        int64_t untilAuto = NextAuto - now;
        if (untilAuto <= 0) {
            ev = TEvent::MouseEv(evMouseAuto, MouseWhere, MouseButtons);
            ev.Mouse.Shift = ShiftState;
            NextAuto = now + kTickUs;
            return true;
        }
        timeoutUs = std::min(timeoutUs, untilAuto);
    }
    if (!Driver.WaitEvent(ev, std::max<int64_t>(0, timeoutUs))) {
        if (MouseButtons && Driver.NowUs() >= NextAuto) return Get(ev, 0);
        return false;
    }
    now = Driver.NowUs();
    if (ev.What & evPositional) {
        if (MouseReverse) ev.Mouse.Buttons = Reverse(ev.Mouse.Buttons);
        ShiftState = uint8_t((ShiftState & ~(kbLeftShift | kbRightShift | kbCtrlShift | kbAltShift)) |
                             ev.Mouse.Shift);
        if (ev.What == evMouseDown) {
            uint8_t pressed = uint8_t(ev.Mouse.Buttons & ~MouseButtons);
            if (!pressed) pressed = ev.Mouse.Buttons;
            ev.Mouse.Double = pressed == LastDownButtons && ev.Mouse.Where == LastDownWhere &&
                              now - LastDownTime <= DoubleDelay * kTickUs;
            // A third press starts a new pair.
            LastDownTime = ev.Mouse.Double ? -1'000'000'000 : now;
            LastDownWhere = ev.Mouse.Where;
            LastDownButtons = pressed;
            NextAuto = now + RepeatDelay * kTickUs;
        }
        if (ev.What != evMouseWheel) {
            MouseWhere = ev.Mouse.Where;
            MouseButtons = ev.Mouse.Buttons;
        }
    } else if (ev.What == evKeyDown) {
        ShiftState = uint8_t((ShiftState & ~(kbLeftShift | kbRightShift | kbCtrlShift | kbAltShift)) |
                             ev.Key.Shift);
    }
    return true;
}
