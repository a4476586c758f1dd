#include "mold/forms/CharFields.h"

#include <string>

namespace {
// Д and д in code page 866.
constexpr uint8_t CyrDe = 0x84, CyrDeSmall = 0xA4;
}  // namespace

TFieldChar::TFieldChar(const TRect& bounds) : TField(bounds, 'C', 0) {
    uint8_t v = 0;
    SetData(&v);
}

void TFieldChar::GetData(void* rec) {
    *static_cast<uint8_t*>(rec) = Data.empty() ? 0 : uint8_t(Data[0]);
}

void TFieldChar::SetData(const void* rec) {
    ShowValue(std::string(1, char(*static_cast<const uint8_t*>(rec))));
}

TFieldLogical::TFieldLogical(const TRect& bounds) : TField(bounds, 'L', 0) {
    uint8_t v = 0;
    SetData(&v);
}

void TFieldLogical::GetData(void* rec) {
    uint8_t c = Data.empty() ? 0 : uint8_t(Data[0]);
    *static_cast<uint8_t*>(rec) = (c == 'Y' || c == 'y' || c == CyrDe || c == CyrDeSmall) ? 1 : 0;
}

void TFieldLogical::SetData(const void* rec) {
    ShowValue(*static_cast<const uint8_t*>(rec) ? "Y" : "N");
}

bool TFieldLogical::Valid(uint16_t command) {
    return command == cmCancel || Data.empty() || EditChars.Has(uint8_t(Data[0]));
}
