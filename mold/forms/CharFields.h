#pragma once
// The one-character fields: the character field (C), whose value is the character
// itself, and the logical field (L), which shows "Y" or "N" and reads Y, y, Д and д as
// true.
#include <cstdint>

#include "mold/forms/Field.h"

class TFieldChar : public TField {
public:
    explicit TFieldChar(const TRect& bounds);
    explicit TFieldChar(TStream& s) : TField(s, 'C') {}
    uint16_t DataSize() override { return 1; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
};

class TFieldLogical : public TField {
public:
    explicit TFieldLogical(const TRect& bounds);
    explicit TFieldLogical(TStream& s) : TField(s, 'L') {}
    uint16_t DataSize() override { return 1; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    // The first character must be one that may be typed; an empty text reads as false
    // and is valid.
    bool Valid(uint16_t command) override;
};
