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

    // Down and Up step through the controls, Esc does nothing; answers cmCurrentItem
    // and cmWhoOwnsView (for its view); deletes the element on cmClose, cmCancel and
    // cmNo, asking first when it is placed (except for cmNo). After cmClose and cmNo
    // the window closes, whatever its controls hold; after cmCancel it stays.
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

protected:
    // The kinds' stream constructors: their data record must hold ownDataSize bytes
    // after the name and comment, else the record is bad input.
    TDialogItem(TStream& s, uint16_t ownDataSize);
    // The kind's part of Duplicate, with a fresh window of the kind.
    void DuplicateInto(TDialogItem*& newItem, std::unique_ptr<TDialogItem> fresh);

private:
    void DeleteElement(TEvent& event);
};

// The view as an item view, or null.
TItemView* AsItemView(TView* view);
