#pragma once
// Menus as data: a menu is a list of entries; an entry is a command with its
// hot letter, key text and hot key, a separator line, or a submenu. A menu owns
// its entries and an entry owns its submenu. The builders let a menu read like a
// table:
//   NewMenu(
//       NewSubMenu("~F~ile", hcFile, NewMenu(
//           NewItem("~O~pen", "F3", kbF3, cmOpen, hcOpen,
//           NewLine(
//           NewItem("E~x~it", "Alt+X", kbAltX, cmQuit, hcExit)))),
//       NewItem("~H~elp", "", kbNoKey, cmHelp, hcHelp)));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Consts.h"
#include "platform/core/Keys.h"

struct TMenu;

struct TMenuItem {
    TMenuItem() = default;
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::unique_ptr<TMenuItem> Next;
    // The entry's text with "~" around the hot letter; empty for a separator line.
    std::string Name;
    uint16_t Command = 0;
    // Follows the command set: set while Command is disabled.
    bool Disabled = false;
    // The hot key that chooses the entry with the menus closed; kbNoKey for none.
    TKeyCode KeyCode = kbNoKey;
    uint16_t HelpCtx = hcNoContext;
    // The key text shown at the right of the entry ("Alt+X"); may change at run time.
    std::string Param;
    std::unique_ptr<TMenu> SubMenu;

    bool IsLine() const { return Name.empty(); }
    bool IsSubMenu() const { return SubMenu != nullptr; }
    // The hot letter (the character after the first "~"), or 0.
    char HotLetter() const;
};

struct TMenu {
    std::unique_ptr<TMenuItem> Items;
    // The entry selected when the menu opens; the menu remembers the last one chosen.
    TMenuItem* Default = nullptr;
    // True when item is one of this menu's own entries.
    bool Holds(const TMenuItem* item) const;
};

// An entry for a command. As in the library, an entry without a name or a command
// is left out: the result is then next.
std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, TKeyCode keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx, std::unique_ptr<TMenu> menu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
// A menu of these entries; its first entry is the default.
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);

// The first entry, depth first through the submenus, for which the test holds.
TMenuItem* FindMenuItem(TMenu* menu, const std::function<bool(const TMenuItem&)>& test);
