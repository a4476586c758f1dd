#include "kv0/shell/CaptionBox.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "kv0/shell/Commands.h"
#include "kv0/shell/EventFile.h"
#include "platform/app/Program.h"
#include "platform/controls/StaticText.h"
#include "platform/core/Cp866.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"

namespace {

// Frame and margin around the text, and the button's two rows under it.
constexpr int MinCaptionWidth = 32, MinCaptionHeight = 6, SideRoom = 4, RowsAround = 4;

// The application's area for boxes: the desktop's, or all of it.
TRect BoxArea() {
    if (DeskTop) return DeskTop->GetBounds();
    if (Application) return Application->GetExtent();
    return TRect(0, 1, 80, 24);
}

}  // namespace

TPoint CaptionSize(std::string_view caption, TPoint room) {
    std::vector<int> lengths;
    int longest = 0;
    size_t start = 0;
    while (start <= caption.size()) {
        size_t end = caption.find('\r', start);
        if (end == std::string_view::npos) end = caption.size();
        std::string_view l = caption.substr(start, end - start);
        int n = int(l.size()) - (l.starts_with('\x03') ? 1 : 0);
        lengths.push_back(n);
        longest = std::max(longest, n);
        start = end + 1;
    }
    int w = std::clamp(longest + SideRoom, MinCaptionWidth, std::max(MinCaptionWidth, room.X));
    int textWidth = std::max(1, w - SideRoom);
    int lines = 0;
    for (int n : lengths) lines += std::max(1, (n + textWidth - 1) / textWidth);
    int h = std::clamp(lines + RowsAround, MinCaptionHeight, std::max(MinCaptionHeight, room.Y));
    return TPoint{w, h};
}

TPoint LeastCovering(TPoint size, const TRect& area, const std::vector<TCover>& cover) {
    const TPoint room = area.B - area.A;
    if (size.X >= room.X && size.Y >= room.Y) return area.A;
    const int lastX = area.A.X + std::max(0, room.X - size.X);
    const int lastY = area.A.Y + std::max(0, room.Y - size.Y);
    auto costAt = [&](int x, int y) {
        TRect box(x, y, x + size.X, y + size.Y);
        long cost = 0;
        for (const TCover& c : cover) {
            // The upper half of what is covered counts twice: windows are read from
            // the top, and their titles are there.
            TRect upper = c.Rect;
            upper.B.Y = upper.A.Y + (upper.B.Y - upper.A.Y + 1) / 2;
            for (const TRect& part : {c.Rect, upper}) {
                TRect r = box;
                r.Intersect(part);
                if (!r.Empty()) cost += long(c.Weight) * (r.B.X - r.A.X) * (r.B.Y - r.A.Y);
            }
        }
        return cost;
    };
    long least = LONG_MAX;
    for (int y = area.A.Y; y <= lastY; ++y)
        for (int x = area.A.X; x <= lastX; ++x) least = std::min(least, costAt(x, y));
    // Among the places that cover as little: when nothing is hidden, the one nearest
    // what matters most on the screen (the middle of an empty one); when something must
    // be, the bottom right, so that what is read from the top stays.
    TPoint aim{lastX, lastY};
    if (least == 0) {
        const TCover* focus = nullptr;
        for (const TCover& c : cover)
            if (c.Weight > 1 && (!focus || c.Weight >= focus->Weight)) focus = &c;
        TPoint mid = focus ? TPoint{(focus->Rect.A.X + focus->Rect.B.X) / 2, (focus->Rect.A.Y + focus->Rect.B.Y) / 2}
                           : TPoint{(area.A.X + area.B.X) / 2, (area.A.Y + area.B.Y) / 2};
        aim = {mid.X - size.X / 2, mid.Y - size.Y / 2};
    }
    TPoint best = aim;
    int bestDistance = INT_MAX;
    for (int y = area.A.Y; y <= lastY; ++y) {
        for (int x = area.A.X; x <= lastX; ++x) {
            if (costAt(x, y) != least) continue;
            // Rows count double: a box beside what it speaks of reads better than one
            // above or below it.
            int distance = std::abs(x - aim.X) + 2 * std::abs(y - aim.Y);
            if (distance < bestDistance) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::vector<TCover> ScreenCover() {
    std::vector<TCover> out;
    if (!Application) return out;
    for (int i = 0; i < Application->Count(); ++i) {
        TView* v = Application->At(i);
        if (v == DeskTop || v == MenuBar || v == StatusLine || !v->GetState(sfVisible)) continue;
        // Menu boxes and whatever else stands above the desktop.
        if (v->Size.Y > 1) out.push_back({v->GetBounds(), 8});
    }
    if (DeskTop) {
        for (int i = 0; i < DeskTop->Count(); ++i) {
            TView* v = DeskTop->At(i);
            if (v == DeskTop->Background || !v->GetState(sfVisible)) continue;
            int weight = v == TView::TheTopView ? 8 : v == DeskTop->Current ? 4 : 2;
            TRect r = v->GetBounds();
            r.Move(DeskTop->Origin.X, DeskTop->Origin.Y);
            out.push_back({r, weight});
        }
    }
    TPoint p = Application->MousePointer;
    if (p.X >= 0 && p.Y >= 0) out.push_back({TRect(p.X, p.Y, p.X + 1, p.Y + 1), 1});
    return out;
}

TCaptionBox::TCaptionBox(std::string_view caption, TEventRecorder& recorder)
    : TDialog(TRect(TPoint{0, 0}, CaptionSize(caption, BoxArea().B - BoxArea().A)), Cp866(u8"Пояснение")),
      recorder_(recorder) {
    // A click on the frame is a click like any other: it offers to stop.
    Flags = 0;
    // What was in front goes on naming the subject: the status line keeps its hint,
    // and F1 tells of what the caption speaks of.
    TView* front = TView::TheTopView ? TView::TheTopView : Application;
    Beneath = front ? front->GetHelpCtx() : hcNoContext;
    HelpCtx = cmPlayEvents;
    TPoint at = LeastCovering(Size, BoxArea(), ScreenCover());
    MoveTo(at.X, at.Y);
    Insert(std::make_unique<TStaticText>(TRect(2, 1, Size.X - 2, Size.Y - 3), caption));
    int x = (Size.X - 10) / 2;
    Ok = &Insert(std::make_unique<TButton>(TRect(x, Size.Y - 3, x + 10, Size.Y - 1), "O~K~", cmOK, bfDefault));
    SelectNext(false);
}

uint16_t TCaptionBox::GetHelpCtx() { return Beneath != hcNoContext ? Beneath : TDialog::GetHelpCtx(); }

void TCaptionBox::HandleEvent(TEvent& event) {
    const bool onOk = event.What == evMouseDown && Ok && Ok->MouseInView(event.Mouse.Where);
    if ((event.What == evKeyDown && event.Key.KeyCode != kbEnter) || (event.What == evMouseDown && !onOk)) {
        ClearEvent(event);
        recorder_.OfferToStop();
        if (!recorder_.Playing) EndModal(cmCancel);
        return;
    }
    TDialog::HandleEvent(event);
}
