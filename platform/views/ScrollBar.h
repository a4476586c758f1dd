#pragma once
// TScrollBar: a vertical (one column wide) or horizontal (one row high) bar that
// shows and changes a value between Min and Max.
#include <array>

#include "platform/views/View.h"

// Parts of a scroll bar, as ScrollStep and the mouse see them.
constexpr int sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
    sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8;
// TWindow::StandardScrollBar options.
constexpr uint16_t sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002;

// Arrow back, arrow forward, page area, thumb, the whole bar when the range is empty.
using TScrollChars = std::array<uint8_t, 5>;

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);
    explicit TScrollBar(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored scroll bar) ----
    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;
    TScrollChars Chars{};

    static const TScrollChars VChars, HChars;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Tells the owner the value changed (cmScrollBarChanged, info = this).
    virtual void ScrollDraw();
    // The value change of one part: ± ArStep for the arrows, ± PgStep for the page areas.
    virtual int ScrollStep(int part);
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax);
    void SetStep(int aPgStep, int aArStep);
    void SetValue(int aValue);

    // The thumb's place along the bar (1 .. length - 2) and the bar's length (at least 3).
    int GetPos() const;
    int GetSize() const;
    bool Vertical() const { return Size.X == 1; }

private:
    int DragPos = 0;   // where the thumb shows while the mouse drags it
    void StepValue(int64_t delta);
    void DrawPos(int pos);
    void Clicked();
    int PartAt(TPoint local, int pos, int size) const;
};
