#include "mold/forms/RealFormats.h"

#include <cmath>
#include <cstring>

namespace {

// Nearest whole number, ties to the even one, whatever the rounding mode is.
long double RoundEven(long double v) {
    long double f = std::floor(v);
    long double d = v - f;
    if (d > 0.5L || (d == 0.5L && std::fmod(f, 2.0L) != 0)) f += 1;
    return f;
}

}  // namespace

bool ToReal48(long double value, uint8_t out[6]) {
    std::memset(out, 0, 6);
    if (!std::isfinite(value)) return false;
    if (value == 0) return true;
    bool negative = std::signbit(value);
    int e = 0;
    long double m = std::frexp(std::fabs(value), &e);   // value = m * 2^e, m in [0.5, 1)
    auto frac = static_cast<uint64_t>(RoundEven(std::ldexp(2 * m - 1, 39)));
    if (frac >> 39) {
        frac = 0;
        ++e;
    }
    int biased = e + 128;
    if (biased > 255) return false;
    if (biased < 1) return true;
    uint64_t bits = frac | (negative ? uint64_t(1) << 39 : 0);
    out[0] = uint8_t(biased);
    for (int i = 0; i < 5; ++i) out[1 + i] = uint8_t(bits >> (8 * i));
    return true;
}

long double FromReal48(const uint8_t in[6]) {
    if (in[0] == 0) return 0;
    uint64_t bits = 0;
    for (int i = 0; i < 5; ++i) bits |= uint64_t(in[1 + i]) << (8 * i);
    uint64_t frac = bits & ((uint64_t(1) << 39) - 1);
    long double v = std::ldexp(1 + std::ldexp(static_cast<long double>(frac), -39), int(in[0]) - 129);
    return (in[5] & 0x80) ? -v : v;
}

void ToExtended(long double value, uint8_t out[10]) {
    std::memset(out, 0, 10);
    uint16_t top = std::signbit(value) ? 0x8000 : 0;
    uint64_t sig = 0;
    if (std::isnan(value)) {
        top |= 0x7FFF;
        sig = 0xC000000000000000u;
    } else if (std::isinf(value)) {
        top |= 0x7FFF;
        sig = 0x8000000000000000u;
    } else if (value != 0) {
        int e = 0;
        long double m = std::frexp(std::fabs(value), &e);   // m in [0.5, 1)
        int biased = e - 1 + 16383;
        int shift = biased <= 0 ? 1 - biased : 0;           // a denormal keeps exponent 0
        long double s = RoundEven(std::ldexp(m, 64 - shift));
        if (s >= std::ldexp(1.0L, 64)) {
            s = std::ldexp(1.0L, 63);
            ++biased;
        }
        if (biased >= 0x7FFF) {
            top |= 0x7FFF;
            sig = 0x8000000000000000u;
        } else {
            sig = static_cast<uint64_t>(s);
            // A denormal that rounded up to the smallest normal carries its integer bit.
            top |= uint16_t(shift ? (sig >> 63 ? 1 : 0) : biased);
        }
    }
    for (int i = 0; i < 8; ++i) out[i] = uint8_t(sig >> (8 * i));
    out[8] = uint8_t(top);
    out[9] = uint8_t(top >> 8);
}

long double FromExtended(const uint8_t in[10]) {
    uint64_t sig = 0;
    for (int i = 0; i < 8; ++i) sig |= uint64_t(in[i]) << (8 * i);
    int top = in[8] | (in[9] << 8);
    int exp = top & 0x7FFF;
    bool negative = top & 0x8000;
    long double v;
    if (exp == 0x7FFF)
        v = (sig << 1) == 0 ? HUGE_VALL : NAN;
    else
        v = std::ldexp(static_cast<long double>(sig), (exp == 0 ? 1 : exp) - 16383 - 63);
    return negative ? -v : v;
}
