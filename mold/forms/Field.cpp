#include "mold/forms/Field.h"

#include "mold/forms/FieldTypes.h"
#include "platform/host/Speaker.h"
#include "platform/stream/Stream.h"

void FieldBeep() { Tone(110, 70); }

TCharSet TCharSet::All() {
    TCharSet s;
    s.Bits.fill(0xFF);
    return s;
}

TCharSet TCharSet::Controls() {
    TCharSet s;
    s.AddRange(0, 31);
    return s;
}

TCharSet TCharSet::ControlsAnd(std::string_view chars) {
    TCharSet s = Controls();
    s.Add(chars);
    return s;
}

namespace {

// The row of a class's own letter.
const TFieldType& TypeOf(char letter) {
    const TFieldType* t = FindFieldType(letter);
    return t ? *t : FieldTypes().front();
}

TRect TypeBounds(const TRect& bounds, const TFieldType& t, int len) {
    TRect r = bounds;
    switch (t.Width) {
        case TWidthRule::Fixed: r.B.X = r.A.X + t.FixedWidth; break;
        case TWidthRule::LengthPlus2:
        case TWidthRule::PicturePlus2: r.B.X = r.A.X + len + 2; break;
        case TWidthRule::Caller: break;
    }
    return r;
}

int TypeMaxLen(const TFieldType& t, int len) { return t.Width == TWidthRule::Fixed ? t.FixedMaxLen : len; }

}  // namespace

TField::TField(const TRect& bounds, int aMaxLen) : TField(bounds, 'S', aMaxLen) {}

TField::TField(const TRect& bounds, char letter, int len)
    : TInputLine(TypeBounds(bounds, TypeOf(letter), len), TypeMaxLen(TypeOf(letter), len)) {
    const TFieldType& t = TypeOf(letter);
    Kind = t.Letter;
    DragMode = t.DragMode;
    EditChars = t.AnyChar ? TCharSet::All() : TCharSet::ControlsAnd(t.EditChars);
}

TField::TField(TStream& s) : TField(s, 'S') {}

TField::TField(TStream& s, char kind) : TInputLine(s) {
    s.ReadU8();   // the type letter, which the stream type already tells
    Kind = kind;
    s.Read(EditChars.Bits.data(), EditChars.Bits.size());
}

void TField::Store(TStream& s) const {
    TInputLine::Store(s);
    s.WriteU8(uint8_t(Kind));
    s.Write(EditChars.Bits.data(), EditChars.Bits.size());
}

void TField::ShowValue(std::string_view text) { SetText(text); }

std::string TField::ValueRule() const {
    const TFieldType* t = FindFieldType(Kind);
    std::string rule(t ? t->Rule : std::string_view());
    if (t && t->HexAfterDollar && EditChars.Has('$')) rule += " (or $ and hex digits)";
    return rule;
}

bool TField::HexDigitAfterDollar(uint8_t ch) const {
    const bool hex = (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
    const TFieldType* t = FindFieldType(Kind);
    if (!hex || !t || !t->HexAfterDollar || !EditChars.Has('$')) return false;
    // Where the character goes: the selection's place (which it replaces), or the cursor.
    const bool selection = SelStart < SelEnd;
    const int at = selection ? SelStart : CurPos;
    return at >= 1 && !Data.empty() && Data[0] == '$';
}

void TField::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        uint8_t ch = event.Key.CharCode();
        // Control characters are editing and focus keys (Tab, Enter, Esc, Ctrl+Y): a set
        // that lacks them, read from a damaged file, must not lock the user in the field.
        if (ch >= 32 && !EditChars.Has(ch) && !HexDigitAfterDollar(ch)) {
            ClearEvent(event);
            FieldBeep();
            return;
        }
        // What is typed takes the place of a selection in overwrite mode too.
        if (ch >= 32 && (State & (sfSelected | sfCursorIns)) == (sfSelected | sfCursorIns) && SelStart < SelEnd) {
            State &= uint16_t(~sfCursorIns);
            TInputLine::HandleEvent(event);
            State |= sfCursorIns;
            return;
        }
    }
    TInputLine::HandleEvent(event);
}
