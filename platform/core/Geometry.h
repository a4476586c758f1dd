#pragma once
// Points and rectangles in screen cells. A rectangle covers A up to, but not
// including, B.
#include <algorithm>

struct TPoint {
    int X = 0, Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}
    constexpr TPoint operator+(TPoint o) const { return {X + o.X, Y + o.Y}; }
    constexpr TPoint operator-(TPoint o) const { return {X - o.X, Y - o.Y}; }
    constexpr TPoint& operator+=(TPoint o) { X += o.X; Y += o.Y; return *this; }
    constexpr TPoint& operator-=(TPoint o) { X -= o.X; Y -= o.Y; return *this; }
    constexpr bool operator==(const TPoint&) const = default;
};

struct TRect {
    TPoint A, B;
    constexpr TRect() = default;
    constexpr TRect(int ax, int ay, int bx, int by) : A(ax, ay), B(bx, by) {}
    constexpr TRect(TPoint a, TPoint b) : A(a), B(b) {}

    constexpr void Assign(int ax, int ay, int bx, int by) { A = {ax, ay}; B = {bx, by}; }
    constexpr void Move(int dx, int dy) { A.X += dx; A.Y += dy; B.X += dx; B.Y += dy; }
    constexpr void Grow(int dx, int dy) { A.X -= dx; A.Y -= dy; B.X += dx; B.Y += dy; }
    // The common part; an empty result when they don't meet.
    constexpr void Intersect(const TRect& r) {
        A.X = std::max(A.X, r.A.X); A.Y = std::max(A.Y, r.A.Y);
        B.X = std::min(B.X, r.B.X); B.Y = std::min(B.Y, r.B.Y);
        if (A.X >= B.X || A.Y >= B.Y) *this = TRect();
    }
    constexpr void Union(const TRect& r) {
        A.X = std::min(A.X, r.A.X); A.Y = std::min(A.Y, r.A.Y);
        B.X = std::max(B.X, r.B.X); B.Y = std::max(B.Y, r.B.Y);
    }
    constexpr bool Contains(TPoint p) const {
        return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y;
    }
    constexpr bool Equals(const TRect& r) const { return A == r.A && B == r.B; }
    constexpr bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
    constexpr int Width() const { return B.X - A.X; }
    constexpr int Height() const { return B.Y - A.Y; }
    constexpr bool operator==(const TRect&) const = default;
};
