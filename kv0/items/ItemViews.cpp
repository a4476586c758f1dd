#include "kv0/items/ItemViews.h"

#include <algorithm>
#include <cstring>

#include "kv0/items/Design.h"
#include "kv0/items/Popup.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/DesignerDialogs.h"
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
    design.AppendItem(&DeskTop->Insert(std::move(pending_)));
}

uint8_t TItemView::PopupType() const {
    auto* k = dynamic_cast<const TKindItem*>(Item);
    return k ? k->Info().PopupType : ptElement;
}

void TItemView::Drag(const TEvent& press) {
    TView& v = *self_;
    TGroup* owner = v.Owner;
    if (!owner) return;
    TPoint p = owner->MakeLocal(press.Mouse.Where);
    TPoint offset = p - v.Origin;
    bool resize = p.X == v.Origin.X + v.Size.X - 1 && p.Y == v.Origin.Y + v.Size.Y - 1;
    TRect before = v.GetBounds();
    TEvent e = press;
    while (v.MouseEvent(e, evMouseMove | evMouseAuto)) {
        TPoint q = owner->MakeLocal(e.Mouse.Where);
        if (resize)
            v.GrowTo(std::max(1, q.X - v.Origin.X + 1), std::max(1, q.Y - v.Origin.Y + 1));
        else
            v.MoveTo(q.X - offset.X, q.Y - offset.Y);
    }
    if (!(v.GetBounds() == before)) {
        if (auto* item = dynamic_cast<TDialogItem*>(Message(DeskTop, evBroadcast, cmWhoOwnsView, self_)))
            item->Bounds = v.GetBounds();
        ClearCentring(v);
        if (TDesign* d = Design()) d->Modified = true;
    }
    TEvent up = press;
    up.What = evMouseUp;
    v.PutEvent(up);
}

bool TItemView::ItemEvent(TEvent& event) {
    if (event.What == evMouseDown && (event.Mouse.Buttons & mbLeftButton)) {
        Drag(event);
        return false;
    }
    if (event.What == evMouseDown && (event.Mouse.Buttons & mbRightButton)) {
        if (TDesign* d = Design()) RunPopup(*d, PopupType(), Item, self_, event.Mouse.Where);
        self_->ClearEvent(event);
        return true;
    }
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

void TStTextView::HandleEvent(TEvent& event) {
    if (ItemEvent(event)) return;
    if (event.What != evKeyDown) {
        TNumInputLine::HandleEvent(event);
        return;
    }
    auto* item = dynamic_cast<TStTextItem*>(Item);
    if (event.Key.KeyCode == kbEnter) {
        if (item) {
            item->NoText = true;
            TDialogItem* copy = nullptr;
            item->Duplicate(copy);
        }
        ClearEvent(event);
        return;
    }
    std::string before = Data;
    TNumInputLine::HandleEvent(event);
    int width = int(Data.size()) + 3;
    if (Size.X != width) GrowTo(width, Size.Y);
    FirstPos = 0;
    DrawView();
    if (!item) return;
    item->FieldName = Data;
    item->Comment = Data;
    TItemRec<TStTextData> rec;
    rec.FieldName = Data;
    rec.Comment = Data;
    rec.Data.Text = Data;
    item->SetData(&rec);
    if (Data == before) return;
    if (TDesign* d = Design()) d->Modified = true;
}

void TStPointView::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        ClearEvent(event);
        return;
    }
    TStTextView::HandleEvent(event);
}

void TRectView::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        ClearEvent(event);
        return;
    }
    TItemViewOf::HandleEvent(event);
}

TButtonView::TButtonView(const TRect& bounds, std::string_view title, uint8_t flags, TButtonItem* item)
    : TItemViewOf(item, bounds, title, cmDesignButton, flags) {}

TRectView::TRectView(const TRect& bounds, TRectItem* item) : TItemViewOf(item, bounds, "", wnNoNumber) {
    Flags = 0;
}

void TRectView::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    min = TPoint(2, 2);
}
