// The number texts and the 6-byte reals behind the numeric input lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "kv0/shell/auxitem/NumText.h"

namespace {

using Bytes6 = std::array<uint8_t, 6>;

Bytes6 Real48(double v) {
    Bytes6 b{};
    EXPECT_TRUE(ToReal48(v, b.data())) << v;
    return b;
}

// Values and their bytes, written from the layout: exponent + 129, mantissa after the
// leading 1 from byte 1 up, sign in bit 7 of byte 5.
struct RealBytes {
    double Value;
    Bytes6 Bytes;
};
const RealBytes kReals[] = {
    {0, {0, 0, 0, 0, 0, 0}},
    {1, {0x81, 0, 0, 0, 0, 0}},
    {-1, {0x81, 0, 0, 0, 0, 0x80}},
    {100, {0x87, 0, 0, 0, 0, 0x48}},
    {0.25, {0x7F, 0, 0, 0, 0, 0}},
    {3.5, {0x82, 0, 0, 0, 0, 0x60}},
    {-3.5, {0x82, 0, 0, 0, 0, 0xE0}},
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {Real48Max, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},
};

TEST(Real48, ValuesHaveTheirBytes) {
    for (const RealBytes& c : kReals) {
        EXPECT_EQ(Real48(c.Value), c.Bytes) << c.Value;
        double back = FromReal48(c.Bytes.data());
        if (c.Value == 0.1) {
            EXPECT_NEAR(back, 0.1, 1e-12);   // the nearest 6-byte real to 0.1
        } else {
            EXPECT_EQ(back, c.Value);
        }
    }
}

TEST(Real48, RoundsToNearestAndRefusesWhatDoesNotFit) {
    // Half a unit of the last place rounds to even; past half rounds up, with the carry
    // into the exponent.
    EXPECT_EQ(Real48(1 + std::ldexp(1.0, -40)), (Bytes6{0x81, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(1 + std::ldexp(3.0, -40)), (Bytes6{0x81, 2, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(2 - std::ldexp(1.0, -41)), (Bytes6{0x82, 0, 0, 0, 0, 0}));
    // Too small: zero. Too large or no number: refused, zero bytes.
    EXPECT_EQ(Real48(std::ldexp(1.0, -130)), (Bytes6{}));
    Bytes6 b{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(ToReal48(std::ldexp(1.0, 127), b.data()));
    EXPECT_EQ(b, Bytes6{});
    EXPECT_FALSE(ToReal48(std::numeric_limits<double>::infinity(), b.data()));
    EXPECT_FALSE(ToReal48(std::numeric_limits<double>::quiet_NaN(), b.data()));
    // An exponent byte of 0 is 0 whatever the other bytes hold.
    Bytes6 zero{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(FromReal48(zero.data()), 0.0);
    EXPECT_EQ(RoundToReal48(1e300), Real48Max);
    EXPECT_EQ(RoundToReal48(-1e300), -Real48Max);
    EXPECT_EQ(RoundToReal48(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

struct LongCase {
    const char* Text;
    bool Ok;
    int32_t Value;
};
const LongCase kLongs[] = {
    {"123", true, 123},         {"-5", true, -5},
    {"+7", true, 7},            {" \t42", true, 42},
    {"0", true, 0},             {"$FF", true, 255},
    {"$ffffffff", true, -1},    {"-$10", true, -16},
    {"$7FFFFFFF", true, 2147483647},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, std::numeric_limits<int32_t>::min()},
    {"2147483648", false, 0},   {"$100000000", false, 0},
    {"", false, 0},             {"-", false, 0},
    {"$", false, 0},            {"12a", false, 0},
    {"1 2", false, 0},          {"42 ", false, 0},
    {"1.0", false, 0},          {"$G", false, 0},
    {"99999999999999999999", false, 0},
};

TEST(NumText, ValLongReadsDecimalAndHex) {
    for (const LongCase& c : kLongs) {
        int32_t v = 12345;
        EXPECT_EQ(ValLong(c.Text, v), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

struct RealCase {
    const char* Text;
    bool Ok;
    double Value;
};
const RealCase kRealTexts[] = {
    {"3.5", true, 3.5},       {"-0.25", true, -0.25},   {"1e3", true, 1000},
    {"1.5E-2", true, 0.015},  {"+2", true, 2},          {".5", true, 0.5},
    {"5.", true, 5},          {"  7", true, 7},         {"0.000", true, 0},
    {"1E+02", true, 100},     {"1.7e38", true, 1.7e38}, {"1e-400", true, 0},
    {"0.0000001e-400", true, 0},
    {"", false, 0},           {".", false, 0},          {"e5", false, 0},
    {"1e", false, 0},         {"1e+", false, 0},        {"1.2.3", false, 0},
    {"abc", false, 0},        {"1e39", false, 0},       {"1e400", false, 0},
    {"2 ", false, 0},         {"--1", false, 0},        {"1,5", false, 0},
    {"inf", false, 0},        {"nan", false, 0},        {"0x10", false, 0},
};

TEST(NumText, ValRealReadsWhatASixByteRealHolds) {
    for (const RealCase& c : kRealTexts) {
        double v = 12345;
        EXPECT_EQ(ValReal(c.Text, v), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(v, c.Value) << c.Text;
        }
    }
}

struct FormatCase {
    double Value;
    int Width;
    int Decimals;   // -1: exponent form
    const char* Text;
};
const FormatCase kFormats[] = {
    // The generated source's form: Str(X:10).
    {100, 10, -1, " 1.0E+0002"},
    {-1, 10, -1, "-1.0E+0000"},
    {0, 10, -1, " 0.0E+0000"},
    {155, 10, -1, " 1.6E+0002"},
    {0.25, 10, -1, " 2.5E-0001"},
    {0.125, 10, -1, " 1.3E-0001"},   // half up
    {9.96, 10, -1, " 1.0E+0001"},    // the carry moves the exponent
    {1e10, 10, -1, " 1.0E+0010"},
    {-1.5e-20, 10, -1, "-1.5E-0020"},
    // Narrower widths still show one decimal; wider ones more, up to ten.
    {100, 4, -1, " 1.0E+0002"},
    {3.14159, 12, -1, " 3.142E+0000"},
    {1.0 / 3, 19, -1, " 3.3333333333E-0001"},
    {1.0 / 3, 25, -1, "       3.3333333333E-0001"},
    {0.1, 19, -1, " 1.0000000000E-0001"},   // the 6-byte real's error stays hidden
    // Fixed point, right-aligned.
    {3.5, 8, 2, "    3.50"},
    {-3.456, 0, 2, "-3.46"},
    {0.005, 0, 2, "0.01"},
    {-0.001, 0, 2, "0.00"},          // no sign on a zero
    {12345678.9, 0, 2, "12345678.90"},
    {9.999, 6, 2, " 10.00"},
    {2.5, 0, 0, "3"},
    {0, 5, 1, "  0.0"},
    {1e20, 0, 1, "100000000000000000000.0"},
    {1e15 / 3, 0, 2, "333333333330000.00"},
    // Eleven significant digits, then zeros.
    {123456789012345.0, 0, 1, "123456789010000.0"},
    {0.1, 0, 14, "0.10000000000000"},
};

TEST(NumText, StrRealWritesExponentAndFixedForms) {
    for (const FormatCase& c : kFormats) {
        // The values as a 6-byte real holds them, as the lines and the code see them.
        double v = RoundToReal48(c.Value);
        std::string text = c.Decimals < 0 ? StrReal(v, c.Width) : StrReal(v, c.Width, c.Decimals);
        EXPECT_EQ(text, c.Text) << c.Value << ":" << c.Width << ":" << c.Decimals;
    }
}

TEST(NumText, StrLongRightAlignsWithoutCutting) {
    EXPECT_EQ(StrLong(-5, 4), "  -5");
    EXPECT_EQ(StrLong(12345, 3), "12345");
    EXPECT_EQ(StrLong(0, 0), "0");
    EXPECT_EQ(StrLong(std::numeric_limits<int32_t>::min(), 12), " -2147483648");
}

TEST(NumText, StripZeros) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.2500", "1.25"}, {"3.000", "3"},     {"1.5E+02", "1.5E+02"}, {"1.5E+10", "1.5E+10"},
        {"", ""},           {"120", "120"},     {".000", "0"},          {"0.0", "0"},
        {"-0.50", "-0.5"},  {"100.", "100"},    {"2.5e-10", "2.5e-10"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(StripZeros(in), out) << in;
}

}  // namespace
