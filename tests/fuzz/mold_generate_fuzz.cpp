// Source generators: hostile bytes read as a form file, and every form that loads is
// written as C++ and as Pascal. Whatever the form holds, the code is plain printable
// ASCII in lines, and the record it declares is as large as the form's data.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "mold/forms/Form.h"
#include "mold/shell/FormCode.h"
#include "mold/shell/GenerateCpp.h"
#include "mold/shell/GeneratePascal.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/stream/MemoryStream.h"

namespace {

void PlainAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c != '\n' && (c < 0x20 || c > 0x7E)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterObjects(), RegisterViews(), RegisterDialogs(), RegisterForms(), true);
    (void)registered;
    TMemoryStream s(data, size);
    auto form = std::make_unique<TForm>(s);
    if (!s.Ok()) return 0;
    form->Awaken();
    TFormCode code;
    std::string error;
    if (!DescribeForm(*form, code, error)) return 0;
    unsigned sum = 0;
    for (const TRecordField& f : code.Record) sum += f.Size;
    if (sum != code.DataSize || code.DataSize != form->DataSize()) std::abort();
    TCodeNames names{"form.cpp", "form.h", "form", "Form"};
    PlainAscii(CppSource(code, names));
    PlainAscii(CppHeader(code, names));
    names = TCodeNames{"form.pas", "form.inc", "form", "Form"};
    PlainAscii(PascalUnit(code, names));
    PlainAscii(PascalRecordFile(code, names));
    return 0;
}
