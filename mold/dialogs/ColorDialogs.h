#pragma once
// The designer's colour dialogs. A form's 32 palette entries point into the application
// palette: the form colours dialog re-points its named colour roles one by one through
// the colour selection dialog, a grid of all 256 application palette entries, and the
// form shows each change at once. The desktop palette dialog edits the application
// palette itself, group by group.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/PString.h"
#include "platform/dialogs/ColorSel.h"
#include "platform/dialogs/Dialog.h"

class TForm;
class TListBox;

// The names of a form's first 29 palette entries, in entry order (30 to 32 are not
// offered).
constexpr int FormColorRoleCount = 29;
extern const std::array<std::string_view, FormColorRoleCount> FormColorRoles;

// The application palette entries 0 to 255 as 4 rows of 64 diamonds, each in the
// attribute of its entry. The block cursor is the choice: its cell is the value.
class TColorGrid : public TView {
public:
    static constexpr int Columns = 64, Rows = 4;

    explicit TColorGrid(const TRect& bounds);

    // The entry under the cursor: 64 × row + column.
    int Value() const { return Cursor.Y * Columns + Cursor.X; }

    // 2: the value as a 16-bit word.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    // Only the low byte counts: there are 256 entries.
    void SetData(const void* rec) override;
    void Draw() override;
    // The application palette of the screen mode in use, so that colour i of the grid
    // is application palette entry i.
    const TPalette* GetPalette() const override;
    // A press moves to its cell; Left, Right, Up, Down stop at the edges; Home and End
    // go to the ends of the row, Page Up to entry 0 and Page Down to entry 255.
    // Printable characters and other keys are left for the dialog.
    void HandleEvent(TEvent& event) override;
    // The cursor shows while the grid has the focus.
    void SetState(uint16_t aState, bool enable) override;

private:
    void MoveTo(int x, int y);
};

// "Color Selection": the grid, Ok (default) and Cancel. Its data is the grid's.
class TColorSelDialog : public TDialog {
public:
    TColorSelDialog();
    TColorGrid* Grid = nullptr;
};

// "Form Color Items": the list of the roles, Ok and Cancel. Choosing a role (Space or
// a double click) runs the colour selection on that entry of the form's palette and
// puts the choice in the form at once; whoever runs the dialog puts SavedPalette back
// when it is cancelled.
class TFormColorsDialog : public TDialog {
public:
    // Takes a copy of the form's palette into SavedPalette.
    explicit TFormColorsDialog(TForm* aForm);

    TForm* FormRef = nullptr;   // not owned
    PString<32> SavedPalette;
    TListBox* RolesBox = nullptr;

    void HandleEvent(TEvent& event) override;

    // Runs the colour selection for palette entry e (1 to 29) of the form; true when a
    // colour was chosen.
    bool ChooseColor(int e);
};

// The groups and items the desktop palette dialog offers, as application palette
// indexes.
std::vector<TColorGroup> DesktopPaletteGroups();

// Edits the application palette of the screen mode in use in the colour dialog; unless
// the dialog is cancelled the palette takes its data and the whole screen is drawn
// again. Nothing happens when the dialog can't be built (low memory).
void EditDesktopPalette();
