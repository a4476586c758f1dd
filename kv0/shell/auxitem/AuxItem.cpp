#include "kv0/shell/auxitem/AuxItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kv0/shell/CleanString.h"
#include "kv0/shell/auxitem/NumText.h"
#include "platform/core/Endian.h"
#include "platform/host/Speaker.h"

namespace {

// Takes the blanks and tabs out of a line's text, keeping its positions inside it.
void RemoveBlanks(TInputLine& line) {
    std::string clean = CleanString(line.Data, csNoBlanks);
    if (clean == line.Data) return;
    line.Data = clean;
    int len = int(clean.size());
    line.CurPos = std::min(line.CurPos, len);
    line.FirstPos = std::min(line.FirstPos, len);
    line.SelStart = std::min(line.SelStart, len);
    line.SelEnd = std::min(line.SelEnd, len);
    line.DrawView();
}

}  // namespace

// ---------------------------------------------------------------- TNumInputLine

TNumInputLine::TNumInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    // The focus broadcast is one of the ways to activate the line.
    EventMask |= evBroadcast;
}

TNumInputLine::TNumInputLine(TStream& s) : TInputLine(s) {
    ActivateCommand = s.ReadU16();
    PaletteKind = s.ReadU8();
    HideWhenDisabled = s.ReadU16();
    if (!s.Ok()) ActivateCommand = PaletteKind = HideWhenDisabled = 0;
}

void TNumInputLine::Store(TStream& s) const {
    TInputLine::Store(s);
    s.WriteU16(ActivateCommand);
    s.WriteU8(PaletteKind);
    s.WriteU16(HideWhenDisabled);
}

void TNumInputLine::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    size_t n = std::min<size_t>(p[0], size_t(MaxLen));
    std::string text = CleanString(std::string_view(reinterpret_cast<const char*>(p + 1), n), csOneBlank);
    uint8_t clean[256] = {};
    clean[0] = uint8_t(text.size());
    std::memcpy(clean + 1, text.data(), text.size());
    TInputLine::SetData(clean);
}

void TNumInputLine::Draw() {
    if ((State & sfDisabled) && HideWhenDisabled) {
        TDrawBuffer b;
        b.MoveChar(0, '*', uint8_t(GetColor(2)), Size.X);
        WriteLine(0, 0, Size.X, Size.Y, b);
        return;
    }
    TInputLine::Draw();
}

const TPalette* TNumInputLine::GetPalette() const {
    static const TPalette kind0[] = {4, 19, 20, 20, 21};
    static const TPalette kind0Disabled[] = {4, 13, 13, 13, 13};
    static const TPalette kind1[] = {4, 19, 19, 20, 21};
    static const TPalette kind2[] = {4, 19, 19, 19, 20};
    static const TPalette kind4[] = {4, 6, 6, 6, 21};
    switch (PaletteKind) {
        case 0: return (State & sfDisabled) ? kind0Disabled : kind0;
        case 2: return kind2;
        case 4: return kind4;
        default: return kind1;
    }
}

void TNumInputLine::HandleEvent(TEvent& event) {
    bool activate = false;
    switch (event.What) {
        case evBroadcast:
            activate = event.Message.Command == cmReceivedFocus &&
                       event.Message.InfoPtr == static_cast<TView*>(this) && ActivateKey == 0 &&
                       ActivateFlags == 0;
            break;
        case evKeyDown:
            activate = ActivateKey != 0 && event.Key.KeyCode == ActivateKey;
            break;
        case evMouseDown:
            if (event.Mouse.Double == ((ActivateFlags & afDoubleClick) != 0))
                activate = ((ActivateFlags & afRightClick) && event.Mouse.Buttons == mbRightButton) ||
                           ((ActivateFlags & afLeftClick) && event.Mouse.Buttons == mbLeftButton);
            break;
        default:
            break;
    }
    if (activate && ActivateCommand != 0) {
        Activation = event;
        ActivationDue = true;
    }
    // The input line follows a press until the button is released, reading events on its
    // own, and the focus broadcast comes in the middle of that press: a broadcast put back
    // now would be read and lost there. It goes once the outermost event is done.
    ++Handling;
    TInputLine::HandleEvent(event);
    --Handling;
    if (Handling == 0 && ActivationDue) {
        ActivationDue = false;
        Activate(Activation);
        // The program keeps one event put back: a dialog that went on to turn the key
        // into its own message (Enter into the default button) would replace it.
        if (event.What == evKeyDown && event.Key.KeyCode == ActivateKey) ClearEvent(event);
    }
}

void TNumInputLine::Activate(const TEvent& event) {
    if (ActivateCommand == 0) return;
    TEvent e = event;
    e.What = evBroadcast;
    e.Message.Command = ActivateCommand;
    e.Message.InfoPtr = static_cast<TView*>(this);
    PutEvent(e);
}

// ---------------------------------------------------------------- TIntNumb

TIntNumb::TIntNumb(const TRect& bounds, int aMaxLen, int32_t aMaxValue, int32_t aMinValue)
    : TNumInputLine(bounds, aMaxLen), MaxValue(aMaxValue), MinValue(aMinValue) {}

TIntNumb::TIntNumb(TStream& s) : TNumInputLine(s) {
    MaxValue = s.ReadI32();
    MinValue = s.ReadI32();
    if (!s.Ok()) MaxValue = MinValue = 0;
}

void TIntNumb::Store(TStream& s) const {
    TNumInputLine::Store(s);
    s.WriteI32(MaxValue);
    s.WriteI32(MinValue);
}

void TIntNumb::GetData(void* rec) {
    int32_t v = 0;
    if (!ValLong(Data, v)) v = MinValue;
    PutLE32(static_cast<uint8_t*>(rec), uint32_t(v));
}

void TIntNumb::SetData(const void* rec) {
    int32_t v = int32_t(GetLE32(static_cast<const uint8_t*>(rec)));
    if (RangeInForce() && (v < MinValue || v > MaxValue)) v = MinValue;
    std::string text = StrLong(v, MaxLen).substr(0, size_t(MaxLen));
    SetText(CleanString(text, csNoBlanks));
}

bool TIntNumb::Valid(uint16_t command) {
    if (command == cmValid) return true;
    RemoveBlanks(*this);
    int32_t v = 0;
    if (!ValLong(Data, v)) return false;
    return !(RangeInForce() && (v < MinValue || v > MaxValue));
}

// ---------------------------------------------------------------- TRealNumb

TRealNumb::TRealNumb(const TRect& bounds, double aMaxValue, double aMinValue, uint8_t aWidth, int8_t aDecimals)
    : TNumInputLine(bounds, aWidth),
      MaxValue(RoundToReal48(aMaxValue)),
      MinValue(RoundToReal48(aMinValue)),
      Width(aWidth),
      Decimals(aDecimals) {}

TRealNumb::TRealNumb(TStream& s) : TNumInputLine(s) {
    uint8_t r[6];
    s.Read(r, 6);
    MaxValue = FromReal48(r);
    s.Read(r, 6);
    MinValue = FromReal48(r);
    Width = s.ReadU8();
    Decimals = s.ReadI8();
    if (!s.Ok()) {
        MaxValue = MinValue = 0;
        Width = 0;
        Decimals = 0;
    }
}

void TRealNumb::Store(TStream& s) const {
    TNumInputLine::Store(s);
    uint8_t r[6];
    ToReal48(MaxValue, r);
    s.Write(r, 6);
    ToReal48(MinValue, r);
    s.Write(r, 6);
    s.WriteU8(Width);
    s.WriteI8(Decimals);
}

bool TRealNumb::TextValue(double& value) const {
    if (Shown && Data == ShownText) {
        value = ShownValue;
        return true;
    }
    return ValReal(Data, value);
}

void TRealNumb::GetData(void* rec) {
    double v = 0;
    if (!TextValue(v)) v = MinValue;
    ToReal48(v, static_cast<uint8_t*>(rec));
}

namespace {
// One unit of the last digit a formatted real shows ("1.701412E+0038": 1E+32).
double LastPlace(std::string_view text) {
    size_t e = text.find('E');
    size_t dot = text.find('.');
    int places = dot == std::string_view::npos ? 0 : int((e == std::string_view::npos ? text.size() : e) - dot - 1);
    int32_t exponent = 0;
    if (e != std::string_view::npos && !ValLong(text.substr(e + 1), exponent)) exponent = 0;
    return std::pow(10.0, double(exponent - places));
}
}  // namespace

std::string TRealNumb::Format(double value) const {
    auto format = [&](double v) {
        std::string text = Decimals > 0 ? StrReal(v, Width, Decimals) : StrReal(v, Width);
        text = StripZeros(CleanString(text, csNoBlanks));
        if (text.size() > Width) text.assign(Width, '*');
        return text;
    };
    std::string text = format(value);
    double read = 0;
    if (text.find_first_not_of('*') != std::string::npos && !ValReal(text, read))
        text = format(value - std::copysign(LastPlace(text), value));
    return text;
}

void TRealNumb::SetData(const void* rec) {
    ShownValue = FromReal48(static_cast<const uint8_t*>(rec));
    SetText(Format(ShownValue));
    ShownText = Data;
    Shown = true;
}

bool TRealNumb::Valid(uint16_t command) {
    if (command == cmValid) return true;
    RemoveBlanks(*this);
    double v = 0;
    if (!TextValue(v)) return false;
    // Compared as the record will hold it.
    v = RoundToReal48(v);
    return !(RangeInForce() && (v < MinValue || v > MaxValue));
}

// ---------------------------------------------------------------- TAuxDialog

void TAuxDialog::HandleEvent(TEvent& event) {
    bool leaving = false;
    if (event.What == evMouseDown)
        leaving = Current && !Current->MouseInView(event.Mouse.Where);
    else if (event.What == evKeyDown)
        leaving = event.Key.KeyCode == kbTab || event.Key.KeyCode == kbShiftTab;
    // Any command but cmValid asks a numeric line for its full check.
    if (leaving && Current && !Current->Valid(1)) {
        Warn(1);
        ClearEvent(event);
    }
    TDialog::HandleEvent(event);
}

bool TAuxDialog::Valid(uint16_t command) {
    bool ok = TDialog::Valid(command);
    if (!ok) Warn(0);
    return ok;
}

void TAuxDialog::Warn(int kind) {
    (void)kind;
    Tone(440, 200);
}

void RegisterAuxItem() {
    RegisterType<TNumInputLine>(300, "TNumInputLine");
    RegisterType<TIntNumb>(301, "TIntNumb");
    RegisterType<TAuxDialog>(303, "TAuxDialog");
    RegisterType<TRealNumb>(304, "TRealNumb");
}
