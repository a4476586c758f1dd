#pragma once
// TScroller: a view onto a larger virtual area; Delta is the top left corner shown,
// Limit the area's size. It follows its scroll bars.
#include "platform/views/View.h"

class TScrollBar;

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
    explicit TScroller(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored scroller) ----
    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    TPoint Delta;
    TPoint Limit;

    void ChangeBounds(const TRect& bounds) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Takes Delta from the scroll bars and redraws when it changed.
    virtual void ScrollDraw();
    void ScrollTo(int x, int y);
    void SetLimit(int x, int y);

protected:
    int DrawLock = 0;
    bool DrawFlag = false;
    void CheckDraw();
};
