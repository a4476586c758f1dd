#pragma once
// TParamText: static text made from a format and a list of parameters, as the
// library's FormatStr makes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/controls/StaticText.h"

// One parameter: a number or a string.
using TFormatArg = std::variant<int32_t, std::string>;

// Formats like the library's FormatStr: "%[-][0][width][.prec]type" with the types
// d (signed decimal), u (unsigned), x and X (hexadecimal), s (string), c (character),
// and "%%" for the percent sign. "-" aligns left in the width, "0" pads a number with
// zeros; a precision cuts a string. Each conversion takes the next parameter; a
// conversion past the end of the list gives 0 or the empty string, a number
// given for %s shows as decimal and a string for %d as its text. An unknown type
// letter is copied as it stands. The result is cut at 255 characters.
std::string FormatStr(std::string_view format, const std::vector<TFormatArg>& params);

class TParamText : public TStaticText {
public:
    // The format is Text; paramCount is how many parameters its data record gives.
    TParamText(const TRect& bounds, std::string_view aText, int aParamCount);
    explicit TParamText(TStream& s);
    void Store(TStream& s) const override;

    int ParamCount = 0;
    std::vector<TFormatArg> Params;

    // Replaces the parameters and redraws.
    void SetParams(std::vector<TFormatArg> params);
    std::string GetText() const override;

    // The record is ParamCount signed 32-bit numbers.
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
};
