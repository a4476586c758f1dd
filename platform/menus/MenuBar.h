#pragma once
// The menu bar on the top row of the screen.
#include "platform/views/View.h"

class TMenuBar : public TView {
public:
    explicit TMenuBar(const TRect& bounds) : TView(bounds) {}
};
