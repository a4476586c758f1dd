#pragma once
// The DOS version the programs are told they run on. There is no DOS underneath, so
// it is fixed at 5.0: every test of "DOS 3 or later" takes the newer way.
#include <cstdint>

constexpr uint8_t DosMajorVersion = 5, DosMinorVersion = 0;

// As DOS returns it: the major number in the low byte, the minor in the high byte.
constexpr uint16_t DosVersion() { return uint16_t(DosMajorVersion | (DosMinorVersion << 8)); }
