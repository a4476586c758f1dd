#include "mold/dialogs/ButtonDialog.h"

#include "mold/forms/Field.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/Commands.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"

TButtonDialog::TButtonDialog(std::string_view aTitle, uint16_t aMode)
    : TDialog(TRect(14, 6, 66, 18), aTitle) {
    const bool inserting = aMode == cmInsertButton;

    auto* text = new TField(TRect(8, 2, 50, 3), 40);
    text->HelpCtx = 76;
    Insert(text);
    Insert(new TLabel(TRect(2, 2, 8, 3), "~T~ext", text));

    auto* command = new TFieldWord(TRect(11, 4, 24, 5));
    command->HelpCtx = 78;
    Insert(command);
    Insert(new TLabel(TRect(2, 4, 11, 5), "~C~ommand", command));

    auto* helpCtx = new TFieldWord(TRect(30, 4, 37, 5));
    helpCtx->HelpCtx = 6;
    Insert(helpCtx);
    Insert(new TLabel(TRect(21, 4, 30, 5), "~H~elpCtx", helpCtx));

    auto* flags = new TCheckBoxes(TRect(3, 7, 37, 10), {"[X] bfDefault, [ ] bfNormal", "    bfLeftJust"});
    flags->HelpCtx = 80;
    Insert(flags);
    Insert(new TLabel(TRect(2, 6, 14, 7), "Button ~F~lags", flags));

    auto* ok = new TButton(TRect(40, 4, 50, 6), "~O~k", cmOK, bfDefault);
    ok->HelpCtx = 8;
    Insert(ok);
    if (inserting) {
        auto* before = new TButton(TRect(40, 6, 50, 8), "~B~efore", cmYes, bfNormal);
        before->HelpCtx = 14;
        Insert(before);
    }
    auto* cancel = new TButton(inserting ? TRect(40, 9, 50, 11) : TRect(40, 7, 50, 9), "Cancel", cmCancel, bfNormal);
    cancel->HelpCtx = 16;
    Insert(cancel);

    text->Select();
}
