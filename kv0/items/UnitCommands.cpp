// The commands of the unit's settings, compiling and the design files.
#include "kv0/items/Compile.h"
#include "kv0/items/DesignFiles.h"
#include "kv0/items/SettingsDialog.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/CompilerApp.h"

bool TCompilerApp::UnitCommand(TEvent& event) {
    switch (event.Message.Command) {
        case cmLoadDesign: LoadDesignCommand(Design); break;
        case cmSaveDesign: SaveDesignCommand(Design); break;
        case cmDialogSettings: DialogSettingsCommand(Design); break;
        case cmCompile: CompileCommand(Design); break;
        default: return false;
    }
    return true;
}
