#pragma once
// TSizeFrame: the rectangle the user sizes an element with. It is made once at
// start-up, placed over a view and run modally on the desktop; afterwards its
// bounds (within the desktop) are the rectangle chosen.
//
//   arrows        shrink or grow by one column or line
//   Ctrl+arrows   move
//   left button   drag: the bottom right corner sizes, anywhere else moves
//   Enter, right button   accept (cmOK)
//   Esc           give up (cmCancel); the frame is back where it started
#include <memory>

#include "platform/views/View.h"

inline constexpr TPalette cpSizeFrame[] = {1, 9};

class TSizeFrame : public TView {
public:
    TSizeFrame();

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    // At least one cell; at most its owner.
    void SizeLimits(TPoint& min, TPoint& max) override;

private:
    TRect Saved;
    uint16_t EndState = 0;
    // Moves and sizes within the owner and the size limits.
    void Place(TPoint origin, TPoint size);
};
