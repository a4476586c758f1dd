#include "platform/core/TextEncoding.h"

#include "platform/core/Cp866.h"

bool LooksLikeUtf8(std::string_view s) {
    bool high = false;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        high = true;
        size_t n = c >= 0xC2 && c <= 0xDF ? 1 : (c & 0xF0) == 0xE0 ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        if (n == 0 || i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return high;
}

std::string Utf8ToCp866Text(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = DecodeUtf8(utf8, i);
        // Control characters stay what they are (line ends, tabs), not their glyphs.
        int b = u < 0x80 ? int(u) : UnicodeToCp866(u);
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

std::string ExpandTabs(std::string_view line, size_t maxWidth) {
    std::string out;
    for (char c : line) {
        if (out.size() >= maxWidth) break;
        if (c == '\t') {
            do out += ' ';
            while (out.size() % 8 != 0 && out.size() < maxWidth);
        } else {
            out += c;
        }
    }
    return out;
}
