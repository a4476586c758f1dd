#include "platform/host/ShiftState.h"

#include "platform/app/EventQueue.h"

uint8_t GetShiftState() { return ShiftState; }
void SetShiftState(uint8_t state) { ShiftState = state; }
