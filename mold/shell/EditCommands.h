#pragma once
// The designer's form editing commands: new form, title and number, inserting and
// editing typed fields with their labels, buttons and clusters, editing the static
// text rows in place, deleting items, moving and resizing them with the keyboard and
// the right mouse button, the form's attributes and an item's grow flags.
//
// They act on the desktop's current window when it is a form, and on that form's
// current (focused) item. A label belongs to the item directly before it in the
// item order; every command here keeps it there.
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Geometry.h"

class TField;
class TForm;
class TLabel;
class TView;
struct TDesignerState;

// Runs the operation of an editing command: 101, 111, 112, 113, 115, 116, 118, 120,
// 124, 125, 129 and 211. True when the command is one of them (the caller clears it),
// whether or not the operation found what it needs.
bool DispatchEditCommand(TEvent& event, TDesignerState& state);

// The application's own handling of the right mouse button on a form's item (move it;
// with Shift, resize it) and of cmStaticTextDone from the static text editor. True
// when it took the event (and cleared it).
bool EditHandleEvent(TEvent& event, TDesignerState& state);

// The desktop's current window when it is a form (the coordinates window included).
TForm* CurrentForm();
// The label of an item: the view directly after it, when that is a label naming it
// (or naming nothing).
TLabel* ItemLabel(TView* item);
