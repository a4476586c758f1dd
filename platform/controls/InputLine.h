#pragma once
// TInputLine: a one-row text editor of at most MaxLen characters (code page 866).
// Its data record is a length byte followed by MaxLen bytes.
#include <string>

#include "platform/views/View.h"

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen);
    // A line stored by the library's later version (ofVersion20 in its options) ends
    // with its validator object: read when that is null, refused otherwise (stGetError,
    // ErrorInfo the validator's type number). Store writes this form, the bit clear.
    explicit TInputLine(TStream& s);
    void Store(TStream& s) const override;

    // ---- fields (in the order of the stored input line) ----
    std::string Data;
    int MaxLen = 0;     // 0..255
    int CurPos = 0;     // cursor, 0..length of Data
    int FirstPos = 0;   // the first character shown
    int SelStart = 0;   // the selected block: SelStart <= SelEnd
    int SelEnd = 0;

    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;

    // Selects the whole text (enable) or nothing; the cursor goes to the start.
    void SelectAll(bool enable);
    // Replaces the text (cut to MaxLen) and selects it.
    void SetText(std::string_view text);
    // Whether the view can scroll that way (delta -1 left, 1 right).
    bool CanScroll(int delta) const;

protected:
    // Asked before a typed character goes in: false drops it. Typed fields filter
    // their characters here.
    virtual bool AcceptChar(uint8_t ch);
    // Called after the text changed by typing or deleting.
    virtual void TextChanged() {}

private:
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void DeleteSelect();
    void AdjustSelectBlock(int anchor);
    void KeepCursorInView();
};
