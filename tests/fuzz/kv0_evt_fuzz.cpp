// The event file reader: hostile bytes read entry by entry as a playback reads them.
// Every entry read must be written back as a line that reads again to the same entry;
// a damaged line must leave an empty entry and a reason.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "kv0/shell/EventFile.h"

namespace {

[[noreturn]] void Fail() { std::abort(); }

bool Same(const TEvent& a, const TEvent& b) {
    if (a.What != b.What) return false;
    if (a.What == evKeyDown) return a.Key.KeyCode == b.Key.KeyCode;
    if (a.What & (evMouse | evMouseWheel))
        return a.Mouse.Where == b.Mouse.Where && a.Mouse.Buttons == b.Mouse.Buttons &&
               a.Mouse.Double == b.Mouse.Double && a.Mouse.Wheel == b.Mouse.Wheel;
    return a.Message.Command == b.Message.Command && a.Message.InfoPtr == b.Message.InfoPtr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    TEventFile f(std::make_unique<std::istringstream>(text), "fuzz.evt");
    TEvent e;
    std::string caption;
    int entries = 0;
    while (!f.AtEnd()) {
        if (++entries > int(size) + 1) Fail();   // every entry takes a byte at least
        if (!f.Read(e, caption)) {
            if (f.Error.empty() || e.What != evNothing || !caption.empty()) Fail();
            continue;
        }
        // Commands come back without a pointer.
        if (e.What == evCommand && e.Message.InfoPtr) Fail();
        if (e.What == evBroadcast) Fail();
        std::string line = caption.empty() ? FormatEventLine(e) : FormatCaptionLine(caption);
        if (e.What == evCommand) line = "command " + std::to_string(e.Message.Command);
        TEvent again;
        std::string captionAgain, why;
        if (!ParseEventLine(line, again, captionAgain, why)) Fail();
        if (captionAgain != caption || !Same(again, e)) Fail();
    }
    if (f.Read(e, caption)) Fail();
    return 0;
}
