#pragma once
// The colour dialog: edits the entries of a palette group by group. The user picks a
// group, then an item of it (a named palette entry), and chooses the item's foreground
// and background, or on a monochrome screen one of four looks; a sample text shows
// the result. The dialog's data is the palette.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Cluster.h"
#include "platform/dialogs/Dialog.h"
#include "platform/views/ListViewer.h"

class TLabel;

// Broadcasts between the dialog's views. Info: a colour (0-15), an attribute, a group
// (TColorGroup*), a palette index, an item number.
constexpr uint16_t cmColorForegroundChanged = 71, cmColorBackgroundChanged = 72, cmColorSet = 73,
    cmNewColorItem = 74, cmNewColorIndex = 75, cmSaveColorIndex = 76;

// A named palette entry.
struct TColorItem {
    std::string Name;
    uint8_t Index = 0;   // 1 .. palette length
};

struct TColorGroup {
    std::string Name;
    uint16_t HelpCtx = hcNoContext;   // the dialog's help context while the group is chosen
    std::vector<TColorItem> Items;
    int Index = 0;   // the item focused last
};

enum TColorSel { csBackground = 0, csForeground = 1 };

// A grid of the 16 foreground or 8 background colours, three cells each, four a row;
// the chosen one carries a mark. Arrows (wrapping) and the mouse choose; a choice is
// broadcast as cmColorForegroundChanged or cmColorBackgroundChanged, and cmColorSet
// sets the colour from an attribute.
class TColorSelector : public TView {
public:
    TColorSelector(const TRect& bounds, TColorSel aSelType);

    uint8_t Color = 0;
    TColorSel SelType;

    int MaxColor() const { return SelType == csForeground ? 15 : 7; }
    void Draw() override;
    void HandleEvent(TEvent& event) override;

private:
    void ColorChanged();
};

// Radio buttons Normal, Highlight, Underline, Inverse: the attributes of a monochrome
// screen.
class TMonoSelector : public TRadioButtons {
public:
    explicit TMonoSelector(const TRect& bounds);

    static constexpr uint8_t MonoColors[4] = {0x07, 0x0F, 0x01, 0x70};

    void HandleEvent(TEvent& event) override;
    void Press(int item) override;
    void MovedTo(int item) override;

private:
    void NewColor();
};

// The sample: Text repeated over the view in the attribute edited. It writes the
// selectors' choices into that palette entry.
class TColorDisplay : public TView {
public:
    TColorDisplay(const TRect& bounds, std::string_view aText);

    uint8_t* Color = nullptr;   // the palette entry shown; null shows the error colour
    std::string Text;

    // Shows another entry and tells the selectors its attribute.
    virtual void SetColor(uint8_t* aColor);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
};

// The groups' names; focusing one broadcasts cmNewColorItem with the group.
class TColorGroupList : public TListViewer {
public:
    TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar, std::vector<TColorGroup>* aGroups);

    std::vector<TColorGroup>* Groups;

    void FocusItem(int item) override;
    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;
};

// The items of the group chosen; focusing one broadcasts cmSaveColorIndex (the item
// number) and cmNewColorIndex (its palette index).
class TColorItemList : public TListViewer {
public:
    TColorItemList(const TRect& bounds, TScrollBar* aScrollBar);

    TColorGroup* Group = nullptr;

    void FocusItem(int item) override;
    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;
};

class TColorDialog : public TDialog {
public:
    // aPalette: the palette to edit as a Pascal string (length byte, entries), or null for
    // an empty one that SetData fills.
    TColorDialog(const TPalette* aPalette, std::vector<TColorGroup> aGroups);

    std::vector<TColorGroup> Groups;
    // The palette edited: the length byte, then the entries.
    std::array<uint8_t, 256> Pal{};

    TColorGroupList* GroupList = nullptr;
    TColorItemList* ItemList = nullptr;
    TColorSelector* ForSel = nullptr;
    TColorSelector* BakSel = nullptr;
    TLabel* ForLabel = nullptr;
    TLabel* BakLabel = nullptr;
    TColorDisplay* Display = nullptr;
    TMonoSelector* MonoSel = nullptr;
    TLabel* MonoLabel = nullptr;

    void HandleEvent(TEvent& event) override;
    // The chosen group's help context, unless the focused control has one.
    uint16_t GetHelpCtx() override;

    // The palette as a Pascal string: its length + 1 bytes.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

private:
    int CurIndex = 0;
    // The entry at a palette index, or null outside the palette.
    uint8_t* Entry(int index);
};
