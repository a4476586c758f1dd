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

    MouseScrollBar = new TScrollBar(TRect(3, 4, 30, 5));
    MouseScrollBar->SetParams(std::clamp(OldDelay, MinDelay, MaxDelay), MinDelay, MaxDelay, MaxDelay - MinDelay, 1);
    MouseScrollBar->Options |= ofSelectable;
    Insert(MouseScrollBar);
    Insert(new TLabel(TRect(2, 2, 21, 3), "~M~ouse double click", MouseScrollBar));

    Tester = new TClickTester(TRect(3, 3, 30, 4), "Fast       Medium      Slow");
    Insert(Tester);

    ReverseBox = new TCheckBoxes(TRect(3, 6, 30, 7), {"~R~everse mouse buttons"});
    Insert(ReverseBox);

    Insert(new TButton(TRect(9, 9, 19, 11), "O~K~", cmOK, bfDefault));
    Insert(new TButton(TRect(21, 9, 31, 11), "Cancel", cmCancel, bfNormal));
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
