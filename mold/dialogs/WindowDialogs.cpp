#include "mold/dialogs/WindowDialogs.h"

#include <algorithm>

#include "mold/forms/Field.h"
#include "mold/forms/IntegerFields.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/Label.h"

namespace {
constexpr size_t MaxTitle = 80;
}

TTitleDialog::TTitleDialog(std::string_view aTitle)
    : TDialog(TRect(0, 5, 48, 15), aTitle.substr(0, std::min(aTitle.size(), MaxTitle))) {
    Options |= ofCentered;
    auto* title = new TField(TRect(3, 3, 45, 4), 80);
    title->HelpCtx = 10;
    Insert(title);
    Insert(new TLabel(TRect(2, 2, 24, 3), Title, title));
    auto* number = new TFieldInteger(TRect(17, 5, 25, 6));
    number->HelpCtx = 12;
    Insert(number);
    Insert(new TLabel(TRect(2, 5, 16, 6), "~W~indow Number", number));
    auto* ok = new TButton(TRect(35, 5, 45, 7), "~O~k", cmOK, bfDefault);
    ok->HelpCtx = 4;
    Insert(ok);
    auto* cancel = new TButton(TRect(35, 7, 45, 9), "~C~ancel", cmCancel, bfNormal);
    cancel->HelpCtx = 16;
    Insert(cancel);
    // Typing starts in the title, not on the last button inserted.
    SelectNext(false);
}

TAttrDialog::TAttrDialog() : TDialog(TRect(30, 0, 68, 10), "Form Attributes") {
    auto* options = new TCheckBoxes(TRect(3, 2, 18, 6), {"~B~uffered", "Ti~l~eable", "Center~X~", "Center~Y~"});
    options->HelpCtx = 116;
    Insert(options);
    Insert(new TCheckBoxes(TRect(20, 2, 35, 3), {"~S~hadow"}));
    Insert(new TCheckBoxes(TRect(20, 4, 35, 5), {"Can ~Z~oom"}));
    Insert(new TButton(TRect(2, 7, 18, 9), "~O~k", cmOK, bfDefault));
    Insert(new TButton(TRect(19, 7, 35, 9), "~C~ancel", cmCancel, bfNormal));
    SelectNext(false);
}

TGrowDialog::TGrowDialog() : TDialog(TRect(8, 8, 72, 15), "Set Grow Flags") {
    HelpCtx = 134;
    auto* flags = new TCheckBoxes(TRect(3, 2, 48, 6),
                                  {"~L~eft side follows owner's right side", "~T~op follows owner's bottom",
                                   "~R~ight side follows owner's right side", "~B~ottom follows owner's bottom"});
    flags->HelpCtx = 134;
    Insert(flags);
    Insert(new TLabel(TRect(3, 1, 14, 2), "~G~row flags", flags));
    Insert(new TButton(TRect(48, 2, 62, 4), "~O~k", cmOK, bfDefault));
    Insert(new TButton(TRect(48, 4, 62, 6), "~C~ancel", cmCancel, bfNormal));
    SelectNext(false);
}
