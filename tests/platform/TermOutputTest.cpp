#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Cp866.h"
#include "platform/screen/TermOutput.h"

namespace {

// A small terminal that understands what the encoder may send and nothing else, with
// autowrap off. It fails the test on any other byte, and on a character written past
// the end of a row (which would wrap, or scroll at the bottom-right, with autowrap on).
// Wide draws characters of ambiguous width over two cells, as some locales do.
class Term {
public:
    struct Cell { char32_t Ch = ' '; int Attr = -1; };
    int W, H;
    std::vector<Cell> Cells;
    int X = 0, Y = 0, Fg = -1, Bg = -1;
    bool PastEnd = false, CursorVisible = true, Wide = false;
    int Shape = 0, SyncDepth = 0;

    Term(int w, int h) : W(w), H(h), Cells(size_t(w) * h) {}
    Cell& At(int x, int y) { return Cells[size_t(y) * W + x]; }

    void Run(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            auto b = uint8_t(s[i]);
            if (b == 0x1B) { i = Sequence(s, i); continue; }
            if (b == '\r' || b == '\n' || b == '\b') { Control(b); ++i; continue; }
            ASSERT_GE(b, 0x20) << "control byte " << int(b) << " at " << i;
            char32_t u = DecodeUtf8(s, i);
            ASSERT_NE(u, 0xFFFDu);
            Put(u);
        }
        EXPECT_EQ(SyncDepth, 0);
    }

    void Put(char32_t u) {
        if (PastEnd && Wide) return;   // pushed off the row by wide characters
        ASSERT_FALSE(PastEnd) << "character written past the end of row " << Y;
        ASSERT_TRUE(Fg >= 0 && Bg >= 0) << "character written in unknown colours";
        At(X, Y) = {u, Fg | Bg << 4};
        int c = UnicodeToCp866(u);
        int adv = (Wide && c >= 0 && TTermOutput::IsAmbiguous(uint8_t(c))) ? 2 : 1;
        if (adv == 2 && X + 1 < W) At(X + 1, Y) = {0, -1};
        if (X + adv >= W) { X = W - 1; PastEnd = true; }
        else X += adv;
    }

    // Carriage return, line feed (down, the same column; never at the bottom, where it
    // would scroll), backspace; each ends a row's past-the-end state.
    void Control(uint8_t b) {
        if (b == '\r') X = 0;
        if (b == '\n') { EXPECT_LT(Y, H - 1) << "line feed on the last row scrolls"; Y = std::min(H - 1, Y + 1); }
        if (b == '\b') { EXPECT_GT(X, 0); X = std::max(0, X - 1); }
        PastEnd = false;
    }

    size_t Sequence(std::string_view s, size_t i) {
        EXPECT_LT(i + 1, s.size());
        if (s[i + 1] == 'M') {   // reverse index, never on the top row, where it would scroll
            EXPECT_GT(Y, 0);
            Y = std::max(0, Y - 1);
            PastEnd = false;
            return i + 2;
        }
        EXPECT_EQ(s[i + 1], '[');
        i += 2;
        bool priv = i < s.size() && s[i] == '?';
        if (priv) ++i;
        std::vector<int> p;
        int cur = -1;
        for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';'); ++i) {
            if (s[i] == ';') { p.push_back(cur); cur = -1; }
            else cur = (cur < 0 ? 0 : cur) * 10 + (s[i] - '0');
        }
        p.push_back(cur);
        bool space = i < s.size() && s[i] == ' ';
        if (space) ++i;
        EXPECT_LT(i, s.size());
        char f = s[i++];
        auto P = [&](size_t k, int def) { return k < p.size() && p[k] >= 0 ? p[k] : def; };
        if (priv && (f == 'h' || f == 'l')) {
            if (P(0, 0) == 25) CursorVisible = f == 'h';
            else if (P(0, 0) == 2026) SyncDepth += f == 'h' ? 1 : -1;
            else ADD_FAILURE() << "mode " << P(0, 0);
        } else if (space && f == 'q') {
            Shape = P(0, 0);
        } else if (f == 'H') {
            Y = P(0, 1) - 1;
            X = P(1, 1) - 1;
            EXPECT_TRUE(X >= 0 && X < W && Y >= 0 && Y < H) << X << "," << Y;
            PastEnd = false;
        } else if (f == 'C') {
            EXPECT_FALSE(PastEnd);
            X = std::min(W - 1, X + P(0, 1));
        } else if (f == 'D' || f == 'A' || f == 'B' || f == 'G' || f == 'd') {
            int& v = (f == 'D' || f == 'G') ? X : Y;
            const int lim = (f == 'D' || f == 'G') ? W : H;
            v = f == 'D' || f == 'A' ? v - P(0, 1) : f == 'B' ? v + P(0, 1) : P(0, 1) - 1;
            EXPECT_TRUE(v >= 0 && v < lim) << "CSI " << f << " out of the screen";
            v = std::clamp(v, 0, lim - 1);
            PastEnd = false;
        } else if (f == 'J' && P(0, 0) == 2) {
            for (Cell& c : Cells) c = {' ', -1};
        } else if (f == 'm') {
            for (size_t k = 0; k < p.size(); ++k) Sgr(P(k, 0));
        } else {
            ADD_FAILURE() << "sequence ending in " << f;
        }
        return i;
    }

    static int Vga(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }
    void Sgr(int n) {
        if (n == 0) Fg = Bg = -1;
        else if (n >= 30 && n <= 37) Fg = Vga(n - 30);
        else if (n >= 90 && n <= 97) Fg = 8 | Vga(n - 90);
        else if (n >= 40 && n <= 47) Bg = Vga(n - 40);
        else if (n >= 100 && n <= 107) Bg = 8 | Vga(n - 100);
        else ADD_FAILURE() << "SGR " << n;
    }

    // Every cell as the frame has it.
    void ExpectShows(const TScreenBuffer& f) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Cell& c = At(x, y);
                ASSERT_EQ(c.Ch, Cp866ToUnicode(f.At(x, y).Ch)) << x << "," << y;
                ASSERT_EQ(c.Attr, f.At(x, y).Attr) << x << "," << y;
            }
    }
};

TScreenBuffer Blank(int w, int h, uint8_t attr = 0x07) {
    TScreenBuffer f(w, h);
    f.Fill({' ', attr});
    return f;
}

const TPoint kNoCursor{-1, -1};

}  // namespace

TEST(TermOutput, FramesOfRandomChangesArriveWhole) {
    std::mt19937 rng(866);
    for (bool sync : {false, true}) {
        TTermOutput out({.SyncOutput = sync});
        Term term(80, 25);
        TScreenBuffer f = Blank(80, 25);
        for (int frame = 0; frame < 60; ++frame) {
            // A few runs of changes: text, box drawing, Cyrillic, graphics, colours.
            int runs = int(rng() % 6);
            for (int r = 0; r < runs; ++r) {
                int y = int(rng() % 25), x = int(rng() % 80), len = 1 + int(rng() % 30);
                uint8_t attr = uint8_t(rng()), ch = uint8_t(rng());
                for (int i = 0; i < len && x + i < 80; ++i)
                    f.At(x + i, y) = {uint8_t(rng() % 4 ? ch : rng()), rng() % 3 ? attr : uint8_t(rng())};
            }
            TPoint cursor{int(rng() % 80), int(rng() % 25)};
            auto shape = TCursorShape(rng() % 3);
            term.Run(out.Encode(f, cursor, shape));
            if (HasFatalFailure()) return;
            term.ExpectShows(f);
            EXPECT_EQ(term.CursorVisible, shape != TCursorShape::Hidden);
            if (shape != TCursorShape::Hidden) {
                EXPECT_EQ(TPoint(term.X, term.Y), cursor);
                EXPECT_EQ(term.Shape, shape == TCursorShape::Block ? 2 : 4);
            }
        }
        // Nothing changed: nothing is sent.
        out.Encode(f, {3, 3}, TCursorShape::Block);
        EXPECT_EQ(out.Encode(f, {3, 3}, TCursorShape::Block), "");
    }
}

TEST(TermOutput, OneCellChangeIsAFewBytes) {
    TTermOutput out;
    Term term(80, 25);
    TScreenBuffer f = Blank(80, 25);
    term.Run(out.Encode(f, kNoCursor, TCursorShape::Hidden));

    f.At(39, 11) = {'X', 0x1E};   // yellow on blue
    std::string one = out.Encode(f, kNoCursor, TCursorShape::Hidden);
    EXPECT_EQ(one, "\x1b[12;40H\x1b[93;44mX");
    term.Run(one);

    // The worst cases: far corner, both colours new, three bytes of UTF-8.
    struct C { int X, Y; uint8_t Ch, Attr; };
    for (C c : {C{79, 24, 0xC9, 0x9F}, C{0, 0, 0xEF, 0x70}, C{79, 0, 0xDB, 0xF1},
                C{40, 24, 'a', 0x1E}}) {
        f.At(c.X, c.Y) = {c.Ch, c.Attr};
        std::string bytes = out.Encode(f, kNoCursor, TCursorShape::Hidden);
        EXPECT_LE(bytes.size(), 20u) << c.X << "," << c.Y;
        term.Run(bytes);
        term.ExpectShows(f);
    }
}

TEST(TermOutput, ColoursMapVgaToAnsi) {
    // VGA blue 1 and red 4 swap places; bright foregrounds 90-97; the blink bit is a
    // bright background 100-107.
    struct C { uint8_t Attr; const char* Sgr; };
    for (C c : {C{0x07, "37;40"}, C{0x1F, "97;44"}, C{0x4E, "93;41"}, C{0x70, "30;47"},
                C{0x32, "32;46"}, C{0x8F, "97;100"}, C{0xC5, "35;101"}, C{0x19, "94;44"}}) {
        TTermOutput out;
        TScreenBuffer f = Blank(1, 1, c.Attr);
        EXPECT_EQ(out.Encode(f, kNoCursor, TCursorShape::Hidden),
                  std::string("\x1b[0m\x1b[2J\x1b[H\x1b[") + c.Sgr + "m \x1b[?25l")
            << int(c.Attr);
    }
    // Only the part that changes is sent.
    TTermOutput out;
    TScreenBuffer f = Blank(3, 1, 0x17);
    out.Encode(f, kNoCursor, TCursorShape::Hidden);
    f.At(0, 0).Attr = 0x1E;
    f.At(2, 0).Attr = 0x4E;
    EXPECT_EQ(out.Encode(f, kNoCursor, TCursorShape::Hidden), "\r\x1b[93m \x1b[C\x1b[41m ");
}

TEST(TermOutput, MovesByTheShortestWayAndOnlyWhereNeeded) {
    TTermOutput out;
    Term term(20, 4);
    TScreenBuffer f = Blank(20, 4);
    term.Run(out.Encode(f, kNoCursor, TCursorShape::Hidden));
    // From the bottom-right corner (column unknown): reverse index and a carriage return;
    // a gap of one cell is written again, a long one skipped.
    f.At(2, 2).Ch = 'a';
    f.At(4, 2).Ch = 'b';
    f.At(15, 2).Ch = 'c';
    struct Step { TPoint Cursor; TCursorShape Shape; const char* Want; };
    auto check = [&](const Step& st) {
        std::string bytes = out.Encode(f, st.Cursor, st.Shape);
        EXPECT_EQ(bytes, st.Want);
        term.Run(bytes);
        term.ExpectShows(f);
    };
    check({kNoCursor, TCursorShape::Hidden, "\x1bM\r  a b\x1b[16Gc"});
    // A clock's digit where the cursor stands after the last one: one backspace.
    f.At(15, 2).Ch = 'd';
    check({kNoCursor, TCursorShape::Hidden, "\bd"});
    // A line feed down and a carriage return; up to the first row in its own column.
    f.At(0, 3).Ch = 'e';
    check({kNoCursor, TCursorShape::Hidden, "\n\re"});
    f.At(1, 0).Ch = 'f';
    check({kNoCursor, TCursorShape::Hidden, "\x1b[df"});
    f.At(9, 3).Ch = 'g';
    check({kNoCursor, TCursorShape::Hidden, "\x1b[4;10Hg"});

    // Typing: the cursor stands right after the new character, so no move back.
    f.At(5, 1).Ch = 'x';
    check({{6, 1}, TCursorShape::Underline, "\x1b[2;6Hx\x1b[4 q\x1b[?25h"});
    f.At(6, 1).Ch = 'y';
    check({{7, 1}, TCursorShape::Underline, "y"});
    check({{7, 1}, TCursorShape::Block, "\x1b[2 q"});
    check({{7, 1}, TCursorShape::Hidden, "\x1b[?25l"});
}

TEST(TermOutput, PlacesTheCursorAfterAmbiguousWidthRuns) {
    // "║ab║" and "Да" in a locale that draws box drawing and Cyrillic two cells wide:
    // the characters after each run still land in their own cells.
    TScreenBuffer f = Blank(12, 2);
    const std::string row0 = Cp866(u8"║ab║ ═══ x");
    const std::string row1 = Cp866(u8"Да, ok");
    for (size_t i = 0; i < row0.size(); ++i) f.At(int(i), 0).Ch = uint8_t(row0[i]);
    for (size_t i = 0; i < row1.size(); ++i) f.At(int(i), 1).Ch = uint8_t(row1[i]);
    for (bool anchor : {true, false}) {
        TTermOutput out({.AnchorAmbiguous = anchor});
        Term term(12, 2);
        term.Wide = true;
        term.Run(out.Encode(f, {11, 1}, TCursorShape::Block));
        bool placed = true;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 12; ++x) {
                uint8_t ch = f.At(x, y).Ch;
                if (!TTermOutput::IsAmbiguous(ch) && term.At(x, y).Ch != Cp866ToUnicode(ch))
                    placed = false;
            }
        EXPECT_EQ(placed, anchor);
        EXPECT_EQ(TPoint(term.X, term.Y), TPoint(11, 1));
    }
    EXPECT_TRUE(TTermOutput::IsAmbiguous(0xCD));    // ═
    EXPECT_TRUE(TTermOutput::IsAmbiguous(0x84));    // Д
    EXPECT_FALSE(TTermOutput::IsAmbiguous('a'));
}

TEST(TermOutput, InvalidateResizeAndRepaintSendEverything) {
    TTermOutput out;
    TScreenBuffer f = Blank(10, 4, 0x1F);
    f.At(9, 3) = {0xBC, 0x4E};   // the bottom-right cell
    Term a(10, 4);
    a.Run(out.Encode(f, kNoCursor, TCursorShape::Hidden));
    a.ExpectShows(f);

    for (int round = 0; round < 3; ++round) {
        std::string bytes;
        if (round == 0) { out.Invalidate(); bytes = out.Encode(f, kNoCursor, TCursorShape::Hidden); }
        if (round == 1) out.Repaint(bytes);
        if (round == 2) {
            f = Blank(6, 2, 0x70);
            bytes = out.Encode(f, kNoCursor, TCursorShape::Hidden);
        }
        EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J", 0), 0u) << round;
        Term fresh(f.Width(), f.Height());
        fresh.CursorVisible = true;
        fresh.Run(bytes);
        fresh.ExpectShows(f);
        // Forgotten or repainted, the cursor's state is sent again; a new size keeps it.
        EXPECT_EQ(fresh.CursorVisible, round == 2);
    }
}
