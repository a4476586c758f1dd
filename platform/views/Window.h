#pragma once
// TWindow: a movable, resizable group with a frame, a title and a number.
#include <string>

#include "platform/views/Group.h"

class TFrame;
class TScrollBar;

// The smallest size a window can be dragged or zoomed to.
extern TPoint MinWinSize;

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, int16_t number);
    explicit TWindow(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored window) ----
    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int16_t Number = wnNoNumber;
    int16_t Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;

    // The window's frame, made when the window is.
    virtual std::unique_ptr<TFrame> InitFrame();
    // Destroys the window (after the current event) when Valid(cmClose) agrees.
    virtual void Close();
    virtual std::string GetTitle(int maxSize);
    // Toggles between the owner's full size and ZoomRect.
    virtual void Zoom();
    // A scroll bar along the right edge (sbVertical) or the bottom edge, inserted
    // over the frame; with sbHandleKeyboard it sees the keys the focused view leaves.
    TScrollBar* StandardScrollBar(uint16_t aOptions);

    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
};
