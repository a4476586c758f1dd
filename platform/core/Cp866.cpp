#include "platform/core/Cp866.h"

#include <array>
#include <unordered_map>

namespace {

constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char32_t kBox[48] = {  // 0xB0-0xDF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};

constexpr char32_t kHigh[16] = {  // 0xF0-0xFF
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

struct Reverse {
    std::unordered_map<char32_t, uint8_t> map;
    Reverse() {
        for (int c = 255; c >= 1; --c) map[Cp866ToUnicode(uint8_t(c))] = uint8_t(c);
        // Spaces and the common look-alikes terminals and editors produce.
        map[0x20] = 0x20;
        map[0x2219] = 0xF9;
        map[0x00B7] = 0xFA;
    }
};

}  // namespace

char32_t Cp866ToUnicode(uint8_t c) {
    if (c < 0x20) return kLow[c];
    if (c < 0x7F) return c;
    if (c == 0x7F) return 0x2302;
    if (c < 0xB0) return 0x0410 + (c - 0x80);   // А..Я, а..п
    if (c < 0xE0) return kBox[c - 0xB0];
    if (c < 0xF0) return 0x0440 + (c - 0xE0);   // р..я
    return kHigh[c - 0xF0];
}

int UnicodeToCp866(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return int(u);
    static const Reverse rev;
    auto it = rev.map.find(u);
    return it == rev.map.end() ? -1 : it->second;
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto b = uint8_t(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || b >= 0xF8) return 0xFFFD;
    char32_t u = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (uint8_t(s[i++]) & 0x3F);
    }
    return u;
}

std::string Cp866(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t u = DecodeUtf8(utf8, i);
        if (u < 0x20 || u == 0x7F) { out += char(u); continue; }  // control bytes pass
        int c = UnicodeToCp866(u);
        if (c >= 0) out += char(c);
    }
    return out;
}

std::string Cp866(std::u8string_view utf8) {
    return Cp866(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::string Cp866ToUtf8(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    for (char c : cp866) AppendUtf8(out, Cp866ToUnicode(uint8_t(c)));
    return out;
}

std::string FileNameForScreen(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        char32_t u = DecodeUtf8(name, i);
        if (u < 0x20 || u == 0x7F) { out += char(u); continue; }
        int c = UnicodeToCp866(u);
        out += c >= 0 ? char(c) : '?';
    }
    return out;
}

std::string FileNameFromScreen(std::string_view cp866) {
    std::string out;
    out.reserve(cp866.size() * 2);
    for (char c : cp866) {
        auto b = uint8_t(c);
        if (b < 0x20 || b == 0x7F) out += c;
        else AppendUtf8(out, Cp866ToUnicode(b));
    }
    return out;
}

uint8_t UpCase866(uint8_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xA0 && c <= 0xAF) return c - 0x20;   // а..п -> А..П
    if (c >= 0xE0 && c <= 0xEF) return c - 0x50;   // р..я -> Р..Я
    if (c == 0xF1 || c == 0xF3 || c == 0xF5 || c == 0xF7) return c - 1;
    return c;
}

uint8_t LoCase866(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0x80 && c <= 0x8F) return c + 0x20;
    if (c >= 0x90 && c <= 0x9F) return c + 0x50;
    if (c == 0xF0 || c == 0xF2 || c == 0xF4 || c == 0xF6) return c + 1;
    return c;
}
