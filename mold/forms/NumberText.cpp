#include "mold/forms/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A real number's text checked against the grammar: the part from_chars reads (no "+"),
// and the decimal order of magnitude of its first significant digit, so that a number
// from_chars cannot hold is known to be too large or too small.
struct TRealText {
    std::string_view Core;
    bool Zero = true;
    int64_t Order = 0;
};

bool ScanReal(std::string_view text, TRealText& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    out.Core = text;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    int64_t intDigits = 0, leadingZeros = 0, fracLeadingZeros = 0;
    bool seenNonZero = false, any = false;
    while (i < text.size() && IsDigit(text[i])) {
        if (text[i] != '0') seenNonZero = true;
        if (!seenNonZero) ++leadingZeros;
        ++intDigits;
        any = true;
        ++i;
    }
    bool intNonZero = seenNonZero;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (text[i] != '0') seenNonZero = true;
            if (!seenNonZero) ++fracLeadingZeros;
            any = true;
            ++i;
        }
    }
    if (!any) return false;
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i])) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
    }
    if (i != text.size()) return false;
    out.Zero = !seenNonZero;
    out.Order = (intNonZero ? intDigits - leadingZeros - 1 : -(fracLeadingZeros + 1)) + exponent;
    return true;
}

template <class T>
bool ParseRealAs(std::string_view text, T& value) {
    TRealText t;
    if (!ScanReal(text, t)) return false;
    T v{};
    auto [end, ec] = std::from_chars(t.Core.data(), t.Core.data() + t.Core.size(), v,
                                     std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for the type reads as zero; too large is no value at all.
        if (t.Zero || t.Order < 0) {
            value = T(0);
            return true;
        }
        return false;
    }
    if (ec != std::errc() || end != t.Core.data() + t.Core.size() || !std::isfinite(v)) return false;
    value = v == T(0) ? T(0) : v;
    return true;
}

std::string CompactExponent(std::string s) {
    size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string head = s.substr(0, e + 1);
    size_t i = e + 1;
    if (i < s.size() && s[i] == '+') ++i;
    else if (i < s.size() && s[i] == '-') head += s[i++];
    while (i + 1 < s.size() && s[i] == '0') ++i;
    return head + s.substr(i);
}

}  // namespace

bool ParseWhole(std::string_view text, int32_t& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    if (text.front() == '$') {
        text.remove_prefix(1);
        if (text.empty() || text.size() > 8) return false;
        uint32_t n = 0;
        for (char c : text) {
            int d = HexDigit(c);
            if (d < 0) return false;
            n = n * 16 + uint32_t(d);
        }
        if (negative) n = 0u - n;
        value = int32_t(n);
        return true;
    }
    int64_t n = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        n = n * 10 + (c - '0');
        if (n > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) n = -n;
    if (n > std::numeric_limits<int32_t>::max()) return false;
    value = int32_t(n);
    return true;
}

bool ParseReal(std::string_view text, float& value) { return ParseRealAs(text, value); }
bool ParseReal(std::string_view text, double& value) { return ParseRealAs(text, value); }
bool ParseReal(std::string_view text, long double& value) { return ParseRealAs(text, value); }

std::string FormatFixed(long double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    decimals = std::max(decimals, 0);
    std::string buf(size_t(std::numeric_limits<long double>::max_exponent10) + size_t(decimals) + 16, '\0');
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                   std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "NAN";
    buf.resize(size_t(end - buf.data()));
    if (!buf.empty() && buf.front() == '-' && buf.find_first_not_of("-0.") == std::string::npos)
        buf.erase(0, 1);
    return buf;
}

std::string FormatWholeFixed(int64_t value, int decimals) {
    std::string s = std::to_string(value);
    if (decimals > 0) s += "." + std::string(size_t(decimals), '0');
    return s;
}

std::string FitFixed(long double value, int decimals, int width) {
    width = std::max(width, 0);
    for (int d = std::max(decimals, 0); d >= 0; --d) {
        std::string s = FormatFixed(value, d);
        if (int(s.size()) <= width) return s;
        if (!std::isfinite(value)) break;
    }
    std::string s;
    if (std::isfinite(value)) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 0);
        if (ec == std::errc()) s = CompactExponent(std::string(buf, end));
    } else {
        s = FormatFixed(value, 0);
    }
    if (int(s.size()) > width) s.resize(size_t(width));
    return s;
}

std::string FitWholeFixed(int64_t value, int decimals, int width) {
    for (int d = std::max(decimals, 0); d >= 0; --d) {
        std::string s = FormatWholeFixed(value, d);
        if (int(s.size()) <= width) return s;
    }
    return FitFixed(static_cast<long double>(value), 0, width);
}
