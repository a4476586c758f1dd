#pragma once
// Numbers as text and the 6-byte real, as the numeric input lines show and read them
// and as the generated source writes them.
//
// The 6-byte real (Turbo Pascal's Real): byte 0 the exponent biased by 129 (0 is the
// value 0), bytes 1 to 5 the 39 bits of the mantissa after its leading 1, least
// significant first, and the sign in bit 7 of byte 5. Its values are about 2.9e-39 to
// 1.7e38 in size with 11 significant decimal digits; every one of them is exactly a
// double.
#include <cstdint>
#include <string>
#include <string_view>

constexpr double Real48Max = 0x1.fffffffffep126;   // (2 - 2^-39) * 2^126, about 1.7e38

// Rounds to the nearest 6-byte real (ties to even); a value too small for one becomes 0.
// False, and zero bytes, when the value is too large or not a number.
bool ToReal48(double value, uint8_t out[6]);
double FromReal48(const uint8_t in[6]);
// The 6-byte real nearest to the value; too large values become the largest of their
// sign, a NaN 0.
double RoundToReal48(double value);

// Pascal's Val for a LongInt: an optional sign, then decimal digits that fit 32 bits, or
// "$" and hexadecimal digits taken as the 32 bits ("$FFFFFFFF" is -1). Leading blanks
// and tabs are skipped; anything else makes the text no number.
bool ValLong(std::string_view text, int32_t& value);
// Val for a real that a 6-byte real holds: an optional sign, digits with an optional
// point (at least one digit), an optional exponent ("E", a sign, digits). Leading blanks
// and tabs are skipped. A number too large for a 6-byte real is no number; one too
// small is 0.
bool ValReal(std::string_view text, double& value);

// Str(V:Width): the number right-aligned in width positions (longer when it needs them).
std::string StrLong(int64_t value, int width);
// Str(X:Width): exponent form right-aligned in width positions: a sign position (blank
// or "-"), one digit, ".", as many digits as the width allows (at least 1, at most 10),
// "E", the exponent's sign and four digits. Str(X:10) is the form of the generated
// source: 100 is " 1.0E+0002", 0.25 " 2.5E-0001".
std::string StrReal(double value, int width);
// Str(X:Width:Decimals): fixed point with that many digits after the point (none, and
// no point, for 0 or less), right-aligned in width positions.
std::string StrReal(double value, int width, int decimals);
// Digits are those of the value to 11 significant places (what a 6-byte real always
// holds), then rounded half up to the places shown; places past the eleventh show 0.

// Trailing zeros after the point go, then a point left at the end; an empty result is
// "0". A text without a point, or with an exponent, is returned as it is:
// "1.2500" -> "1.25", "3.000" -> "3", "1.5E+10" unchanged.
std::string StripZeros(std::string_view s);
