#pragma once
// The record forms of Turbo Pascal's Real (6 bytes) and of the 80-bit extended real.
//
// Real: byte 0 the exponent biased by 129 (0 is the value 0), bytes 1 to 5 the 39 bits of
// the mantissa after its leading 1, least significant first, and the sign in bit 7 of
// byte 5. Extended: bytes 0 to 7 the 64-bit significand with its integer bit, bytes 8 and
// 9 the 15-bit exponent biased by 16383 and the sign in bit 15.
#include <cstdint>

// Rounds to the nearest Real (ties to even). A value too small for a Real becomes 0;
// false, and zero bytes, when it is too large or not finite.
bool ToReal48(long double value, uint8_t out[6]);
long double FromReal48(const uint8_t in[6]);

// Exact when long double is the 80-bit format; rounded to it otherwise.
void ToExtended(long double value, uint8_t out[10]);
long double FromExtended(const uint8_t in[10]);
