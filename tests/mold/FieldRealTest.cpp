#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mold/forms/RealFields.h"
#include "mold/forms/RealFormats.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Real48(long double v, bool* ok = nullptr) {
    uint8_t b[6];
    bool r = ToReal48(v, b);
    if (ok) *ok = r;
    return Bytes(b, b + 6);
}

Bytes Extended(long double v) {
    uint8_t b[10];
    ToExtended(v, b);
    return Bytes(b, b + 10);
}

}  // namespace

// Worked out by hand: exponent byte = binary exponent + 129; the fraction's bits after
// the leading 1 fill bytes 1 to 5 from the top of byte 5 (bit 6) down; bit 7 of byte 5
// is the sign.
TEST(Real48, ValuesWorkedOutByHand) {
    struct Case {
        long double Value;
        Bytes Real;
        bool Exact;   // the real is the value itself, not a rounding of it
    };
    const long double ulp = std::ldexp(1.0L, -39);
    const std::vector<Case> cases = {
        {1.0L, {0x81, 0, 0, 0, 0, 0x00}, true},
        {-1.5L, {0x81, 0, 0, 0, 0, 0xC0}, true},     // 1.1b x 2^0, negative
        {100.0L, {0x87, 0, 0, 0, 0, 0x48}, true},    // 1.1001b x 2^6
        {0.5L, {0x80, 0, 0, 0, 0, 0x00}, true},
        {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, false},   // 1.6 x 2^-4, the last bit rounded up
        {0.0L, {0, 0, 0, 0, 0, 0}, true},
        {-0.0L, {0, 0, 0, 0, 0, 0}, true},
        {1.0L + ulp, {0x81, 0x01, 0, 0, 0, 0}, true},
        // Halfway between two reals goes to the even one: 1 + ulp/2 down, 1 + 3 ulp/2 up.
        {1.0L + ulp / 2, {0x81, 0, 0, 0, 0, 0}, false},
        {1.0L + 3 * ulp / 2, {0x81, 0x02, 0, 0, 0, 0}, false},
        // Rounding up out of the mantissa carries into the exponent: 2 - ulp/4 -> 2.
        {2.0L - ulp / 4, {0x82, 0, 0, 0, 0, 0}, false},
        // The largest real, (2 - ulp) x 2^126, and the smallest, 2^-128.
        {std::ldexp(2.0L - ulp, 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, true},
        {std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}, true},
        // Below the smallest: zero.
        {std::ldexp(1.0L, -130), {0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Real48(c.Value, &ok), c.Real) << double(c.Value);
        EXPECT_TRUE(ok) << double(c.Value);
        if (c.Exact) {
            EXPECT_EQ(FromReal48(c.Real.data()), c.Value) << double(c.Value);
        }
    }
    EXPECT_EQ(FromReal48(Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}.data()),
              std::ldexp(1.0L + 0x4CCCCCCCCDLL * ulp, -4));
}

TEST(Real48, TooLargeOrNotFiniteIsRefused) {
    for (long double v : {std::ldexp(1.0L, 127), -1e39L, (long double)INFINITY, (long double)NAN}) {
        bool ok = true;
        EXPECT_EQ(Real48(v, &ok), Bytes(6, 0)) << double(v);
        EXPECT_FALSE(ok) << double(v);
    }
}

TEST(Real48, AnExponentByteOfZeroIsZeroWhateverFollows) {
    const uint8_t b[6] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(FromReal48(b), 0.0L);
}

TEST(Real48, TheRealFieldShowsTheLargestRealInFull) {
    TFieldReal f(TRect(0, 0, 1, 1), 45, 0);
    const uint8_t b[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    f.SetData(b);
    EXPECT_EQ(f.Data, "170141183460314489226776631181521715200");
    uint8_t back[6];
    f.GetData(back);
    EXPECT_EQ(Bytes(back, back + 6), Bytes(b, b + 6));
}

// Worked out by hand: the 64-bit significand with its integer bit (bit 63), then the
// exponent + 16383 with the sign in bit 15.
TEST(Extended80, ValuesWorkedOutByHand) {
    const std::vector<std::pair<long double, Bytes>> cases = {
        {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.5L, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},   // 1.01b x 2^1
        {0.1L, {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
        {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {1e10L, {0, 0, 0, 0, 0, 0xF9, 0x02, 0x95, 0x20, 0x40}},   // 0x2540BE400 x 2^0
        {(long double)INFINITY, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    };
    for (auto& [v, bytes] : cases) {
        EXPECT_EQ(Extended(v), bytes) << double(v);
        EXPECT_EQ(FromExtended(bytes.data()), v) << double(v);
    }
    const uint8_t nan[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
    EXPECT_TRUE(std::isnan(FromExtended(nan)));
}

TEST(Extended80, TheExtendedFieldKeepsAll64BitsOfATypedNumber) {
    TFieldExtended e(TRect(0, 0, 1, 1), 30, 0);
    e.Data = "18446744073709551615";   // 2^64 - 1: 64 one bits, exponent 63
    uint8_t b[10];
    e.GetData(b);
    EXPECT_EQ(Bytes(b, b + 10), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3E, 0x40}));
    e.SetData(b);
    EXPECT_EQ(e.Data, "18446744073709551615");
}
