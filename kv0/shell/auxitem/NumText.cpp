#include "kv0/shell/auxitem/NumText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------- the 6-byte real

bool ToReal48(double value, uint8_t out[6]) {
    std::memset(out, 0, 6);
    if (!std::isfinite(value)) return false;
    if (value == 0) return true;
    int k = 0;
    double f = std::frexp(std::fabs(value), &k);   // |value| = f * 2^k, f in [0.5, 1)
    // |value| = 1.m * 2^(k-1): the mantissa's 39 bits, rounded to nearest even.
    double m = std::nearbyint(std::ldexp(2 * f - 1, 39));
    int e = k - 1 + 129;
    if (m >= std::ldexp(1.0, 39)) {
        m = 0;
        ++e;
    }
    if (e > 255) return false;
    if (e < 1) return true;   // below the smallest 6-byte real
    uint64_t bits = uint64_t(m);
    out[0] = uint8_t(e);
    for (int i = 1; i <= 5; ++i) out[i] = uint8_t(bits >> (8 * (i - 1)));
    if (value < 0) out[5] |= 0x80;
    return true;
}

double FromReal48(const uint8_t in[6]) {
    if (in[0] == 0) return 0;
    uint64_t bits = 0;
    for (int i = 5; i >= 1; --i) bits = (bits << 8) | in[i];
    bool negative = (bits >> 39) & 1;
    bits &= (uint64_t(1) << 39) - 1;
    double v = std::ldexp(1.0 + std::ldexp(double(bits), -39), int(in[0]) - 129);
    return negative ? -v : v;
}

double RoundToReal48(double value) {
    if (std::isnan(value)) return 0;
    uint8_t r[6];
    if (!ToReal48(value, r)) return value < 0 ? -Real48Max : Real48Max;
    return FromReal48(r);
}

// ---------------------------------------------------------------- reading numbers

namespace {

size_t SkipBlanks(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    return i;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ValLong(std::string_view text, int32_t& value) {
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size()) return false;
    uint64_t v = 0;
    if (text[i] == '$') {
        if (++i >= text.size()) return false;
        for (; i < text.size(); ++i) {
            int d = HexDigit(text[i]);
            if (d < 0) return false;
            v = v * 16 + uint64_t(d);
            if (v > 0xFFFFFFFFu) return false;
        }
        uint32_t bits = uint32_t(v);
        if (negative) bits = 0u - bits;
        value = int32_t(bits);
        return true;
    }
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        v = v * 10 + uint64_t(text[i] - '0');
        if (v > limit) return false;
    }
    value = negative ? int32_t(-int64_t(v)) : int32_t(v);
    return true;
}

bool ValReal(std::string_view text, double& value) {
    size_t i = SkipBlanks(text);
    std::string_view t = text.substr(i);
    // The syntax first, so that the conversion below sees only plain numbers.
    size_t p = 0;
    bool negative = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
    size_t start = p;
    size_t digits = 0;
    long firstNonZero = -1;   // the power of ten of the first significant digit, roughly
    long intDigits = 0;
    while (p < t.size() && IsDigit(t[p])) {
        if (firstNonZero < 0 && t[p] != '0') firstNonZero = intDigits;
        ++intDigits, ++digits, ++p;
    }
    long fracZeros = 0;
    bool seenSignificant = firstNonZero >= 0;
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && IsDigit(t[p])) {
            if (!seenSignificant) {
                if (t[p] == '0') ++fracZeros; else seenSignificant = true;
            }
            ++digits, ++p;
        }
    }
    if (digits == 0) return false;
    long exp10 = 0;
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        bool expNegative = false;
        if (p < t.size() && (t[p] == '+' || t[p] == '-')) expNegative = t[p++] == '-';
        if (p >= t.size() || !IsDigit(t[p])) return false;
        while (p < t.size() && IsDigit(t[p])) {
            exp10 = std::min(exp10 * 10 + (t[p] - '0'), 100000L);
            ++p;
        }
        if (expNegative) exp10 = -exp10;
    }
    if (p != t.size()) return false;
    if (!seenSignificant) {
        value = 0;
        return true;
    }
    double v = 0;
    auto r = std::from_chars(t.data() + start, t.data() + t.size(), v, std::chars_format::general);
    if (r.ptr != t.data() + t.size()) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double; which one, the magnitude says.
        long magnitude = exp10 + (firstNonZero >= 0 ? intDigits - firstNonZero : -fracZeros);
        if (magnitude > 0) return false;
        v = 0;
    } else if (r.ec != std::errc()) {
        return false;
    }
    if (v > Real48Max) {
        // Rounding may still bring it down to the largest 6-byte real.
        uint8_t bytes[6];
        if (!ToReal48(v, bytes)) return false;
    }
    value = negative ? -v : v;
    return true;
}

// ---------------------------------------------------------------- writing numbers

namespace {

// What a 6-byte real always tells apart: its 40 bits come to a little over 12 digits,
// but not at the top of every decade.
constexpr int SignificantPlaces = 11;

// The significant digits of |value|, first digit in the place 10^Exp.
struct TDecimal {
    std::string Digits;   // empty for 0
    int Exp = 0;
    bool Negative = false;

    // The digit in the place 10^place.
    char At(int place) const {
        int i = Exp - place;
        return i >= 0 && i < int(Digits.size()) ? Digits[size_t(i)] : '0';
    }
    // Rounds half up so that no digit below the place 10^place is left.
    void RoundAt(int place) {
        if (Digits.empty()) return;
        int keep = Exp - place + 1;   // digits left of the cut
        if (keep >= int(Digits.size())) return;
        if (keep < 0) {
            Digits.clear();
            return;
        }
        bool up = Digits[size_t(keep)] >= '5';
        Digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && Digits[size_t(i)] == '9') Digits[size_t(i--)] = '0';
            if (i >= 0) {
                ++Digits[size_t(i)];
            } else {
                Digits.insert(Digits.begin(), '1');
                ++Exp;
            }
        }
        while (!Digits.empty() && Digits.back() == '0') Digits.pop_back();
    }
};

TDecimal Decompose(double value) {
    TDecimal d;
    if (!std::isfinite(value) || value == 0) return d;
    d.Negative = value < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", SignificantPlaces - 1, std::fabs(value));
    // "d.ddddddddddde+XX"
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) d.Digits += *p;
    const char* e = std::strchr(buf, 'e');
    d.Exp = e ? std::atoi(e + 1) : 0;
    while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
    return d;
}

std::string RightAligned(std::string s, int width) {
    if (int(s.size()) < width) s.insert(0, size_t(width - int(s.size())), ' ');
    return s;
}

}  // namespace

std::string StrLong(int64_t value, int width) { return RightAligned(std::to_string(value), width); }

std::string StrReal(double value, int width) {
    int places = std::clamp(width - 9, 1, SignificantPlaces - 1);
    TDecimal d = Decompose(value);
    d.RoundAt(d.Exp - places);
    std::string s;
    s += d.Negative && !d.Digits.empty() ? '-' : ' ';
    int exp = d.Digits.empty() ? 0 : d.Exp;
    s += d.At(exp);
    s += '.';
    for (int i = 1; i <= places; ++i) s += d.At(exp - i);
    s += 'E';
    s += exp < 0 ? '-' : '+';
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", std::abs(exp));
    s += digits;
    return RightAligned(s, width);
}

std::string StrReal(double value, int width, int decimals) {
    decimals = std::max(decimals, 0);
    TDecimal d = Decompose(value);
    // Past the last significant digit every place shows 0.
    d.RoundAt(std::max(-decimals, d.Exp - SignificantPlaces + 1));
    std::string s;
    if (d.Negative && !d.Digits.empty()) s += '-';
    for (int place = std::max(d.Exp, 0); place >= 0; --place) s += d.At(place);
    if (decimals > 0) {
        s += '.';
        for (int place = -1; place >= -decimals; --place) s += d.At(place);
    }
    return RightAligned(s, width);
}

std::string StripZeros(std::string_view s) {
    std::string r(s);
    if (r.empty() || r.find('.') == std::string::npos || r.find_first_of("eE") != std::string::npos)
        return r;
    while (!r.empty() && r.back() == '0') r.pop_back();
    if (!r.empty() && r.back() == '.') r.pop_back();
    // (Built anew rather than assigned: gcc 12 misreads the assignment as an overlap.)
    return r.empty() ? std::string(1, '0') : r;
}
