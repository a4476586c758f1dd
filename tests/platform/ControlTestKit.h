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

// Writes down the commands that reach the program.
class TKitApp : public TProgram {
public:
    explicit TKitApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void HandleEvent(TEvent& e) override {
        TProgram::HandleEvent(e);
        if (e.What == evCommand) {
            Commands.push_back(e.Message.Command);
            Infos.push_back(e.Message.InfoPtr);
            ClearEvent(e);
        }
    }
    std::vector<uint16_t> Results;    // what the modal runs returned, in order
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
            auto dialog = std::make_unique<TDialog>(bounds, title);
            Dlg = dialog.get();
            fill(*Dlg);
            DeskTop->Insert(std::move(dialog));
            return app;
        });
    }
    // The program alone, for tests that run their own dialogs.
    void StartEmpty() {
        r.Start([&](TDriver& d) {
            auto app = std::make_unique<TKitApp>(d);
            App = app.get();
            return app;
        });
    }
    // Builds a dialog at bounds and runs it modally on the desktop (the test goes on
    // while it runs); its result lands in App->Results.
    void RunModal(TRect bounds, std::function<void(TDialog&)> fill, std::string_view title = "Test") {
        Bounds = bounds;
        std::string t(title);
        Do([this, bounds, fill, t] {
            auto d = std::make_unique<TDialog>(bounds, t);
            Dlg = d.get();
            fill(*d);
            uint16_t result = DeskTop->ExecView(d.get());
            Dlg = nullptr;
            App->Results.push_back(result);
        });
    }
    // Runs fn on the program thread (inside whatever loop runs) and waits until it settles.
    void Do(std::function<void()> fn) { r.Do(std::move(fn)); }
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
