#pragma once
// The forms list: the forms on the desktop by title, front to back, with "Go to", which
// brings the chosen form to the front and ends the dialog, and "Delete", which destroys
// the chosen form at once (there is no confirmation).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/ListBox.h"
#include "platform/dialogs/Dialog.h"

class TForm;

// A list box over forms. It refers to the forms; they stay the desktop's.
class TFormsListBox : public TListBox {
public:
    TFormsListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);

    std::vector<TForm*> Forms;

    // The title of the form at position item (empty for a form without one).
    std::string GetText(int item, int maxLen) override;
    // The focused form, or null when the list is empty.
    TForm* FocusedForm() const;
};

class TFormsListDialog : public TDialog {
public:
    // Lists the desktop's forms that are showing (windows of type TForm exactly, so
    // not the coordinates window) from the front window to the back, with the current
    // window focused. Delete does nothing while its command is disabled (in Animate
    // mode).
    TFormsListDialog();
    // Forgets the forms without destroying them. Once the modal run is over, the form
    // chosen with "Go to" is made the desktop's current window, and a desktop left
    // without a current window (its form deleted) takes the front one.
    ~TFormsListDialog() override;

    void HandleEvent(TEvent& event) override;

    TFormsListBox* FormsBox = nullptr;

private:
    TForm* Chosen = nullptr;
};
