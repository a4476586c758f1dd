#include "platform/screen/Screen.h"

#include <algorithm>

void TScreenBuffer::Resize(int w, int h) {
    W = std::max(0, w);
    H = std::max(0, h);
    Cells.assign(size_t(W) * H, TCell{});
}

void TScreenBuffer::Fill(TCell c) { std::fill(Cells.begin(), Cells.end(), c); }

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
    if (indent < 0) { count += indent; indent = 0; }
    count = std::min(count, maxViewWidth - indent);
    for (int i = 0; i < count; ++i) {
        TCell& cell = Data[indent + i];
        if (c) cell.Ch = c;
        if (attr) cell.Attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    return MoveStr(indent, str, attr, maxViewWidth, 0);
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr, int maxWidth,
                         int strOffset) {
    if (strOffset < 0) strOffset = 0;
    if (size_t(strOffset) >= str.size()) return 0;
    str.remove_prefix(size_t(strOffset));
    int n = 0;
    for (char ch : str) {
        int at = indent + n;
        if (n >= maxWidth || at >= maxViewWidth) break;
        if (at >= 0) {
            Data[at].Ch = uint8_t(ch);
            if (attr) Data[at].Attr = attr;
        }
        ++n;
    }
    return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    bool hot = false;
    int n = 0;
    for (char ch : str) {
        if (ch == '~') { hot = !hot; continue; }
        int at = indent + n;
        if (at >= maxViewWidth) break;
        if (at >= 0) {
            Data[at].Ch = uint8_t(ch);
            uint8_t a = hot ? uint8_t(attrs >> 8) : uint8_t(attrs);
            if (a) Data[at].Attr = a;
        }
        ++n;
    }
    return n;
}

void TDrawBuffer::MoveBuf(int indent, const TCell* src, int count) {
    for (int i = 0; i < count && indent + i < maxViewWidth; ++i)
        if (indent + i >= 0) Data[indent + i] = src[i];
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < maxViewWidth) Data[indent].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
    if (indent >= 0 && indent < maxViewWidth) Data[indent].Ch = c;
}

int CStrLen(std::string_view s) {
    return int(std::count_if(s.begin(), s.end(), [](char c) { return c != '~'; }));
}
