#pragma once
// The designer's commands on the design: inserting elements, the design dialog made
// and closed, the elements put in a new order, the commands on the element in hand,
// its view attributes, the options, the mouse settings, leaving the program and the
// information window.
#include <cstdint>

class TDesign;
class TDialogItem;
class TProgram;
struct TKindInfo;
class TView;

// A new item window of the kind on the desktop and at the end of DesignItems, with
// its help context and defaults; every kind but the button's comes to the front.
TDialogItem* InsertElement(TDesign& design, const TKindInfo& kind);
// The design dialog at (19,6)-(61,21) titled as the settings say, with the options'
// check mode; nothing while there is one. The design is then unchanged.
void NewDesignDialog(TDesign& design);
// The design dialog's views and DesignItems both put in the order of the reorder
// collection (top to bottom, then left to right); the elements not placed follow in
// their old order.
void ReorderElements(TDesign& design);
// cmDeleteItem and cmSizeItem on the element of the selected view, else the current
// item window; cmDuplicate and the centring commands on the current item window, else
// the element of the selected view.
void ElementCommand(TDesign& design, uint16_t command);
// The view attributes dialog on the selected view and the current item window's view.
void ViewAttributes(TDesign& design);
// The options dialog; only OK changes anything.
void OptionsCommand(TDesign& design, TProgram& app);
// The mouse settings dialog.
void MouseSettings(TProgram& app);
// Leaves the program, asking first when the design changed.
void LeaveProgram(TDesign& design, TProgram& app);
// Brings the information window to the front, or opens it.
void ShowInfoWindow(TDesign& design, TProgram& app);

// The item window whose view this is, or null.
TDialogItem* OwnerOf(TView* view);
