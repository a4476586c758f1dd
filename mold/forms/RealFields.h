#pragma once
// The real-number fields: single (N), 6-byte real (R), double (U), extended (E) and comp
// (X, a 64-bit integer edited as a real). They share one layout and one set of rules:
// the value shows in fixed point with Decimals digits after the point, and a text is
// valid when it is a number the type can hold with at most Decimals characters after
// its first point.
#include <cstdint>
#include <string>

#include "mold/forms/Field.h"

class TFieldFloat : public TField {
public:
    void Store(TStream& s) const override;

    // ---- fields (after the field's own) ----
    uint8_t FieldLen = 0;   // the length in characters, as MaxLen
    uint8_t Decimals = 0;   // digits shown after the point, and the most that may be typed

    bool Valid(uint16_t command) override;
    std::string ValueRule() const override;

protected:
    TFieldFloat(const TRect& bounds, int aLen, int aDecimals, char kind);
    TFieldFloat(TStream& s, char kind);
    // Whether the text is a number the value type holds.
    virtual bool Holds(const std::string& text) const = 0;
    // Shows a value; fewer decimals, then an exponent, when it is too long for the field.
    void ShowReal(long double value);
};

class TFieldSingle : public TFieldFloat {
public:
    TFieldSingle(const TRect& bounds, int aLen, int aDecimals);
    explicit TFieldSingle(TStream& s) : TFieldFloat(s, 'N') {}
    uint16_t DataSize() override { return 4; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
protected:
    bool Holds(const std::string& text) const override;
};

class TFieldReal : public TFieldFloat {
public:
    TFieldReal(const TRect& bounds, int aLen, int aDecimals);
    explicit TFieldReal(TStream& s) : TFieldFloat(s, 'R') {}
    uint16_t DataSize() override { return 6; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
protected:
    bool Holds(const std::string& text) const override;
};

class TFieldDouble : public TFieldFloat {
public:
    TFieldDouble(const TRect& bounds, int aLen, int aDecimals);
    explicit TFieldDouble(TStream& s) : TFieldFloat(s, 'U') {}
    uint16_t DataSize() override { return 8; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
protected:
    bool Holds(const std::string& text) const override;
};

class TFieldExtended : public TFieldFloat {
public:
    TFieldExtended(const TRect& bounds, int aLen, int aDecimals);
    explicit TFieldExtended(TStream& s) : TFieldFloat(s, 'E') {}
    uint16_t DataSize() override { return 10; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
protected:
    bool Holds(const std::string& text) const override;
};

class TFieldComp : public TFieldFloat {
public:
    TFieldComp(const TRect& bounds, int aLen, int aDecimals);
    explicit TFieldComp(TStream& s) : TFieldFloat(s, 'X') {}
    uint16_t DataSize() override { return 8; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
protected:
    bool Holds(const std::string& text) const override;
};
