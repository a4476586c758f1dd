#include "platform/app/DeskTop.h"

#include <vector>

uint8_t TDeskTop::DefaultBkgrnd = 0xB0;

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, Pattern, uint8_t(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

const TPalette* TBackground::GetPalette() const {
    static const TPalette p[] = {1, 1};
    return p;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    if (auto background = InitBackground(GetExtent())) Background = &Insert(std::move(background));
}

std::unique_ptr<TBackground> TDeskTop::InitBackground(const TRect& r) {
    return std::make_unique<TBackground>(r, DefaultBkgrnd);
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmNext:
            if (Valid(cmReleasedFocus)) SelectNext(false);
            break;
        case cmPrev:
            if (Valid(cmReleasedFocus) && Current) Current->PutInFrontOf(Background);
            break;
        default:
            return;
    }
    ClearEvent(event);
}

namespace {
bool Tileable(const TView* v) { return (v->Options & ofTileable) && (v->State & sfVisible); }

// Front to back, as the windows are stacked.
std::vector<TView*> TileableWindows(TGroup& g) {
    std::vector<TView*> out;
    for (int i = g.Count() - 1; i >= 0; --i)
        if (Tileable(g.At(i))) out.push_back(g.At(i));
    return out;
}

int Divide(int lo, int hi, int parts, int index) { return lo + (hi - lo) * index / parts; }
}  // namespace

void TDeskTop::Cascade(const TRect& r) {
    std::vector<TView*> wins = TileableWindows(*this);
    int n = int(wins.size());
    if (n == 0) return;
    TPoint mn, mx;
    wins.back()->SizeLimits(mn, mx);
    if (mn.X > r.Width() - n || mn.Y > r.Height() - n) {
        TileError();
        return;
    }
    // The frontmost window lies furthest down and right; each behind it one step back.
    for (int i = 0; i < n; ++i) {
        TRect nr = r;
        nr.A.X += n - 1 - i;
        nr.A.Y += n - 1 - i;
        wins[size_t(i)]->Locate(nr);
    }
}

void TDeskTop::Tile(const TRect& r) {
    std::vector<TView*> wins = TileableWindows(*this);
    int n = int(wins.size());
    if (n == 0) return;
    // The most nearly equal pair of factors of n (rounding the root up when it divides).
    int root = 0;
    while ((root + 1) * (root + 1) <= n) ++root;
    if (n % root != 0 && n % (root + 1) == 0) ++root;
    int other = n / root;
    int big = std::max(root, other), small = std::min(root, other);
    // Normally more rows than columns; more columns when asked for.
    int cols = TileColumnsFirst ? big : small, rows = TileColumnsFirst ? small : big;
    if (r.Width() / cols == 0 || r.Height() / rows == 0) {
        TileError();
        return;
    }
    // Windows beyond cols*rows make the last columns one row taller.
    int leftOver = n % cols;
    int plain = (cols - leftOver) * rows;
    // The backmost window takes the first cell, the frontmost the last.
    for (int pos = 0; pos < n; ++pos) {
        TView* w = wins[size_t(n - 1 - pos)];
        int x, y, rowsHere;
        if (pos < plain) {
            x = pos / rows; y = pos % rows; rowsHere = rows;
        } else {
            x = (pos - plain) / (rows + 1) + (cols - leftOver);
            y = (pos - plain) % (rows + 1);
            rowsHere = rows + 1;
        }
        TRect nr(Divide(r.A.X, r.B.X, cols, x), Divide(r.A.Y, r.B.Y, rowsHere, y),
                 Divide(r.A.X, r.B.X, cols, x + 1), Divide(r.A.Y, r.B.Y, rowsHere, y + 1));
        w->Locate(nr);
    }
}
