#include "kv0/shell/Gadgets.h"

#include <cstdio>

#include "platform/host/Clock.h"
#include "platform/host/Memory.h"

TClockView::TClockView(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoX | gfGrowHiX;
}

void TClockView::Draw() {
    TDrawBuffer b;
    uint8_t c = uint8_t(GetColor(2));
    b.MoveChar(0, ' ', c, Size.X);
    b.MoveStr(0, TimeStr, c, Size.X);
    WriteLine(0, 0, Size.X, 1, b);
}

void TClockView::Update() {
    uint16_t h, m, s, hs;
    GetTime(h, m, s, hs);
    // The text is made only when the second moves on.
    const int stamp = h * 3600 + m * 60 + s;
    if (stamp == Stamp) return;
    Stamp = stamp;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", unsigned(h % 100), unsigned(m % 100), unsigned(s % 100));
    if (TimeStr != buf) {
        TimeStr = buf;
        DrawView();
    }
}

THeapView::THeapView(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowAll;
}

void THeapView::Draw() {
    TDrawBuffer b;
    uint8_t c = uint8_t(GetColor(2));
    b.MoveChar(0, ' ', c, Size.X);
    if (OldMem != UINT64_MAX) {
        std::string s = FormatMemory(OldMem, Size.X);
        b.MoveStr(Size.X - int(s.size()), s, c, Size.X);
    }
    WriteLine(0, 0, Size.X, 1, b);
}

void THeapView::Update() {
    uint64_t mem = MemAvail();
    if (mem != OldMem) {
        OldMem = mem;
        DrawView();
    }
}
