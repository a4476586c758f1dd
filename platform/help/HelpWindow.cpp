#include "platform/help/HelpWindow.h"

#include <algorithm>

#include "platform/stream/FileStream.h"
#include "platform/views/ScrollBar.h"

// ---------------------------------------------------------------- THelpViewer

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::unique_ptr<THelpFile> hFile, uint16_t context)
    : TScroller(bounds, aHScrollBar, aVScrollBar), HFile(std::move(hFile)) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evMouseWheel;
    ShowTopic(context, TPoint(0, 0), 1);
}

const TPalette* THelpViewer::GetPalette() const {
    // 1 text, 2 cross reference, 3 selected cross reference.
    static const TPalette p[] = {3, 6, 7, 8};
    return p;
}

void THelpViewer::ShowTopic(uint16_t context, TPoint delta, int selected) {
    Context = context;
    Topic = HFile ? HFile->GetTopic(context) : THelpFile::InvalidTopic();
    Topic->SetWidth(Size.X);
    Selected = Topic->NumCrossRefs() == 0 ? 0 : std::clamp(selected, 1, Topic->NumCrossRefs());
    UpdateLimit();
    ScrollTo(delta.X, delta.Y);
    DrawView();
}

void THelpViewer::UpdateLimit() {
    SetLimit(std::max(Topic->LongestLine(), Size.X), Topic->NumLines());
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    Topic->SetWidth(Size.X);
    UpdateLimit();
}

void THelpViewer::SwitchToTopic(uint16_t context) {
    History.push_back(TVisit{Context, Delta, Selected});
    if (int(History.size()) > MaxHistory) History.erase(History.begin());
    ShowTopic(context, TPoint(0, 0), 1);
}

bool THelpViewer::GoBack() {
    if (History.empty()) return false;
    TVisit v = History.back();
    History.pop_back();
    ShowTopic(v.Context, v.Delta, v.Selected);
    return true;
}

void THelpViewer::Draw() {
    uint8_t normal = uint8_t(GetColor(1)), keyword = uint8_t(GetColor(2)),
            selectedKeyword = uint8_t(GetColor(3));
    const auto& refs = Topic->CrossRefs();
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, Size.X);
        int line = Delta.Y + y;
        std::string text = Topic->GetLine(line);
        if (int(text.size()) > Delta.X)
            b.MoveStr(0, std::string_view(text).substr(size_t(Delta.X)), normal, Size.X);
        // References are painted by their place in the text, so one that wraps shows
        // highlighted on both lines.
        int start = Topic->LineStart(line), end = start + int(text.size());
        for (size_t i = 0; i < refs.size(); ++i) {
            int from = std::max(start, refs[i].Offset - 1);
            int to = std::min(end, refs[i].Offset - 1 + refs[i].Length);
            uint8_t attr = int(i) + 1 == Selected ? selectedKeyword : keyword;
            for (int p = from; p < to; ++p) {
                int x = p - start - Delta.X;
                if (x >= 0 && x < Size.X) b.PutAttribute(x, attr);
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

int THelpViewer::CrossRefAt(TPoint local) const {
    int line = local.Y + Delta.Y, col = local.X + Delta.X;
    if (line < 0 || line >= Topic->NumLines() || col < 0) return 0;
    if (col >= int(Topic->GetLine(line).size())) return 0;
    int pos = Topic->LineStart(line) + col;
    const auto& refs = Topic->CrossRefs();
    for (size_t i = 0; i < refs.size(); ++i)
        if (pos >= refs[i].Offset - 1 && pos < refs[i].Offset - 1 + refs[i].Length) return int(i) + 1;
    return 0;
}

void THelpViewer::MakeSelectVisible() {
    if (Selected == 0) return;
    TPoint loc;
    uint8_t length = 0;
    uint16_t ref = 0;
    Topic->GetCrossRef(Selected - 1, loc, length, ref);
    TPoint d = Delta;
    if (loc.X < d.X) d.X = loc.X;
    if (loc.X + length > d.X + Size.X) d.X = std::max(0, std::min(loc.X, loc.X + length - Size.X));
    if (loc.Y < d.Y) d.Y = loc.Y;
    if (loc.Y >= d.Y + Size.Y) d.Y = loc.Y - Size.Y + 1;
    if (!(d == Delta)) ScrollTo(d.X, d.Y);
}

void THelpViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    int n = Topic->NumCrossRefs();
    switch (event.What) {
        case evKeyDown:
            switch (event.Key.KeyCode) {
                case kbTab:
                case kbShiftTab:
                    if (n > 0) {
                        if (event.Key.KeyCode == kbTab)
                            Selected = Selected % n + 1;
                        else
                            Selected = Selected <= 1 ? n : Selected - 1;
                        MakeSelectVisible();
                        DrawView();
                    }
                    ClearEvent(event);
                    break;
                case kbEnter:
                    if (Selected > 0) {
                        TPoint loc;
                        uint8_t length = 0;
                        uint16_t ref = 0;
                        Topic->GetCrossRef(Selected - 1, loc, length, ref);
                        SwitchToTopic(ref);
                    }
                    ClearEvent(event);
                    break;
                case kbAltF1:
                    GoBack();
                    ClearEvent(event);
                    break;
                default:
                    break;
            }
            break;
        case evMouseDown: {
            int r = CrossRefAt(MakeLocal(event.Mouse.Where));
            if (r > 0) {
                Selected = r;
                DrawView();
                if (event.Mouse.Double) SwitchToTopic(Topic->CrossRefs()[size_t(r - 1)].Ref);
            }
            ClearEvent(event);
            break;
        }
        case evMouseWheel:
            if (VScrollBar) VScrollBar->HandleEvent(event);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- THelpWindow

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> hFile, uint16_t context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber) {
    Options |= ofCentered;
    TRect r = GetExtent();
    r.Grow(-2, -1);
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Viewer = &Insert(std::make_unique<THelpViewer>(r, h, v, std::move(hFile), context));
}

const TPalette* THelpWindow::GetPalette() const {
    // The programs keep the help window's colours at application entries 64 to 71.
    static const TPalette p[] = {8, 64, 65, 66, 67, 68, 69, 70, 71};
    return p;
}

void THelpWindow::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown && event.Key.KeyCode == kbEsc)
        event = TEvent::Command(evCommand, cmClose, this);
    TWindow::HandleEvent(event);
    // A modal window closes by cmCancel (its close icon puts one back).
    if (event.What == evCommand && event.Message.Command == cmCancel && (State & sfModal)) {
        EndModal(cmCancel);
        ClearEvent(event);
    }
}

THelpWindow* OpenHelpWindow(const std::string& fileName, uint16_t context) {
    auto stream = std::make_unique<TDosStream>(fileName, stOpenRead);
    if (!stream->Ok()) return nullptr;
    auto file = std::make_unique<THelpFile>(std::move(stream));
    if (!file->Ok()) return nullptr;
    return new THelpWindow(std::move(file), context);   // the caller takes it over
}
