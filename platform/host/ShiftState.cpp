#include "platform/host/ShiftState.h"

uint8_t ShiftState = 0;

uint8_t GetShiftState() { return ShiftState; }
void SetShiftState(uint8_t state) { ShiftState = state; }
