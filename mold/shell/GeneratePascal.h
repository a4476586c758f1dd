#pragma once
// Pascal for Free Vision with the MoldForm unit, written from a form's description: the
// unit with the function that builds the form, the include file with the form's data
// record, and palettes as typed constants. Written for fpc -Mtp.
#include <string>

#include "mold/shell/FormCode.h"
#include "platform/app/Program.h"

class TForm;

std::string PascalUnit(const TFormCode& code, const TCodeNames& names);
// The include file: the record type, with a check of its size.
std::string PascalRecordFile(const TFormCode& code, const TCodeNames& names);
std::string PascalPalettes(const TAppPalette (&palettes)[3], const TForm* form, const TCodeNames& names);
// Whether a unit of this name can be written: an identifier that names none of the units
// and none of the variables the generated code uses.
bool IsPascalUnitName(std::string_view name);
