#include "platform/menus/MenuBar.h"

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), OwnedMenu(std::move(menu)) {
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
}

std::unique_ptr<TMenu> TMenuBar::SwapMenu(std::unique_ptr<TMenu> menu) {
    std::swap(menu, OwnedMenu);
    Menu = OwnedMenu.get();
    Current = nullptr;
    UpdateMenu(Menu);
    DrawView();
    return menu;
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) {
    if (!Menu || !item) return TRect();
    int x = 1;
    for (const TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
        int a = x;
        if (!p->IsLine()) x += CStrLen(p->Name) + 2;
        if (p == item) return TRect(a, 0, x, 1);
    }
    return TRect();
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(GetColor(1)), Size.X);
    if (Menu) {
        int x = 1;
        for (const TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
            if (p->IsLine()) continue;
            int l = CStrLen(p->Name);
            // An entry that does not fit is not shown at all.
            if (x + l < Size.X) {
                uint16_t color = ItemColor(p);
                b.MoveChar(x, ' ', uint8_t(color), 1);
                b.MoveCStr(x + 1, p->Name, color);
                b.MoveChar(x + l + 1, ' ', uint8_t(color), 1);
            }
            x += l + 2;
        }
    }
    WriteLine(0, 0, Size.X, 1, b);
}
