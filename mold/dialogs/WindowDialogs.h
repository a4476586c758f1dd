#pragma once
// The dialogs that describe a form as a window: its title and number, its attributes
// (option bits, shadow, zoom), and the grow flags of one of its items. Each is a plain
// TDialog; the commands that run them fill and read their records.
#include <cstdint>
#include <string_view>

#include "platform/core/PString.h"
#include "platform/dialogs/Dialog.h"

#pragma pack(push, 1)
struct TTitleRec {
    PString<80> FormTitle;
    int16_t FormNumber = 0;
};
static_assert(sizeof(TTitleRec) == 83);

// Three check-box masks: AttrOptions is the form's option word shifted right by 6
// (bit 0 buffered, 1 tileable, 2 centre X, 3 centre Y); AttrShadow and AttrZoom are 0 or 1.
struct TAttrRec {
    uint16_t AttrOptions = 0;
    uint16_t AttrShadow = 0;
    uint16_t AttrZoom = 0;
};
static_assert(sizeof(TAttrRec) == 6);
#pragma pack(pop)

// The grow flags record: a check-box mask whose low byte is the item's GrowMode.
// Bits 0 to 3 are gfGrowLoX, gfGrowLoY, gfGrowHiX, gfGrowHiY; the others pass through.
using TGrowRec = uint16_t;

// Title and window number of a form; centred. Its record is TTitleRec. It checks
// nothing beyond its fields: whether the number suits Animate is Animate's business.
class TTitleDialog : public TDialog {
public:
    // aTitle is both the dialog's title and the title input's label (at most 80 characters).
    explicit TTitleDialog(std::string_view aTitle);
    // A window number beyond the integer's range is refused with a message.
    bool Valid(uint16_t command) override;
};

// "Form Attributes": options, shadow, zoom. Its record is TAttrRec.
class TAttrDialog : public TDialog {
public:
    TAttrDialog();
};

// "Set Grow Flags" of one item. Its record is TGrowRec.
class TGrowDialog : public TDialog {
public:
    TGrowDialog();
};
