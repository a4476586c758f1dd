#include "mold/forms/DateFields.h"

#include <algorithm>

#include "mold/forms/DateTime.h"
#include "platform/controls/HotKey.h"
#include "platform/core/Endian.h"
#include "platform/stream/Stream.h"

namespace {

bool IsSeparator(char c) { return c == '-' || c == '.' || c == '/' || c == ':'; }

// Parsed when a text gives no value; its separators don't matter, as fields are read
// by position.
constexpr std::string_view FallbackText = "01/01/91";

}  // namespace

TFieldDate::TFieldDate(const TRect& bounds, std::string_view aPicture) : TFieldDate(bounds, aPicture, 'D') {
    int32_t today = TodayNumber();
    uint8_t v[4];
    PutLE32(v, uint32_t(today));
    SetData(v);
}

// The picture is cut to its 20 characters first, so that the text is always as long
// as the picture it is read through.
TFieldDate::TFieldDate(const TRect& bounds, std::string_view aPicture, char kind)
    : TField(bounds, kind, int(std::min<size_t>(aPicture.size(), 20))), Picture(aPicture) {
    State |= sfCursorIns;
}

TFieldDate::TFieldDate(TStream& s, char kind) : TField(s, kind) {
    s.ReadFixed(Picture);
    StoredIns = (State & sfCursorIns) != 0;
    // Without overwrite mode, which nothing could switch back on, typing would shift
    // the text out of the picture's shape.
    State |= sfCursorIns;
}

std::string TFieldDate::ValueRule() const { return TField::ValueRule() + " like " + Picture.str(); }

uint16_t TFieldDate::StoredState() const {
    const uint16_t state = TField::StoredState();
    return StoredIns ? uint16_t(state | sfCursorIns) : uint16_t(state & ~sfCursorIns);
}

void TFieldDate::Store(TStream& s) const {
    TField::Store(s);
    s.WriteFixed(Picture);
}

int32_t TFieldDate::Parse(std::string_view text) const { return ParseDate(Picture.view(), text); }
std::string TFieldDate::Format(int32_t value) const { return FormatDate(Picture.view(), value); }

void TFieldDate::GetData(void* rec) {
    int32_t v = Parse(Data);
    if (v == NoDate) v = Parse(FallbackText);
    PutLE32(static_cast<uint8_t*>(rec), uint32_t(v));
}

void TFieldDate::SetData(const void* rec) {
    ShowValue(Format(int32_t(GetLE32(static_cast<const uint8_t*>(rec)))));
    SelectAll(false);
}

bool TFieldDate::Valid(uint16_t command) { return command == cmCancel || Parse(Data) != NoDate; }

void TFieldDate::SetState(uint16_t aState, bool enable) {
    aState &= uint16_t(~sfCursorIns);
    if (aState == 0) return;
    TField::SetState(aState, enable);
    // Where the input line selects its whole text, the cursor goes to the start instead.
    if (aState == sfSelected || (aState == sfActive && (State & sfSelected))) SelectAll(false);
}

void TFieldDate::TextChanged() {
    // Emptied (Ctrl+Y) or shortened: the picture's blank form fills the rest, so the text
    // keeps its length and its separators.
    size_t want = std::min<size_t>(Picture.size(), size_t(MaxLen));
    if (Data.size() < want) Data += Format(NoDate).substr(Data.size(), want - Data.size());
}

void TFieldDate::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown && (State & sfSelected)) {
        TKeyCode key = ControlToArrow(event.Key.KeyCode);
        if (key == kbDel) {
            event.Key.KeyCode = kbBack;
            key = kbBack;
        }
        CurPos = std::clamp(CurPos, 0, int(Data.size()));
        auto sepAt = [&](int i) { return i >= 0 && i < int(Data.size()) && IsSeparator(Data[size_t(i)]); };
        uint8_t ch = event.Key.CharCode();
        if (key == kbBack) {
            if (CurPos > 0) {
                if (sepAt(CurPos - 1)) --CurPos;
                // Any other character is blanked too: deleting it would shift the rest.
                if (CurPos > 0 && !sepAt(CurPos - 1)) {
                    Data[size_t(CurPos - 1)] = ' ';
                    --CurPos;
                    if (sepAt(CurPos - 1)) --CurPos;
                }
                SelStart = SelEnd = CurPos;
                FirstPos = std::min(FirstPos, CurPos);
                ClearEvent(event);
                DrawView();
                return;
            }
        } else if (key == kbLeft) {
            if (CurPos > 0 && sepAt(CurPos - 1)) --CurPos;
        } else if (key == kbRight) {
            if (CurPos < MaxLen && sepAt(CurPos + 1)) ++CurPos;
        } else if (ch >= '0' && ch <= '9') {
            if (!EditChars.Has(ch)) {
                ClearEvent(event);
                FieldBeep();
                return;
            }
            TInputLine::HandleEvent(event);
            if (!sepAt(CurPos)) return;
            // Step over the separator as if Right had been pressed.
            event.What = evKeyDown;
            event.Key.KeyCode = kbRight;
            event.Key.Shift = 0;
        }
    }
    TField::HandleEvent(event);
}

// ---- T ----

TFieldTime::TFieldTime(const TRect& bounds, std::string_view aPicture) : TFieldDate(bounds, aPicture, 'T') {
    uint8_t v[4];
    PutLE32(v, uint32_t(NowSeconds()));
    SetData(v);
}

int32_t TFieldTime::Parse(std::string_view text) const { return ParseTime(Picture.view(), text); }
std::string TFieldTime::Format(int32_t value) const { return FormatTime(Picture.view(), value); }
