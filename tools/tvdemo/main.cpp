// The layer's demonstration program: a desktop with a few windows that move, resize,
// zoom, close and switch with the keyboard and the mouse, and a modal dialog.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/Main.h"
#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/views/Window.h"

namespace {

constexpr uint16_t cmNewWin = 1000, cmModal = 1001;

// A few lines of text on the window's background.
class TTextView : public TView {
public:
    TTextView(const TRect& r, std::vector<std::string> lines) : TView(r), Lines(std::move(lines)) {
        GrowMode = gfGrowHiX | gfGrowHiY;
    }
    void Draw() override {
        uint8_t color = uint8_t(GetColor(6));
        for (int y = 0; y < Size.Y; ++y) {
            TDrawBuffer b;
            b.MoveChar(0, ' ', color, Size.X);
            if (y < int(Lines.size())) b.MoveStr(1, Lines[size_t(y)], color, Size.X - 1);
            WriteLine(0, y, Size.X, 1, b);
        }
    }
    std::vector<std::string> Lines;
};

// Ends its modal run on Esc or on the close icon.
class TModalWindow : public TWindow {
public:
    using TWindow::TWindow;
    void HandleEvent(TEvent& e) override {
        TWindow::HandleEvent(e);
        if ((e.What == evKeyDown && e.Key.KeyCode == kbEsc) ||
            (e.What == evCommand && e.Message.Command == cmCancel)) {
            EndModal(cmCancel);
            ClearEvent(e);
        }
    }
};

class TDemoApp : public TApplication {
public:
    explicit TDemoApp(TDriver& d) : TApplication(d) {
        InitScreen();
        for (int i = 0; i < 3; ++i) NewWindow();
    }

    void NewWindow() {
        ++Count;
        int n = Count;
        TRect r(2 + (n - 1) * 6 % 40, 1 + (n - 1) * 3 % 12, 0, 0);
        r.B = r.A + TPoint(40, 12);
        auto* w = new TWindow(r, "Window " + std::to_string(n), int16_t(n <= 9 ? n : 0));
        w->Palette = int16_t((n - 1) % 2 == 0 ? wpBlueWindow : wpCyanWindow);
        TRect in = w->GetExtent();
        in.Grow(-1, -1);
        w->Insert(new TTextView(in, {
            "Drag the title bar to move me,",
            "the corner to resize me.",
            "",
            Cp866(u8"F5 zoom   Ctrl+F5 move/resize by keys"),
            "F6 / Shift+F6 next / previous window",
            "Alt+1..9 window by number",
            "Alt+F3 or the [\xFE] icon closes",
            "F3 new window   F4 modal window",
            "Alt+X quits",
        }));
        InsertWindow(w);
    }

    void ModalWindow() {
        auto* w = new TModalWindow(TRect(0, 0, 44, 9), "Modal", wnNoNumber);
        w->Options |= ofCentered;
        w->Palette = wpGrayWindow;
        w->Flags = wfMove | wfClose;
        TRect in = w->GetExtent();
        in.Grow(-2, -2);
        w->Insert(new TTextView(in, {"A modal window: the rest waits.", "Esc or the close icon ends it."}));
        ExecuteDialog(w, nullptr);
    }

    void HandleEvent(TEvent& e) override {
        if (e.What == evKeyDown) {
            uint16_t cmd = 0;
            switch (e.Key.KeyCode) {
                case kbAltX: cmd = cmQuit; break;
                case kbF3: cmd = cmNewWin; break;
                case kbF4: cmd = cmModal; break;
                case kbF5: cmd = cmZoom; break;
                case kbCtrlF5: cmd = cmResize; break;
                case kbF6: cmd = cmNext; break;
                case kbShiftF6: cmd = cmPrev; break;
                case kbAltF3: cmd = cmClose; break;
                default: break;
            }
            if (cmd && CommandEnabled(cmd)) {
                e = TEvent::Command(evCommand, cmd);
            }
        }
        TApplication::HandleEvent(e);
        if (e.What == evCommand) {
            switch (e.Message.Command) {
                case cmNewWin: NewWindow(); break;
                case cmModal: ModalWindow(); break;
                default: return;
            }
            ClearEvent(e);
        }
    }
    int Count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    auto driver = OpenDriver(argc, argv, "tvdemo", code);
    if (!driver) return code;
    {
        TDemoApp app(*driver);
        app.Run();
    }
    driver->Close();
    return 0;
}
