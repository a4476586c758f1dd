#pragma once
// TCoordsWindow: a small form that shows, about once a second (on the time view's
// cmClockTick), the bounds of the desktop's current window and of that window's
// current item. It can move but not grow, close or zoom, and it is stored like a form
// (stream type 65500), with the indexes of its two lines after the form.
#include <array>
#include <cstdint>

#include "mold/forms/Form.h"

class TParamText;

constexpr uint16_t otCoordsWindow = 65500;

class TCoordsWindow : public TForm {
public:
    TCoordsWindow();
    // An index of a line that names no parameter text is bad input (stReadError).
    explicit TCoordsWindow(TStream& s);
    void Store(TStream& s) const override;

    // A.X, A.Y, B.X, B.Y of the current window's bounds, and of its current item's.
    std::array<int32_t, 4> WindowParams{};
    std::array<int32_t, 4> CurrentParams{};
    TParamText* WindowLine = nullptr;
    TParamText* CurrentLine = nullptr;

    void HandleEvent(TEvent& event) override;

private:
    // Reads the bounds again and shows them.
    void UpdateParams();
    void ShowParams();
};

// Enters TCoordsWindow in the stream type table.
void RegisterCoordsWindow();
