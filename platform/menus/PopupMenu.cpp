#include "platform/menus/PopupMenu.h"

#include <memory>

#include "platform/menus/MenuBox.h"

uint16_t PopupMenu(TPoint where, TMenu& menu, TGroup* owner) {
    if (!owner) owner = TopGroups.DeskTop ? TopGroups.DeskTop : TopGroups.Program;
    if (!owner) return 0;
    TRect r(owner->MakeLocal(where), owner->Size);
    auto box = std::make_unique<TMenuBox>(r, &menu, nullptr);
    box->KeepInside(owner->GetExtent());
    return owner->ExecView(box.get());
}
