#include "mold/forms/FieldTypes.h"

#include "mold/forms/CharFields.h"
#include "mold/forms/DateFields.h"
#include "mold/forms/Field.h"
#include "mold/forms/IntegerFields.h"
#include "mold/forms/RealFields.h"
#include "platform/stream/Stream.h"

namespace {

template <class T>
std::unique_ptr<TField> Plain(const TRect& r, const TFieldArgs&) { return std::make_unique<T>(r); }
template <class T>
std::unique_ptr<TField> Real(const TRect& r, const TFieldArgs& a) { return std::make_unique<T>(r, a.Len, a.Dec); }
std::unique_ptr<TField> String(const TRect& r, const TFieldArgs& a) { return std::make_unique<TField>(r, a.Len); }
std::unique_ptr<TField> Date(const TRect& r, const TFieldArgs&) { return std::make_unique<TFieldDate>(r, "dd.mm.yy"); }
std::unique_ptr<TField> Time(const TRect& r, const TFieldArgs& a) {
    return std::make_unique<TFieldTime>(r, a.TimePicture);
}

constexpr std::string_view Whole = "$0123456789", Signed = "-0123456789", Reals = "-.0123456789",
    Digits = "0123456789", YesNo = "NYny\x84\x8D\xA4\xAD";   // and Д Н д н

constexpr uint8_t dmMove = dmLimitAll | dmDragMove, dmMoveGrow = dmLimitAll | dmDragMove | dmDragGrow;
using W = TWidthRule;

const TFieldType Table[] = {
    // letter, stream type, class, any, characters, length, decimals, hex, rule, width, columns, capacity,
    // drag
    {'S', 1001, "TField", true, "", true, false, false, "any text", W::Caller, 0, 0, dmMoveGrow, String, RegisterType<TField>},
    {'B', 1002, "TFieldByte", false, Whole, false, false, true, "a whole number from 0 to 255", W::Fixed, 5, 3, dmMove, Plain<TFieldByte>,
     RegisterType<TFieldByte>},
    {'W', 1003, "TFieldWord", false, Whole, false, false, true, "a whole number from 0 to 65535", W::Fixed, 7, 5, dmMove, Plain<TFieldWord>,
     RegisterType<TFieldWord>},
    {'H', 1004, "TFieldShortInt", false, Signed, false, false, false, "a whole number from -128 to 127", W::Fixed, 6, 4, dmMove, Plain<TFieldShortInt>,
     RegisterType<TFieldShortInt>},
    {'I', 1005, "TFieldInteger", false, Signed, false, false, false, "a whole number from -32768 to 32767", W::Fixed, 8, 6, dmMove, Plain<TFieldInteger>,
     RegisterType<TFieldInteger>},
    {'G', 1006, "TFieldLongInt", false, Signed, false, false, false, "a whole number from -2147483648 to 2147483647", W::Fixed, 13, 11, dmMove, Plain<TFieldLongInt>,
     RegisterType<TFieldLongInt>},
    {'N', 1007, "TFieldSingle", false, Reals, true, true, false, "a number", W::LengthPlus2, 0, 0, dmMove, Real<TFieldSingle>,
     RegisterType<TFieldSingle>},
    {'R', 1008, "TFieldReal", false, Reals, true, true, false, "a number", W::LengthPlus2, 0, 0, dmMove, Real<TFieldReal>,
     RegisterType<TFieldReal>},
    {'U', 1009, "TFieldDouble", false, Reals, true, true, false, "a number", W::LengthPlus2, 0, 0, dmMove, Real<TFieldDouble>,
     RegisterType<TFieldDouble>},
    {'E', 1010, "TFieldExtended", false, Reals, true, true, false, "a number", W::LengthPlus2, 0, 0, dmMove, Real<TFieldExtended>,
     RegisterType<TFieldExtended>},
    {'X', 1011, "TFieldComp", false, Reals, true, true, false, "a number", W::LengthPlus2, 0, 0, dmMove, Real<TFieldComp>,
     RegisterType<TFieldComp>},
    {'D', 1012, "TFieldDate", false, Digits, false, false, false, "a date", W::PicturePlus2, 0, 0, dmMove, Date,
     RegisterType<TFieldDate>},
    {'C', 1013, "TFieldChar", true, "", false, false, false, "any character", W::Fixed, 3, 1, dmMove, Plain<TFieldChar>,
     RegisterType<TFieldChar>},
    {'L', 1014, "TFieldLogical", false, YesNo, false, false, false, "Y or N", W::Fixed, 3, 1, dmMove, Plain<TFieldLogical>,
     RegisterType<TFieldLogical>},
    {'T', 1016, "TFieldTime", false, Digits, false, false, false, "a time", W::PicturePlus2, 0, 0, dmMove, Time,
     RegisterType<TFieldTime>},
    // The dialog takes M, for which there is no field type.
    {'M', 0, nullptr, true, "", false, false, false, "", W::Caller, 0, 0, dmMoveGrow, nullptr, nullptr},
};

}  // namespace

std::span<const TFieldType> FieldTypes() { return Table; }

const TFieldType* FindFieldType(char letter) {
    for (const TFieldType& t : Table)
        if (t.Letter == letter && letter != 0) return &t;
    return nullptr;
}

std::string FieldTypeLetters() {
    std::string s;
    for (const TFieldType& t : Table) s += t.Letter;
    return s;
}

std::string DefaultEditText(char letter) {
    const TFieldType* t = FindFieldType(letter);
    if (!t) return {};
    if (!t->AnyChar) return std::string(t->EditChars);
    std::string s;
    for (int c = 32; c <= 255; ++c) s += char(c);
    return s;
}

std::unique_ptr<TField> MakeField(char letter, const TRect& bounds, const TFieldArgs& args) {
    const TFieldType* t = FindFieldType(letter);
    return t && t->Make ? t->Make(bounds, args) : nullptr;
}

void RegisterFieldTypes() {
    for (const TFieldType& t : Table)
        if (t.Register) t.Register(t.StreamType, t.ClassName);
}
