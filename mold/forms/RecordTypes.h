#pragma once
// Fields of forms' data records that C++ has no type for: the 6-byte real of the R field
// and the 80-bit extended real of the E field, kept as their bytes, with the values they
// stand for.
#include <cstdint>

#include "mold/forms/RealFormats.h"

#pragma pack(push, 1)
struct TReal48 {
    uint8_t Bytes[6] = {};
    long double Value() const { return FromReal48(Bytes); }
    // False (and 0) when the value is too large for the type.
    bool Set(long double v) { return ToReal48(v, Bytes); }
};

struct TExtended80 {
    uint8_t Bytes[10] = {};
    long double Value() const { return FromExtended(Bytes); }
    void Set(long double v) { ToExtended(v, Bytes); }
};
#pragma pack(pop)

static_assert(sizeof(TReal48) == 6 && sizeof(TExtended80) == 10);
