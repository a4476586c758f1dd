#pragma once
// The status line: hot keys and their texts on the bottom row of the screen.
// It holds a list of definitions, each a range of help contexts with its items,
// and shows the items of the definition that holds the help context of the view
// in front (the modal view, else the focused one).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/views/View.h"

struct TStatusItem {
    TStatusItem() = default;
    ~TStatusItem();
    TStatusItem(const TStatusItem&) = delete;
    TStatusItem& operator=(const TStatusItem&) = delete;

    std::unique_ptr<TStatusItem> Next;
    // "~Alt+X~ Exit": the key's text between the tildes. Empty: an invisible hot key.
    std::string Text;
    TKeyCode KeyCode = kbNoKey;
    uint16_t Command = 0;
};

struct TStatusDef {
    TStatusDef() = default;
    ~TStatusDef();
    TStatusDef(const TStatusDef&) = delete;
    TStatusDef& operator=(const TStatusDef&) = delete;

    std::unique_ptr<TStatusDef> Next;
    // The help contexts Min to Max, both included.
    uint16_t Min = 0, Max = 0;
    std::unique_ptr<TStatusItem> Items;
};

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, TKeyCode keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max, std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);
// The invisible keys every program has: Alt+X quit, F10 menu, Alt+F3 close, F5 zoom,
// Ctrl+F5 resize, F6 next, Shift+F6 previous.
std::unique_ptr<TStatusItem> StdStatusKeys(std::unique_ptr<TStatusItem> next = nullptr);

// 1 normal text, 2 disabled text, 3 key text, 4 selected, 5 disabled selected,
// 6 key text selected.
inline constexpr TPalette cpStatusLine[] = {6, 2, 3, 4, 5, 6, 7};

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs);

    std::unique_ptr<TStatusDef> Defs;
    // The items shown: those of the definition that holds the current help context.
    TStatusItem* Items = nullptr;

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // A text shown right of the items for a help context; none by default.
    virtual std::string Hint(uint16_t helpCtx);
    // Whether an item is drawn and clicked as available: while its command is enabled,
    // unless a program knows better (a key its views answer themselves). Its key is
    // turned into the command only while the command is enabled.
    virtual bool ItemEnabled(const TStatusItem& item) const;
    // Follows the help context of the view in front; the program calls it when idle.
    void Update();
    // Puts another list of definitions in place, shows it, and hands the old one back.
    std::unique_ptr<TStatusDef> SwapDefs(std::unique_ptr<TStatusDef> defs);
    // Whether the items shown hold an invisible one for this key whose command is enabled.
    bool HasHiddenKey(TKeyCode key) const;

private:
    // The item under the mouse while a button is held on the line.
    TStatusItem* Selected = nullptr;
    void FindItems();
    TStatusItem* ItemAt(TPoint local);
};
