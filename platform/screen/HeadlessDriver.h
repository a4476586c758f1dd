#pragma once
// A virtual screen and an event queue for tests, benchmarks and scripted runs.
// Time is virtual: it moves only while the program waits with nothing to do.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/Driver.h"

// Thrown out of WaitEvent to stop a program whose test is over.
struct THeadlessStop {};

class THeadlessDriver : public TDriver {
public:
    THeadlessDriver(int width = 80, int height = 25);

    TPoint Size() const override;
    bool TakeResize(TPoint& newSize) override;
    bool WaitEvent(TEvent& ev, int64_t timeoutUs) override;
    void Flush(const TScreenBuffer& frame, TPoint cursor, TCursorShape shape) override;
    int64_t NowUs() override;
    void Bell() override;
    void Sleep(int) override {}
    bool SetRows(int rows) override;

    // ---- feeding ----
    void Push(const TEvent& ev);
    void Key(TKeyCode code, uint8_t shift = 0);
    // Types plain text, one key per character (code page 866 bytes).
    void Keys(std::string_view text);
    // Pastes UTF-8 text as a terminal's bracketed paste does (through its parser).
    void Paste(std::string_view utf8);
    void MouseDown(int x, int y, uint8_t buttons = mbLeftButton);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y, uint8_t buttons = mbLeftButton);
    // A press and a release at one place.
    void Click(int x, int y, uint8_t button = mbLeftButton);
    void Wheel(int x, int y, int8_t direction);
    // Lets this much virtual time pass in idle passes before the next event.
    void Wait(int ms);
    void Resize(int width, int height);
    // Runs fn on the program's thread when the program next asks for input, inside
    // whatever loop is running (a modal dialog's too).
    void Call(std::function<void()> fn);

    // ---- the program side while it runs on its own thread ----
    // Blocks until the program waits for input with nothing queued (and the screen
    // is painted), or has ended.
    void WaitIdle();
    // Lets the program make this many idle passes, then waits as WaitIdle.
    void RunIdle(int passes);
    // Makes every later wait throw THeadlessStop.
    void Stop();
    void MarkEnded();
    bool Ended() const;

    // Called when nothing is queued and the program waits: a scripted run uses it
    // to end. Without it the program blocks until an event is pushed.
    std::function<void()> OnExhausted;
    // Called once when the program closes the driver (a scripted run that quits).
    std::function<void()> OnClose;
    void Close() override;

    // ---- reading the screen ----
    // Row y as UTF-8, as the terminal would show it.
    std::string Line(int y) const;
    // All rows, each followed by a newline.
    std::string Text() const;
    TCell Cell(int x, int y) const;
    // The first place the UTF-8 text shows, or (-1, -1).
    TPoint Find(std::string_view utf8) const;
    bool Contains(std::string_view utf8) const { return Find(utf8).X >= 0; }
    // Row y's attributes as two hex digits per cell.
    std::string Attrs(int y) const;
    TPoint CursorPos() const;
    TCursorShape CursorShape() const;
    int Bells() const;
    int Flushes() const;

private:
    struct Item {
        TEvent ev;
        int64_t waitUs = 0;   // a pause when ev.What is evNothing
        TPoint resize{-1, -1};
        std::function<void()> call;
    };
    mutable std::mutex M;
    std::condition_variable Cv;
    std::deque<Item> Queue;
    TScreenBuffer Screen;
    TPoint Dim, CursorAt;
    TCursorShape Shape = TCursorShape::Hidden;
    bool ResizePending = false;
    int64_t Clock = 0;
    int IdleBudget = 0;
    bool Waiting = false;
    bool Stopped = false;
    bool HasEnded = false;
    int BellCount = 0, FlushCount = 0;
    uint8_t Held = 0;
    void PushItem(Item it);
};
