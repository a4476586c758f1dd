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
// kind from the same stream; once the object read is complete (Awaken) the window
// goes onto the desktop and to the end of DesignItems. Until then the view holds it,
// so a design whose reading fails leaves nothing behind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kv0/items/ItemKinds.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/InputLine.h"
#include "platform/views/Window.h"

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

    // Duplicates the element: the item's Duplicate, the new item forgotten.
    virtual void DuplicateItem();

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
    // Called from Awaken: hands a window that came from a stream to the desktop and
    // DesignItems (a window stays with its view while there is no desktop).
    void AdoptItem();
    // cmSelectedView (answered when the view is its owner's current one) and
    // cmDuplicateItem; true when the event was one of them and is done.
    bool ItemEvent(TEvent& event);
    // The static-text views also answer cmSelectedView while nothing is current.
    virtual bool AnswersWithoutCurrent() const { return false; }

private:
    TView* self_;
    std::unique_ptr<TDialogItem> pending_;
    bool adopted_ = false;
};

class TInputLineView : public TInputLine, public TItemView {
public:
    TInputLineView(const TRect& bounds, int maxLen, TInputLineItem* item);
    explicit TInputLineView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
};

class TStTextView : public TNumInputLine, public TItemView {
public:
    // A line of up to 255 characters holding text (runs of blanks made one), as wide as
    // the text and three more, in the colours of static text.
    TStTextView(const TRect& bounds, std::string_view text, TStTextItem* item);
    explicit TStTextView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;

protected:
    // For the point view, which reads an item window of its own kind.
    struct TOwnItem {};
    TStTextView(TStream& s, TOwnItem);
    bool AnswersWithoutCurrent() const override { return true; }
};

class TCheckBoxesView : public TCheckBoxes, public TItemView {
public:
    TCheckBoxesView(const TRect& bounds, std::vector<std::string> strings, TCheckBoxesItem* item);
    explicit TCheckBoxesView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
};

class TRadioButtonsView : public TRadioButtons, public TItemView {
public:
    TRadioButtonsView(const TRect& bounds, std::vector<std::string> strings, TRadioButtonsItem* item);
    explicit TRadioButtonsView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
};

class TButtonView : public TButton, public TItemView {
public:
    // Pressing it sends cmDesignButton, which the design dialog answers with a beep.
    TButtonView(const TRect& bounds, std::string_view title, uint8_t flags, TButtonItem* item);
    explicit TButtonView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
};

class TIntNumbView : public TIntNumb, public TItemView {
public:
    TIntNumbView(const TRect& bounds, int maxLen, int32_t maxValue, int32_t minValue, TIntNumbItem* item);
    explicit TIntNumbView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
};

class TRealNumbView : public TRealNumb, public TItemView {
public:
    TRealNumbView(const TRect& bounds, double maxValue, double minValue, uint8_t width, int8_t decimals,
                  TRealNumbItem* item);
    explicit TRealNumbView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
};

class TStPointView : public TStTextView {
public:
    // A static-text view of the single character 4, with the cursor hidden.
    TStPointView(const TRect& bounds, TStPointItem* item);
    explicit TStPointView(TStream& s);
};

class TRectView : public TWindow, public TItemView {
public:
    // A frame with no title, no number and no frame icons; never smaller than 2 x 2.
    TRectView(const TRect& bounds, TRectItem* item);
    explicit TRectView(TStream& s);
    void Store(TStream& s) const override;
    void Awaken() override;
    void HandleEvent(TEvent& event) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
};
