#pragma once
// TField: the input line a form's typed fields are made of. It keeps its type letter
// (Kind) and the set of characters that may be typed (EditChars); a typed character
// outside the set is dropped with the field beep. As the string field (type letter S)
// it edits a text whose record is the input line's own: a length byte and MaxLen bytes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls/InputLine.h"

// The beep of a refused key or of a refused focus move: 110 Hz for 70 ms.
void FieldBeep();

// A set of the 256 characters, stored as 32 bytes: bit c mod 8 of byte c div 8.
struct TCharSet {
    std::array<uint8_t, 32> Bits{};

    bool Has(uint8_t c) const { return (Bits[c >> 3] >> (c & 7)) & 1; }
    void Add(uint8_t c) { Bits[c >> 3] = uint8_t(Bits[c >> 3] | (1 << (c & 7))); }
    void Add(std::string_view chars) { for (char c : chars) Add(uint8_t(c)); }
    void AddRange(uint8_t from, uint8_t to) { for (int c = from; c <= to; ++c) Add(uint8_t(c)); }
    bool operator==(const TCharSet&) const = default;

    static TCharSet All();
    // Characters 0 to 31.
    static TCharSet Controls();
    // The control characters and these.
    static TCharSet ControlsAnd(std::string_view chars);
};

class TField : public TInputLine {
public:
    TField(const TRect& bounds, int aMaxLen);
    explicit TField(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored field, after the input line) ----
    char Kind = 'S';
    TCharSet EditChars = TCharSet::All();

    void HandleEvent(TEvent& event) override;
    // What a valid text of the field is ("a whole number from 0 to 255"), for a message.
    virtual std::string ValueRule() const;

protected:
    // A field of the type of a letter in the field type table: its bounds made as
    // wide as the type's width rule says (len is its length, or its picture's length)
    // and its capacity, its letter, drag mode and editable characters.
    TField(const TRect& bounds, char letter, int len);
    // The stored type letter is the class's own; a loader passes it here.
    TField(TStream& s, char kind);
    // Shows text (cut to MaxLen) as the field's value.
    void ShowValue(std::string_view text);
    // Whether ch is a hexadecimal digit the type takes after a leading "$" (with "$"
    // among its characters) and the text has one before where ch goes.
    bool HexDigitAfterDollar(uint8_t ch) const;
};
