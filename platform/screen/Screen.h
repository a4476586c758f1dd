#pragma once
// The grid of cells the program paints into, and the draw buffer views fill.
#include <cstdint>
#include <string_view>
#include <vector>
#include "platform/core/Geometry.h"

// One screen cell: a code page 866 byte and a VGA attribute
// (low nibble foreground, high nibble background, bit 7 blink or bright background).
struct TCell {
    uint8_t Ch = ' ';
    uint8_t Attr = 0x07;
    constexpr bool operator==(const TCell&) const = default;
};

class TScreenBuffer {
public:
    TScreenBuffer() = default;
    TScreenBuffer(int w, int h) { Resize(w, h); }
    void Resize(int w, int h);
    int Width() const { return W; }
    int Height() const { return H; }
    TCell& At(int x, int y) { return Cells[size_t(y) * W + x]; }
    const TCell& At(int x, int y) const { return Cells[size_t(y) * W + x]; }
    TCell* Row(int y) { return &Cells[size_t(y) * W]; }
    const TCell* Row(int y) const { return &Cells[size_t(y) * W]; }
    void Fill(TCell c);
private:
    int W = 0, H = 0;
    std::vector<TCell> Cells;
};

// A line of cells a view builds before writing it; as wide as the widest screen.
constexpr int maxViewWidth = 1024;

class TDrawBuffer {
public:
    TCell Data[maxViewWidth];

    // Count copies of c in attribute attr from indent on; attr 0 keeps the attributes,
    // c 0 keeps the characters.
    void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
    // The characters of str; attr 0 keeps the attributes. Returns the cells written.
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // As MoveStr, with at most maxWidth cells, starting at character strOffset.
    int MoveStr(int indent, std::string_view str, uint8_t attr, int maxWidth, int strOffset = 0);
    // A text with "~" around hot letters: the low byte of attrs for normal text,
    // the high byte for the hot letters. The tildes are not drawn. Returns the cells written.
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    void MoveBuf(int indent, const TCell* src, int count);
    void PutAttribute(int indent, uint8_t attr);
    void PutChar(int indent, uint8_t c);
};

// The width of a text with "~" markers, as MoveCStr draws it.
int CStrLen(std::string_view s);
