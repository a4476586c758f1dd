#include "platform/views/Scroller.h"

#include "platform/views/ViewStreams.h"

#include <algorithm>

#include "platform/views/ScrollBar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), HScrollBar(aHScrollBar), VScrollBar(aVScrollBar) {
    Options |= ofSelectable;
    EventMask |= evBroadcast;
}

const TPalette* TScroller::GetPalette() const {
    // 1 normal text, 2 selected text.
    static const TPalette p[] = {2, 6, 7};
    return p;
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    ++DrawLock;
    SetLimit(Limit.X, Limit.Y);
    --DrawLock;
    DrawFlag = false;
    DrawView();
}

void TScroller::CheckDraw() {
    if (DrawLock == 0 && DrawFlag) {
        DrawFlag = false;
        DrawView();
    }
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
        event.Message.InfoPtr != nullptr &&
        (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar))
        ScrollDraw();
}

void TScroller::ScrollDraw() {
    TPoint d = Delta;
    if (HScrollBar) d.X = HScrollBar->Value;
    if (VScrollBar) d.Y = VScrollBar->Value;
    if (!(d == Delta)) {
        SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
        Delta = d;
        if (DrawLock != 0)
            DrawFlag = true;
        else
            DrawView();
    }
}

void TScroller::ScrollTo(int x, int y) {
    ++DrawLock;
    if (HScrollBar) HScrollBar->SetValue(x);
    if (VScrollBar) VScrollBar->SetValue(y);
    ScrollDraw();   // also when the bars report to another group
    // Without a bar the scroller keeps its own place, inside the limits.
    TPoint d = Delta;
    if (!HScrollBar) d.X = std::clamp(x, 0, std::max(0, Limit.X - Size.X));
    if (!VScrollBar) d.Y = std::clamp(y, 0, std::max(0, Limit.Y - Size.Y));
    if (!(d == Delta)) {
        SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
        Delta = d;
        DrawFlag = true;
    }
    --DrawLock;
    CheckDraw();
}

void TScroller::SetLimit(int x, int y) {
    Limit = {x, y};
    ++DrawLock;
    if (HScrollBar) HScrollBar->SetParams(HScrollBar->Value, 0, x - Size.X, Size.X - 1, HScrollBar->ArStep);
    if (VScrollBar) VScrollBar->SetParams(VScrollBar->Value, 0, y - Size.Y, Size.Y - 1, VScrollBar->ArStep);
    // A smaller area may leave a bar-less scroller past its end.
    TPoint d = Delta;
    if (!HScrollBar) d.X = std::clamp(d.X, 0, std::max(0, x - Size.X));
    if (!VScrollBar) d.Y = std::clamp(d.Y, 0, std::max(0, y - Size.Y));
    if (!(d == Delta)) {
        SetCursor(Cursor.X + Delta.X - d.X, Cursor.Y + Delta.Y - d.Y);
        Delta = d;
        DrawFlag = true;
    }
    --DrawLock;
    CheckDraw();
}

void TScroller::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfSelected)) {
        // The bars show only while the scroller is the active window's selected view.
        for (TScrollBar* bar : {HScrollBar, VScrollBar}) {
            if (!bar) continue;
            if (GetState(sfActive | sfSelected))
                bar->Show();
            else
                bar->Hide();
        }
    }
}

// ---------------------------------------------------------------- stored form

TScroller::TScroller(TStream& s) : TView(s) {
    s.ReadPeerIndex(HScrollBar);
    s.ReadPeerIndex(VScrollBar);
    Delta = ReadPoint(s);
    Limit = ReadPoint(s);
}

void TScroller::Store(TStream& s) const {
    TView::Store(s);
    s.WritePeerIndex(HScrollBar);
    s.WritePeerIndex(VScrollBar);
    WritePoint(s, Delta);
    WritePoint(s, Limit);
}
