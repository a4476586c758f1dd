#pragma once
// Numbers as the typed fields read and write them.
//
// Whole numbers: an optional sign, then decimal digits, or "$" and hexadecimal digits.
// A decimal number must fit a 32-bit LongInt; up to eight hexadecimal digits are taken as
// its 32 bits, so "$FFFFFFFF" is -1. Real numbers: an optional sign, digits with an
// optional point (at least one digit), and an optional exponent ("1.5e3"). Blanks around
// the number are ignored; anything else makes the text no number.
#include <cstdint>
#include <string>
#include <string_view>

bool ParseWhole(std::string_view text, int32_t& value);

// The number nearest to the text in each precision; false when the text is no number or
// the number is too large for the type (it would be infinite).
bool ParseReal(std::string_view text, float& value);
bool ParseReal(std::string_view text, double& value);
bool ParseReal(std::string_view text, long double& value);

// Fixed-point with this many digits after the point and no leading blanks; a negative
// zero loses its sign. Infinities and NaNs give "INF", "-INF" and "NAN".
std::string FormatFixed(long double value, int decimals);
// A whole number followed by a point and this many zeros (none without decimals).
std::string FormatWholeFixed(int64_t value, int decimals);

// A real number's text that fits in width characters: fixed-point with decimals, or with
// fewer decimals when that is too wide, then the form "2e20"; cut when nothing fits.
std::string FitFixed(long double value, int decimals, int width);
std::string FitWholeFixed(int64_t value, int decimals, int width);
