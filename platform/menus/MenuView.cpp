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

uint16_t TMenuView::Execute() {
    enum { doNothing, doSelect, doReturn } action;
    // In the bar: open the current entry's submenu as soon as it is current.
    bool autoSelect = false;
    // The mouse has been over one of the entries.
    bool mouseActive = false;
    // A button went down or was dragged during this run. A release without it
    // belongs to a press made before the menu opened (the press that asked for a
    // popup menu) and is let go.
    bool mouseHeld = false;
    uint16_t result = 0;
    TMenuItem* itemShown = nullptr;
    TEvent e;

    if (UpdateMenu(Menu)) DrawView();
    Current = (Menu && Menu->Default && Menu->Holds(Menu->Default) && !Menu->Default->IsLine())
                  ? Menu->Default
                  : FirstItem();
    auto defaultItem = [this] {
        return (Menu && Menu->Default && Menu->Holds(Menu->Default)) ? Menu->Default : FirstItem();
    };
    auto trackMouse = [&] {
        Current = ItemAt(e.Mouse.Where);
        if (Current) mouseActive = true;
    };

    do {
        action = doNothing;
        GetEvent(e);
        switch (e.What) {
            case evMouseDown:
                mouseHeld = true;
                if (MouseInView(e.Mouse.Where) || MouseInOwner(e.Mouse.Where)) {
                    trackMouse();
                    if (Horizontal()) autoSelect = true;
                } else {
                    action = doReturn;
                }
                break;
            case evMouseUp:
                if (!mouseHeld) break;
                mouseHeld = false;
                trackMouse();
                if (MouseInOwner(e.Mouse.Where))
                    Current = defaultItem();
                else if (Current && !Current->IsLine())
                    action = doSelect;
                else if (mouseActive || MouseInView(e.Mouse.Where))
                    action = doReturn;
                else
                    Current = defaultItem();
                break;
            case evMouseMove:
                if (e.Mouse.Buttons) {
                    mouseHeld = true;
                    trackMouse();
                    if (!(MouseInView(e.Mouse.Where) || MouseInOwner(e.Mouse.Where)) &&
                        MouseInMenus(e.Mouse.Where))
                        action = doReturn;
                }
                break;
            case evKeyDown:
                switch (e.Key.KeyCode) {
                    case kbUp:
                    case kbDown:
                        if (!Horizontal())
                            TrackKey(e.Key.KeyCode == kbDown);
                        else if (e.Key.KeyCode == kbDown)
                            autoSelect = true;
                        break;
                    case kbLeft:
                    case kbRight:
                        if (!ParentMenu)
                            TrackKey(e.Key.KeyCode == kbRight);
                        else
                            action = doReturn;
                        break;
                    case kbHome:
                    case kbEnd:
                        if (!Horizontal()) {
                            Current = nullptr;
                            TrackKey(e.Key.KeyCode == kbHome);
                        }
                        break;
                    case kbEnter:
                        if (Horizontal()) autoSelect = true;
                        action = doSelect;
                        break;
                    case kbEsc:
                        action = doReturn;
                        // Under the bar, Esc goes on to the bar and closes it too.
                        if (!ParentMenu || !ParentMenu->Horizontal()) ClearEvent(e);
                        break;
                    default: {
                        TMenuView* target = this;
                        char ch = GetAltChar(e.Key.KeyCode);
                        if (ch == 0)
                            ch = char(e.Key.CharCode());
                        else
                            target = TopMenu();
                        TMenuItem* p = target->FindItem(ch);
                        if (!p) {
                            p = TopMenu()->HotKey(e.Key.KeyCode);
                            if (p && CommandEnabled(p->Command)) {
                                result = p->Command;
                                action = doReturn;
                            }
                        } else if (target == this) {
                            if (Horizontal()) autoSelect = true;
                            action = doSelect;
                            Current = p;
                        } else if (ParentMenu != target || ParentMenu->Current != p) {
                            // Another menu of the bar: the boxes close down to the bar,
                            // which opens it.
                            action = doReturn;
                        }
                        break;
                    }
                }
                break;
            case evCommand:
                if (e.Message.Command == cmMenu) {
                    autoSelect = false;
                    if (ParentMenu) action = doReturn;
                } else {
                    action = doReturn;
                }
                break;
            default:
                break;
        }

        if (itemShown != Current) {
            itemShown = Current;
            DrawView();
        }
        if ((action == doSelect || (action == doNothing && autoSelect)) && Current &&
            !Current->IsLine()) {
            if (Current->SubMenu) {
                if (!Current->Disabled) {
                    // The box goes on with the press or the drag that opened it.
                    if (e.What & (evMouseDown | evMouseMove)) PutEvent(e);
                    result = OpenSubMenu(Current);
                }
            } else if (action == doSelect) {
                result = Current->Command;
            }
        }
        if (result != 0 && CommandEnabled(result)) {
            action = doReturn;
            ClearEvent(e);
        } else {
            result = 0;
        }
    } while (action != doReturn);

    if (e.What != evNothing && (ParentMenu || e.What == evCommand)) PutEvent(e);
    if (Current) {
        Menu->Default = Current;
        Current = nullptr;
        DrawView();
    }
    return result;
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
