// The demonstration player: hostile bytes as "molddemo.dat", played back through the
// player's hooks as the designer's event loop calls them (calibration by clock ticks,
// idle passes, empty events that the player fills). Every event it injects must be one
// a recording could hold: a known kind, a mouse inside the screen, a command without a
// pointer, and it must encode to a record that decodes to the same event. Playback ends
// at the end of the file or at the first damaged record, never later.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "mold/shell/Commands.h"
#include "mold/shell/Demo.h"

namespace {

[[noreturn]] void Fail() { std::abort(); }

bool Same(const TEvent& a, const TEvent& b) {
    if (a.What != b.What) return false;
    if (a.What & evMouse)
        return a.Mouse.Where == b.Mouse.Where && a.Mouse.Buttons == b.Mouse.Buttons && a.Mouse.Double == b.Mouse.Double;
    if (a.What == evKeyDown) return a.Key.KeyCode == b.Key.KeyCode;
    return a.Message.Command == b.Message.Command && a.Message.InfoPtr == b.Message.InfoPtr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("molddemo.dat", 0);
    if (fd < 0) Fail();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) Fail();
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const TPoint screen{80, 25};

    TDemoRecorder demo(false, path);
    if (demo.OpenError) Fail();
    demo.AfterAppInit();
    // Three clock ticks with 450 idle passes between the last two: the rate of 1.
    for (int tick = 0; tick < 3; ++tick) {
        TEvent e = TEvent::Command(evBroadcast, cmClockTick);
        if (!demo.HandleEvent(e)) Fail();
        for (int i = 0; tick == 1 && i < 450; ++i) demo.Idle();
    }
    if (!demo.DemoRunning) Fail();

    const size_t records = size >= 4 ? (size - 4) / (DemoRecordSize - 4) : 0;
    size_t injected = 0;
    for (int pass = 0; pass < 20000 && !demo.PlaybackEnded; ++pass) {
        demo.Idle();
        TEvent e;
        demo.InputEvent(e, screen);
        if (e.What == evNothing) continue;
        if (++injected > records) Fail();
        switch (e.What) {
            case evMouseDown: case evMouseUp: case evMouseMove: case evMouseAuto:
                if (!TRect(0, 0, screen.X, screen.Y).Contains(e.Mouse.Where)) Fail();
                break;
            case evKeyDown: break;
            case evCommand: case evBroadcast:
                if (e.Message.InfoPtr) Fail();
                break;
            default: Fail();
        }
        uint8_t rec[8];
        EncodeDemoEvent(e, rec);
        TEvent back;
        if (!DecodeDemoEvent(rec, screen, back) || !Same(back, e)) Fail();
    }
    demo.Close();
    return 0;
}
