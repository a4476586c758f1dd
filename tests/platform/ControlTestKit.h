#pragma once
// A program with one gray dialog on its desktop, for the tests of the controls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/dialogs/Dialog.h"

namespace kit {

// Posted to the program to run TKitApp::OnRun inside its event loop.
constexpr uint16_t cmKitRun = 3000;

class TKitApp : public TProgram {
public:
    explicit TKitApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void HandleEvent(TEvent& e) override {
        TProgram::HandleEvent(e);
        if (e.What == evCommand) {
            if (e.Message.Command == cmKitRun && OnRun) {
                Results.push_back(OnRun());
            } else {
                Commands.push_back(e.Message.Command);
                Infos.push_back(e.Message.InfoPtr);
            }
            ClearEvent(e);
        }
    }
    std::function<uint16_t()> OnRun;
    std::vector<uint16_t> Results;    // what OnRun returned, in order
    std::vector<uint16_t> Commands;   // commands that reached the program
    std::vector<void*> Infos;
};

// A view that records the broadcasts it hears.
class TEar : public TView {
public:
    TEar() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast) Heard.push_back(e.Message.Command);
    }
    std::vector<uint16_t> Heard;
};

struct Kit : ::testing::Test {
    THeadlessRunner r{80, 25};
    TKitApp* App = nullptr;
    TDialog* Dlg = nullptr;
    TRect Bounds;

    ~Kit() override {
        r.Shutdown();
        TProgram::AppPalette = apColor;
    }

    // A dialog at bounds (desktop coordinates, the desktop starts on row 1) filled by
    // fill, inserted into the desktop and selected; fill may choose the focus.
    void Open(TRect bounds, const std::function<void(TDialog&)>& fill, std::string_view title = "Test") {
        Bounds = bounds;
        r.Start([&, bounds](TDriver& d) {
            auto app = std::make_unique<TKitApp>(d);
            App = app.get();
            Dlg = new TDialog(bounds, title);
            fill(*Dlg);
            DeskTop->Insert(Dlg);
            return app;
        });
    }
    // Runs fn on the program thread (inside its loop) and waits until it settles.
    void Run(std::function<uint16_t()> fn) {
        App->OnRun = std::move(fn);
        r.Driver.Push(TEvent::Command(evCommand, cmKitRun));
        r.Settle();
    }
    void Do(std::function<void()> fn) {
        Run([fn] { fn(); return uint16_t(0); });
    }
    // Screen position of a point inside the dialog.
    TPoint At(int x, int y) const { return {Bounds.A.X + x, Bounds.A.Y + 1 + y}; }
    // The characters of n cells from a dialog point, as code page 866 bytes.
    std::string Chars(int x, int y, int n) const {
        std::string s;
        TPoint p = At(x, y);
        for (int i = 0; i < n; ++i) s += char(r.Driver.Cell(p.X + i, p.Y).Ch);
        return s;
    }
    uint8_t Attr(int x, int y) const {
        TPoint p = At(x, y);
        return r.Driver.Cell(p.X, p.Y).Attr;
    }
    uint8_t Ch(int x, int y) const {
        TPoint p = At(x, y);
        return r.Driver.Cell(p.X, p.Y).Ch;
    }
    void Click(int x, int y) {
        TPoint p = At(x, y);
        r.Driver.Click(p.X, p.Y);
        r.Settle();
    }
    void Key(TKeyCode k, uint8_t shift = 0) {
        r.Driver.Key(k, shift);
        r.Settle();
    }
    void Type(std::string_view s) {
        r.Driver.Keys(s);
        r.Settle();
    }
};

}  // namespace kit
