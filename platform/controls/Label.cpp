#include "platform/controls/Label.h"

#include <algorithm>

#include "platform/views/Group.h"

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink)
    : TStaticText(bounds, aText), Link(aLink) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette* TLabel::GetPalette() const {
    static const TPalette p[] = {4, 7, 8, 9, 9};
    return p;
}

void TLabel::Draw() {
    uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(color), Size.X);
    // Drawn from column 1 and cut at the label's width.
    TDrawBuffer t;
    int n = t.MoveCStr(0, Text, color);
    b.MoveBuf(1, t.Data, std::min(n, std::max(0, Size.X - 1)));
    if (ShowMarkers()) b.PutChar(0, Light ? 0xAF : ' ');
    WriteLine(0, 0, Size.X, 1, b);
}

bool TLabel::TakesHotKey(const TEvent& event) const {
    bool post = Owner && Owner->Phase == phPostProcess;
    return IsHotKeyEvent(event, HotKey(Text), post);
}

// The link is a peer: one that has left the group (and may be gone) is not touched.
bool TLabel::LinkAlive() const { return Link && Owner && Owner->IndexOf(Link) >= 0; }

void TLabel::FocusLink(TEvent& event) {
    if (LinkAlive() && (Link->Options & ofSelectable)) Link->Focus();
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink(event);
    } else if (event.What == evKeyDown) {
        if (TakesHotKey(event) && !EarlierSiblingTakes(this, event)) FocusLink(event);
    } else if (event.What == evBroadcast && LinkAlive() &&
               (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
        Light = (Link->State & sfFocused) != 0;
        DrawView();
    }
}

// ---------------------------------------------------------------- stored form

TLabel::TLabel(TStream& s) : TStaticText(s) { s.ReadPeerIndex(Link); }

void TLabel::Store(TStream& s) const {
    TStaticText::Store(s);
    s.WritePeerIndex(Link);
}
