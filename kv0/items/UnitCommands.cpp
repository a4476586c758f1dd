// The commands of the unit's settings, compiling and the design files.
#include "kv0/items/SettingsDialog.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"

bool TCompilerApp::UnitCommand(TEvent& event) {
    switch (event.Message.Command) {
        case cmDialogSettings: DialogSettingsCommand(Design); break;
        default: return false;
    }
    return true;
}
