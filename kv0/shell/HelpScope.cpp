#include "kv0/shell/HelpScope.h"

#include "platform/app/Program.h"

THelpScope::THelpScope(uint16_t helpCtx) {
    if (!DeskTop || !Application) return;
    deskTop_ = DeskTop->HelpCtx;
    application_ = Application->HelpCtx;
    DeskTop->HelpCtx = helpCtx;
    Application->HelpCtx = helpCtx;
    set_ = true;
}

THelpScope::~THelpScope() {
    // The program may have gone meanwhile.
    if (!set_ || !DeskTop || !Application) return;
    DeskTop->HelpCtx = deskTop_;
    Application->HelpCtx = application_;
}
