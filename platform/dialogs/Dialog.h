#pragma once
// TDialog: a gray, movable, closable window for controls. Esc cancels, Enter presses
// the default button, and cmOK, cmCancel, cmYes and cmNo end its modal run.
#include <string_view>

#include "platform/views/Window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view aTitle);
    explicit TDialog(TStream& s);

    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Cancel is always allowed; anything else asks every control.
    bool Valid(uint16_t command) override;
};
