#pragma once
// The AuxItem controls: the input lines of the compiler's own property dialogs, which
// the generated units use too, and the dialog that holds them.
//
//   TNumInputLine (300)  an input line that can ask the application for a value when a
//                        key, a click or the focus activates it, can hide its text while
//                        disabled, and has four colour sets
//   TIntNumb      (301)  a LongInt line with an optional range; record: 4 bytes
//   TAuxDialog    (303)  a dialog that keeps the focus on a control that is not valid,
//                        and beeps
//   TRealNumb     (304)  a 6-byte real line with an optional range, a width and a number
//                        of decimals; record: 6 bytes
//
// A range is in force only when MaxValue > MinValue; otherwise any number goes.
//
// Stored forms, after the input line's: TNumInputLine ActivateCommand (16 bits),
// PaletteKind (8), HideWhenDisabled (16) (the activation flags and key are not stored
// and read back as 0); TIntNumb adds MaxValue, MinValue (32 bits each); TRealNumb adds
// MaxValue, MinValue (6-byte reals), Width (8 bits), Decimals (8 bits, signed). A
// TAuxDialog is stored as a dialog.
#include <cstdint>

#include "platform/controls/InputLine.h"
#include "platform/dialogs/Dialog.h"

// ActivateFlags bits.
constexpr uint16_t afRightClick = 0x0001, afLeftClick = 0x0002, afDoubleClick = 0x0004;

class TNumInputLine : public TInputLine {
public:
    TNumInputLine(const TRect& bounds, int aMaxLen);
    explicit TNumInputLine(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (after the input line's); all 0 when constructed ----
    uint16_t ActivateFlags = 0;     // afRightClick, afLeftClick; afDoubleClick: only a
                                    // double click counts (else only a single one)
    TKeyCode ActivateKey = 0;       // the key that activates; 0 none
    uint16_t ActivateCommand = 0;   // broadcast on activation; 0: activation does nothing
    uint8_t PaletteKind = 0;        // the colour set: 0, 1, 2, 4 (others as 1)
    uint16_t HideWhenDisabled = 0;  // non-zero: "*" in every cell while disabled

    // The text record, its runs of blanks and tabs made one blank.
    void SetData(const void* rec) override;
    void Draw() override;
    // With no key and no click configured, receiving the focus activates; else the key
    // or the configured click does. The input line handles the event in every case; an
    // activating key is then used up, so that the owner does not act on it too.
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    // Puts back a copy of the event as a broadcast of ActivateCommand with this line as
    // InfoPtr; the application answers it and sets the line's data. HandleEvent does so
    // once the input line has finished with the activating event.
    void Activate(const TEvent& event);

private:
    int Handling = 0;            // HandleEvent calls under way (the focus comes nested)
    bool ActivationDue = false;
    TEvent Activation;
};

class TIntNumb : public TNumInputLine {
public:
    TIntNumb(const TRect& bounds, int aMaxLen, int32_t aMaxValue, int32_t aMinValue);
    explicit TIntNumb(TStream& s);
    void Store(TStream& s) const override;

    int32_t MaxValue = 0;
    int32_t MinValue = 0;

    bool RangeInForce() const { return MaxValue > MinValue; }

    uint16_t DataSize() override { return 4; }
    // The text as a number; MinValue when it is none.
    void GetData(void* rec) override;
    // A value out of range shows MinValue; the number is right-aligned in MaxLen places,
    // cut to MaxLen and its blanks removed, so a longer number shows its first digits.
    void SetData(const void* rec) override;
    // For cmValid always true. Otherwise the blanks and tabs leave the text, which must
    // then be a LongInt within the range.
    bool Valid(uint16_t command) override;
};

class TRealNumb : public TNumInputLine {
public:
    // Width is the line's MaxLen too.
    TRealNumb(const TRect& bounds, double aMaxValue, double aMinValue, uint8_t aWidth, int8_t aDecimals);
    explicit TRealNumb(TStream& s);
    void Store(TStream& s) const override;

    // Values a 6-byte real holds (the constructor rounds to them).
    double MaxValue = 0;
    double MinValue = 0;
    uint8_t Width = 0;
    int8_t Decimals = 0;   // > 0: fixed point with that many decimals; else exponent form

    bool RangeInForce() const { return MaxValue > MinValue; }

    uint16_t DataSize() override { return 6; }
    // The text as a 6-byte real; MinValue when it is none.
    void GetData(void* rec) override;
    // Fixed or exponent form in Width places, blanks removed, trailing zeros stripped;
    // Width "*" when that is still too long. No range correction.
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;

    // The text SetData shows for a value: one that reads as a number (the largest reals,
    // rounded up in the places shown, would be too large to read: they are rounded down).
    std::string Format(double value) const;

private:
    // A text of Width places can't always spell a 6-byte real: while the line holds the
    // text SetData showed, it means the value SetData was given, so a line left alone
    // never changes its value (GetData and Valid both read it so).
    std::string ShownText;
    double ShownValue = 0;
    bool Shown = false;
    // The value the text stands for; false when it is no number.
    bool TextValue(double& value) const;
};

class TAuxDialog : public TDialog {
public:
    TAuxDialog(const TRect& bounds, std::string_view aTitle) : TDialog(bounds, aTitle) {}
    explicit TAuxDialog(TStream& s) : TDialog(s) {}

    // Tab, Shift+Tab or a press outside the current control leave it only when it is
    // valid (Valid(1)); else a warning, and the event is dropped.
    void HandleEvent(TEvent& event) override;
    // The dialog's check; a warning when it fails.
    bool Valid(uint16_t command) override;
    // 440 Hz for 200 ms, whatever the kind (1 leaving a control, 0 closing).
    virtual void Warn(int kind);
};

// Registers the four types under 300, 301, 303 and 304; may run more than once.
void RegisterAuxItem();
