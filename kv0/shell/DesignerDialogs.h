#pragma once
// The menus, dialogs and windows the designer's commands show: the four popup menus,
// the view attributes, options, mouse settings and exit question dialogs, the
// information window and the progress window of the compile command. Each dialog
// transfers the record given here and carries its help context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Cluster.h"
#include "platform/core/PString.h"
#include "platform/dialogs/Dialog.h"
#include "platform/menus/MenuView.h"
#include "platform/views/Window.h"

class TDesign;

// The popup menus: 0 of most element views, 1 of the point, 2 of the static text,
// 3 of the design dialog's empty area. Made at bounds.A and as large as its entries
// need; the menu goes with the view.
constexpr uint8_t ptElement = 0, ptPoint = 1, ptStText = 2, ptDialog = 3;
std::unique_ptr<TMenuView> NewPopupMenu(uint8_t type, const TRect& bounds);
// The commands a popup menu of the type offers.
std::vector<uint16_t> PopupCommands(uint8_t type);

// Check boxes whose items stand for chosen bits of a 16-bit record (item i for
// Bits[i]); the other bits of the record come back as they went in.
class TBitBoxes : public TCheckBoxes {
public:
    TBitBoxes(const TRect& bounds, std::vector<std::string> strings, std::vector<uint16_t> bits);
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    std::vector<uint16_t> Bits;

private:
    uint16_t others_ = 0;
};

#pragma pack(push, 1)
// The view attributes of an element's view.
struct TViewAttrRec {
    PString<10> Name;
    PString<10> Comment;
    uint16_t GrowMode = 0;
    uint16_t Options = 0;
    uint16_t State = 0;
};
// The mouse settings: buttons swapped, and the double-click and repeat delays in
// clock ticks.
struct TMouseSettingsRec {
    uint16_t Reverse = 0;
    int32_t DoubleDelay = 0;
    int32_t RepeatDelay = 0;
};
// The progress of the compile command: template bytes copied, elements written.
struct TProgressRec {
    int32_t Copied = 0;
    int32_t Written = 0;
};
#pragma pack(pop)
static_assert(sizeof(TViewAttrRec) == 28 && sizeof(TMouseSettingsRec) == 10 && sizeof(TProgressRec) == 8);

// The state bits the view attributes dialog sets and clears.
constexpr uint16_t ViewAttrStates = sfVisible | sfCursorVis | sfCursorIns | sfShadow | sfDisabled;

// TViewAttrRec; the name and comment are shown, not edited.
std::unique_ptr<TDialog> NewViewAttributesDialog();
// TOptionsRec (Design.h).
std::unique_ptr<TDialog> NewOptionsDialog();
// TMouseSettingsRec.
std::unique_ptr<TDialog> NewMouseDialog();
// Ends with cmOK (save, then leave), cmYes (leave without saving) or cmCancel (stay).
std::unique_ptr<TDialog> NewExitDialog();

// The information window: the design dialog and the element in hand. Its view
// answers cmFindInfoWindow and follows the design when Refresh is called.
class TInfoView : public TView {
public:
    TInfoView(const TRect& bounds, TDesign& design);
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Redraws when what it shows changed.
    void Refresh();
    // The lines it shows now.
    std::vector<std::string> Lines() const;

private:
    TDesign& design_;
    std::vector<std::string> shown_;
};
std::unique_ptr<TWindow> NewInfoWindow(TDesign& design);

// The progress window: the elements and template bytes of a compile done so far,
// out of items and templateSize; SetData takes a TProgressRec.
class TProgressWindow : public TWindow {
public:
    TProgressWindow(int32_t items, int32_t templateSize);
    uint16_t DataSize() override { return sizeof(TProgressRec); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    const int32_t Items, TemplateSize;
    TProgressRec Progress;
};
std::unique_ptr<TProgressWindow> NewProgressWindow(int32_t items, int32_t templateSize);
