#pragma once
// The menu bar, menu boxes and status line of the dialog compiler. Its hot letters
// are Cyrillic, which Alt with a key gives no way to name: Alt+A is read as the key
// that carries "Ф" on a Russian keyboard, and so on for every letter key, so that
// Alt+A opens "~Ф~айл". A plain Latin letter typed in an open menu is read the same way.
#include <string>

#include "platform/menus/MenuBar.h"
#include "platform/menus/MenuBox.h"
#include "platform/menus/StatusLine.h"

class TCompilerMenuBar : public TMenuBar {
public:
    TCompilerMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
    TMenuItem* FindItem(char ch) override;
    std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) override;
};

class TCompilerMenuBox : public TMenuBox {
public:
    TCompilerMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
    TMenuItem* FindItem(char ch) override;
};

// The status line, with the hints shown while placing, saving, reading, compiling,
// packing, and in a tip window.
class TCompilerStatusLine : public TStatusLine {
public:
    TCompilerStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);
    std::string Hint(uint16_t helpCtx) override;
    // While set (the program fetches an event during a recording), keys and clicks
    // pass by untranslated; they are translated once the event is handled.
    void HandleEvent(TEvent& event) override;
    bool Deferred = false;
};

// The unit file being written, shown in the compiling hint.
extern std::string HintUnitName;
