#include "mold/dialogs/CoordsWindow.h"

#include "mold/shell/Commands.h"
#include "mold/shell/HelpContexts.h"
#include "platform/app/Program.h"
#include "platform/controls/ParamText.h"
#include "platform/stream/Stream.h"

namespace {

void Fill(std::array<int32_t, 4>& params, const TRect& r) { params = {r.A.X, r.A.Y, r.B.X, r.B.Y}; }

// References to items count from 1 in the stored order, the last item first.
uint16_t StoredIndexOf(const TGroup& g, const TView* p) {
    int i = p ? g.IndexOf(p) : -1;
    return i < 0 ? 0 : uint16_t(g.Count() - i);
}

TParamText* ReadLine(TStream& s, TGroup& g) {
    int index = s.ReadIndex(g.Count());
    if (index == 0) return nullptr;
    auto* line = dynamic_cast<TParamText*>(g.At(g.Count() - index));
    if (!line) s.Error(stReadError);
    return line;
}

}  // namespace

TCoordsWindow::TCoordsWindow() : TForm(TRect(38, 1, 78, 5), "Current Window Coords", 0) {
    Flags &= uint8_t(~(wfGrow | wfClose | wfZoom));
    HelpCtx = hcCoordsWindow;
    WindowLine = &Insert(std::make_unique<TParamText>(TRect(1, 1, 39, 2), " Window  XH=%3d, YH=%2d, XL=%3d, YL=%2d", 4));
    CurrentLine =
        &Insert(std::make_unique<TParamText>(TRect(1, 2, 39, 3), " Current XH=%3d, YH=%2d, XL=%3d, YL=%2d", 4));
    ShowParams();
}

TCoordsWindow::TCoordsWindow(TStream& s) : TForm(s) {
    WindowLine = ReadLine(s, *this);
    CurrentLine = ReadLine(s, *this);
    if (!s.Ok()) WindowLine = CurrentLine = nullptr;
    ShowParams();
}

void TCoordsWindow::Store(TStream& s) const {
    TForm::Store(s);
    s.WriteU16(StoredIndexOf(*this, WindowLine));
    s.WriteU16(StoredIndexOf(*this, CurrentLine));
}

void TCoordsWindow::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmClockTick) {
        ClearEvent(event);
        UpdateParams();
        return;
    }
    TForm::HandleEvent(event);
}

void TCoordsWindow::UpdateParams() {
    WindowParams.fill(0);
    CurrentParams.fill(0);
    if (TView* window = DeskTop ? DeskTop->Current : nullptr) {
        Fill(WindowParams, window->GetBounds());
        auto* group = dynamic_cast<TGroup*>(window);
        if (group && group->Current) Fill(CurrentParams, group->Current->GetBounds());
    }
    ShowParams();
    DrawView();
}

void TCoordsWindow::ShowParams() {
    auto show = [](TParamText* line, const std::array<int32_t, 4>& params) {
        if (line) line->SetParams({params[0], params[1], params[2], params[3]});
    };
    show(WindowLine, WindowParams);
    show(CurrentLine, CurrentParams);
}

void RegisterCoordsWindow() { RegisterType<TCoordsWindow>(otCoordsWindow, "TCoordsWindow"); }
