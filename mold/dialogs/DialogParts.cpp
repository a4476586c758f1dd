#include "mold/dialogs/DialogParts.h"

#include <algorithm>
#include <string>

#include "mold/forms/Field.h"
#include "platform/dialogs/MsgBox.h"

#include "platform/screen/Screen.h"
#include "platform/views/Group.h"

namespace {

// The text of the label that names v, without its hot letter marks.
std::string NameOf(TGroup& g, const TView* v) {
    for (int i = 0; i < g.Count(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(g.At(i)); l && l->Link == v) {
            std::string s;
            for (char c : l->Text)
                if (c != '~') s += c;
            return s;
        }
    return "This field";
}

}  // namespace

bool FieldsValid(TGroup& dialog, uint16_t command) {
    if (command == cmCancel || command == cmValid || command == cmReleasedFocus) return true;
    for (int i = 0; i < dialog.Count(); ++i) {
        auto* field = dynamic_cast<TField*>(dialog.At(i));
        if (!field || field->Valid(command)) continue;
        field->Select();
        FieldBeep();
        MessageBoxFitted("\x03" + NameOf(dialog, field) + " must be\r\x03" + field->ValueRule() + ".",
                   mfError | mfOKButton);
        return false;
    }
    return true;
}

void WidenLabel(TLabel& label) {
    // The text is drawn from the label's second column.
    if (label.Size.X >= CStrLen(label.Text) + 1 || !label.Owner) return;
    const int want = int(label.Text.size()) + 2;
    TRect in = label.Owner->GetExtent();
    in.Grow(-1, -1);
    TRect r = label.GetBounds();
    const TView* link = label.Link;
    const bool leftOfLink = link && r.B.X <= link->Origin.X && r.A.Y < link->Origin.Y + link->Size.Y &&
                            link->Origin.Y < r.B.Y;
    if (leftOfLink) {
        r.A.X = std::min(r.A.X, std::max(in.A.X, r.B.X - want));
    } else {
        r.B.X = std::max(r.B.X, std::min(in.B.X, r.A.X + want));
        if (r.Width() < want) r.A.X = std::min(r.A.X, std::max(in.A.X, r.B.X - want));
    }
    label.Locate(r);
}
