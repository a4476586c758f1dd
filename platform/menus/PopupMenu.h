#pragma once
// A menu box run on its own at a point of the screen, as a context menu.
#include <cstdint>

#include "platform/views/Group.h"
#include "platform/menus/Menu.h"

// Shows menu as a box whose top left corner is at where (screen coordinates),
// moved left and up as far as needed to stay inside owner, runs it modally and
// returns the chosen command, or 0 when it was left with Esc or a click outside.
// The command is only returned, not sent. With no owner the desktop holds it, else
// the program.
uint16_t PopupMenu(TPoint where, TMenu& menu, TGroup* owner = nullptr);
