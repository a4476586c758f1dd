#include "platform/controls/InputLine.h"

#include <algorithm>

#include "platform/controls/HotKey.h"

namespace {
constexpr uint8_t kLeftArrow = 0x11, kRightArrow = 0x10;   // ◄ ►

bool Shifted(const TEvent& e) { return (e.Key.Shift & (kbLeftShift | kbRightShift)) != 0; }
// The cursor keys that, shifted, extend the selected block.
bool ExtendsBlock(TKeyCode key) {
    for (TKeyCode k : {kbHome, kbLeft, kbRight, kbEnd, kbCtrlLeft, kbCtrlRight})
        if (key == k) return true;
    return false;
}

// The start of the word before pos (a word starts after a blank).
int PrevWord(const std::string& s, int pos) {
    for (int i = pos - 1; i >= 1; --i)
        if (s[size_t(i)] != ' ' && s[size_t(i - 1)] == ' ') return i;
    return 0;
}

// The start of the word after pos.
int NextWord(const std::string& s, int pos) {
    int len = int(s.size());
    for (int i = pos; i + 1 < len; ++i)
        if (s[size_t(i)] == ' ' && s[size_t(i + 1)] != ' ') return i + 1;
    return len;
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), MaxLen(std::clamp(aMaxLen, 0, 255)) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

const TPalette* TInputLine::GetPalette() const {
    static const TPalette p[] = {4, 19, 19, 20, 21};
    return p;
}

uint16_t TInputLine::DataSize() { return uint16_t(MaxLen + 1); }

void TInputLine::GetData(void* rec) {
    auto* p = static_cast<uint8_t*>(rec);
    size_t n = std::min(Data.size(), size_t(MaxLen));
    p[0] = uint8_t(n);
    std::copy_n(Data.data(), n, reinterpret_cast<char*>(p + 1));
    std::fill(p + 1 + n, p + 1 + MaxLen, uint8_t(0));
}

void TInputLine::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    // A length byte above the capacity (a damaged record) is read as the capacity.
    size_t n = std::min<size_t>(p[0], size_t(MaxLen));
    Data.assign(reinterpret_cast<const char*>(p + 1), n);
    SelectAll(true);
}

void TInputLine::SetText(std::string_view text) {
    Data.assign(text.substr(0, size_t(MaxLen)));
    SelectAll(true);
}

bool TInputLine::Valid(uint16_t command) {
    (void)command;
    return true;
}

bool TInputLine::AcceptChar(uint8_t ch) {
    (void)ch;
    return true;
}

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return FirstPos > 0;
    if (delta > 0) return int(Data.size()) - FirstPos + 2 > Size.X;
    return false;
}

void TInputLine::SelectAll(bool enable) {
    CurPos = 0;
    FirstPos = 0;
    SelStart = 0;
    SelEnd = enable ? int(Data.size()) : 0;
    DrawView();
}

void TInputLine::Draw() {
    int len = int(Data.size());
    // Positions set from outside are brought back inside the text.
    CurPos = std::clamp(CurPos, 0, len);
    FirstPos = std::clamp(FirstPos, 0, len);
    SelStart = std::clamp(SelStart, 0, len);
    SelEnd = std::clamp(SelEnd, SelStart, len);
    bool focused = (State & sfFocused) != 0;
    uint8_t color = uint8_t(GetColor(focused ? 2 : 1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (Size.X > 2) b.MoveStr(1, std::string_view(Data).substr(size_t(FirstPos)), color, Size.X - 2);
    if (CanScroll(1)) b.MoveChar(Size.X - 1, kRightArrow, uint8_t(GetColor(4)), 1);
    if (focused) {
        if (CanScroll(-1)) b.MoveChar(0, kLeftArrow, uint8_t(GetColor(4)), 1);
        int l = std::max(SelStart - FirstPos, 0);
        int r = std::min(SelEnd - FirstPos, Size.X - 2);
        if (l < r) b.MoveChar(l + 1, 0, uint8_t(GetColor(3)), r - l);
    }
    WriteLine(0, 0, Size.X, Size.Y, b);
    // Placed while painting, so it must not ask for another paint.
    Cursor = {CurPos - FirstPos + 1, 0};
}

int TInputLine::MouseDelta(const TEvent& event) const {
    TPoint m = MakeLocal(event.Mouse.Where);
    if (m.X <= 0) return -1;
    if (m.X >= Size.X - 1) return 1;
    return 0;
}

int TInputLine::MousePos(const TEvent& event) const {
    TPoint m = MakeLocal(event.Mouse.Where);
    int pos = std::max(m.X, 1) + FirstPos - 1;
    return std::clamp(pos, 0, int(Data.size()));
}

void TInputLine::DeleteSelect() {
    if (SelStart < SelEnd) {
        Data.erase(size_t(SelStart), size_t(SelEnd - SelStart));
        CurPos = SelStart;
    }
}

void TInputLine::AdjustSelectBlock(int anchor) {
    SelStart = std::min(CurPos, anchor);
    SelEnd = std::max(CurPos, anchor);
}

void TInputLine::KeepCursorInView() {
    if (FirstPos > CurPos) FirstPos = CurPos;
    int least = CurPos - Size.X + 2;
    if (FirstPos < least) FirstPos = least;
    FirstPos = std::max(FirstPos, 0);
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(State & sfSelected)) return;
    int len = int(Data.size());
    CurPos = std::clamp(CurPos, 0, len);
    SelStart = std::clamp(SelStart, 0, len);
    SelEnd = std::clamp(SelEnd, SelStart, len);
    if (event.What == evMouseDown) {
        int delta = MouseDelta(event);
        if (CanScroll(delta)) {
            // Held on an arrow: scroll while the button stays down.
            do {
                if (CanScroll(delta)) {
                    FirstPos += delta;
                    DrawView();
                }
            } while (MouseEvent(event, evMouseAuto));
        } else if (event.Mouse.Double) {
            SelectAll(true);
        } else {
            int anchor = MousePos(event);
            do {
                if (event.What == evMouseAuto) {
                    int d = MouseDelta(event);
                    if (CanScroll(d)) FirstPos += d;
                }
                CurPos = MousePos(event);
                AdjustSelectBlock(anchor);
                DrawView();
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;

    TKeyCode key = ControlToArrow(event.Key.KeyCode);
    bool extendBlock = false;
    int anchor = 0;
    if (Shifted(event) && ExtendsBlock(KeyOnly(key))) {
        key = KeyOnly(key);   // the cursor key, whatever character came with it
        anchor = CurPos == SelEnd ? SelStart : SelEnd;
        extendBlock = true;
    }
    const std::string before = Data;
    switch (key) {
        case kbLeft:
            if (CurPos > 0) --CurPos;
            break;
        case kbRight:
            if (CurPos < int(Data.size())) ++CurPos;
            break;
        case kbCtrlLeft:
            CurPos = PrevWord(Data, CurPos);
            break;
        case kbCtrlRight:
            CurPos = NextWord(Data, CurPos);
            break;
        case kbHome:
            CurPos = 0;
            break;
        case kbEnd:
            CurPos = int(Data.size());
            break;
        case kbBack:
            if (CurPos > 0) {
                Data.erase(size_t(CurPos - 1), 1);
                --CurPos;
                if (FirstPos > 0) --FirstPos;
            }
            break;
        case kbDel:
            if (SelStart == SelEnd && CurPos < int(Data.size())) {
                SelStart = CurPos;
                SelEnd = CurPos + 1;
            }
            DeleteSelect();
            break;
        case kbIns:
            SetState(sfCursorIns, !(State & sfCursorIns));
            break;
        default: {
            uint8_t ch = event.Key.CharCode();
            // Ctrl+Backspace carries byte 127 but is no character to type.
            if (ch >= ' ' && event.Key.KeyCode != kbCtrlBack) {
                if (!AcceptChar(ch)) {
                    ClearEvent(event);
                    return;
                }
                if (State & sfCursorIns) {
                    // Overwrite: the character under the cursor goes.
                    if (CurPos < int(Data.size())) Data.erase(size_t(CurPos), 1);
                } else {
                    DeleteSelect();
                }
                if (int(Data.size()) < MaxLen) {
                    if (FirstPos > CurPos) FirstPos = CurPos;
                    Data.insert(Data.begin() + CurPos, char(ch));
                    ++CurPos;
                }
            } else if (ch == 0x19) {   // Ctrl+Y empties the line
                Data.clear();
                CurPos = 0;
            } else {
                return;
            }
        }
    }
    if (extendBlock) {
        AdjustSelectBlock(anchor);
    } else {
        SelStart = CurPos;
        SelEnd = CurPos;
    }
    KeepCursorInView();
    DrawView();
    if (Data != before) TextChanged();
    ClearEvent(event);
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == sfSelected || (aState == sfActive && (State & sfSelected)))
        SelectAll(enable);
    else if (aState == sfFocused)
        DrawView();
}

// ---------------------------------------------------------------- stored form

TInputLine::TInputLine(TStream& s) : TView(s) {
    MaxLen = s.ReadI16();
    CurPos = s.ReadI16();
    FirstPos = s.ReadI16();
    SelStart = s.ReadI16();
    SelEnd = s.ReadI16();
    if (s.Ok() && (MaxLen < 0 || MaxLen > 255)) s.Error(stReadError);
    s.ReadStr(Data, size_t(std::max(MaxLen, 0)));
    int len = int(Data.size());
    auto inText = [len](int pos) { return pos >= 0 && pos <= len; };
    if (s.Ok() && !(inText(CurPos) && inText(FirstPos) && inText(SelStart) && inText(SelEnd) && SelStart <= SelEnd))
        s.Error(stReadError);
    if (Options & ofVersion20) {
        // The later version's line ends with its validator object. Without one that is
        // the number 0; with one it is a type this layer does not read.
        uint16_t validator = s.ReadU16();
        if (validator != 0) s.Error(stGetError, validator);
        Options &= ~ofVersion20;
    }
    if (!s.Ok()) {
        MaxLen = std::clamp(MaxLen, 0, 255);
        Data.clear();
        CurPos = FirstPos = SelStart = SelEnd = 0;
    }
}

void TInputLine::Store(TStream& s) const {
    StoreViewPart(s, Options & ~ofVersion20);
    for (int v : {MaxLen, CurPos, FirstPos, SelStart, SelEnd}) s.WriteI16(int16_t(v));
    s.WriteStr(Data);
}
