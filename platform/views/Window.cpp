#include "platform/views/Window.h"

#include "platform/views/ViewStreams.h"

#include "platform/views/Frame.h"
#include "platform/views/ScrollBar.h"

TPoint MinWinSize{16, 6};

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t number)
    : TGroup(bounds), Number(number), Title(title) {
    State |= sfShadow;
    Options |= ofSelectable | ofTopSelect;
    GrowMode = gfGrowAll | gfGrowRel;
    if (auto frame = InitFrame()) Frame = &Insert(std::move(frame));
    ZoomRect = GetBounds();
}

std::unique_ptr<TFrame> TWindow::InitFrame() { return std::make_unique<TFrame>(GetExtent()); }

void TWindow::Close() {
    if (Valid(cmClose)) DestroyView(this);
}

std::string TWindow::GetTitle(int maxSize) {
    (void)maxSize;
    return Title;
}

const TPalette* TWindow::GetPalette() const {
    static const TPalette blue[] = {8, 8, 9, 10, 11, 12, 13, 14, 15};
    static const TPalette cyan[] = {8, 16, 17, 18, 19, 20, 21, 22, 23};
    static const TPalette gray[] = {8, 24, 25, 26, 27, 28, 29, 30, 31};
    switch (Palette) {
        case wpCyanWindow: return cyan;
        case wpGrayWindow: return gray;
        default: return blue;   // also for a number read from a damaged file
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = MinWinSize;
}

void TWindow::Zoom() {
    if (!Owner) return;   // no full size to zoom to
    TPoint mn, mx;
    SizeLimits(mn, mx);
    if (!(Size == mx)) {
        ZoomRect = GetBounds();
        Locate(TRect(TPoint(0, 0), mx));
    } else {
        Locate(ZoomRect);
    }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t aOptions) {
    TRect r = GetExtent();
    if (aOptions & sbVertical)
        r = TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1);
    else
        r = TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y);
    auto* s = &Insert(std::make_unique<TScrollBar>(r));
    if (aOptions & sbHandleKeyboard) s->Options |= ofPostProcess;
    return s;
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What == evCommand) {
        auto forMe = [&] { return !event.Message.InfoPtr || event.Message.InfoPtr == this; };
        switch (event.Message.Command) {
            case cmResize:
                if ((Flags & (wfMove | wfGrow)) && Owner) {
                    TPoint mn, mx;
                    SizeLimits(mn, mx);
                    DragView(event, uint8_t(DragMode | (Flags & (wfMove | wfGrow))), Owner->GetExtent(), mn, mx);
                    ClearEvent(event);
                }
                break;
            case cmClose:
                if ((Flags & wfClose) && forMe()) {
                    ClearEvent(event);
                    if (!(State & sfModal))
                        Close();
                    else
                        PutEvent(TEvent::Command(evCommand, cmCancel));
                }
                break;
            case cmZoom:
                if ((Flags & wfZoom) && forMe()) {
                    Zoom();
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    } else if (event.What == evKeyDown) {
        if (event.Key.KeyCode == kbTab) {
            SelectNext(false);
            ClearEvent(event);
        } else if (event.Key.KeyCode == kbShiftTab) {
            SelectNext(true);
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast && event.Message.Command == cmSelectWindowNum &&
               event.Message.InfoInt() == Number && Number != wnNoNumber && (Options & ofSelectable)) {
        Select();
        ClearEvent(event);
    }
}

void TWindow::SetState(uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    if (aState == sfSelected) SetState(sfActive, enable);
    if (aState == sfSelected || (aState == sfExposed && (State & sfSelected))) {
        TCommandSet windowCommands{cmNext, cmPrev};
        if (Flags & (wfGrow | wfMove)) windowCommands += cmResize;
        if (Flags & wfClose) windowCommands += cmClose;
        if (Flags & wfZoom) windowCommands += cmZoom;
        SetCmdState(windowCommands, enable);
    }
}

// ---------------------------------------------------------------- stored form

TWindow::TWindow(TStream& s) : TGroup(s) {
    Flags = s.ReadU8();
    ZoomRect.A = ReadPoint(s);
    ZoomRect.B = ReadPoint(s);
    Number = s.ReadI16();
    Palette = s.ReadI16();
    int frame = s.ReadIndex(Count());
    if (frame > 0) {
        Frame = dynamic_cast<TFrame*>(At(Count() - frame));
        if (!Frame) s.Error(stReadError);   // the index names a view that is no frame
    }
    Title = s.ReadStr();
}

void TWindow::Store(TStream& s) const {
    TGroup::Store(s);
    s.WriteU8(Flags);
    WritePoint(s, ZoomRect.A);
    WritePoint(s, ZoomRect.B);
    s.WriteI16(Number);
    s.WriteI16(Palette);
    s.WriteU16(StoredIndex(*this, Frame));
    s.WriteStr(Title);
}
