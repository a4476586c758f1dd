#pragma once
// The date (D) and time (T) fields: a day number or the seconds since midnight, shown
// and read through a format picture such as "dd.mm.yy" or "hh:mm:ss". They edit in
// overwrite mode, which Ins cannot leave; the cursor steps over the separators
// ("-", ".", "/", ":") and Backspace and Del blank the character before the cursor
// instead of closing the gap, so the text keeps the picture's shape.
#include <cstdint>
#include <string>
#include <string_view>

#include "mold/forms/Field.h"
#include "platform/core/PString.h"

class TFieldDate : public TField {
public:
    TFieldDate(const TRect& bounds, std::string_view aPicture);
    explicit TFieldDate(TStream& s) : TFieldDate(s, 'D') {}
    void Store(TStream& s) const override;

    // ---- fields (after the field's own) ----
    PString<20> Picture;

    uint16_t DataSize() override { return 4; }
    void GetData(void* rec) override;
    void HandleEvent(TEvent& event) override;
    void SetData(const void* rec) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;
    // A loaded field edits in overwrite mode whatever its stored state said, and stores
    // that state back as it was read.
    uint16_t StoredState() const override;
    std::string ValueRule() const override;

protected:
    TFieldDate(const TRect& bounds, std::string_view aPicture, char kind);
    TFieldDate(TStream& s, char kind);
    void TextChanged() override;
    // The value of a text through the picture; NoDate (NoTime) when it gives none.
    virtual int32_t Parse(std::string_view text) const;
    virtual std::string Format(int32_t value) const;

private:
    // The overwrite bit as stored: set in a field made here, as read in a loaded one.
    bool StoredIns = true;
};

class TFieldTime : public TFieldDate {
public:
    TFieldTime(const TRect& bounds, std::string_view aPicture);
    explicit TFieldTime(TStream& s) : TFieldDate(s, 'T') {}

protected:
    int32_t Parse(std::string_view text) const override;
    std::string Format(int32_t value) const override;
};
