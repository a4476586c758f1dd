#pragma once
// Turns the driver's raw input into the layer's events: double clicks, mouse
// auto-repeat while a button is held, reversed buttons and the shift state.
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/host/ShiftState.h"
#include "platform/screen/Driver.h"

class TEventQueue : public TMouseSettings {
public:
    explicit TEventQueue(TDriver& driver) : Driver(driver) {}

    // Waits at most timeoutUs for an event; false when none came.
    bool Get(TEvent& ev, int64_t timeoutUs);

    // The mouse as last reported.
    TPoint MouseWhere;
    uint8_t MouseButtons = 0;

private:
    TDriver& Driver;
    int64_t LastDownTime = -1'000'000'000;
    TPoint LastDownWhere{-1, -1};
    uint8_t LastDownButtons = 0;
    int64_t NextAuto = 0;
};
