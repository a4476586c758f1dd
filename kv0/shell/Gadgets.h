#pragma once
// The clock and the free-memory figure, each nine columns wide, drawn in the colour
// of the row they sit on (entry 2 of the application palette).
#include <cstdint>
#include <string>

#include "platform/views/View.h"

class TClockView : public TView {
public:
    explicit TClockView(const TRect& bounds);
    void Draw() override;
    // Reads the clock; redraws when the second changed.
    void Update();

    std::string TimeStr;
    int Stamp = -1;   // the second TimeStr shows
};

class THeapView : public TView {
public:
    explicit THeapView(const TRect& bounds);
    // The figure right-aligned.
    void Draw() override;
    // Redraws when the free memory differs from the figure shown.
    void Update();

    uint64_t OldMem = UINT64_MAX;
};
