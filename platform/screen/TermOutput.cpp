#include "platform/screen/TermOutput.h"

#include <cstring>

#include "platform/core/Cp866.h"
#include "platform/screen/TermSeq.h"

namespace {

// Bytes 0x00-0xFF whose characters are of ambiguous East Asian width, one bit each
// (from the Unicode East Asian Width property of the characters the bytes show).
constexpr uint32_t kAmbiguous[8] = {0xFF343AE8u, 0x00000000u, 0x00000000u, 0x00000000u,
                                    0xFFFFFFFFu, 0xFFFEFFFFu, 0xBFFFFFFFu, 0x7D03FFFFu};

// The UTF-8 form of every byte.
struct Glyphs {
    char Bytes[256][4];
    uint8_t Len[256];
    Glyphs() {
        for (int c = 0; c < 256; ++c) {
            std::string s;
            AppendUtf8(s, Cp866ToUnicode(uint8_t(c)));
            Len[c] = uint8_t(s.size());
            std::memcpy(Bytes[c], s.data(), s.size());
        }
    }
};
const Glyphs kGlyphs;

int Digits(int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5; }

// VGA numbers colours blue 1, red 4; ANSI red 1, blue 4.
int Ansi(int vga) { return ((vga & 1) << 2) | (vga & 2) | ((vga & 4) >> 2); }
int FgCode(uint8_t attr) {
    return ((attr & 0x08) ? TermSeq::SgrFgBright : TermSeq::SgrFg) + Ansi(attr & 7);
}
// The blink bit shows as a bright background.
int BgCode(uint8_t attr) {
    return ((attr & 0x80) ? TermSeq::SgrBgBright : TermSeq::SgrBg) + Ansi((attr >> 4) & 7);
}

}  // namespace

// The frame's bytes go into a buffer made large enough ahead (Room), then written
// without checks; the string gets its true length at the end.
struct TTermOutput::Bytes {
    std::string& S;
    size_t N;
    explicit Bytes(std::string& s) : S(s), N(s.size()) {}
    ~Bytes() { S.resize(N); }
    void Room(size_t more) {
        if (N + more > S.size()) S.resize(std::max(S.size() * 2, N + more));
    }
    void Put(char c) { S[N++] = c; }
    void Put(const char* p, size_t n) { std::memcpy(&S[N], p, n); N += n; }
    void Put(std::string_view v) { Put(v.data(), v.size()); }
    void Int(int v) {
        char buf[12];
        int n = 0;
        do { buf[n++] = char('0' + v % 10); v /= 10; } while (v > 0);
        while (n > 0) S[N++] = buf[--n];
    }
};

bool TTermOutput::IsAmbiguous(uint8_t ch) { return (kAmbiguous[ch >> 5] >> (ch & 31)) & 1; }

void TTermOutput::Invalidate() {
    Valid = false;
    CurX = CurY = -1;
    Uncertain = false;
    Pen = -1;
    CursorOn = -1;
    ShapeShown = -1;
}

void TTermOutput::Repaint(std::string& out) {
    TScreenBuffer frame = Prev;
    Invalidate();
    Encode(frame, LastCursor, LastShape, out);
}

void TTermOutput::SetPen(uint8_t attr, Bytes& out) {
    if (Pen == attr) return;
    const int fg = FgCode(attr), bg = BgCode(attr);
    const bool fgChanged = Pen < 0 || FgCode(uint8_t(Pen)) != fg;
    const bool bgChanged = Pen < 0 || BgCode(uint8_t(Pen)) != bg;
    Pen = attr;
    if (!fgChanged && !bgChanged) return;
    out.Put(TermSeq::Csi);
    if (fgChanged) out.Int(fg);
    if (fgChanged && bgChanged) out.Put(';');
    if (bgChanged) out.Int(bg);
    out.Put(TermSeq::SgrFinal);
}

inline void TTermOutput::PutCell(TCell c, int x, int w, Bytes& out) {
    if (c.Attr != Pen) SetPen(c.Attr, out);
    out.Put(kGlyphs.Bytes[c.Ch], kGlyphs.Len[c.Ch]);
    if (Ambiguous(c.Ch)) Uncertain = true;
    // With autowrap off the cursor stays in the last column; count it as unknown.
    CurX = x + 1 < w ? x + 1 : -1;
}

// The bytes of writing the cells from..x-1 of row y again, as a way to move right; more
// than limit when that would change the colour or go past a character of uncertain width.
int TTermOutput::RewriteCost(const TScreenBuffer& f, int from, int x, int y, int limit) const {
    int cost = 0;
    for (int i = from; i < x && cost <= limit; ++i) {
        TCell c = f.At(i, y);
        if (c.Attr != Pen || Ambiguous(c.Ch)) return limit + 1;
        cost += kGlyphs.Len[c.Ch];
    }
    return cost;
}

namespace {

// The length of CSI n F, where n is left out when it is dflt.
int SeqLen(int n, int dflt) { return 3 + (n == dflt ? 0 : Digits(n)); }

// The ways to reach a column and a row; a move is one of each, or CSI r;c H.
enum class Col : uint8_t { Stay, Rewrite, Forward, Back, BackSeq, Cr, CrRewrite, CrForward, Absolute };
enum class Row : uint8_t { Stay, Down, DownSeq, Up, UpSeq, Absolute };

}  // namespace

void TTermOutput::MoveTo(const TScreenBuffer& f, int x, int y, bool forCursor,
                         Bytes& out) {
    const bool here = CurY == y && CurX == x;
    // A run of ambiguous characters goes on without a move; what follows it is placed.
    if (here && (!Uncertain || (!forCursor && Ambiguous(f.At(x, y).Ch)))) return;

    const int cup = 3 + (y > 0 ? Digits(y + 1) : 0) + (x > 0 ? 1 + Digits(x + 1) : 0);
    int best = cup;
    Row row = Row::Absolute;
    Col col = Col::Absolute;
    if (CurY >= 0) {
        // The row: line feeds, reverse index, CSI n B / A, or CSI n d.
        const int dy = y - CurY;
        Row r = Row::Absolute;
        int rc = SeqLen(y + 1, 1);
        auto take = [&](Row k, int c) { if (c < rc) { r = k; rc = c; } };
        if (dy == 0) take(Row::Stay, 0);
        if (dy > 0) { take(Row::Down, dy); take(Row::DownSeq, SeqLen(dy, 1)); }
        if (dy == -1) take(Row::Up, 2);
        if (dy < 0) take(Row::UpSeq, SeqLen(-dy, 1));

        // The column: carriage return, backspaces, CSI n C / D, the cells between
        // written again, or CSI n G. Line feeds and the rest keep the column.
        const bool known = CurX >= 0 && !Uncertain;
        Col c = Col::Absolute;
        int cc = SeqLen(x + 1, 1);
        auto pick = [&](Col k, int v) { if (v < cc) { c = k; cc = v; } };
        if (known && x == CurX) pick(Col::Stay, 0);
        if (known && x > CurX) {
            pick(Col::Forward, SeqLen(x - CurX, 1));
            pick(Col::Rewrite, RewriteCost(f, CurX, x, y, cc));
        }
        if (known && x < CurX) { pick(Col::Back, CurX - x); pick(Col::BackSeq, SeqLen(CurX - x, 1)); }
        if (x == 0) pick(Col::Cr, 1);
        if (x > 0) {
            pick(Col::CrForward, 1 + SeqLen(x, 1));
            pick(Col::CrRewrite, 1 + RewriteCost(f, 0, x, y, cc - 1));
        }
        if (rc + cc < best) { best = rc + cc; row = r; col = c; }
    }

    if (row == Row::Absolute && col == Col::Absolute) {
        out.Put(TermSeq::Csi);
        if (y > 0) out.Int(y + 1);
        if (x > 0) { out.Put(';'); out.Int(x + 1); }
        out.Put(TermSeq::CupFinal);
        CurX = x;
        CurY = y;
        Uncertain = false;
        return;
    }
    auto seq = [&](int n, int dflt, char final) {
        out.Put(TermSeq::Csi);
        if (n != dflt) out.Int(n);
        out.Put(final);
    };
    switch (row) {
        case Row::Stay: break;
        case Row::Down: for (int i = CurY; i < y; ++i) out.Put(TermSeq::LineFeed); break;
        case Row::DownSeq: seq(y - CurY, 1, TermSeq::CudFinal); break;
        case Row::Up: out.Put(TermSeq::ReverseIndex); break;
        case Row::UpSeq: seq(CurY - y, 1, TermSeq::CuuFinal); break;
        case Row::Absolute: seq(y + 1, 1, TermSeq::VpaFinal); break;
    }
    CurY = y;
    switch (col) {
        case Col::Stay: break;
        case Col::Forward: seq(x - CurX, 1, TermSeq::CufFinal); break;
        case Col::Rewrite:
            for (int i = CurX; i < x; ++i) PutCell(f.At(i, y), i, f.Width(), out);
            break;
        case Col::Back: for (int i = x; i < CurX; ++i) out.Put(TermSeq::Backspace); break;
        case Col::BackSeq: seq(CurX - x, 1, TermSeq::CubFinal); break;
        case Col::Cr: out.Put(TermSeq::CarriageReturn); break;
        case Col::CrForward:
            out.Put(TermSeq::CarriageReturn);
            seq(x, 1, TermSeq::CufFinal);
            break;
        case Col::CrRewrite:
            out.Put(TermSeq::CarriageReturn);
            for (int i = 0; i < x; ++i) PutCell(f.At(i, y), i, f.Width(), out);
            break;
        case Col::Absolute: seq(x + 1, 1, TermSeq::ChaFinal); break;
    }
    CurX = x;
    Uncertain = false;
}

void TTermOutput::Encode(const TScreenBuffer& f, TPoint cursor, TCursorShape shape,
                         std::string& str) {
    LastCursor = cursor;
    LastShape = shape;
    const size_t start = str.size();
    const int w = f.Width(), h = f.Height();
    // The most one cell can cost: a move, a colour change and a character.
    const size_t perCell = 32;
    {
        Bytes out(str);
        out.Room(64);
        // Room for the start of a synchronized frame, taken back when the frame is small.
        if (Options.SyncOutput) out.Put(TermSeq::SyncBegin);
        const size_t body = out.N;
        const bool full = !Valid || Prev.Width() != w || Prev.Height() != h;
        if (full) {
            out.Put(TermSeq::ResetAttr);
            out.Put(TermSeq::ClearScreen);
            Pen = -1;
            CurX = CurY = -1;
            Uncertain = false;
        }
        int rows = 0, cells = 0;
        for (int y = 0; y < h; ++y) {
            const TCell* row = f.Row(y);
            const TCell* old = full ? nullptr : Prev.Row(y);
            if (old && std::memcmp(row, old, sizeof(TCell) * size_t(w)) == 0) continue;
            ++rows;
            out.Room(perCell * size_t(w));
            for (int x = 0; x < w; ++x) {
                const TCell c = row[x];
                if (old && c == old[x]) continue;
                ++cells;
                if (CurY != y || CurX != x || (Uncertain && !Ambiguous(c.Ch)))
                    MoveTo(f, x, y, false, out);
                PutCell(c, x, w, out);
            }
            if (old && &f != &Prev) std::memcpy(Prev.Row(y), row, sizeof(TCell) * size_t(w));
        }
        if (full && &f != &Prev) Prev = f;
        Wrapped = full || rows >= SyncRows || cells > w;

        out.Room(64);
        const bool visible = shape != TCursorShape::Hidden && cursor.X >= 0 &&
                             cursor.Y >= 0 && cursor.X < w && cursor.Y < h;
        if (!visible) {
            if (CursorOn != 0) { out.Put(TermSeq::CursorHide); CursorOn = 0; }
        } else {
            out.Room(perCell * size_t(w));   // a move forward may write cells again
            MoveTo(f, cursor.X, cursor.Y, true, out);
            if (ShapeShown != int(shape)) {
                const bool block = shape == TCursorShape::Block;
                if (Options.LinuxCursor)
                    out.Put(block ? TermSeq::LinuxCursorBlock : TermSeq::LinuxCursorUnderline);
                else
                    out.Put(block ? TermSeq::CursorBlock : TermSeq::CursorUnderline);
                ShapeShown = int(shape);
            }
            if (CursorOn != 1) { out.Put(TermSeq::CursorShow); CursorOn = 1; }
        }

        if (Options.SyncOutput) {
            if (out.N == body) {
                out.N = start;
            } else if (Wrapped) {
                out.Put(TermSeq::SyncEnd);
            } else {
                std::memmove(&str[start], &str[body], out.N - body);
                out.N -= body - start;
            }
        }
    }
    Valid = true;
}
