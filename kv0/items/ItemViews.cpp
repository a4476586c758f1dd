#include "kv0/items/ItemViews.h"

#include <algorithm>
#include <cstring>

#include "kv0/items/Design.h"
#include "kv0/shell/Commands.h"
#include "platform/app/Program.h"

// ---------------------------------------------------------------- TItemView

TItemView::~TItemView() {
    if (TDesign* d = Design()) d->Forget(self_);
    if (Item && Item->View == self_) Item->View = nullptr;
    Item = nullptr;
    // A window read with this view and never handed on goes with it.
    pending_.reset();
}

TDesign* TItemView::Design() const { return Item ? Item->Design : nullptr; }

void TItemView::Link(TDialogItem* item) {
    Item = item;
    if (item) item->View = self_;
}

void TItemView::StoreItem(TStream& s) const {
    if (Item)
        Item->Store(s);
    else
        s.Error(stPutError);
}

void TItemView::AdoptItem(TDesign& design) {
    if (!pending_ || !DeskTop) return;
    TDialogItem* item = pending_.get();
    DeskTop->Insert(pending_.release());
    design.AppendItem(item);
}

bool TItemView::ItemEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmSelectedView) {
        TGroup* owner = self_->Owner;
        if (owner && (owner->Current == self_ || (!owner->Current && AnswersWithoutCurrent()))) {
            self_->ClearEvent(event);
            return true;
        }
    } else if (event.What == evCommand && event.Message.Command == cmDuplicateItem) {
        DuplicateItem();
        self_->ClearEvent(event);
        return true;
    }
    return false;
}

void TItemView::DuplicateItem() {
    if (!Item) return;
    TDialogItem* copy = nullptr;
    Item->Duplicate(copy);
}

// ---------------------------------------------------------------- the kinds' own construction

TStTextView::TStTextView(const TRect& bounds, std::string_view text, TStTextItem* item)
    : TItemViewOf(item, bounds, 255) {
    uint8_t rec[256] = {};
    rec[0] = uint8_t(std::min<size_t>(text.size(), 255));
    std::memcpy(rec + 1, text.data(), rec[0]);
    SetData(rec);
    int width = int(Data.size()) + 3;
    if (Size.X != width) GrowTo(width, Size.Y);
    PaletteKind = 4;
}

TStPointView::TStPointView(const TRect& bounds, TStPointItem* item) : TStTextView(bounds, "\x04", item) {
    HideCursor();
}

TStPointView::TStPointView(TStream& s) : TStTextView(s, TOtherItem{}) { ReadItem<TStPointItem>(s); }

TButtonView::TButtonView(const TRect& bounds, std::string_view title, uint8_t flags, TButtonItem* item)
    : TItemViewOf(item, bounds, title, cmDesignButton, flags) {}

TRectView::TRectView(const TRect& bounds, TRectItem* item) : TItemViewOf(item, bounds, "", wnNoNumber) {
    Flags = 0;
}

void TRectView::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    min = TPoint(2, 2);
}
