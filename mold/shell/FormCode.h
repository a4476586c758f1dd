#pragma once
// A form as the source generators see it: for the form and for each item in item
// order, the constructor that makes it and what the code must change after that
// constructor to give the item exactly as mold holds it; and the form's data record,
// one field per item that has data, named from its label. Both languages are written
// from this one description.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mold/forms/Field.h"
#include "platform/core/Geometry.h"

class TForm;
class TView;

enum class TCodeKind { Field, Label, StaticText, Button, CheckBoxes, RadioButtons };

// What a view's code sets after its constructor; each is there only when the view
// differs from a new one.
struct TViewChanges {
    std::optional<TRect> Bounds;
    std::optional<uint16_t> Options;
    uint16_t NewOptions = 0;   // the options of a new one, for a change written as bits
    std::optional<uint8_t> GrowMode, DragMode;
    std::optional<uint16_t> HelpCtx, EventMask;
    // State bits to set (true) or clear.
    std::vector<std::pair<uint16_t, bool>> States;
    bool Any() const {
        return Bounds || Options || GrowMode || DragMode || HelpCtx || EventMask || !States.empty();
    }
};

struct TCodeItem {
    TCodeKind Kind = TCodeKind::Field;
    char Letter = 0;                 // the type letter of a field
    TRect Bounds;                    // given to the constructor
    int Len = 0, Dec = 0;            // a field's length and decimals
    std::string Picture;             // a date or time field's picture
    std::string Text;                // a label's or a static text's text, a button's title
    std::vector<std::string> Strings;   // a cluster's items
    uint16_t Command = 0;            // a button's
    uint8_t ButtonFlags = 0;
    int Link = -1;                   // the item a label names (an index into Items)

    TViewChanges Changes;
    // An input line's.
    std::optional<std::string> Data;
    std::optional<TCharSet> EditChars;
    std::optional<int> CurPos, FirstPos, SelStart, SelEnd;
    std::optional<uint8_t> FieldLen, Decimals;
    // A cluster's.
    std::optional<uint16_t> Value;
    std::optional<int> Sel;

    // 1-based position among the items, which names its variable when it needs one.
    int Number = 0;
    bool NeedsVar = false;
    int RecordField = -1;            // its field in Record, or -1
};

struct TRecordField {
    std::string Name;
    TCodeKind Kind = TCodeKind::Field;
    char Letter = 0;
    int Len = 0;                     // a string field's length
    uint16_t Size = 0;
};

struct TFormCode {
    TRect Bounds;
    std::string Title;
    int16_t Number = 0;
    TViewChanges Changes;
    std::optional<uint8_t> Flags;
    std::optional<TRect> ZoomRect;
    std::optional<int16_t> Palette;
    std::optional<std::string> FormPalette;   // the entries, when not CForm's
    std::vector<TCodeItem> Items;
    int Current = -1;                // the current item, an index into Items
    std::vector<TRecordField> Record;
    uint16_t DataSize = 0;
};

// Describes the form; false, with a message for the user, when it holds an item of a
// kind that mold does not make.
bool DescribeForm(TForm& form, TFormCode& code, std::string& error);

// The type letter of a typed field of mold (by its class); 0 for anything else.
char FieldLetterOf(const TView* v);
// A new field of a type letter, as the generated code makes it: len is the length of
// S, N, R, U, E and X, dec their decimals, picture the picture of D and T. Null for a
// letter that names no field.
std::unique_ptr<TField> NewFieldOf(char letter, const TRect& bounds, int len, int dec,
                                   std::string_view picture);

// The names generated code goes by: its files (without directory) and the name that
// its function and record type are made from (MakeOrders, TOrdersRec for Orders).
struct TCodeNames {
    std::string Source;    // "orders.cpp" or "orders.pas"
    std::string Include;   // "orders.h" or "orders.inc"
    std::string Unit;      // the Pascal unit: the source's name without extension
    std::string Id;        // "Orders"
    std::string Function() const { return "Make" + Id; }
    std::string RecordType() const { return "T" + Id + "Rec"; }
};

// The class of a type letter's field: TField, TFieldByte, ... (the Pascal unit's
// object types have the same names).
const char* FieldClassName(char letter);
// What a field's constructor takes after its bounds.
enum class TCtorArgs { None, Length, LengthDecimals, Picture };
TCtorArgs FieldArgsOf(char letter);
