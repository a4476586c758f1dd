#include "mold/dialogs/DialogParts.h"

#include <algorithm>

#include "platform/screen/Screen.h"
#include "platform/views/Group.h"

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
