#pragma once
// TMenuBar: the menus in one row, " ~F~ile " entries side by side. It sees keys
// before the focused view: Alt+hot letter opens that menu, cmMenu (F10 on the
// status line) enters the bar, and an entry's hot key gives its command even
// while the menus are closed.
#include <memory>

#include "platform/menus/MenuView.h"

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) override;

    // Puts another menu in place and hands the old one back.
    std::unique_ptr<TMenu> SwapMenu(std::unique_ptr<TMenu> menu);

private:
    std::unique_ptr<TMenu> OwnedMenu;
};
