#pragma once
// The settings dialog (command 248): the title of the dialog under design, the name of
// the generated procedure, a note and the state of the design kept with it, and the five
// compiler directives of the unit head. Its data record is TDialogSettings (180 bytes).
#include "kv0/items/DialogSettings.h"

class TDesign;
#include "platform/dialogs/Dialog.h"

class TSettingsDialog : public TDialog {
public:
    TSettingsDialog();
    // OK only with settings that make a unit (SettingsProblem); else a message, and the
    // dialog stays.
    bool Valid(uint16_t command) override;
    // Down and Up in a line go to the next and the previous control, as in the item
    // windows, so that the lines are filled in one after the other.
    void HandleEvent(TEvent& event) override;
};

// What in the settings would break the generated unit, as a message for a box; empty
// when nothing does: a procedure name that is not a Pascal identifier, a directive that
// would close its braces or break its line.
std::string SettingsProblem(const TDialogSettings& settings);

// The settings command: the dialog on the design's settings; unless cancelled they take
// its data, and the design dialog, when there is one, takes the title.
void DialogSettingsCommand(TDesign& design);
