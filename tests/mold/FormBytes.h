#pragma once
// Stored forms written byte by byte as the layout tables give them, for tests that
// compare what the designer reads and writes with bytes made by hand.
#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Writes fixtures byte by byte as the layout tables give them.
struct Fixture {
    Bytes B;
    Fixture& U8(int v) { B.push_back(uint8_t(v)); return *this; }
    Fixture& U16(int v) { U8(v & 0xFF); return U8((v >> 8) & 0xFF); }
    Fixture& Str(std::string_view s) {
        U8(int(s.size()));
        for (char c : s) U8(uint8_t(c));
        return *this;
    }
    Fixture& Raw(const Bytes& b) { B.insert(B.end(), b.begin(), b.end()); return *this; }
    // The 22-byte view part.
    Fixture& View(int ox, int oy, int sx, int sy, int cx, int cy, int grow, int drag, int help, int state,
                  int options, int mask) {
        U16(ox).U16(oy).U16(sx).U16(sy).U16(cx).U16(cy);
        U8(grow).U8(drag);
        return U16(help).U16(state).U16(options).U16(mask);
    }
    // The input line part after the view part.
    Fixture& Line(int maxLen, int curPos, int firstPos, int selStart, int selEnd, std::string_view text) {
        U16(maxLen).U16(curPos).U16(firstPos).U16(selStart).U16(selEnd);
        return Str(text);
    }
};

// The 32 bytes of a character set: the control characters and these.
inline Bytes CharSetBytes(std::string_view chars) {
    Bytes b(32, 0);
    b[0] = b[1] = b[2] = b[3] = 0xFF;
    for (char c : chars) b[uint8_t(c) >> 3] |= uint8_t(1 << (uint8_t(c) & 7));
    return b;
}

