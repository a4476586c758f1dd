#pragma once
// TMenuView: what the menu bar and the menu boxes share: the modal run that
// follows the keyboard and the mouse across a bar and the boxes opened from it,
// and returns the chosen command.
#include <memory>

#include "platform/menus/Menu.h"
#include "platform/views/View.h"

// 1 normal text, 2 disabled text, 3 hot letter, 4 selected, 5 disabled selected,
// 6 hot letter selected.
inline constexpr TPalette cpMenuView[] = {6, 2, 3, 4, 5, 6, 7};

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu = nullptr, TMenuView* parentMenu = nullptr);

    // The entries shown; not owned (a menu bar owns its own menu).
    TMenu* Menu = nullptr;
    // The menu this one was opened from, or null.
    TMenuView* ParentMenu = nullptr;
    // The highlighted entry while the menu runs.
    TMenuItem* Current = nullptr;

    // Runs until an entry is chosen (its command) or the menu is left (0).
    uint16_t Execute() override;
    // The enabled entry whose hot letter is ch, in any letter case; null for ch 0.
    // Menus whose hot letters a key can reach other than by its Latin letter (a
    // Cyrillic menu under Alt) look further.
    virtual TMenuItem* FindItem(char ch);
    // Where an entry lies, in the view's coordinates.
    virtual TRect GetItemRect(const TMenuItem* item);
    // The current entry's help context, else that of the menu it came from.
    uint16_t GetHelpCtx() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The enabled entry with this hot key, searched through the submenus too.
    TMenuItem* HotKey(TKeyCode keyCode);
    // The box that shows a submenu; the bar at the top decides its kind.
    virtual std::unique_ptr<TMenuView> NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
    TMenuView* TopMenu();
    // Moves the view right and down into area (owner coordinates) where it starts
    // outside, and cuts what still sticks out: a box larger than the screen shows
    // its frame and cut texts.
    void KeepInside(const TRect& area);

    // Sets every entry's Disabled from the command set; true when one changed.
    static bool UpdateMenu(TMenu* menu);

protected:
    // The two attributes (hot letter in the high byte) an entry is drawn in.
    uint16_t ItemColor(const TMenuItem* item) const;
    bool Horizontal() const { return Size.Y == 1; }

private:
    TMenuItem* ItemAt(TPoint globalMouse);
    bool MouseInOwner(TPoint globalMouse);
    bool MouseInMenus(TPoint globalMouse);
    TMenuItem* FirstItem() const;
    void TrackKey(bool findNext);
    uint16_t OpenSubMenu(TMenuItem* item);
    // The entry a run starts on and falls back to: the menu's default, else the first.
    TMenuItem* DefaultItem() const;

    // The steps of Execute, each on one event of the run.
    struct TRun;
    void TrackMouse(TRun& run);
    void MouseStep(TRun& run);
    void KeyStep(TRun& run);
    // A letter, an Alt letter or a hot key: an entry of this menu, of the bar, or a command.
    void LetterStep(TRun& run);
    void CommandStep(TRun& run);
    // Opens the current entry's submenu or takes its command, as the pass decided.
    void ChooseStep(TRun& run);
};

// Draws a text with "~" hot letters in at most maxWidth cells; returns the cells used.
int MoveCStrMax(TDrawBuffer& b, int indent, std::string_view str, uint16_t attrs, int maxWidth);
