#pragma once
// TButton: a push button with a shadow that sends its command when pressed.
#include <string>
#include <string_view>

#include "platform/controls/HotKey.h"
#include "platform/views/View.h"

constexpr uint8_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
    bfGrabFocus = 0x08;

class TButton : public TView, public THotKeyed {
public:
    TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags);
    explicit TButton(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored button) ----
    std::string Title;   // "~" marks the hot letter
    uint16_t Command = 0;
    uint8_t Flags = bfNormal;
    // Whether Enter presses this button now: the default button, unless another button
    // has the focus, and a button while it has the focus.
    bool AmDefault = false;

    void Draw() override;
    // Draws the button pressed in (down) or out.
    virtual void DrawState(bool down);
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    // Makes a normal button the visible default while it has the focus.
    void MakeDefault(bool enable);
    // Records the histories, then sends Command: broadcast to the owner with
    // bfBroadcast, else as a command event (info = this).
    virtual void Press();

    bool TakesHotKey(const TEvent& event) const override;

private:
    bool Down = false;   // shown pressed while the mouse holds it
};
