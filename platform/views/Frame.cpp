#include "platform/views/Frame.h"

#include <algorithm>

#include "platform/views/Window.h"

namespace {
// Box-drawing characters of code page 866: corners, sides.
struct TFrameChars {
    uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horz, Vert;
};
constexpr TFrameChars SingleChars{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr TFrameChars DoubleChars{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

constexpr uint8_t chCloseIcon = 0xFE, chClosePressed = 0x0F, chZoomIcon = 0x18, chUnzoomIcon = 0x12;
}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(Owner); }

const TPalette* TFrame::GetPalette() const {
    // 1 passive frame, 2 passive title, 3 active frame, 4 active title, 5 icons.
    static const TPalette p[] = {5, 1, 1, 2, 2, 3};
    return p;
}

void TFrame::Draw() {
    const int w = Size.X, h = Size.Y;
    if (w <= 0 || h <= 0) return;
    uint16_t cFrame, cTitle;
    const TFrameChars* fc;
    if (State & sfDragging) {
        cFrame = 0x0505; cTitle = 0x0005; fc = &SingleChars;
    } else if (!(State & sfActive)) {
        cFrame = 0x0101; cTitle = 0x0002; fc = &SingleChars;
    } else {
        cFrame = 0x0503; cTitle = 0x0004; fc = &DoubleChars;
    }
    cFrame = GetColor(cFrame);
    cTitle = GetColor(cTitle);
    const uint8_t line = uint8_t(cFrame);
    TWindow* win = Window();
    const uint8_t flags = win ? win->Flags : 0;
    const bool active = (State & sfActive) != 0;

    auto frameLine = [&](TDrawBuffer& b, uint8_t left, uint8_t fill, uint8_t right) {
        b.MoveChar(0, fill, line, w);
        b.PutChar(0, left);
        if (w > 1) b.PutChar(w - 1, right);
    };

    TDrawBuffer b;
    // Top line: corners, title, number and icons.
    frameLine(b, fc->TopLeft, fc->Horz, fc->TopRight);
    if (win) {
        int maxLen = w - 10;
        if (flags & (wfClose | wfZoom)) maxLen -= 6;
        if (maxLen > 0) {
            std::string title = win->GetTitle(maxLen);
            if (!title.empty()) {
                int len = std::min<int>(int(title.size()), maxLen);
                int at = (w - len) / 2;
                b.MoveChar(at - 1, ' ', uint8_t(cTitle), 1);
                b.MoveStr(at, title, uint8_t(cTitle), len);
                b.MoveChar(at + len, ' ', uint8_t(cTitle), 1);
            }
        }
        if (win->Number > 0 && win->Number < 10) {
            int at = w - 3;
            if (flags & wfZoom) at -= 4;
            if (at > 0 && at < w - 1) b.PutChar(at, uint8_t('0' + win->Number));
        }
        if (active && w >= 8) {
            if (flags & wfClose) {
                std::string icon = "[~ ~]";
                icon[2] = char((FrameMode & fmCloseClicked) ? chClosePressed : chCloseIcon);
                b.MoveCStr(2, icon, cFrame);
            }
            if (flags & wfZoom) {
                TPoint mn, mx;
                win->SizeLimits(mn, mx);
                std::string icon = "[~ ~]";
                icon[2] = char(win->Size == mx ? chUnzoomIcon : chZoomIcon);
                b.MoveCStr(w - 5, icon, cFrame);
            }
        }
    }
    WriteLine(0, 0, w, 1, b);
    if (h == 1) return;

    // The sides, and the window's background between them.
    frameLine(b, fc->Vert, ' ', fc->Vert);
    if (h > 2) WriteLine(0, 1, w, h - 2, b);

    frameLine(b, fc->BottomLeft, fc->Horz, fc->BottomRight);
    if (active && (flags & wfGrow) && w >= 2) {
        // The resize corner keeps single-line ends in the icon colour.
        b.MoveChar(w - 2, 0xC4, uint8_t(cFrame >> 8), 1);
        b.MoveChar(w - 1, 0xD9, uint8_t(cFrame >> 8), 1);
    }
    WriteLine(0, h - 1, w, 1, b);
}

void TFrame::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) DrawView();
}

void TFrame::DragWindow(TEvent& event, uint8_t mode) {
    TWindow* win = Window();
    if (!win || !win->Owner) return;
    TRect limits = win->Owner->GetExtent();
    TPoint mn, mx;
    win->SizeLimits(mn, mx);
    win->DragView(event, uint8_t(win->DragMode | mode), limits, mn, mx);
    ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evMouseDown) return;
    TWindow* win = Window();
    if (!win) return;
    const bool active = (State & sfActive) != 0;
    TPoint m = MakeLocal(event.Mouse.Where);
    auto onClose = [&](TPoint p) { return p.Y == 0 && p.X >= 2 && p.X <= 4; };
    if (m.Y == 0) {
        if ((win->Flags & wfClose) && active && onClose(m) && Size.X >= 8) {
            // The close icon acts on release, and only if released on it.
            do {
                m = MakeLocal(event.Mouse.Where);
                uint8_t mode = onClose(m) ? fmCloseClicked : 0;
                if (mode != FrameMode) {
                    FrameMode = mode;
                    DrawView();
                }
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
            m = MakeLocal(event.Mouse.Where);
            FrameMode = 0;
            DrawView();
            if (onClose(m)) PutEvent(TEvent::Command(evCommand, cmClose, win));
            ClearEvent(event);
        } else if ((win->Flags & wfZoom) && active &&
                   (event.Mouse.Double || (Size.X >= 8 && m.X >= Size.X - 5 && m.X <= Size.X - 3))) {
            PutEvent(TEvent::Command(evCommand, cmZoom, win));
            ClearEvent(event);
        } else if (win->Flags & wfMove) {
            DragWindow(event, dmDragMove);
        }
    } else if (active && m.X >= Size.X - 2 && m.Y >= Size.Y - 1) {
        if (win->Flags & wfGrow) DragWindow(event, dmDragGrow);
    }
}

// ---------------------------------------------------------------- stored form

TFrame::TFrame(TStream& s) : TView(s) {}
