#include "platform/menus/Menu.h"

TMenuItem::~TMenuItem() {
    // Unlinks the rest of the list one entry at a time, so that a long menu does
    // not go down the stack.
    std::unique_ptr<TMenuItem> p = std::move(Next);
    while (p) p = std::move(p->Next);
}

char TMenuItem::HotLetter() const {
    auto at = Name.find('~');
    if (at == std::string::npos || at + 1 >= Name.size() || Name[at + 1] == '~') return 0;
    return Name[at + 1];
}

bool TMenu::Holds(const TMenuItem* item) const {
    for (const TMenuItem* p = Items.get(); p; p = p->Next.get())
        if (p == item) return true;
    return false;
}

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, TKeyCode keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
    if (name.empty() || command == 0) return next;
    auto p = std::make_unique<TMenuItem>();
    p->Name = std::move(name);
    p->Param = std::move(param);
    p->KeyCode = keyCode;
    p->Command = command;
    p->HelpCtx = helpCtx;
    p->Next = std::move(next);
    return p;
}

std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
    auto p = std::make_unique<TMenuItem>();
    p->Next = std::move(next);
    return p;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx, std::unique_ptr<TMenu> menu,
                                      std::unique_ptr<TMenuItem> next) {
    if (name.empty()) return next;
    auto p = std::make_unique<TMenuItem>();
    p->Name = std::move(name);
    p->HelpCtx = helpCtx;
    p->SubMenu = menu ? std::move(menu) : std::make_unique<TMenu>();
    p->Next = std::move(next);
    return p;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
    auto m = std::make_unique<TMenu>();
    m->Items = std::move(items);
    m->Default = m->Items.get();
    return m;
}

TMenuItem* FindMenuItem(TMenu* menu, const std::function<bool(const TMenuItem&)>& test) {
    if (!menu) return nullptr;
    for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
        if (test(*p)) return p;
        if (p->SubMenu)
            if (TMenuItem* q = FindMenuItem(p->SubMenu.get(), test)) return q;
    }
    return nullptr;
}
