#include "kv0/items/Popup.h"

#include <algorithm>
#include <memory>

#include "kv0/items/Design.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/DesignerDialogs.h"
#include "platform/app/Program.h"

TPoint PopupPlace(TPoint where, TPoint menuSize, TPoint screen, int deskTop, int deskBottom) {
    TPoint p = where;
    if (p.Y + menuSize.Y > deskBottom) p.Y = deskBottom - 1 - menuSize.Y;
    // Its shadow stays on the screen too.
    if (p.X + menuSize.X + 2 > screen.X) p.X = screen.X - menuSize.X - 2;
    p.X = std::max(p.X, 0);
    p.Y = std::max(p.Y, deskTop);
    return p;
}

void RunPopup(TDesign& design, uint8_t type, TDialogItem* item, TView* view, TPoint where) {
    if (!Application || !DeskTop || design.PopupOpen) return;
    std::unique_ptr<TMenuView> menu = NewPopupMenu(type, TRect(1, 1, 10, 14));
    TPoint at = PopupPlace(where, menu->Size, Application->Size, DeskTop->Origin.Y,
                           DeskTop->Origin.Y + DeskTop->Size.Y);
    menu->MoveTo(at.X, at.Y);
    // What the menu does concerns its own element, whatever is selected.
    TCommandSet saved;
    TView::GetCommands(saved);
    TCommandSet offered;
    for (uint16_t c : PopupCommands(type)) offered += c;
    TView::EnableCommands(offered);
    design.PopupOpen = true;
    uint16_t command = Application->ExecView(menu.get());
    design.PopupOpen = false;
    TView::SetCommands(saved);
    menu.reset();

    if (KindOfCommand(command)) {
        Application->PutEvent(TEvent::Command(evCommand, command));
        Application->Idle();
        return;
    }
    if (command == cmInfoWindow) {
        Message(Application, evCommand, cmInfoWindow, nullptr);
        return;
    }
    if (!item) return;
    switch (command) {
        case cmDuplicate: {
            TDialogItem* copy = nullptr;
            item->Duplicate(copy);
            break;
        }
        case cmDeleteItem: Message(item, evCommand, cmClose, nullptr); break;
        case cmItemMove: Message(item, evCommand, cmItemMove, nullptr); break;
        case cmSizeItem: Message(item, evCommand, cmItemSize, nullptr); break;
        case cmViewAttributes:
            design.SelectedView = view;
            Message(Application, evCommand, cmViewAttributes, nullptr);
            Application->Idle();
            break;
        case cmShowItemWindow:
            item->Show();
            item->Select();
            break;
        case cmSelectView:
            // Also a view that takes no focus by itself (a static text, to type into it).
            if (view && view->Owner) view->Owner->SetCurrent(view, normalSelect);
            break;
        case cmCenterX:
        case cmCenterY:
        case cmCenterXY: item->CenterView(command); break;
        default: break;
    }
}
