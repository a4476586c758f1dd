#pragma once
// TMenuBox: a menu shown as a framed box of entries, one a row, with key texts
// at the right, "►" for submenus and separator lines; it casts a shadow.
#include "platform/menus/MenuView.h"

class TMenuBox : public TMenuView {
public:
    // The box is as large as its entries need, placed at bounds.A and moved left
    // and up so as to end inside bounds.
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) override;

    // The size a box needs for this menu.
    static TPoint SizeFor(const TMenu* menu);
};
