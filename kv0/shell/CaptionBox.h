#pragma once
// The box in which a playback shows a caption. It stands above everything, menus
// included, where it hides least of what the screen shows; Enter or its button goes
// on, and any other key or a click offers to stop the playback, as between captions.
// Under it the status line and F1 go on speaking of what is in front.
#include <string_view>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/dialogs/Dialog.h"

class TEventRecorder;

class TCaptionBox : public TDialog {
public:
    TCaptionBox(std::string_view caption, TEventRecorder& recorder);
    void HandleEvent(TEvent& event) override;
    // The help context of what was in front when the caption came, else the playback's.
    uint16_t GetHelpCtx() override;

    TButton* Ok = nullptr;
    uint16_t Beneath = 0;

private:
    TEventRecorder& recorder_;
};

// A rectangle of the screen and how much it matters that it stays in sight.
struct TCover {
    TRect Rect;
    int Weight = 1;
};

// The box's size for the caption (lines broken by CR, a leading byte 3 centres one),
// within room.
TPoint CaptionSize(std::string_view caption, TPoint room);
// The origin of a box of size inside area that covers the least of cover (each cell
// counted by its weight, twice in the upper half of a rectangle); among places that
// cover as little, the one nearest the heaviest rectangle when none is covered (the
// middle of the area when there is none), else the one nearest the bottom right.
TPoint LeastCovering(TPoint size, const TRect& area, const std::vector<TCover>& cover);
// What the application shows now, in its own coordinates: menus and boxes above the
// desktop, the view running modally, the windows of the desktop (the current one
// more), the mouse pointer.
std::vector<TCover> ScreenCover();
