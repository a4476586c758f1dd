#include "platform/dialogs/MouseDlg.h"

#include <algorithm>

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"
#include "platform/views/ScrollBar.h"

// ---------------------------------------------------------------- TClickTester

TClickTester::TClickTester(const TRect& bounds, std::string_view aText) : TStaticText(bounds, aText) {}

const TPalette* TClickTester::GetPalette() const {
    // The label's normal and highlighted colours.
    static const TPalette p[] = {2, 7, 8};
    return p;
}

void TClickTester::Draw() {
    uint8_t color = uint8_t(GetColor(Clicked ? 2 : 1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    b.MoveStr(0, Text, color, Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TClickTester::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        if (event.Mouse.Double) {
            Clicked = !Clicked;
            DrawView();
        }
        ClearEvent(event);
    }
}

// ---------------------------------------------------------------- TMouseDialog

TMouseDialog::TMouseDialog() : TDialog(TRect(0, 0, 34, 12), "Mouse options") {
    Options |= ofCentered;
    OldDelay = TMouseSettings::DoubleDelay;

    // Set before it joins the dialog, which would take the setting for a move of the bar.
    auto bar = std::make_unique<TScrollBar>(TRect(3, 4, 30, 5));
    bar->SetParams(std::clamp(OldDelay, MinDelay, MaxDelay), MinDelay, MaxDelay, MaxDelay - MinDelay, 1);
    bar->Options |= ofSelectable;
    MouseScrollBar = &Insert(std::move(bar));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 21, 3), "~M~ouse double click", MouseScrollBar));

    Tester = &Insert(std::make_unique<TClickTester>(TRect(3, 3, 30, 4), "Fast       Medium      Slow"));

    ReverseBox = &Insert(std::make_unique<TCheckBoxes>(TRect(3, 6, 30, 7), std::vector<std::string>{"~R~everse mouse buttons"}));

    Insert(std::make_unique<TButton>(TRect(9, 9, 19, 11), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(21, 9, 31, 11), "Cancel", cmCancel, bfNormal));
    SelectNext(false);
}

void TMouseDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
        event.Message.InfoPtr == MouseScrollBar) {
        TMouseSettings::DoubleDelay = MouseScrollBar->Value;
        ClearEvent(event);
    }
}

bool TMouseDialog::Valid(uint16_t command) {
    if (command == cmCancel) TMouseSettings::DoubleDelay = OldDelay;
    return TDialog::Valid(command);
}
