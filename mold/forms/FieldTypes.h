#pragma once
// What each type letter of a form's fields means, in one table that every place reads:
// the fields' own constructors (width, capacity, editable characters, drag mode), the
// stream registration, the field made for a letter, and the field dialog (its letters,
// the characters it proposes, which types need a length). A new field type is its
// class and one row here.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"

class TField;

// How wide a field of the type is on the screen and how many characters it holds.
enum class TWidthRule : uint8_t {
    Fixed,         // FixedWidth columns, FixedMaxLen characters
    LengthPlus2,   // its length + 2 columns, its length in characters
    PicturePlus2,  // its picture's length + 2 columns, the picture's length in characters
    Caller,        // the bounds it is given, its length in characters
};

// What a field is made with besides its bounds: the length and decimals of the field
// dialog, and the picture of a time field.
struct TFieldArgs {
    int Len = 0;
    int Dec = 0;
    std::string_view TimePicture = "hh:mm:ss";
};

struct TFieldType {
    char Letter;
    // Its stream type number and class name; 0 and null for a letter the dialog takes
    // that names no field type (M).
    uint16_t StreamType;
    const char* ClassName;
    // The characters that may be typed besides the control characters: every one, or
    // those listed in ascending code order.
    bool AnyChar;
    std::string_view EditChars;
    // Whether the dialog's length must be given (more than 0), and its decimals count.
    bool TakesLength;
    bool TakesDecimals;
    // After a leading "$" the hexadecimal digits A to F may be typed too.
    bool HexAfterDollar;
    // What a valid text is, for the message when a dialog refuses one.
    std::string_view Rule;
    TWidthRule Width;
    int FixedWidth;
    int FixedMaxLen;
    uint8_t DragMode;
    std::unique_ptr<TField> (*Make)(const TRect& bounds, const TFieldArgs& args);
    void (*Register)(uint16_t number, const char* name);
};

// Every row, in the order of the stream type numbers (M, which has none, last).
std::span<const TFieldType> FieldTypes();
// The row of a letter (upper case), or null for a letter that is none.
const TFieldType* FindFieldType(char letter);
// The letters the field dialog takes.
std::string FieldTypeLetters();
// The characters the field dialog proposes for a letter, in ascending code order (all
// from 32 to 255 for a type that takes any); empty for a letter that is none.
std::string DefaultEditText(char letter);

// A new field of the letter's type on bounds, as the insert and edit commands make
// them; null for a letter that names no field type.
std::unique_ptr<TField> MakeField(char letter, const TRect& bounds, const TFieldArgs& args = {});
// Enters the stream type of every field type.
void RegisterFieldTypes();
