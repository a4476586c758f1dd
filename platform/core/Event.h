#pragma once
// Events as the library delivers them: What, then the mouse, key or message part.
#include <cstdint>
#include "platform/core/Geometry.h"
#include "platform/core/Keys.h"

constexpr uint16_t evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002,
    evMouseMove = 0x0004, evMouseAuto = 0x0008, evMouseWheel = 0x0020, evKeyDown = 0x0010,
    evCommand = 0x0100, evBroadcast = 0x0200;
constexpr uint16_t evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;
// Events routed by position: the mouse and its wheel.
constexpr uint16_t evPositional = evMouse | evMouseWheel;

// Mouse buttons.
constexpr uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;
// Wheel directions in TMouseEvent::Wheel.
constexpr int8_t mwUp = -1, mwDown = 1;

// Mouse settings, in clock ticks of 1/18.2 s as the mouse dialog shows them; the
// event queue (TEventQueue) follows them.
struct TMouseSettings {
    static inline int DoubleDelay = 8;     // two presses within this many ticks make a double click
    static inline int RepeatDelay = 8;     // ticks before the first auto-repeat of a held button
    static inline bool MouseReverse = false;   // swap the left and right buttons
};

struct TMouseEvent {
    uint8_t Buttons = 0;
    bool Double = false;
    TPoint Where;
    uint8_t Shift = 0;   // shift-state bits at the time of the event
    int8_t Wheel = 0;    // evMouseWheel only
};

struct TKeyEvent {
    TKeyCode KeyCode = 0;
    uint8_t Shift = 0;   // shift-state bits at the time of the event
    // A character of a bracketed paste: text for an input line, never a command (no
    // hot letter, status key or menu sees it; with no input line focused it is dropped).
    bool Pasted = false;
    uint8_t CharCode() const { return uint8_t(KeyCode & 0xFF); }
    uint8_t ScanCode() const { return uint8_t(KeyCode >> 8); }
};

struct TMessageEvent {
    uint16_t Command = 0;
    void* InfoPtr = nullptr;
    // Some messages carry a number in place of a pointer.
    intptr_t InfoInt() const { return reinterpret_cast<intptr_t>(InfoPtr); }
};

struct TEvent {
    uint16_t What = evNothing;
    TMouseEvent Mouse;
    TKeyEvent Key;
    TMessageEvent Message;

    static TEvent KeyDown(TKeyCode code, uint8_t shift = 0) {
        TEvent e; e.What = evKeyDown; e.Key.KeyCode = code; e.Key.Shift = shift; return e;
    }
    static TEvent Command(uint16_t what, uint16_t command, void* info = nullptr) {
        TEvent e; e.What = what; e.Message.Command = command; e.Message.InfoPtr = info; return e;
    }
    static TEvent MouseEv(uint16_t what, TPoint where, uint8_t buttons, bool dbl = false) {
        TEvent e; e.What = what; e.Mouse.Where = where; e.Mouse.Buttons = buttons;
        e.Mouse.Double = dbl; return e;
    }
};
