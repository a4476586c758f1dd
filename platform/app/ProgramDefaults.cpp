// The status line and menu bar a program gets when it asks for none of its own.
#include "platform/app/Program.h"
#include "platform/menus/MenuBar.h"
#include "platform/menus/StatusLine.h"

TStatusLine* TProgram::InitStatusLine(TRect r) {
    r.A.Y = r.B.Y - 1;
    return new TStatusLine(r, NewStatusDef(0, 0xFFFF,   // InitScreen takes it over
        NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
        StdStatusKeys())));
}

TMenuBar* TProgram::InitMenuBar(TRect r) {
    r.B.Y = r.A.Y + 1;
    return new TMenuBar(r, NewMenu(nullptr));   // InitScreen takes it over
}
