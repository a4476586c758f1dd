#pragma once
// The item views: the controls that stand for the elements inside the design dialog,
// each a real control of its kind with a link to its item window (Item).
//
//   view               type  built on        its item window
//   TInputLineView     1101  TInputLine      TInputLineItem
//   TStTextView        1102  TNumInputLine   TStTextItem
//   TCheckBoxesView    1103  TCheckBoxes     TCheckBoxesItem
//   TRadioButtonsView  1104  TRadioButtons   TRadioButtonsItem
//   TButtonView        1105  TButton         TButtonItem
//   TIntNumbView       1106  TIntNumb        TIntNumbItem
//   TRealNumbView      1107  TRealNumb       TRealNumbItem
//   TStPointView       1108  TStTextView     TStPointItem
//   TRectView          1109  TWindow         TRectItem
//
// Stored form: the record of the control it is built on, then its item window's
// record with no type number of its own. Loading makes the item window of the view's
// kind from the same stream; the view holds it until a design takes the view
// (TDesign::Open, TDesign::Adopt), which puts the window on the desktop and at the end
// of its DesignItems. So a design whose reading fails leaves nothing behind.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kv0/items/ItemKinds.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/views/Window.h"

class TDesign;

// What every item view adds to its control: the link to its item window and the
// answers to the design's queries.
class TItemView {
public:
    explicit TItemView(TView* self) : self_(self) {}
    virtual ~TItemView();
    TItemView(const TItemView&) = delete;
    TItemView& operator=(const TItemView&) = delete;

    // The item window; its View is this view. Null once the window has gone.
    TDialogItem* Item = nullptr;
    // The design the element belongs to; null while it belongs to none.
    TDesign* Design() const;

    // Duplicates the element: the item's Duplicate, the new item forgotten.
    virtual void DuplicateItem();
    // Hands a window that came from a stream with this view to the desktop and to
    // design's DesignItems; nothing when there is none or it was handed on.
    void AdoptItem(TDesign& design);

protected:
    // Links the view and its item window both ways.
    void Link(TDialogItem* item);
    // Reads the item window of kind T that follows the control's record.
    template <class T>
    void ReadItem(TStream& s) {
        pending_ = std::make_unique<T>(s);
        Link(pending_.get());
    }
    // Writes the item window's record; a view without one cannot be stored (stPutError).
    void StoreItem(TStream& s) const;
    // What every item view does first: a left press drags it (moves it, or sizes it by
    // its bottom right cell; the press goes on to the control, and a release is put
    // back for it); cmSelectedView is answered when the view is its owner's current
    // one; cmDuplicateItem duplicates; a right press opens the element's popup menu.
    // True when the event is done.
    bool ItemEvent(TEvent& event);
    // The view's popup menu (ptElement, ptPoint, ptStText).
    uint8_t PopupType() const;
    // The static-text views also answer cmSelectedView while nothing is current.
    virtual bool AnswersWithoutCurrent() const { return false; }

private:
    void Drag(const TEvent& press);
    TView* self_;
    std::unique_ptr<TDialogItem> pending_;
};

// An item view built on the control Base whose item window is a ItemKind: made from
// the control's own arguments and the window, or from a stream; stored as the control
// and then the window; the design's queries first, then the control's handling.
template <class Base, class ItemKind>
class TItemViewOf : public Base, public TItemView {
public:
    template <class... A>
    explicit TItemViewOf(ItemKind* item, A&&... args) : Base(std::forward<A>(args)...), TItemView(this) {
        this->EventMask |= evBroadcast;
        Link(item);
    }
    explicit TItemViewOf(TStream& s) : Base(s), TItemView(this) { ReadItem<ItemKind>(s); }
    void Store(TStream& s) const override {
        Base::Store(s);
        StoreItem(s);
    }
    void HandleEvent(TEvent& event) override {
        if (!ItemEvent(event)) Base::HandleEvent(event);
    }

protected:
    // For a view of another kind built on this one, which reads its own item window.
    struct TOtherItem {};
    TItemViewOf(TStream& s, TOtherItem) : Base(s), TItemView(this) {}
};

class TInputLineView : public TItemViewOf<TInputLine, TInputLineItem> {
public:
    TInputLineView(const TRect& bounds, int maxLen, TInputLineItem* item) : TItemViewOf(item, bounds, maxLen) {}
    explicit TInputLineView(TStream& s) : TItemViewOf(s) {}
};

class TStTextView : public TItemViewOf<TNumInputLine, TStTextItem> {
public:
    // A line of up to 255 characters holding text (runs of blanks made one), as wide as
    // the text and three more, in the colours of static text.
    TStTextView(const TRect& bounds, std::string_view text, TStTextItem* item);
    explicit TStTextView(TStream& s) : TItemViewOf(s) {}
    // Enter starts a new element below with an empty text; any other key edits the
    // text, which the item window and its name and comment follow, and the view
    // stays as wide as the text and three more.
    void HandleEvent(TEvent& event) override;

protected:
    TStTextView(TStream& s, TOtherItem o) : TItemViewOf(s, o) {}
    bool AnswersWithoutCurrent() const override { return true; }
};

class TCheckBoxesView : public TItemViewOf<TCheckBoxes, TCheckBoxesItem> {
public:
    TCheckBoxesView(const TRect& bounds, std::vector<std::string> strings, TCheckBoxesItem* item)
        : TItemViewOf(item, bounds, std::move(strings)) {}
    explicit TCheckBoxesView(TStream& s) : TItemViewOf(s) {}
};

class TRadioButtonsView : public TItemViewOf<TRadioButtons, TRadioButtonsItem> {
public:
    TRadioButtonsView(const TRect& bounds, std::vector<std::string> strings, TRadioButtonsItem* item)
        : TItemViewOf(item, bounds, std::move(strings)) {}
    explicit TRadioButtonsView(TStream& s) : TItemViewOf(s) {}
};

class TButtonView : public TItemViewOf<TButton, TButtonItem> {
public:
    // Pressing it sends cmDesignButton, which the design dialog answers with a beep.
    TButtonView(const TRect& bounds, std::string_view title, uint8_t flags, TButtonItem* item);
    explicit TButtonView(TStream& s) : TItemViewOf(s) {}
};

class TIntNumbView : public TItemViewOf<TIntNumb, TIntNumbItem> {
public:
    TIntNumbView(const TRect& bounds, int maxLen, int32_t maxValue, int32_t minValue, TIntNumbItem* item)
        : TItemViewOf(item, bounds, maxLen, maxValue, minValue) {}
    explicit TIntNumbView(TStream& s) : TItemViewOf(s) {}
};

class TRealNumbView : public TItemViewOf<TRealNumb, TRealNumbItem> {
public:
    TRealNumbView(const TRect& bounds, double maxValue, double minValue, uint8_t width, int8_t decimals,
                  TRealNumbItem* item)
        : TItemViewOf(item, bounds, maxValue, minValue, width, decimals) {}
    explicit TRealNumbView(TStream& s) : TItemViewOf(s) {}
};

class TStPointView : public TStTextView {
public:
    // A static-text view of the single character 4, with the cursor hidden.
    TStPointView(const TRect& bounds, TStPointItem* item);
    explicit TStPointView(TStream& s);
    // Takes no keys.
    void HandleEvent(TEvent& event) override;
};

class TRectView : public TItemViewOf<TWindow, TRectItem> {
public:
    // A frame with no title, no number and no frame icons; never smaller than 2 x 2.
    TRectView(const TRect& bounds, TRectItem* item);
    explicit TRectView(TStream& s) : TItemViewOf(s) {}
    void SizeLimits(TPoint& min, TPoint& max) override;
    // Takes no keys.
    void HandleEvent(TEvent& event) override;
    // A group's states only: its frame is active exactly while the design dialog is,
    // whichever element was placed last, and being taken in hand or let go touches
    // none of the program's window commands.
    void SetState(uint16_t aState, bool enable) override { TGroup::SetState(aState, enable); }
};
