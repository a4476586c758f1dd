#include "mold/dialogs/WindowDialogs.h"

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "mold/dialogs/DialogParts.h"
#include "mold/forms/Field.h"
#include "mold/forms/IntegerFields.h"
#include "mold/shell/HelpContexts.h"
#include "platform/controls/Cluster.h"

namespace {
constexpr size_t MaxTitle = 80;
}

TTitleDialog::TTitleDialog(std::string_view aTitle)
    : TDialog(TRect(0, 5, 48, 15), aTitle.substr(0, std::min(aTitle.size(), MaxTitle))) {
    Options |= ofCentered;
    InsertLabelled(*this, std::make_unique<TField>(TRect(3, 3, 45, 4), 80), hcTitleInput, TRect(2, 2, 24, 3),
                   Title);
    InsertLabelled(*this, std::make_unique<TFieldInteger>(TRect(17, 5, 25, 6)), hcWindowNumber,
                   TRect(2, 5, 16, 6), "~W~indow Number");
    InsertButton(*this, TRect(35, 5, 45, 7), "~O~k", cmOK, bfDefault, hcOkTitle);
    InsertButton(*this, TRect(35, 7, 45, 9), "~C~ancel", cmCancel, bfNormal, hcCancel);
    // Typing starts in the title, not on the last button inserted.
    SelectNext(false);
}

bool TTitleDialog::Valid(uint16_t command) { return FieldsValid(*this, command) && TDialog::Valid(command); }

TAttrDialog::TAttrDialog() : TDialog(TRect(30, 0, 68, 10), "Form Attributes") {
    using Items = std::vector<std::string>;
    Insert(std::make_unique<TCheckBoxes>(TRect(3, 2, 18, 6), Items{"~B~uffered", "Ti~l~eable", "Center~X~",
                                                                   "Center~Y~"}))
        .HelpCtx = hcFormAttributes;
    Insert(std::make_unique<TCheckBoxes>(TRect(20, 2, 35, 3), Items{"~S~hadow"}));
    Insert(std::make_unique<TCheckBoxes>(TRect(20, 4, 35, 5), Items{"Can ~Z~oom"}));
    InsertButton(*this, TRect(2, 7, 18, 9), "~O~k", cmOK, bfDefault);
    InsertButton(*this, TRect(19, 7, 35, 9), "~C~ancel", cmCancel, bfNormal);
    SelectNext(false);
}

TGrowDialog::TGrowDialog() : TDialog(TRect(8, 8, 72, 15), "Set Grow Flags") {
    HelpCtx = hcGrowFlags;
    InsertLabelled(*this,
                   std::make_unique<TCheckBoxes>(
                       TRect(3, 2, 48, 6),
                       std::vector<std::string>{"~L~eft side follows owner's right side", "~T~op follows owner's bottom",
                                                "~R~ight side follows owner's right side",
                                                "~B~ottom follows owner's bottom"}),
                   hcGrowFlags, TRect(3, 1, 14, 2), "~G~row flags");
    InsertButton(*this, TRect(48, 2, 62, 4), "~O~k", cmOK, bfDefault);
    InsertButton(*this, TRect(48, 4, 62, 6), "~C~ancel", cmCancel, bfNormal);
    SelectNext(false);
}
