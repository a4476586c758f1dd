// Arbitrary terminal input, cut into pieces that arrive at arbitrary times: the parser
// must not crash and must emit only well-formed events; and pieces that arrive at the
// same moment must read as the same bytes arriving whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/TermInput.h"

namespace {

void Check(const TEvent& ev) {
    switch (ev.What) {
        case evKeyDown:
            if (ev.Key.KeyCode == kbNoKey) std::abort();
            if (ev.Key.Shift & ~(kbLeftShift | kbCtrlShift | kbAltShift)) std::abort();
            // A paste gives characters only: no control key, no modifier.
            if (ev.Key.Pasted && (ev.Key.CharCode() < 0x20 || ev.Key.CharCode() == 0x7F || ev.Key.Shift)) std::abort();
            break;
        case evMouseDown: case evMouseUp: case evMouseMove: case evMouseWheel: {
            const TMouseEvent& m = ev.Mouse;
            if (m.Where.X < 0 || m.Where.Y < 0 || m.Where.X > 65535 || m.Where.Y > 65535) std::abort();
            if (m.Buttons & ~(mbLeftButton | mbRightButton | mbMiddleButton)) std::abort();
            if (m.Shift & ~(kbLeftShift | kbCtrlShift | kbAltShift)) std::abort();
            if (m.Double) std::abort();
            if ((ev.What == evMouseWheel) != (m.Wheel != 0)) std::abort();
            if (m.Wheel != 0 && m.Wheel != mwUp && m.Wheel != mwDown) std::abort();
            if (ev.What == evMouseDown && m.Buttons == 0) std::abort();
            break;
        }
        default:
            std::abort();
    }
}

bool Same(const std::vector<TEvent>& a, const std::vector<TEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].What != b[i].What) return false;
        if (a[i].What == evKeyDown) {
            if (a[i].Key.KeyCode != b[i].Key.KeyCode || a[i].Key.Shift != b[i].Key.Shift ||
                a[i].Key.Pasted != b[i].Key.Pasted)
                return false;
        } else {
            const TMouseEvent &m = a[i].Mouse, &n = b[i].Mouse;
            if (m.Buttons != n.Buttons || m.Where != n.Where || m.Shift != n.Shift ||
                m.Wheel != n.Wheel)
                return false;
        }
    }
    return true;
}

std::vector<TEvent> Drain(TTermInput& in) {
    std::vector<TEvent> out;
    TEvent ev;
    while (in.TakeEvent(ev)) out.push_back(ev);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TTermInput in;
    int64_t now = 0;
    size_t i = 0;
    // Each piece: a length byte, a time step byte, then that many bytes of input.
    while (i + 2 <= size) {
        size_t len = data[i] % 32;
        now += int64_t(data[i + 1]) * 1000;   // up to 255 ms later
        i += 2;
        len = len < size - i ? len : size - i;
        in.Feed(std::string_view(reinterpret_cast<const char*>(data + i), len), now);
        i += len;
        in.Timeout(now);
        int64_t d = in.Deadline();
        if (d >= 0 && d < now - TTermInput::SeqTimeoutUs) std::abort();
        TEvent ev;
        while (in.TakeEvent(ev)) Check(ev);
    }
    in.Flush();
    if (in.Deadline() != -1) std::abort();
    TEvent ev;
    while (in.TakeEvent(ev)) Check(ev);

    // The same pieces with no time between them, against all of their bytes at once.
    TTermInput pieces, whole;
    std::string all;
    for (i = 0; i + 2 <= size;) {
        size_t len = data[i] % 32;
        i += 2;
        len = len < size - i ? len : size - i;
        std::string_view piece(reinterpret_cast<const char*>(data + i), len);
        pieces.Feed(piece, 0);
        all.append(piece);
        i += len;
    }
    pieces.Flush();
    whole.Feed(all, 0);
    whole.Flush();
    if (!Same(Drain(pieces), Drain(whole))) std::abort();
    return 0;
}
