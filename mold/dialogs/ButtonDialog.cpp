#include "mold/dialogs/ButtonDialog.h"

#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/DialogParts.h"
#include "mold/forms/Field.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/Commands.h"
#include "mold/shell/HelpContexts.h"
#include "platform/controls/Cluster.h"

TButtonDialog::TButtonDialog(std::string_view aTitle, uint16_t aMode)
    : TDialog(TRect(14, 6, 66, 18), aTitle) {
    const bool inserting = aMode == cmInsertButton;
    TField& text = InsertLabelled(*this, std::make_unique<TField>(TRect(8, 2, 50, 3), 40), hcButtonText,
                                  TRect(2, 2, 8, 3), "~T~ext");
    InsertLabelled(*this, std::make_unique<TFieldWord>(TRect(11, 4, 24, 5)), hcButtonCommand, TRect(2, 4, 11, 5),
                   "~C~ommand");
    InsertLabelled(*this, std::make_unique<TFieldWord>(TRect(30, 4, 37, 5)), hcHelpCtxInput, TRect(21, 4, 30, 5),
                   "~H~elpCtx");
    InsertLabelled(*this,
                   std::make_unique<TCheckBoxes>(TRect(3, 7, 37, 10),
                                                 std::vector<std::string>{"[X] bfDefault, [ ] bfNormal",
                                                                          "    bfLeftJust"}),
                   hcButtonFlags, TRect(2, 6, 14, 7), "Button ~F~lags");
    InsertButton(*this, TRect(40, 4, 50, 6), "~O~k", cmOK, bfDefault, hcOkField);
    if (inserting) InsertButton(*this, TRect(40, 6, 50, 8), "~B~efore", cmYes, bfNormal, hcBefore);
    InsertButton(*this, inserting ? TRect(40, 9, 50, 11) : TRect(40, 7, 50, 9), "Cancel", cmCancel, bfNormal,
                 hcCancel);
    text.Select();
}

bool TButtonDialog::Valid(uint16_t command) { return FieldsValid(*this, command) && TDialog::Valid(command); }
