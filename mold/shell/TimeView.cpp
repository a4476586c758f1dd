#include "mold/shell/TimeView.h"

#include <cstdio>

#include "mold/shell/Commands.h"
#include "platform/app/Program.h"
#include "platform/host/Clock.h"
#include "platform/host/Memory.h"

namespace {
constexpr TPalette cpInfoView[] = {1, 2};
}

TTimeView::TTimeView(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoX | gfGrowHiX;
}

void TTimeView::Draw() {
    TDrawBuffer b;
    uint8_t c = uint8_t(GetColor(1));
    b.MoveChar(0, ' ', c, Size.X);
    b.MoveStr(0, TimeStr, c, Size.X);
    WriteLine(0, 0, Size.X, 1, b);
}

const TPalette* TTimeView::GetPalette() const { return cpInfoView; }

void TTimeView::Update() {
    uint16_t h, m, s, hs;
    GetTime(h, m, s, hs);
    int now = h * 3600 + m * 60 + s;
    int last = LastHours * 3600 + LastMinutes * 60 + LastSeconds;
    int diff = now - last;
    if (diff < 0) diff = -diff;
    if (LastHours < 0 || diff >= Refresh) {
        LastHours = h;
        LastMinutes = m;
        LastSeconds = s;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", unsigned(h), unsigned(m), unsigned(s));
        TimeStr = buf;
        DrawView();
        Message(Application, evBroadcast, cmClockTick, nullptr);
    }
}

TMemoryView::TMemoryView(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoX | gfGrowHiX;
}

void TMemoryView::Draw() {
    TDrawBuffer b;
    uint8_t c = uint8_t(GetColor(1));
    b.MoveChar(0, ' ', c, Size.X);
    if (LastFree != UINT64_MAX) {
        std::string text = FormatMemory(LastFree, Size.X);
        size_t first = text.find_first_not_of(' ');
        b.MoveStr(0, first == std::string::npos ? text : text.substr(first), c, Size.X);
    }
    WriteLine(0, 0, Size.X, 1, b);
}

const TPalette* TMemoryView::GetPalette() const { return cpInfoView; }

void TMemoryView::Update() {
    uint64_t free = MemAvail();
    if (free != LastFree) {
        LastFree = free;
        DrawView();
    }
}
