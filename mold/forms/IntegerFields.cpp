#include "mold/forms/IntegerFields.h"

#include <string>

#include "mold/forms/NumberText.h"
#include "platform/core/Endian.h"

namespace {

// The text's whole number when it lies in lo..hi.
bool WholeIn(const std::string& text, int64_t lo, int64_t hi, int32_t& value) {
    return ParseWhole(text, value) && value >= lo && value <= hi;
}

// The text's whole number, or 0.
int32_t WholeOrZero(const std::string& text) {
    int32_t v = 0;
    return ParseWhole(text, v) ? v : 0;
}

}  // namespace

// ---- B ----

TFieldByte::TFieldByte(const TRect& bounds) : TField(bounds, 'B', 0) {
    uint8_t v = 0;
    SetData(&v);
}

void TFieldByte::GetData(void* rec) {
    int32_t v = 0;
    *static_cast<uint8_t*>(rec) = WholeIn(Data, 0, 255, v) ? uint8_t(v) : 0;
}

void TFieldByte::SetData(const void* rec) {
    ShowValue(std::to_string(*static_cast<const uint8_t*>(rec)));
}

bool TFieldByte::Valid(uint16_t command) {
    int32_t v;
    return command == cmCancel || WholeIn(Data, 0, 255, v);
}

// ---- W ----

TFieldWord::TFieldWord(const TRect& bounds) : TField(bounds, 'W', 0) {
    uint8_t v[2] = {};
    SetData(v);
}

void TFieldWord::GetData(void* rec) {
    PutLE16(static_cast<uint8_t*>(rec), uint16_t(WholeOrZero(Data)));
}

void TFieldWord::SetData(const void* rec) {
    ShowValue(std::to_string(GetLE16(static_cast<const uint8_t*>(rec))));
}

// A number the word cannot hold would come back as another one: not valid.
bool TFieldWord::Valid(uint16_t command) {
    int32_t v;
    return command == cmCancel || WholeIn(Data, 0, 65535, v);
}

// ---- H ----

TFieldShortInt::TFieldShortInt(const TRect& bounds) : TField(bounds, 'H', 0) {
    uint8_t v = 0;
    SetData(&v);
}

void TFieldShortInt::GetData(void* rec) {
    *static_cast<uint8_t*>(rec) = uint8_t(WholeOrZero(Data));
}

void TFieldShortInt::SetData(const void* rec) {
    ShowValue(std::to_string(int8_t(*static_cast<const uint8_t*>(rec))));
}

bool TFieldShortInt::Valid(uint16_t command) {
    int32_t v;
    return command == cmCancel || WholeIn(Data, -128, 127, v);
}

// ---- I ----

TFieldInteger::TFieldInteger(const TRect& bounds) : TField(bounds, 'I', 0) {
    uint8_t v[2] = {};
    SetData(v);
}

void TFieldInteger::GetData(void* rec) {
    PutLE16(static_cast<uint8_t*>(rec), uint16_t(WholeOrZero(Data)));
}

void TFieldInteger::SetData(const void* rec) {
    ShowValue(std::to_string(int16_t(GetLE16(static_cast<const uint8_t*>(rec)))));
}

// As for the word: a number the integer cannot hold is not valid.
bool TFieldInteger::Valid(uint16_t command) {
    int32_t v;
    return command == cmCancel || WholeIn(Data, -32768, 32767, v);
}

// ---- G ----

TFieldLongInt::TFieldLongInt(const TRect& bounds) : TField(bounds, 'G', 0) {
    uint8_t v[4] = {};
    SetData(v);
}

void TFieldLongInt::GetData(void* rec) {
    PutLE32(static_cast<uint8_t*>(rec), uint32_t(WholeOrZero(Data)));
}

void TFieldLongInt::SetData(const void* rec) {
    ShowValue(std::to_string(int32_t(GetLE32(static_cast<const uint8_t*>(rec)))));
}

bool TFieldLongInt::Valid(uint16_t command) {
    int32_t v;
    return command == cmCancel || ParseWhole(Data, v);
}
