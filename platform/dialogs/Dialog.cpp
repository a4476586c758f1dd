#include "platform/dialogs/Dialog.h"

TDialog::TDialog(const TRect& bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
}

const TPalette* TDialog::GetPalette() const {
    static const TPalette gray[] = {32,  32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                    48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
    return gray;
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    switch (event.What) {
        case evKeyDown:
            if (event.Key.KeyCode == kbEsc) {
                PutEvent(TEvent::Command(evCommand, cmCancel));
                ClearEvent(event);
            } else if (event.Key.KeyCode == kbEnter) {
                PutEvent(TEvent::Command(evBroadcast, cmDefault));
                ClearEvent(event);
            }
            break;
        case evCommand:
            switch (event.Message.Command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    if (State & sfModal) {
                        EndModal(event.Message.Command);
                        ClearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool TDialog::Valid(uint16_t command) { return command == cmCancel || TWindow::Valid(command); }

// ---------------------------------------------------------------- stored form

TDialog::TDialog(TStream& s) : TWindow(s) {}
