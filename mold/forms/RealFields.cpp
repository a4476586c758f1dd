#include "mold/forms/RealFields.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "mold/forms/NumberText.h"
#include "mold/forms/RealFormats.h"
#include "platform/core/Endian.h"
#include "platform/stream/Stream.h"

namespace {

void PutLE64(uint8_t* p, uint64_t v) {
    PutLE32(p, uint32_t(v));
    PutLE32(p + 4, uint32_t(v >> 32));
}
uint64_t GetLE64(const uint8_t* p) { return GetLE32(p) | (uint64_t(GetLE32(p + 4)) << 32); }

// A single's magnitude must stay below this.
constexpr double SingleLimit = 3.4e38;

bool SingleOf(const std::string& text, float& value) {
    double d = 0;
    return ParseReal(text, d) && std::fabs(d) < SingleLimit && ParseReal(text, value);
}

long double RoundEven(long double v) {
    long double f = std::floor(v);
    long double d = v - f;
    if (d > 0.5L || (d == 0.5L && std::fmod(f, 2.0L) != 0)) f += 1;
    return f;
}

// The comp nearest to the text (ties to even); comp holds -(2^63 - 1) to 2^63 - 1.
bool CompOf(const std::string& text, int64_t& value) {
    long double v = 0;
    if (!ParseReal(text, v)) return false;
    long double r = RoundEven(v);
    const long double limit = std::ldexp(1.0L, 63);
    if (!(std::fabs(r) < limit)) return false;
    value = static_cast<int64_t>(r);
    return true;
}

}  // namespace

// ---- the shared part ----

TFieldFloat::TFieldFloat(const TRect& bounds, int aLen, int aDecimals, char kind)
    : TField(bounds, kind, std::clamp(aLen, 0, 255)) {
    FieldLen = uint8_t(MaxLen);
    Decimals = uint8_t(std::clamp(aDecimals, 0, 255));
}

TFieldFloat::TFieldFloat(TStream& s, char kind) : TField(s, kind) {
    FieldLen = s.ReadU8();
    Decimals = s.ReadU8();
}

void TFieldFloat::Store(TStream& s) const {
    TField::Store(s);
    s.WriteU8(FieldLen);
    s.WriteU8(Decimals);
}

bool TFieldFloat::Valid(uint16_t command) {
    if (command == cmCancel) return true;
    if (!Holds(Data)) return false;
    size_t point = Data.find('.');
    return point == std::string::npos || Data.size() - point - 1 <= Decimals;
}

std::string TFieldFloat::ValueRule() const {
    return TField::ValueRule() + (Decimals == 0 ? " without decimals" : " with at most " + std::to_string(Decimals) +
                                                                          (Decimals == 1 ? " decimal" : " decimals"));
}

void TFieldFloat::ShowReal(long double value) { ShowValue(FitFixed(value, Decimals, MaxLen)); }

// ---- N ----

TFieldSingle::TFieldSingle(const TRect& bounds, int aLen, int aDecimals)
    : TFieldFloat(bounds, aLen, aDecimals, 'N') {
    uint8_t v[4] = {};
    SetData(v);
}

bool TFieldSingle::Holds(const std::string& text) const {
    float f;
    return SingleOf(text, f);
}

void TFieldSingle::GetData(void* rec) {
    float f = 0;
    if (!SingleOf(Data, f)) f = 0;
    PutLE32(static_cast<uint8_t*>(rec), std::bit_cast<uint32_t>(f));
}

void TFieldSingle::SetData(const void* rec) {
    ShowReal(std::bit_cast<float>(GetLE32(static_cast<const uint8_t*>(rec))));
}

// ---- R ----

TFieldReal::TFieldReal(const TRect& bounds, int aLen, int aDecimals)
    : TFieldFloat(bounds, aLen, aDecimals, 'R') {
    uint8_t v[6] = {};
    SetData(v);
}

bool TFieldReal::Holds(const std::string& text) const {
    long double v;
    uint8_t r[6];
    return ParseReal(text, v) && ToReal48(v, r);
}

void TFieldReal::GetData(void* rec) {
    long double v = 0;
    uint8_t r[6] = {};
    if (!ParseReal(Data, v) || !ToReal48(v, r)) std::memset(r, 0, 6);
    std::memcpy(rec, r, 6);
}

void TFieldReal::SetData(const void* rec) {
    uint8_t r[6];
    std::memcpy(r, rec, 6);
    ShowReal(FromReal48(r));
}

// ---- U ----

TFieldDouble::TFieldDouble(const TRect& bounds, int aLen, int aDecimals)
    : TFieldFloat(bounds, aLen, aDecimals, 'U') {
    uint8_t v[8] = {};
    SetData(v);
}

bool TFieldDouble::Holds(const std::string& text) const {
    double d;
    return ParseReal(text, d);
}

void TFieldDouble::GetData(void* rec) {
    double d = 0;
    if (!ParseReal(Data, d)) d = 0;
    PutLE64(static_cast<uint8_t*>(rec), std::bit_cast<uint64_t>(d));
}

void TFieldDouble::SetData(const void* rec) {
    ShowReal(std::bit_cast<double>(GetLE64(static_cast<const uint8_t*>(rec))));
}

// ---- E ----

TFieldExtended::TFieldExtended(const TRect& bounds, int aLen, int aDecimals)
    : TFieldFloat(bounds, aLen, aDecimals, 'E') {
    uint8_t v[10] = {};
    SetData(v);
}

bool TFieldExtended::Holds(const std::string& text) const {
    long double v;
    return ParseReal(text, v);
}

void TFieldExtended::GetData(void* rec) {
    long double v = 0;
    if (!ParseReal(Data, v)) v = 0;
    ToExtended(v, static_cast<uint8_t*>(rec));
}

void TFieldExtended::SetData(const void* rec) {
    uint8_t e[10];
    std::memcpy(e, rec, 10);
    ShowReal(FromExtended(e));
}

// ---- X ----

TFieldComp::TFieldComp(const TRect& bounds, int aLen, int aDecimals)
    : TFieldFloat(bounds, aLen, aDecimals, 'X') {
    uint8_t v[8] = {};
    SetData(v);
}

bool TFieldComp::Holds(const std::string& text) const {
    int64_t v;
    return CompOf(text, v);
}

void TFieldComp::GetData(void* rec) {
    int64_t v = 0;
    if (!CompOf(Data, v)) v = 0;
    PutLE64(static_cast<uint8_t*>(rec), uint64_t(v));
}

void TFieldComp::SetData(const void* rec) {
    auto v = int64_t(GetLE64(static_cast<const uint8_t*>(rec)));
    ShowValue(FitWholeFixed(v, Decimals, MaxLen));
}
