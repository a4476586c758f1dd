#pragma once
// What the program needs of a screen and an input device. The terminal driver
// talks to a real terminal; the headless driver keeps a virtual screen for tests.
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/core/Event.h"
#include "platform/screen/Screen.h"

enum class TCursorShape : uint8_t { Hidden, Underline, Block };

class TDriver {
public:
    virtual ~TDriver() = default;

    // Takes the device over (raw mode, alternate screen) and gives it back.
    virtual bool Open() { return true; }
    virtual void Close() {}

    // The screen size in cells.
    virtual TPoint Size() const = 0;
    // True once after the screen size changed; newSize is the new size.
    virtual bool TakeResize(TPoint& newSize) { (void)newSize; return false; }

    // Waits at most timeoutUs microseconds for one input event. Returns true with
    // ev filled when one came. Mouse events are raw: evMouseDown, evMouseUp,
    // evMouseMove with Buttons held after the change, evMouseWheel; Double and
    // auto-repeat are the program's. Keys are BIOS key codes.
    virtual bool WaitEvent(TEvent& ev, int64_t timeoutUs) = 0;

    // Shows a frame: sends only the cells that differ from what is shown.
    virtual void Flush(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) = 0;
    // Forgets what is shown, so that the next Flush sends the whole frame.
    virtual void Invalidate() {}

    // A monotonic clock in microseconds.
    virtual int64_t NowUs() = 0;

    // Rings the terminal bell.
    virtual void Bell() {}
    // Pauses the program for ms milliseconds (the speaker's Delay); a virtual screen
    // does not wait.
    virtual void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // Asks for a screen of this many rows (25 or 50); false when it can't.
    virtual bool SetRows(int rows) { (void)rows; return false; }

    // Gives the terminal back for a child process, and takes it again.
    virtual void Suspend() {}
    virtual void Resume() {}
};
