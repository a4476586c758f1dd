#include "platform/controls/StaticText.h"

#include <algorithm>

TStaticText::TStaticText(const TRect& bounds, std::string_view aText) : TView(bounds), Text(aText) {}

const TPalette* TStaticText::GetPalette() const {
    static const TPalette p[] = {1, 6};
    return p;
}

std::string TStaticText::GetText() const { return Text; }

std::vector<TTextRow> WrapStaticText(std::string_view s, int width, int maxRows) {
    std::vector<TTextRow> rows;
    size_t len = s.size(), p = 0;
    bool center = false;
    while (int(rows.size()) < maxRows && p < len) {
        if (s[p] == 3) {
            center = true;
            ++p;
        }
        // Take whole words (each with the blanks before it) while they fit.
        size_t start = p, lastWord = p;
        do {
            lastWord = p;
            while (p < len && s[p] == ' ') ++p;
            while (p < len && s[p] != ' ' && s[p] != 13) ++p;
        } while (p < len && p < start + size_t(std::max(width, 0)) && s[p] != 13);
        if (p > start + size_t(std::max(width, 0))) {
            // The last word does not fit: leave it for the next row, or cut a word
            // longer than the row.
            p = lastWord > start ? lastWord : start + size_t(std::max(width, 0));
        }
        TTextRow row;
        row.Chars.assign(s.substr(start, p - start));
        row.Column = center ? (width - int(row.Chars.size())) / 2 : 0;
        rows.push_back(std::move(row));
        while (p < len && s[p] == ' ') ++p;
        if (p < len && s[p] == '\r') {
            center = false;
            ++p;
            if (p < len && s[p] == '\n') ++p;
        }
        // A row that took nothing (no room at all) ends the text, so it never loops.
        if (p == start) break;
    }
    return rows;
}

void TStaticText::Draw() {
    uint8_t color = uint8_t(GetColor(1));
    std::vector<TTextRow> rows = WrapStaticText(GetText(), Size.X, Size.Y);
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', color, Size.X);
        if (size_t(y) < rows.size())
            b.MoveStr(std::max(0, rows[size_t(y)].Column), rows[size_t(y)].Chars, color,
                      Size.X - std::max(0, rows[size_t(y)].Column));
        WriteLine(0, y, Size.X, 1, b);
    }
}

// ---------------------------------------------------------------- stored form

TStaticText::TStaticText(TStream& s) : TView(s), Text(s.ReadStr()) {}

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Text);
}
