#pragma once
// The mouse options dialog: the double-click speed on a scroll bar from Fast to Slow,
// a strip to try it on, and "Reverse mouse buttons". The speed takes effect while the
// bar moves (so the strip tries it) and goes back when the dialog is cancelled.
#include <cstdint>

#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"

class TScrollBar;
class TCheckBoxes;

// Text that changes colour at each double click on it.
class TClickTester : public TStaticText {
public:
    TClickTester(const TRect& bounds, std::string_view aText);

    bool Clicked = false;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
};

#pragma pack(push, 1)
// The dialog's data: the reverse-buttons check box (bit 0).
struct TMouseDialogRec {
    uint16_t Reverse = 0;
};
#pragma pack(pop)
static_assert(sizeof(TMouseDialogRec) == 2);

class TMouseDialog : public TDialog {
public:
    TMouseDialog();

    // Double-click speeds on the bar, in clock ticks (TMouseSettings::DoubleDelay).
    static constexpr int MinDelay = 1, MaxDelay = 20;

    TScrollBar* MouseScrollBar = nullptr;
    TClickTester* Tester = nullptr;
    TCheckBoxes* ReverseBox = nullptr;
    // The speed when the dialog was made, put back on Cancel.
    int OldDelay = 0;

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
};
