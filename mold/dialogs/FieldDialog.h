#pragma once
// The field property dialog: the label, type letter, length, decimals, editable
// characters and help context of a typed field, collected and checked for the Insert
// Field and Edit Field commands. Typing a type letter proposes that type's editable
// characters.
#include <cstdint>
#include <string>
#include <string_view>

#include "mold/forms/CharFields.h"
#include "mold/forms/Field.h"
#include "mold/forms/FieldTypes.h"
#include "platform/core/PString.h"
#include "platform/dialogs/Dialog.h"

#pragma pack(push, 1)
// The dialog's data record, in the order of its controls.
struct TFieldRec {
    PString<40> LabelText;        // "~" marks the label's hot letter
    char TypeLetter = 0;
    uint8_t Len = 0;
    uint8_t Dec = 0;
    PString<255> EditText;        // the characters that may be typed, each once
    uint16_t HelpCtxValue = 0;
};
#pragma pack(pop)
static_assert(sizeof(TFieldRec) == 302);

// A field's EditChars for the characters a user listed: those and the control
// characters, which the field needs for editing and moving on.
TCharSet EditTextToChars(std::string_view editText);
// The listing of a field's EditChars: the characters from 32 to 255 it holds, in
// ascending code order.
std::string EditCharsToText(const TCharSet& chars);

// The type input: one type letter, typed in either case and shown in upper case. Each
// letter replaces the one before, is left selected, and announces itself with
// cmFieldTypeChanged; other characters are refused with the field beep.
class TTypeField : public TFieldChar {
public:
    explicit TTypeField(const TRect& bounds);
    void HandleEvent(TEvent& event) override;
};

// The editable characters input: a text line that takes the default characters of a
// type when it hears cmFieldTypeChanged.
class TEditCharsLine : public TField {
public:
    TEditCharsLine(const TRect& bounds, int aMaxLen);
    void HandleEvent(TEvent& event) override;
};

class TFieldDialog : public TDialog {
public:
    // aMode cmInsertField (112) builds the insert variant, with "~B~efore" (cmYes);
    // any other mode the edit variant. The dialog ends with cmOK, cmYes or cmCancel.
    TFieldDialog(std::string_view aTitle, uint16_t aMode);
    // Closing with anything but Cancel needs a type letter, a length for the string
    // and real types, and a value of its type in every numeric input.
    bool Valid(uint16_t command) override;
};
