#pragma once
// TButtonDialog: the properties of a form's push button (its title, command, help
// context and flags), exchanged as a TButtonRec. The insert variant offers "~B~efore"
// (command 12) to place the new button ahead of the focused item.
#include <cstdint>
#include <string_view>

#include "platform/core/PString.h"
#include "platform/dialogs/Dialog.h"

#pragma pack(push, 1)
struct TButtonRec {
    PString<40> ButtonText;   // "~" marks the hot letter
    uint16_t ButtonCommand = 0;
    uint16_t ButtonHelpCtx = 0;
    // Bit 0 default (bfDefault), bit 1 left-justified title (bfLeftJust); the low byte
    // is the button's Flags.
    uint16_t ButtonFlags = 0;
};
#pragma pack(pop)
static_assert(sizeof(TButtonRec) == 47);

class TButtonDialog : public TDialog {
public:
    // aMode cmInsertButton (115) builds the insert variant, anything else the edit one.
    TButtonDialog(std::string_view aTitle, uint16_t aMode);
    // A command or help context beyond a word is refused with a message.
    bool Valid(uint16_t command) override;
};
