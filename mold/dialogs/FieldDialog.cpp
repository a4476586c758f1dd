#include "mold/dialogs/FieldDialog.h"

#include "mold/dialogs/DialogParts.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/Commands.h"
#include "mold/shell/HelpContexts.h"
#include "platform/core/Cp866.h"
#include "platform/dialogs/MsgBox.h"

namespace {

bool IsTypeLetter(uint8_t c) { return FindFieldType(char(c)) != nullptr; }

}  // namespace

TCharSet EditTextToChars(std::string_view editText) {
    return TCharSet::ControlsAnd(editText);
}

std::string EditCharsToText(const TCharSet& chars) {
    std::string s;
    for (int c = 32; c <= 255; ++c)
        if (chars.Has(uint8_t(c))) s += char(c);
    return s;
}

// ---------------------------------------------------------------- TTypeField

TTypeField::TTypeField(const TRect& bounds) : TFieldChar(bounds) {
    EditChars = TCharSet::ControlsAnd(FieldTypeLetters());
}

void TTypeField::HandleEvent(TEvent& event) {
    uint8_t up = event.What == evKeyDown ? UpCase866(event.Key.CharCode()) : 0;
    if (!IsTypeLetter(up)) {
        TFieldChar::HandleEvent(event);
        return;
    }
    event.Key.KeyCode = TKeyCode((event.Key.KeyCode & 0xFF00) | up);
    // A click may have left the cursor behind the letter with nothing selected; the
    // full line would then drop the new letter while the editable characters still
    // followed it.
    SelectAll(true);
    TFieldChar::HandleEvent(event);
    if (Data.size() != 1 || uint8_t(Data[0]) != up) return;
    SelectAll(true);
    if (Owner) Message(Owner, evBroadcast, cmFieldTypeChanged, static_cast<TView*>(this));
}

// ---------------------------------------------------------------- TEditCharsLine

TEditCharsLine::TEditCharsLine(const TRect& bounds, int aMaxLen) : TField(bounds, aMaxLen) {
    EventMask |= evBroadcast;
}

void TEditCharsLine::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmFieldTypeChanged) {
        auto* type = dynamic_cast<TInputLine*>(static_cast<TView*>(event.Message.InfoPtr));
        if (type) SetText(DefaultEditText(type->Data.empty() ? '\0' : type->Data[0]));
    }
    TField::HandleEvent(event);
}

// ---------------------------------------------------------------- TFieldDialog

TFieldDialog::TFieldDialog(std::string_view aTitle, uint16_t aMode) : TDialog(TRect(16, 6, 64, 17), aTitle) {
    Options |= ofCentered;
    TField& labelText = InsertLabelled(*this, std::make_unique<TField>(TRect(9, 2, 45, 3), 40), hcLabelText,
                                       TRect(2, 2, 9, 3), "La~b~el");
    InsertLabelled(*this, std::make_unique<TTypeField>(TRect(9, 4, 12, 5)), hcTypeLetter, TRect(2, 4, 9, 5),
                   "~T~ype");
    InsertLabelled(*this, std::make_unique<TFieldByte>(TRect(22, 4, 27, 5)), hcLength, TRect(14, 4, 22, 5),
                   "~L~ength");
    InsertLabelled(*this, std::make_unique<TFieldByte>(TRect(40, 4, 45, 5)), hcDecimals, TRect(30, 4, 40, 5),
                   "~D~ecimals");
    InsertLabelled(*this, std::make_unique<TEditCharsLine>(TRect(14, 6, 45, 7), 255), hcEditChars,
                   TRect(2, 6, 14, 7), "~E~dit Chars");
    InsertLabelled(*this, std::make_unique<TFieldWord>(TRect(11, 8, 18, 9)), hcHelpCtxInput, TRect(2, 8, 11, 9),
                   "~H~elpCtx");
    if (aMode == cmInsertField) {
        InsertButton(*this, TRect(18, 8, 26, 10), "~O~k", cmOK, bfDefault, hcOkField);
        InsertButton(*this, TRect(26, 8, 36, 10), "~B~efore", cmYes, bfNormal, hcBefore);
        InsertButton(*this, TRect(36, 8, 46, 10), "~C~ancel", cmCancel, bfNormal, hcCancel);
    } else {
        InsertButton(*this, TRect(20, 8, 32, 10), "~O~k", cmOK, bfDefault, hcOkField);
        InsertButton(*this, TRect(33, 8, 45, 10), "~C~ancel", cmCancel, bfNormal, hcCancel);
    }
    labelText.Select();
}

bool TFieldDialog::Valid(uint16_t command) {
    if (command == cmCancel) return true;
    // The check of a new view and focus moves are no closing of the dialog.
    if (command == cmValid || command == cmReleasedFocus) return TDialog::Valid(command);

    // A number input whose text is no value of its type would hand back 0 (or a
    // wrapped help context): show the user where and what it takes.
    if (!FieldsValid(*this, command)) return false;

    TFieldRec rec;
    GetData(&rec);
    uint8_t type = UpCase866(uint8_t(rec.TypeLetter));
    if (type == 0 || type == ' ') {
        MessageBox("\x03 Filed Type Expected", mfWarning | mfOKButton);
        return false;
    }
    const TFieldType* t = FindFieldType(char(type));
    if (t && t->TakesLength && rec.Len == 0) {
        MessageBox("\x03 Filed Length Must Be Greater Then 0 !", mfWarning | mfOKButton);
        return false;
    }
    return true;
}
