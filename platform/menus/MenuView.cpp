#include "platform/menus/MenuView.h"

#include <algorithm>

#include "platform/core/Cp866.h"
#include "platform/menus/MenuBox.h"
#include "platform/views/Group.h"

int MoveCStrMax(TDrawBuffer& b, int indent, std::string_view str, uint16_t attrs, int maxWidth) {
    bool hot = false;
    int n = 0;
    for (char ch : str) {
        if (ch == '~') { hot = !hot; continue; }
        if (n >= maxWidth) break;
        int at = indent + n;
        if (at >= maxViewWidth) break;
        if (at >= 0) {
            b.PutChar(at, uint8_t(ch));
            b.PutAttribute(at, hot ? uint8_t(attrs >> 8) : uint8_t(attrs));
        }
        ++n;
    }
    return n;
}

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
    EventMask |= evBroadcast;
    UpdateMenu(Menu);
}

const TPalette* TMenuView::GetPalette() const { return cpMenuView; }

uint16_t TMenuView::ItemColor(const TMenuItem* item) const {
    bool selected = item == Current;
    if (item->Disabled) return GetColor(selected ? 0x0505 : 0x0202);
    return GetColor(selected ? 0x0604 : 0x0301);
}

bool TMenuView::UpdateMenu(TMenu* menu) {
    bool changed = false;
    if (!menu) return false;
    for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
        if (p->IsLine()) continue;
        if (p->SubMenu) {
            if (UpdateMenu(p->SubMenu.get())) changed = true;
        } else {
            bool disabled = !CommandEnabled(p->Command);
            if (p->Disabled != disabled) {
                p->Disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* p = this;
    while (p->ParentMenu) p = p->ParentMenu;
    return p;
}

TMenuItem* TMenuView::FindItem(char ch) {
    if (!Menu || ch == 0) return nullptr;
    uint8_t want = UpCase866(uint8_t(ch));
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
        if (p->IsLine() || p->Disabled) continue;
        char c = p->HotLetter();
        if (c != 0 && UpCase866(uint8_t(c)) == want) return p;
    }
    return nullptr;
}

TMenuItem* TMenuView::HotKey(TKeyCode keyCode) {
    if (keyCode == kbNoKey || !Menu) return nullptr;
    return FindMenuItem(Menu, [keyCode](const TMenuItem& p) {
        return !p.IsLine() && !p.SubMenu && !p.Disabled && p.KeyCode == keyCode;
    });
}

TRect TMenuView::GetItemRect(const TMenuItem*) { return TRect(); }

uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* c = this; c; c = c->ParentMenu)
        if (c->Current && !c->Current->IsLine() && c->Current->HelpCtx != hcNoContext)
            return c->Current->HelpCtx;
    return HelpCtx;
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
    return std::make_unique<TMenuBox>(bounds, menu, parentMenu);
}

void TMenuView::KeepInside(const TRect& area) {
    TRect r = GetBounds();
    if (r.A.X < area.A.X) r.Move(area.A.X - r.A.X, 0);
    if (r.A.Y < area.A.Y) r.Move(0, area.A.Y - r.A.Y);
    r.B.X = std::max(r.A.X, std::min(r.B.X, area.B.X));
    r.B.Y = std::max(r.A.Y, std::min(r.B.Y, area.B.Y));
    if (!(r == GetBounds())) ChangeBounds(r);
}

TMenuItem* TMenuView::FirstItem() const {
    if (!Menu) return nullptr;
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get())
        if (!p->IsLine()) return p;
    return nullptr;
}

TMenuItem* TMenuView::ItemAt(TPoint globalMouse) {
    if (!Menu) return nullptr;
    TPoint m = MakeLocal(globalMouse);
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get())
        if (GetItemRect(p).Contains(m)) return p;
    return nullptr;
}

bool TMenuView::MouseInOwner(TPoint globalMouse) {
    // Only the entry of the bar that opened this box counts: releasing the button
    // there leaves the box open.
    if (!ParentMenu || !ParentMenu->Horizontal() || !ParentMenu->Current) return false;
    return ParentMenu->GetItemRect(ParentMenu->Current).Contains(ParentMenu->MakeLocal(globalMouse));
}

bool TMenuView::MouseInMenus(TPoint globalMouse) {
    for (TMenuView* p = ParentMenu; p; p = p->ParentMenu)
        if (p->MouseInView(globalMouse)) return true;
    return false;
}

void TMenuView::TrackKey(bool findNext) {
    if (!Menu || !Menu->Items) return;
    int count = 0;
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) ++count;
    TMenuItem* p = Current;
    // At most one round: a menu of separators alone has nothing to stop on.
    for (int i = 0; i < count; ++i) {
        if (findNext) {
            p = (p && p->Next) ? p->Next.get() : Menu->Items.get();
        } else {
            TMenuItem* prev = nullptr;
            for (TMenuItem* q = Menu->Items.get(); q && q != p; q = q->Next.get()) prev = q;
            if (!prev || !p) {
                // Wrap to the last entry.
                prev = Menu->Items.get();
                while (prev->Next) prev = prev->Next.get();
            }
            p = prev;
        }
        if (!p->IsLine()) {
            Current = p;
            return;
        }
    }
}

uint16_t TMenuView::OpenSubMenu(TMenuItem* item) {
    if (!Owner) return 0;
    TRect r = GetItemRect(item);
    r.A.X += Origin.X;
    r.A.Y = r.B.Y + Origin.Y;
    r.B = Owner->Size;
    // Under a bar the box's frame starts one column left of the entry's text.
    if (Horizontal()) r.A.X--;
    std::unique_ptr<TMenuView> box = TopMenu()->NewSubView(r, item->SubMenu.get(), this);
    box->KeepInside(Owner->GetExtent());
    return Owner->ExecView(box.get());
}

// What one pass of Execute's loop decided.
enum class TMenuAction { Nothing, Select, Return };

// The state of one Execute run.
struct TMenuView::TRun {
    TEvent E;
    TMenuAction Action = TMenuAction::Nothing;
    // In the bar: open the current entry's submenu as soon as it is current.
    bool AutoSelect = false;
    // The mouse has been over one of the entries.
    bool MouseActive = false;
    // A button went down or was dragged during this run. A release without it
    // belongs to a press made before the menu opened (the press that asked for a
    // popup menu) and is let go.
    bool MouseHeld = false;
    // The command chosen in this pass, or 0.
    uint16_t Result = 0;
};

TMenuItem* TMenuView::DefaultItem() const {
    return (Menu && Menu->Default && Menu->Holds(Menu->Default)) ? Menu->Default : FirstItem();
}

void TMenuView::TrackMouse(TRun& run) {
    Current = ItemAt(run.E.Mouse.Where);
    if (Current) run.MouseActive = true;
}

void TMenuView::MouseStep(TRun& run) {
    const TPoint where = run.E.Mouse.Where;
    switch (run.E.What) {
        case evMouseDown:
            run.MouseHeld = true;
            if (MouseInView(where) || MouseInOwner(where)) {
                TrackMouse(run);
                if (Horizontal()) run.AutoSelect = true;
            } else {
                run.Action = TMenuAction::Return;
            }
            break;
        case evMouseUp:
            if (!run.MouseHeld) break;
            run.MouseHeld = false;
            TrackMouse(run);
            if (MouseInOwner(where))
                Current = DefaultItem();
            else if (Current && !Current->IsLine())
                run.Action = TMenuAction::Select;
            else if (run.MouseActive || MouseInView(where))
                run.Action = TMenuAction::Return;
            else
                Current = DefaultItem();
            break;
        case evMouseMove:
            if (run.E.Mouse.Buttons) {
                run.MouseHeld = true;
                TrackMouse(run);
                if (!(MouseInView(where) || MouseInOwner(where)) && MouseInMenus(where))
                    run.Action = TMenuAction::Return;
            }
            break;
        default:
            break;
    }
}

void TMenuView::KeyStep(TRun& run) {
    const TKeyCode key = run.E.Key.KeyCode;
    switch (key) {
        case kbUp:
        case kbDown:
            if (!Horizontal())
                TrackKey(key == kbDown);
            else if (key == kbDown)
                run.AutoSelect = true;
            break;
        case kbLeft:
        case kbRight:
            if (!ParentMenu)
                TrackKey(key == kbRight);
            else
                run.Action = TMenuAction::Return;
            break;
        case kbHome:
        case kbEnd:
            if (!Horizontal()) {
                Current = nullptr;
                TrackKey(key == kbHome);
            }
            break;
        case kbEnter:
            if (Horizontal()) run.AutoSelect = true;
            run.Action = TMenuAction::Select;
            break;
        case kbEsc:
            run.Action = TMenuAction::Return;
            // Under the bar, Esc goes on to the bar and closes it too.
            if (!ParentMenu || !ParentMenu->Horizontal()) ClearEvent(run.E);
            break;
        default:
            LetterStep(run);
            break;
    }
}

void TMenuView::LetterStep(TRun& run) {
    // A plain letter looks in this menu, an Alt letter in the bar.
    TMenuView* target = this;
    char ch = GetAltChar(run.E.Key.KeyCode);
    if (ch == 0)
        ch = char(run.E.Key.CharCode());
    else
        target = TopMenu();
    TMenuItem* p = target->FindItem(ch);
    if (!p) {
        p = TopMenu()->HotKey(run.E.Key.KeyCode);
        if (p && CommandEnabled(p->Command)) {
            run.Result = p->Command;
            run.Action = TMenuAction::Return;
        }
    } else if (target == this) {
        if (Horizontal()) run.AutoSelect = true;
        run.Action = TMenuAction::Select;
        Current = p;
    } else if (ParentMenu != target || ParentMenu->Current != p) {
        // Another menu of the bar: the boxes close down to the bar, which opens it.
        run.Action = TMenuAction::Return;
    }
}

void TMenuView::CommandStep(TRun& run) {
    if (run.E.Message.Command == cmMenu) {
        run.AutoSelect = false;
        if (ParentMenu) run.Action = TMenuAction::Return;
    } else {
        run.Action = TMenuAction::Return;
    }
}

void TMenuView::ChooseStep(TRun& run) {
    bool choose = run.Action == TMenuAction::Select || (run.Action == TMenuAction::Nothing && run.AutoSelect);
    if (choose && Current && !Current->IsLine()) {
        if (Current->SubMenu) {
            if (!Current->Disabled) {
                // The box goes on with the press or the drag that opened it.
                if (run.E.What & (evMouseDown | evMouseMove)) PutEvent(run.E);
                run.Result = OpenSubMenu(Current);
            }
        } else if (run.Action == TMenuAction::Select) {
            run.Result = Current->Command;
        }
    }
    if (run.Result != 0 && CommandEnabled(run.Result)) {
        run.Action = TMenuAction::Return;
        ClearEvent(run.E);
    } else {
        run.Result = 0;
    }
}

uint16_t TMenuView::Execute() {
    TRun run;
    if (UpdateMenu(Menu)) DrawView();
    Current = DefaultItem();
    if (Current && Current->IsLine()) Current = FirstItem();

    TMenuItem* itemShown = nullptr;
    do {
        run.Action = TMenuAction::Nothing;
        GetEvent(run.E);
        switch (run.E.What) {
            case evMouseDown:
            case evMouseUp:
            case evMouseMove: MouseStep(run); break;
            case evKeyDown: KeyStep(run); break;
            case evCommand: CommandStep(run); break;
            default: break;
        }
        if (itemShown != Current) {
            itemShown = Current;
            DrawView();
        }
        ChooseStep(run);
    } while (run.Action != TMenuAction::Return);

    if (run.E.What != evNothing && (ParentMenu || run.E.What == evCommand)) PutEvent(run.E);
    if (Current) {
        Menu->Default = Current;
        Current = nullptr;
        DrawView();
    }
    return run.Result;
}

void TMenuView::HandleEvent(TEvent& event) {
    if (!Menu) return;
    auto runMenu = [&] {
        // The event that opened the menu is the first one it handles.
        PutEvent(event);
        uint16_t command = Owner ? Owner->ExecView(this) : 0;
        if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(evCommand, command, nullptr));
        ClearEvent(event);
    };
    bool hasItems = Menu->Items != nullptr;
    switch (event.What) {
        case evMouseDown:
            if (hasItems) runMenu();
            break;
        case evKeyDown:
            if (FindItem(GetAltChar(event.Key.KeyCode))) {
                runMenu();
            } else if (TMenuItem* p = HotKey(event.Key.KeyCode); p && CommandEnabled(p->Command)) {
                PutEvent(TEvent::Command(evCommand, p->Command, nullptr));
                ClearEvent(event);
            }
            break;
        case evCommand:
            if (event.Message.Command == cmMenu && hasItems) runMenu();
            break;
        case evBroadcast:
            if (event.Message.Command == cmCommandSetChanged && UpdateMenu(Menu)) DrawView();
            break;
        default:
            break;
    }
}
