#pragma once
// TFrame: the border of a window, with its title, number and icons. It is the
// window's first subview, drawn first, so it also paints the window's background.
#include "platform/views/View.h"

class TWindow;

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    explicit TFrame(TStream& s);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // The window this frame borders, or null when its owner is no window.
    TWindow* Window() const;

    // Set while the close icon is held down, so it shows pressed.
    static constexpr uint8_t fmCloseClicked = 0x01;
    uint8_t FrameMode = 0;

private:
    void DragWindow(TEvent& event, uint8_t mode);
};
