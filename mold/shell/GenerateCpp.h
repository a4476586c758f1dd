#pragma once
// C++ for our own layer, written from a form's description: the source file with the
// function that builds the form, the header that declares it with the form's data
// record, the record on its own, and palettes as arrays.
#include <string>

#include "mold/shell/FormCode.h"
#include "platform/app/Program.h"

class TForm;

std::string CppSource(const TFormCode& code, const TCodeNames& names);
std::string CppHeader(const TFormCode& code, const TCodeNames& names);
// A header holding only the record.
std::string CppRecordFile(const TFormCode& code, const TCodeNames& names);
// A header with the three application palettes and, when form is not null, the form's
// palette, each an array that starts with its number of entries.
std::string CppPalettes(const TAppPalette (&palettes)[3], const TForm* form, const TCodeNames& names);
