#include "kv0/items/ItemViews.h"

#include <algorithm>
#include <cstring>

#include "kv0/items/DesignGlobals.h"
#include "kv0/shell/Commands.h"
#include "platform/app/Program.h"

// ---------------------------------------------------------------- TItemView

TItemView::~TItemView() {
    if (Item && Item->View == self_) Item->View = nullptr;
    Item = nullptr;
    if (SelectedView == self_) SelectedView = nullptr;
    // A window read with this view and never handed on goes with it.
    pending_.reset();
}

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

void TItemView::AdoptItem() {
    if (adopted_ || !pending_) return;
    adopted_ = true;
    TDialogItem* item = pending_.get();
    item->Awaken();
    if (DeskTop) DeskTop->Insert(pending_.release());
    AppendDesignItem(item);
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

// ---------------------------------------------------------------- input line

TInputLineView::TInputLineView(const TRect& bounds, int maxLen, TInputLineItem* item)
    : TInputLine(bounds, maxLen), TItemView(this) {
    EventMask |= evBroadcast;
    Link(item);
}

TInputLineView::TInputLineView(TStream& s) : TInputLine(s), TItemView(this) { ReadItem<TInputLineItem>(s); }

void TInputLineView::Store(TStream& s) const {
    TInputLine::Store(s);
    StoreItem(s);
}

void TInputLineView::Awaken() {
    TInputLine::Awaken();
    AdoptItem();
}

void TInputLineView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TInputLine::HandleEvent(event);
}

// ---------------------------------------------------------------- static text and point

TStTextView::TStTextView(const TRect& bounds, std::string_view text, TStTextItem* item)
    : TNumInputLine(bounds, 255), TItemView(this) {
    uint8_t rec[256] = {};
    rec[0] = uint8_t(std::min<size_t>(text.size(), 255));
    std::memcpy(rec + 1, text.data(), rec[0]);
    SetData(rec);
    int width = int(Data.size()) + 3;
    if (Size.X != width) GrowTo(width, Size.Y);
    PaletteKind = 4;
    EventMask |= evBroadcast;
    Link(item);
}

TStTextView::TStTextView(TStream& s) : TNumInputLine(s), TItemView(this) { ReadItem<TStTextItem>(s); }

TStTextView::TStTextView(TStream& s, TOwnItem) : TNumInputLine(s), TItemView(this) {}

void TStTextView::Store(TStream& s) const {
    TNumInputLine::Store(s);
    StoreItem(s);
}

void TStTextView::Awaken() {
    TNumInputLine::Awaken();
    AdoptItem();
}

void TStTextView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TNumInputLine::HandleEvent(event);
}

TStPointView::TStPointView(const TRect& bounds, TStPointItem* item) : TStTextView(bounds, "\x04", item) {
    HideCursor();
}

TStPointView::TStPointView(TStream& s) : TStTextView(s, TOwnItem{}) { ReadItem<TStPointItem>(s); }

// ---------------------------------------------------------------- clusters

TCheckBoxesView::TCheckBoxesView(const TRect& bounds, std::vector<std::string> strings, TCheckBoxesItem* item)
    : TCheckBoxes(bounds, std::move(strings)), TItemView(this) {
    EventMask |= evBroadcast;
    Link(item);
}

TCheckBoxesView::TCheckBoxesView(TStream& s) : TCheckBoxes(s), TItemView(this) { ReadItem<TCheckBoxesItem>(s); }

void TCheckBoxesView::Store(TStream& s) const {
    TCheckBoxes::Store(s);
    StoreItem(s);
}

void TCheckBoxesView::Awaken() {
    TCheckBoxes::Awaken();
    AdoptItem();
}

void TCheckBoxesView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TCheckBoxes::HandleEvent(event);
}

TRadioButtonsView::TRadioButtonsView(const TRect& bounds, std::vector<std::string> strings,
                                     TRadioButtonsItem* item)
    : TRadioButtons(bounds, std::move(strings)), TItemView(this) {
    EventMask |= evBroadcast;
    Link(item);
}

TRadioButtonsView::TRadioButtonsView(TStream& s) : TRadioButtons(s), TItemView(this) {
    ReadItem<TRadioButtonsItem>(s);
}

void TRadioButtonsView::Store(TStream& s) const {
    TRadioButtons::Store(s);
    StoreItem(s);
}

void TRadioButtonsView::Awaken() {
    TRadioButtons::Awaken();
    AdoptItem();
}

void TRadioButtonsView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TRadioButtons::HandleEvent(event);
}

// ---------------------------------------------------------------- button

TButtonView::TButtonView(const TRect& bounds, std::string_view title, uint8_t flags, TButtonItem* item)
    : TButton(bounds, title, cmDesignButton, flags), TItemView(this) {
    EventMask |= evBroadcast;
    Link(item);
}

TButtonView::TButtonView(TStream& s) : TButton(s), TItemView(this) { ReadItem<TButtonItem>(s); }

void TButtonView::Store(TStream& s) const {
    TButton::Store(s);
    StoreItem(s);
}

void TButtonView::Awaken() {
    TButton::Awaken();
    AdoptItem();
}

void TButtonView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TButton::HandleEvent(event);
}

// ---------------------------------------------------------------- numeric lines

TIntNumbView::TIntNumbView(const TRect& bounds, int maxLen, int32_t maxValue, int32_t minValue, TIntNumbItem* item)
    : TIntNumb(bounds, maxLen, maxValue, minValue), TItemView(this) {
    EventMask |= evBroadcast;
    Link(item);
}

TIntNumbView::TIntNumbView(TStream& s) : TIntNumb(s), TItemView(this) { ReadItem<TIntNumbItem>(s); }

void TIntNumbView::Store(TStream& s) const {
    TIntNumb::Store(s);
    StoreItem(s);
}

void TIntNumbView::Awaken() {
    TIntNumb::Awaken();
    AdoptItem();
}

void TIntNumbView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TIntNumb::HandleEvent(event);
}

TRealNumbView::TRealNumbView(const TRect& bounds, double maxValue, double minValue, uint8_t width, int8_t decimals,
                             TRealNumbItem* item)
    : TRealNumb(bounds, maxValue, minValue, width, decimals), TItemView(this) {
    EventMask |= evBroadcast;
    Link(item);
}

TRealNumbView::TRealNumbView(TStream& s) : TRealNumb(s), TItemView(this) { ReadItem<TRealNumbItem>(s); }

void TRealNumbView::Store(TStream& s) const {
    TRealNumb::Store(s);
    StoreItem(s);
}

void TRealNumbView::Awaken() {
    TRealNumb::Awaken();
    AdoptItem();
}

void TRealNumbView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TRealNumb::HandleEvent(event);
}

// ---------------------------------------------------------------- rectangle

TRectView::TRectView(const TRect& bounds, TRectItem* item) : TWindow(bounds, "", wnNoNumber), TItemView(this) {
    Flags = 0;
    EventMask |= evBroadcast;
    Link(item);
}

TRectView::TRectView(TStream& s) : TWindow(s), TItemView(this) { ReadItem<TRectItem>(s); }

void TRectView::Store(TStream& s) const {
    TWindow::Store(s);
    StoreItem(s);
}

void TRectView::Awaken() {
    TWindow::Awaken();
    AdoptItem();
}

void TRectView::HandleEvent(TEvent& event) {
    if (!ItemEvent(event)) TWindow::HandleEvent(event);
}

void TRectView::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    min = TPoint(2, 2);
}
