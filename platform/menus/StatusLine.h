#pragma once
// The status line: hot keys and their texts on the bottom row of the screen.
#include "platform/views/View.h"

class TStatusLine : public TView {
public:
    explicit TStatusLine(const TRect& bounds) : TView(bounds) {}
    // Follows the help context of the focused view; the program calls it when idle.
    void Update() {}
};
