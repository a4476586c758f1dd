#pragma once
// TDialogItem: the property window of one element of the design. Every element is a
// pair: this window on the desktop, listed in DesignItems, and an item view inside the
// design dialog; View here and Item there point at each other while both exist.
//
// The window starts with its common parts (chosen by WindowParts): the "~O~k",
// "Разм." and "Поз." buttons and the name and comment lines with their texts (a line
// whose part is off is disabled and hidden but still carries data). A kind adds its
// own controls after them, so the window's data record is the name (81 bytes), the
// comment (81 bytes), then the kind's own data.
//
// Stored form (type 1000; the kinds 1001 to 1009 store the same; a design holds it only
// inside its view's record, with no type number): the dialog as a dialog is stored,
// controls included, then Bounds (four 16-bit), FieldName (81 bytes), WindowParts
// (16-bit), Comment (81 bytes), KindTag (6 bytes). A kind's record whose controls do not
// give exactly the kind's data is bad input.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/core/PString.h"

class TDesign;
class TItemView;

// WindowParts bits.
constexpr uint16_t ipOkButton = 1, ipMoveButton = 2, ipSizeButton = 4, ipNameLine = 8,
    ipCommentLine = 16;

// The name and the comment at the head of every item window's data.
constexpr uint16_t ItemHeadSize = 162;

#pragma pack(push, 1)
// An item window's whole data record: the name, the comment, the kind's own data.
template <class Own>
struct TItemRec {
    PString<80> FieldName;
    PString<80> Comment;
    Own Data;
};
#pragma pack(pop)

// How a kind takes the rectangle chosen with the sizing frame: a line keeps its height
// of 1, a box takes the whole rectangle, and some kinds have no size to choose.
enum class TSizeRule : uint8_t { Line, Box, None };

class TDialogItem : public TAuxDialog {
public:
    // The common parts at the bottom of the window (B.Y of bounds is their base line).
    TDialogItem(const TRect& bounds, std::string_view title, uint16_t parts);
    explicit TDialogItem(TStream& s);
    ~TDialogItem() override;
    void Store(TStream& s) const override;

    // ---- fields (in stored order after the dialog: Bounds, FieldName, WindowParts,
    // Comment, KindTag) ----
    TRect Bounds;              // the element in the design dialog's coordinates
    TView* View = nullptr;     // not stored; the view's record holds this window
    // The design whose DesignItems lists this window (TDesign::AppendItem sets it,
    // RemoveItem clears it); not stored.
    TDesign* Design = nullptr;
    PString<80> FieldName;
    PString<80> Comment;
    PString<5> KindTag;
    uint16_t WindowParts = 0;

    // Reads the whole record, keeps the name and the comment in FieldName and Comment,
    // and gives the caller the rest: the kind's own data (DataSize() - ItemHeadSize
    // bytes). SetData is the dialog's and takes the whole record.
    void GetData(void* rec) override;
    // The size of what GetData hands out.
    uint16_t OwnDataSize();
    // The data the insert command gives a new window of the kind; none by default.
    virtual void SetDefaults() {}
    // What a user fills in first: the name line when it is shown, else the kind's first
    // control that takes data, else the comment line; null when there is none.
    TView* FirstField();

    // Down and Up step through the controls, Esc does nothing; answers cmCurrentItem
    // and cmWhoOwnsView (for its view).
    // cmItemOk places the element first when it has no view (the "+" marker in the
    // design dialog, moved with PickPoint from where a duplicate's source is, else from
    // the middle), hides or shows the window as the options say, then builds the view
    // from the window's data, in place of the old one and at its place in the dialog's
    // order. cmOK builds it too, at (1, 1) when there was none.
    // cmItemMove moves the view with PickPoint; cmItemSize sizes it with the design's
    // sizing frame, laid over the view. Both, like building, keep Bounds the view's
    // rectangle.
    // cmClose and cmNo delete the element, asking first when it is placed (except for
    // cmNo); the window leaves DesignItems and closes, whatever its controls hold.
    // cmCancel takes a placed element out of the dialog after the same question: its
    // window stays open and in DesignItems, as an element not yet placed, and the
    // next Ok places it again.
    // Every change of the element marks the design Modified.
    void HandleEvent(TEvent& event) override;

    // Copies this item's properties into newItem, already made: the window's size,
    // Bounds, FieldName, Comment, WindowParts and the whole dialog data. CopyOrigin
    // becomes the view's origin when there is a view, else it is cleared. A kind first
    // makes newItem of its own kind on the desktop and in DesignItems, and afterwards
    // sends it cmItemOk and gives its view this view's size.
    virtual void Duplicate(TDialogItem*& newItem);
    // The comment block of the generated code, when the window has the comment line:
    // an empty line, then "(*" Comment "*)". The kinds write the rest (ItemCode.cpp).
    virtual void WriteCode(std::ostream& code, std::ostream& type);
    // What would keep the element's code from compiling, as a message for a box; empty
    // when nothing would: a field name that names a record field and is no Pascal
    // identifier, a button's command that is no identifier, number, or sum or difference
    // of them. With confirming the name is the window's name line (what Ok takes), else
    // FieldName (what the code is written with); the command is always the window's.
    std::string CodeProblem(bool confirming);
    // cmCenterX, cmCenterY or cmCenterXY: the view gains the centring options and is
    // inserted into its dialog again, which centres it. Bounds stays.
    virtual void CenterView(uint16_t command);

    // Lets the user choose a point of the design dialog: the arrows move p by one,
    // a left click puts it at the click (both "not yet"); a right click there or
    // Enter accepts it. Every other event is dropped. p may lie outside the dialog.
    static bool PickPoint(TView& dialog, TPoint& p);

protected:
    // The kinds' stream constructors: their data record must hold ownDataSize bytes
    // after the name and comment, else the record is bad input.
    TDialogItem(TStream& s, uint16_t ownDataSize);
    // The kind's part of Duplicate, with a fresh window of the kind.
    void DuplicateInto(TDialogItem*& newItem, std::unique_ptr<TDialogItem> fresh);

    // The kind's part of building its view. PrepareView reads the window's data (the
    // name and the comment with it; a kind without data of its own reads just those)
    // and says whether a view is built at all; NewViewSize is the size of a first view
    // (at Bounds.A), KeptViewRect the rectangle of one that replaces old; MakeView
    // makes it, linked to this window; FinishView gives it the kind's last touches
    // (and may clear the event).
    virtual bool PrepareView();
    virtual TPoint NewViewSize() { return {1, 1}; }
    virtual TRect KeptViewRect(const TView& old);
    virtual std::unique_ptr<TView> MakeView(const TRect& r) { (void)r; return nullptr; }
    virtual void FinishView(TView& view, TEvent& event) { (void)view; (void)event; }
    // How the kind takes the sizing frame's rectangle.
    virtual TSizeRule SizeRule() const;
    // The old view's origin and width, one line high.
    static TRect LineRect(const TView& old);

private:
    // The common lines of a window made here (not of one read from a stream).
    TView* nameLine_ = nullptr;
    TView* commentLine_ = nullptr;
    void DeleteElement(TEvent& event);
    // Places the "+" marker with PickPoint; Bounds.A becomes the point chosen.
    void PlaceElement();
    void MoveElement();
    // Runs the sizing frame over the view; true when it was accepted.
    bool SizeElement(TRect& chosen);
    void ApplySize(const TRect& chosen);
    void BuildView(uint16_t command, TEvent& event);
    void Changed();
};

// The view as an item view, or null.
TItemView* AsItemView(TView* view);
// The centring options of a view go.
void ClearCentring(TView& view);
