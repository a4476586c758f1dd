#pragma once
// The whole-number fields: byte (B), word (W), short integer (H), integer (I) and long
// integer (G). Each shows its value in decimal and reads back a whole number, decimal or
// "$" hexadecimal; a text that is no whole number of the type's range is not valid and
// reads as 0.
#include <cstdint>

#include "mold/forms/Field.h"

class TFieldByte : public TField {
public:
    explicit TFieldByte(const TRect& bounds);
    explicit TFieldByte(TStream& s) : TField(s, 'B') {}
    uint16_t DataSize() override { return 1; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;
};

class TFieldWord : public TField {
public:
    explicit TFieldWord(const TRect& bounds);
    explicit TFieldWord(TStream& s) : TField(s, 'W') {}
    uint16_t DataSize() override { return 2; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;
};

class TFieldShortInt : public TField {
public:
    explicit TFieldShortInt(const TRect& bounds);
    explicit TFieldShortInt(TStream& s) : TField(s, 'H') {}
    uint16_t DataSize() override { return 1; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;
};

class TFieldInteger : public TField {
public:
    explicit TFieldInteger(const TRect& bounds);
    explicit TFieldInteger(TStream& s) : TField(s, 'I') {}
    uint16_t DataSize() override { return 2; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;
};

class TFieldLongInt : public TField {
public:
    explicit TFieldLongInt(const TRect& bounds);
    explicit TFieldLongInt(TStream& s) : TField(s, 'G') {}
    uint16_t DataSize() override { return 4; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;
};
