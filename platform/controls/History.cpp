#include "platform/controls/History.h"

#include <algorithm>
#include <memory>

#include "platform/controls/HistList.h"
#include "platform/controls/HotKey.h"
#include "platform/controls/InputLine.h"
#include "platform/views/Group.h"
#include "platform/views/ScrollBar.h"

// ---------------------------------------------------------------- THistoryViewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               uint16_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), HistoryId(aHistoryId) {
    SetRange(HistoryCount(aHistoryId));
    // The newest string is the line's own text: offer the one before it.
    if (Range > 1) FocusItem(1);
    // Offsets that bring the end of the longest string into the view.
    if (HScrollBar) HScrollBar->SetRange(0, std::max(0, HistoryWidth() - Size.X + 1));
}

const TPalette* THistoryViewer::GetPalette() const {
    static const TPalette p[] = {5, 6, 6, 7, 6, 6};
    return p;
}

std::string THistoryViewer::GetText(int item, int maxLen) {
    (void)maxLen;
    return HistoryStr(HistoryId, item);
}

int THistoryViewer::HistoryWidth() const {
    int w = 0;
    int n = HistoryCount(HistoryId);
    for (int i = 0; i < n; ++i) w = std::max(w, int(HistoryStr(HistoryId, i).size()));
    return w;
}

void THistoryViewer::HandleEvent(TEvent& event) {
    if ((event.What == evMouseDown && event.Mouse.Double) ||
        (event.What == evKeyDown && event.Key.KeyCode == kbEnter)) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.What == evKeyDown && event.Key.KeyCode == kbEsc) ||
               (event.What == evCommand && event.Message.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

// ---------------------------------------------------------------- THistoryWindow

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId) : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    InitViewer(historyId);
}

const TPalette* THistoryWindow::GetPalette() const {
    static const TPalette p[] = {7, 19, 19, 21, 24, 25, 19, 20};
    return p;
}

void THistoryWindow::InitViewer(uint16_t historyId) {
    TRect r = GetExtent();
    r.Grow(-1, -1);
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = &Insert(std::make_unique<THistoryViewer>(r, h, v, historyId));
}

std::string THistoryWindow::GetSelection() {
    if (!Viewer || Viewer->Range <= 0) return {};
    return Viewer->GetText(Viewer->Focused, 255);
}

// ---------------------------------------------------------------- THistory

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint16_t aHistoryId)
    : TView(bounds), Link(aLink), HistoryId(aHistoryId) {
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette* THistory::GetPalette() const {
    static const TPalette p[] = {2, 22, 23};
    return p;
}

void THistory::Draw() {
    TDrawBuffer b;
    // The sides in colour 2, the arrow in colour 1.
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
    WriteLine(0, 0, Size.X, Size.Y, b);
}

// The link is a peer: one that has left the group (and may be gone) is not touched.
bool THistory::LinkAlive() const { return Link && Owner && Owner->IndexOf(Link) >= 0; }

void THistory::RecordHistory(const std::string& s) { HistoryAdd(HistoryId, s); }

std::unique_ptr<THistoryWindow> THistory::InitHistoryWindow(const TRect& bounds) {
    auto w = std::make_unique<THistoryWindow>(bounds, HistoryId);
    w->HelpCtx = Link->HelpCtx;
    return w;
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!LinkAlive()) return;
    bool open = event.What == evMouseDown ||
                (event.What == evKeyDown && ControlToArrow(event.Key.KeyCode) == kbDown && (Link->State & sfFocused));
    if (open) {
        if (!Link->Focus()) {
            ClearEvent(event);
            return;
        }
        RecordHistory(Link->Data);
        // Over the line, one column wider each side, seven rows down, inside the owner.
        TRect r = Link->GetBounds();
        r.A.X--;
        r.B.X++;
        r.B.Y += 7;
        r.A.Y--;
        r.Intersect(Owner->GetExtent());
        r.B.Y--;
        std::unique_ptr<THistoryWindow> w = InitHistoryWindow(r);
        if (w && Owner->ExecView(w.get()) == cmOK) {
            std::string s = w->GetSelection();
            Link->SetText(s);
            Link->DrawView();
        }
        ClearEvent(event);
    } else if (event.What == evBroadcast) {
        if ((event.Message.Command == cmReleasedFocus && event.Message.InfoPtr == Link) ||
            event.Message.Command == cmRecordHistory)
            RecordHistory(Link->Data);
    }
}

// ---------------------------------------------------------------- stored form

THistory::THistory(TStream& s) : TView(s) {
    s.ReadPeerIndex(Link);
    HistoryId = s.ReadU16();
}

void THistory::Store(TStream& s) const {
    TView::Store(s);
    s.WritePeerIndex(Link);
    s.WriteU16(HistoryId);
}
