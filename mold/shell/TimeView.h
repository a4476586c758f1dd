#pragma once
// The clock and the free-memory figure on the menu bar row.
#include <cstdint>
#include <string>

#include "platform/views/View.h"

class TTimeView : public TView {
public:
    explicit TTimeView(const TRect& bounds);
    void Draw() override;
    const TPalette* GetPalette() const override;
    // Reads the clock; when the time shown is a refresh interval old, shows the new
    // time and tells the application with a cmClockTick broadcast.
    void Update();

    int Refresh = 1;
    int LastHours = -1, LastMinutes = -1, LastSeconds = -1;
    std::string TimeStr;
};

class TMemoryView : public TView {
public:
    explicit TMemoryView(const TRect& bounds);
    void Draw() override;
    const TPalette* GetPalette() const override;
    // Redraws when the free memory differs from the figure shown.
    void Update();

    uint64_t LastFree = UINT64_MAX;
};
