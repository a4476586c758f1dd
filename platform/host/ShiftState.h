#pragma once
// The BIOS keyboard shift-state byte (kbRightShift … kbInsState). The layer sets its
// shift, Ctrl and Alt bits from each terminal event and keeps the lock bits; the
// demonstration player writes it, and the programs clear it at exit.
#include <cstdint>

// The byte itself, kept by the event queue from the latest input.
extern uint8_t ShiftState;

uint8_t GetShiftState();
void SetShiftState(uint8_t state);
