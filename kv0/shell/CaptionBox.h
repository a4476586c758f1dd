#pragma once
// The box in which a playback shows a caption. It stands above everything, menus
// included, where it hides least of what the screen shows; Enter or its button goes
// on, and any other key or a click offers to stop the playback, as between captions.
#include <string_view>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/dialogs/Dialog.h"

class TEventRecorder;

class TCaptionBox : public TDialog {
public:
    TCaptionBox(std::string_view caption, TEventRecorder& recorder);
    void HandleEvent(TEvent& event) override;

    TButton* Ok = nullptr;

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
// counted by its weight); among places that cover as little, the one nearest the
// middle of the area.
TPoint LeastCovering(TPoint size, const TRect& area, const std::vector<TCover>& cover);
// What the application shows now, in its own coordinates: menus and boxes above the
// desktop, the view running modally, the windows of the desktop (the current one
// more), the mouse pointer.
std::vector<TCover> ScreenCover();
