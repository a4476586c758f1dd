#pragma once
// The designer on a virtual 80x25 screen, for the tests of the form editing commands
// and of the static text editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mold/forms/Form.h"
#include "mold/shell/Commands.h"
#include "mold/shell/DesignerApp.h"
#include "mold/shell/EditCommands.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"

namespace editkit {

struct Kit : ::testing::Test {
    THeadlessRunner R{80, 25};
    TDesignerApp* App = nullptr;

    void SetUp() override {
        App = R.StartApp<TDesignerApp>();
    }
    void TearDown() override {
        R.Shutdown();
    }

    void Key(TKeyCode k, uint8_t shift = 0) {
        R.Driver.Key(k, shift);
        R.Settle();
    }
    void Type(std::string_view s) {
        R.Driver.Keys(s);
        R.Settle();
    }
    void Click(int x, int y) {
        R.Driver.Click(x, y);
        R.Settle();
    }
    void Command(uint16_t c) {
        R.Driver.Push(TEvent::Command(evCommand, c));
        R.Settle();
    }
    // A press of the right button at (x, y), with Shift held or not, a move to (tx, ty)
    // and the release there.
    void RightDrag(int x, int y, int tx, int ty, bool shift) {
        TEvent down = TEvent::MouseEv(evMouseDown, {x, y}, mbRightButton);
        if (shift) down.Mouse.Shift = kbLeftShift;
        R.Driver.Push(down);
        R.Driver.MouseMove(tx, ty, mbRightButton);
        R.Driver.MouseUp(tx, ty);
        R.Settle();
    }

    // A form, by default at the place a new form takes, (10,5)-(70,20) of the desktop
    // (screen rows 6 to 20), filled by fill and made the current window.
    TForm* AddForm(const std::function<void(TForm&)>& fill = {}, TRect bounds = TRect(10, 5, 70, 20),
                   int16_t number = 1) {
        TForm* f = nullptr;
        R.Do([&] {
            f = new TForm(bounds, "Test", number);
            f->Flags &= uint8_t(~wfClose);
            if (fill) fill(*f);
            DeskTop->Insert(f);
            TDesignerApp::EnableFormCommands();
        });
        return f;
    }
    // The screen position of a point of the form made by AddForm.
    static TPoint OnScreen(int x, int y) { return {10 + x, 6 + y}; }
    bool DialogOpen() const { return TView::TheTopView && TView::TheTopView != Application; }
    // n cells of screen row y from column x, as code page 866 bytes.
    std::string Row(int x, int y, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) s += char(R.Driver.Cell(x + i, y).Ch);
        return s;
    }
};

}  // namespace editkit
