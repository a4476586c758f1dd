#pragma once
// The popup menus of the design: an element's, opened by its view with a right click,
// and the design dialog's own, opened on its empty area.
#include <cstdint>

#include "platform/core/Geometry.h"

class TDesign;
class TDialogItem;
class TView;

// Opens the popup menu of type (ptElement, ptPoint, ptStText, ptDialog) at where
// (screen coordinates), moved up when it would pass the desktop's bottom so that its
// last row is the desktop's last but one, and carries out the command chosen on item
// and view (both null for the dialog's menu). While it runs the design's PopupOpen is
// set and the menu's entries are enabled; a second one does not open.
void RunPopup(TDesign& design, uint8_t type, TDialogItem* item, TView* view, TPoint where);
// Where the menu of this size opened at where comes, within the program of this size
// whose desktop ends at deskBottom.
TPoint PopupPlace(TPoint where, TPoint menuSize, TPoint screen, int deskTop, int deskBottom);
