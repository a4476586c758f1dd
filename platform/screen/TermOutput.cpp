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
    if (Options.AnchorAmbiguous && IsAmbiguous(c.Ch)) Uncertain = true;
    // With autowrap off the cursor stays in the last column; count it as unknown.
    CurX = x + 1 < w ? x + 1 : -1;
}

void TTermOutput::MoveTo(const TScreenBuffer& f, int x, int y, bool forCursor,
                         Bytes& out) {
    const bool here = CurY == y && CurX == x;
    // A run of ambiguous characters goes on without a move; what follows it is placed.
    if (here && (!Uncertain || (!forCursor && IsAmbiguous(f.At(x, y).Ch)))) return;
    if (!Uncertain && CurY == y && CurX >= 0 && x > CurX) {
        // Forward on the same row: CSI n C, or the cells between written again when
        // that is shorter and needs no colour change.
        const int gap = x - CurX;
        const int cuf = 3 + (gap > 1 ? Digits(gap) : 0);
        int rewrite = 0;
        for (int i = CurX; i < x && rewrite <= cuf; ++i) {
            TCell c = f.At(i, y);
            if (c.Attr != Pen || IsAmbiguous(c.Ch)) { rewrite = cuf + 1; break; }
            rewrite += kGlyphs.Len[c.Ch];
        }
        if (rewrite <= cuf) {
            for (int i = CurX; i < x; ++i) PutCell(f.At(i, y), i, f.Width(), out);
        } else {
            out.Put(TermSeq::Csi);
            if (gap > 1) out.Int(gap);
            out.Put(TermSeq::CufFinal);
        }
        CurX = x;
        return;
    }
    out.Put(TermSeq::Csi);
    if (y > 0) out.Int(y + 1);
    if (x > 0) { out.Put(';'); out.Int(x + 1); }
    out.Put(TermSeq::CupFinal);
    CurX = x;
    CurY = y;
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
        for (int y = 0; y < h; ++y) {
            const TCell* row = f.Row(y);
            const TCell* old = full ? nullptr : Prev.Row(y);
            if (old && std::memcmp(row, old, sizeof(TCell) * size_t(w)) == 0) continue;
            out.Room(perCell * size_t(w));
            for (int x = 0; x < w; ++x) {
                const TCell c = row[x];
                if (old && c == old[x]) continue;
                if (CurY != y || CurX != x || (Uncertain && !IsAmbiguous(c.Ch)))
                    MoveTo(f, x, y, false, out);
                PutCell(c, x, w, out);
            }
            if (old && &f != &Prev) std::memcpy(Prev.Row(y), row, sizeof(TCell) * size_t(w));
        }
        if (full && &f != &Prev) Prev = f;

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
            if (out.N == body) out.N = start;
            else out.Put(TermSeq::SyncEnd);
        }
    }
    Valid = true;
}
