#include "platform/screen/TermInput.h"

#include <algorithm>

#include "platform/core/Cp866.h"
#include "platform/screen/TermSeq.h"

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr TKeyCode kbAltEsc = 0x0100, kbCtrlAt = 0x0300;

// The keys sequences name, each with its codes plain, with Shift, Ctrl and Alt.
enum Base : uint8_t {
    bUp, bDown, bRight, bLeft, bHome, bEnd, bIns, bDel, bPgUp, bPgDn,
    bF1, bF2, bF3, bF4, bF5, bF6, bF7, bF8, bF9, bF10, bF11, bF12,
    bTab, bEnter, bBack, bEscape, bNone
};

struct KeyRow { TKeyCode Plain, Shift, Ctrl, Alt; };
constexpr KeyRow kRows[] = {
    {kbUp, kbUp, kbCtrlUp, kbAltUp},
    {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},
    {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns},
    {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},
    {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab},
    {kbEnter, kbEnter, kbCtrlEnter, kbAltEnter},
    {kbBack, kbBack, kbCtrlBack, kbAltBack},
    {kbEsc, kbEsc, kbEsc, kbAltEsc},
};
static_assert(std::size(kRows) == bNone);

// xterm's modifier parameter less one: Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt).
constexpr int mShift = 1, mAlt = 2, mCtrl = 4, mMeta = 8;

int ModsOfParam(int p) { return p >= 1 ? (p - 1) & 0x0F : 0; }

uint8_t ShiftBits(int mods) {
    return uint8_t(((mods & mShift) ? kbLeftShift : 0) | ((mods & mCtrl) ? kbCtrlShift : 0) |
                   ((mods & (mAlt | mMeta)) ? kbAltShift : 0));
}

TKeyCode CodeOf(Base b, int mods) {
    const KeyRow& r = kRows[b];
    if (mods & mCtrl) return r.Ctrl;
    if (mods & (mAlt | mMeta)) return r.Alt;
    if (mods & mShift) return r.Shift;
    return r.Plain;
}

// Alt with a printable ASCII character: the scan code of its key, no character.
TKeyCode AltOfChar(uint8_t c) {
    if (c == ' ') return kbAltSpace;
    uint8_t s = ScanCodeOfChar(char(c));
    if (s >= 0x02 && s <= 0x0D) return TKeyCode((s + 0x76) << 8);   // the digit row
    return TKeyCode(s << 8);
}

// Alt with a letter of code page 866: a Russian letter is Alt with the key it is on, as
// a PC keyboard gives it whatever the layout (Alt+В is Alt+D); other letters keep their
// character, with the Alt bit in the shift state.
TKeyCode AltOfLetter(uint8_t c) {
    if (char key = KeyOfCyrillic(c)) return AltOfChar(uint8_t(key));
    return TKeyCode(c);
}

// Ctrl with a printable ASCII character.
TKeyCode CtrlOfChar(uint8_t c) {
    if (uint8_t s = ScanCodeOfLetter(char(c))) return TKeyCode(s << 8 | ((c & 0x1F)));
    switch (c) {
        case '@': case '2': return kbCtrlAt;
        case '[': case '{': return 0x1A1B;
        case '\\': case '|': return 0x2B1C;
        case ']': case '}': return 0x1B1D;
        case '^': case '6': return 0x071E;
        case '_': case '-': return 0x0C1F;
        default: return KeyOfChar(c);
    }
}

// Keys for the bytes below 0x20 and 0x7F, plain or after Esc (Alt).
void ControlKey(uint8_t b, bool alt, TKeyCode& code, uint8_t& shift) {
    shift = alt ? kbAltShift : 0;
    switch (b) {
        case 0x08: case 0x7F: code = alt ? kbAltBack : kbBack; return;
        case 0x09: code = alt ? kbAltTab : kbTab; return;
        case 0x0D: code = alt ? kbAltEnter : kbEnter; return;
        default: break;
    }
    shift |= kbCtrlShift;
    static constexpr uint8_t kPunct[4] = {'\\', ']', '6', '-'};   // 0x1C..0x1F
    if (b == 0) code = alt ? kbAltSpace : kbCtrlAt;
    else if (b >= 0x1C) code = alt ? AltOfChar(kPunct[b - 0x1C]) : CtrlOfChar(kPunct[b - 0x1C]);
    else code = alt ? GetAltCode(char('A' + b - 1)) : KeyOfChar(b);
}

// A key for a Unicode code point with modifiers (kitty's CSI u, xterm's CSI 27 ~).
bool KeyOfCodePoint(int cp, int mods, TKeyCode& code, uint8_t& shift) {
    shift = ShiftBits(mods);
    switch (cp) {
        case 9: code = CodeOf(bTab, mods); return true;
        case 13: code = CodeOf(bEnter, mods); return true;
        case 27: code = CodeOf(bEscape, mods); return true;
        case 8: case 127: code = CodeOf(bBack, mods); return true;
        default: break;
    }
    // Kitty sends no other code point below 32; mintty's CSI 1;5u (Ctrl+5) would come
    // out as Ctrl+A, a control letter no key was pressed for.
    if (cp < 0x20) return false;
    if (cp < 0x7F) {
        uint8_t c = uint8_t(cp);
        if ((mods & mShift) && c >= 'a' && c <= 'z') c = uint8_t(c - 32);
        if (mods & (mAlt | mMeta)) code = AltOfChar(c);
        else if (mods & mCtrl) code = CtrlOfChar(c);
        else code = KeyOfChar(c);
        return code != 0;
    }
    int b = UnicodeToCp866(char32_t(cp));
    if (b < 0x80) return false;   // no byte, or one of the graphics glyphs below 0x20
    code = (mods & (mAlt | mMeta)) ? AltOfLetter(uint8_t(b)) : TKeyCode(b);
    return true;
}

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that starts none.
int Utf8Length(uint8_t b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b < 0xE0) return 2;
    if (b >= 0xE0 && b < 0xF0) return 3;
    if (b >= 0xF0 && b < 0xF5) return 4;
    return 0;
}

// Whether b may follow the lead byte: no overlong form, no surrogate, nothing past U+10FFFF.
bool SecondByteFits(uint8_t lead, uint8_t b) {
    switch (lead) {
        case 0xE0: return b >= 0xA0 && b <= 0xBF;
        case 0xED: return b >= 0x80 && b <= 0x9F;
        case 0xF0: return b >= 0x90 && b <= 0xBF;
        case 0xF4: return b >= 0x80 && b <= 0x8F;
        default: return (b & 0xC0) == 0x80;
    }
}

// Checks the UTF-8 sequence at s[0]: its length when whole, 0 when s ends inside it,
// or minus the count of bytes to drop when it is broken (the byte that broke it is
// read on its own).
int CheckUtf8(std::string_view s) {
    int len = Utf8Length(uint8_t(s[0]));
    if (len == 0) return -1;
    for (int i = 1; i < len; ++i) {
        if (size_t(i) >= s.size()) return 0;
        auto b = uint8_t(s[i]);
        if (i == 1 ? !SecondByteFits(uint8_t(s[0]), b) : (b & 0xC0) != 0x80) return -i;
    }
    return len;
}

char32_t DecodeWhole(std::string_view s, int len) {
    if (len == 1) return uint8_t(s[0]);
    char32_t u = uint8_t(s[0]) & (0xFF >> (len + 1));
    for (int i = 1; i < len; ++i) u = (u << 6) | (uint8_t(s[i]) & 0x3F);
    return u;
}

// Base keys of the CSI n ~ forms; shifted marks rxvt's F13-F20 (Shift+F3..F10).
struct TildeKey { int Code; Base Key; bool Shifted; };
constexpr TildeKey kTilde[] = {
    {1, bHome, false}, {2, bIns, false}, {3, bDel, false}, {4, bEnd, false},
    {5, bPgUp, false}, {6, bPgDn, false}, {7, bHome, false}, {8, bEnd, false},
    {11, bF1, false}, {12, bF2, false}, {13, bF3, false}, {14, bF4, false}, {15, bF5, false},
    {17, bF6, false}, {18, bF7, false}, {19, bF8, false}, {20, bF9, false}, {21, bF10, false},
    {23, bF11, false}, {24, bF12, false},
    {25, bF3, true}, {26, bF4, true}, {28, bF5, true}, {29, bF6, true},
    {31, bF7, true}, {32, bF8, true}, {33, bF9, true}, {34, bF10, true},
};

// Final bytes shared by CSI 1;m X and SS3 X.
Base BaseOfFinal(uint8_t f) {
    switch (f) {
        case 'A': return bUp;
        case 'B': return bDown;
        case 'C': return bRight;
        case 'D': return bLeft;
        case 'H': return bHome;
        case 'F': return bEnd;
        case 'P': return bF1;
        case 'Q': return bF2;
        case 'R': return bF3;
        case 'S': return bF4;
        default: return bNone;
    }
}

// rxvt's lower-case arrows: CSI a-d with Shift, SS3 a-d with Ctrl.
Base RxvtArrow(uint8_t f) {
    switch (f) {
        case 'a': return bUp;
        case 'b': return bDown;
        case 'c': return bRight;
        case 'd': return bLeft;
        default: return bNone;
    }
}

// The application keypad's SS3 finals and what the keys type.
uint8_t KeypadChar(uint8_t f) {
    if (f >= 'p' && f <= 'y') return uint8_t('0' + (f - 'p'));
    switch (f) {
        case 'j': return '*';
        case 'k': return '+';
        case 'l': return ',';
        case 'm': return '-';
        case 'n': return '.';
        case 'o': return '/';
        case 'X': return '=';
        default: return 0;
    }
}

constexpr int kParamMax = 65535;
constexpr size_t kMaxSeq = 64;
constexpr size_t kMaxString = 4096;

}  // namespace

void TTermInput::Key(TKeyCode code, uint8_t shift) {
    if (code != kbNoKey) Events.push_back(TEvent::KeyDown(code, shift));
}

bool TTermInput::TakeEvent(TEvent& ev) {
    if (Events.empty()) return false;
    ev = Events.front();
    Events.pop_front();
    return true;
}

void TTermInput::Reset() {
    Buf.clear();
    InPaste = PasteBreak = SkipCsi = SkipString = false;
    Held = 0;
    LastMouse = {-1, -1};
    LastMouseButtons = 0;
}

int64_t TTermInput::Deadline() const {
    if (Buf.empty()) return -1;
    bool onlyEsc = !InPaste && Buf.find_first_not_of(char(kEsc)) == std::string::npos;
    return PendingSince + (onlyEsc ? EscTimeoutUs : SeqTimeoutUs);
}

void TTermInput::Feed(std::string_view bytes, int64_t nowUs) {
    if (!Buf.empty() && nowUs >= Deadline()) Parse(true);
    Buf.append(bytes);
    Parse(false);
    if (!Buf.empty()) PendingSince = nowUs;
}

void TTermInput::Timeout(int64_t nowUs) {
    if (!Buf.empty() && nowUs >= Deadline()) Parse(true);
}

void TTermInput::Flush() { Parse(true); }

void TTermInput::Parse(bool force) {
    size_t pos = 0;
    while (pos < Buf.size()) {
        std::string_view s(Buf);
        s.remove_prefix(pos);
        if (SkipCsi) {
            // The rest of a sequence too long to be one we know.
            auto b = uint8_t(s[0]);
            if (b >= 0x20 && b <= 0x3F) { ++pos; continue; }
            SkipCsi = false;
            if (b >= 0x40 && b <= 0x7E) ++pos;
            continue;
        }
        if (SkipString) {
            size_t n = SkipStringBytes(s);
            if (n == 0 && SkipString) {
                if (!force) break;
                SkipString = false;
            }
            pos += n;
            continue;
        }
        bool needMore = false;
        size_t n = InPaste ? ParsePaste(s, force) : ParseOne(s, force, needMore);
        if (n == 0) break;
        pos += n;
    }
    Buf.erase(0, pos);
}

size_t TTermInput::ParseOne(std::string_view s, bool force, bool& needMore) {
    auto b = uint8_t(s[0]);
    if (b != kEsc) {
        if (b < 0x20 || b == 0x7F) {
            TKeyCode code;
            uint8_t shift;
            ControlKey(b, false, code, shift);
            Key(code, shift);
            return 1;
        }
        return ParseText(s, force, needMore, false);
    }
    if (s.size() < 2) {
        if (!force) { needMore = true; return 0; }
        Key(kbEsc, 0);
        return 1;
    }
    auto c = uint8_t(s[1]);
    if (c == kEsc) {
        // Esc Esc: Alt with a sequence (Esc Esc [ A is Alt+Up), else Esc pressed twice.
        if (s.size() < 3) {
            if (!force) { needMore = true; return 0; }
            Key(kbEsc, 0);
            return 1;
        }
        auto d = uint8_t(s[2]);
        if (d == '[' || d == 'O') {
            size_t n = ParseEsc(s.substr(1), force, needMore, true);
            return n ? n + 1 : 0;
        }
        Key(kbEsc, 0);
        return 1;
    }
    if (c == '[' || c == 'O') return ParseEsc(s, force, needMore, false);
    if (c == 'P' || c == ']' || c == '_') return ParseString(s, force, needMore);
    if (c < 0x20 || c == 0x7F) {
        TKeyCode code;
        uint8_t shift;
        ControlKey(c, true, code, shift);
        Key(code, shift);
        return 2;
    }
    size_t n = ParseText(s.substr(1), force, needMore, true);
    return n ? n + 1 : 0;
}

size_t TTermInput::ParseEsc(std::string_view s, bool force, bool& needMore, bool alt) {
    return s[1] == '[' ? ParseCsi(s, force, needMore, alt) : ParseSs3(s, force, needMore, alt);
}

size_t TTermInput::ParseText(std::string_view s, bool force, bool& needMore, bool alt) {
    uint8_t shift = alt ? kbAltShift : 0;
    auto b = uint8_t(s[0]);
    if (b < 0x80) {
        Key(alt ? AltOfChar(b) : KeyOfChar(b), shift);
        return 1;
    }
    int len = CheckUtf8(s);
    if (len < 0) return size_t(-len);
    if (len == 0) {
        if (force) return s.size();
        needMore = true;
        return 0;
    }
    int c = UnicodeToCp866(DecodeWhole(s, len));
    if (c >= 0x80) Key(alt ? AltOfLetter(uint8_t(c)) : TKeyCode(c), shift);
    return size_t(len);
}

size_t TTermInput::GiveBack(std::string_view s, bool force, bool& needMore, bool alt) {
    if (!force) { needMore = true; return 0; }
    // Esc and the byte after it were typed as Alt+that byte; the rest is read on its own.
    if (alt) Key(kbEsc, 0);
    Key(AltOfChar(uint8_t(s[1])), kbAltShift);
    return 2;
}

// A control sequence read to its final byte: CSI, a private marker, parameters with
// their sub-parameters, intermediate bytes, the final byte.
struct TTermInput::Csi {
    uint8_t Priv = 0;      // < = > ? right after CSI
    int Params[8] = {};
    int Count = 0;
    int Event = 1;         // kitty's event type after the modifiers: 1 press, 2 repeat, 3 release
    bool Inter = false;    // an intermediate byte came before the final
    bool Bad = false;      // a byte where none belongs
    uint8_t Final = 0;

    int P(int k, int def) const { return k < Count && Params[k] >= 0 ? Params[k] : def; }
};

enum class TTermInput::Scan : uint8_t { Whole, Short, Broken, Overlong };

// Reads the sequence at s (ESC [ ...) into c. len is its length when Whole, the bytes
// to drop when Broken or Overlong.
TTermInput::Scan TTermInput::ScanCsi(std::string_view s, Csi& c, size_t& len) {
    size_t i = 2;
    if (auto b = uint8_t(s[2]); b >= 0x3C && b <= 0x3F) { c.Priv = b; i = 3; }
    int cur = -1, sub = 0;
    for (;; ++i) {
        if (i >= s.size()) return Scan::Short;
        if (i >= kMaxSeq) { len = i; return Scan::Overlong; }
        auto b = uint8_t(s[i]);
        if (b >= '0' && b <= '9') {
            if (c.Inter) c.Bad = true;
            else if (sub == 0) cur = std::min(kParamMax, (cur < 0 ? 0 : cur) * 10 + (b - '0'));
            else if (sub == 1 && c.Count == 1) c.Event = std::min(kParamMax, c.Event * 10 + (b - '0'));
            continue;
        }
        if (b == ';') {
            if (c.Count < 8) c.Params[c.Count++] = cur;
            cur = -1;
            sub = 0;
            continue;
        }
        if (b == ':') {
            if (++sub == 1 && c.Count == 1) c.Event = 0;
            continue;
        }
        if (b >= 0x3C && b <= 0x3F) { c.Bad = true; continue; }
        // rxvt's Shift form, CSI n $; with more parameters $ leads a final (CSI 4;1$y).
        if (b == '$' && !c.Priv && c.Count == 0 && cur >= 0 && !c.Inter) { c.Final = b; break; }
        if (b >= 0x20 && b <= 0x2F) { c.Inter = true; continue; }
        if (b >= 0x40 && b <= 0x7E) { c.Final = b; break; }
        // A byte no sequence holds: what came before is broken; read on from this byte.
        len = i;
        return Scan::Broken;
    }
    if (c.Count < 8) c.Params[c.Count++] = cur;
    len = i + 1;
    return Scan::Whole;
}

size_t TTermInput::ParseCsi(std::string_view s, bool force, bool& needMore, bool alt) {
    if (s.size() < 3) return GiveBack(s, force, needMore, alt);
    if (s[2] == '[') return ParseLinuxFKey(s, force, needMore, alt);
    if (s[2] == 'M') return ParseLegacyMouse(s, force, needMore, alt);
    Csi c;
    size_t len = 0;
    switch (ScanCsi(s, c, len)) {
        case Scan::Short: return GiveBack(s, force, needMore, alt);
        case Scan::Broken: return len;
        case Scan::Overlong: SkipCsi = true; return len;
        case Scan::Whole: break;
    }
    CsiEvent(c, alt);
    return len;
}

// The Linux console's F1-F5: ESC [ [ A..E.
size_t TTermInput::ParseLinuxFKey(std::string_view s, bool force, bool& needMore, bool alt) {
    if (s.size() < 4) return GiveBack(s, force, needMore, alt);
    auto d = uint8_t(s[3]);
    if (d >= 'A' && d <= 'E') {
        const int extra = alt ? mAlt : 0;
        Key(CodeOf(Base(bF1 + (d - 'A')), extra), ShiftBits(extra));
        return 4;
    }
    return (d >= 0x40 && d <= 0x7E) ? 4 : 3;
}

// The legacy mouse report: three bytes, each its value plus 32.
size_t TTermInput::ParseLegacyMouse(std::string_view s, bool force, bool& needMore, bool alt) {
    if (s.size() < 6) return GiveBack(s, force, needMore, alt);
    Mouse(uint8_t(s[3]) - 32, uint8_t(s[4]) - 32, uint8_t(s[5]) - 32, false, true);
    return 6;
}

void TTermInput::CsiEvent(const Csi& c, bool alt) {
    if (c.Bad || c.Inter) return;   // DECRPM (CSI 4;1$y) and the like
    if (c.Priv == '<') {
        if ((c.Final == 'M' || c.Final == 'm') && c.Count >= 3)
            Mouse(c.P(0, -1), c.P(1, -1), c.P(2, -1), c.Final == 'm', false);
        return;
    }
    if (c.Priv) return;            // answers to queries (device attributes, kitty's flags)
    if (c.Event == 3) return;      // kitty: a key let go
    const int extra = alt ? mAlt : 0;
    switch (c.Final) {
        case '~': case '$': case '^': case '@':
            CsiTildeKey(c, extra);
            return;
        case 'u': {   // kitty: CSI code ; mods u
            TKeyCode code;
            uint8_t shift;
            if (KeyOfCodePoint(c.P(0, 0), ModsOfParam(c.P(1, 1)) | extra, code, shift))
                Key(code, shift);
            return;
        }
        default:
            CsiFinalKey(c, extra);
    }
}

// CSI 1;m X for the cursor keys, Home, End and F1-F4; some terminals send the modifier
// alone (CSI m X). Focus reports (I, O), keypad 5 (E) and what we don't know are dropped.
void TTermInput::CsiFinalKey(const Csi& c, int extra) {
    if (Base k = RxvtArrow(c.Final); k != bNone) {
        int mods = mShift | extra;
        Key(CodeOf(k, mods), ShiftBits(mods));
        return;
    }
    Base k = BaseOfFinal(c.Final);
    if (k == bNone && c.Final != 'Z') return;
    // With two parameters a key has 1 first; CSI row;col R reports the cursor.
    if (c.Count >= 2 && c.P(0, 1) != 1) return;
    if (c.Final == 'R' && c.Count >= 2 && c.P(1, 1) > 16) return;
    int mods = c.Count >= 2 ? ModsOfParam(c.P(1, 1)) : (c.P(0, 1) > 1 ? ModsOfParam(c.P(0, 1)) : 0);
    if (c.Final == 'Z') { k = bTab; mods |= mShift; }
    mods |= extra;
    Key(CodeOf(k, mods), ShiftBits(mods));
}

// CSI n ~ and rxvt's CSI n $ (Shift), CSI n ^ (Ctrl), CSI n @ (both); xterm's
// modifyOtherKeys (CSI 27;m;code ~) and the start of a paste.
void TTermInput::CsiTildeKey(const Csi& c, int extra) {
    const int n = c.P(0, -1);
    if (c.Final == '~' && n == 27) {
        TKeyCode code;
        uint8_t shift;
        if (KeyOfCodePoint(c.P(2, 0), ModsOfParam(c.P(1, 1)) | extra, code, shift))
            Key(code, shift);
        return;
    }
    if (c.Final == '~' && n == 200) {
        InPaste = true;
        PasteBreak = false;
        PasteCount = 0;
        return;
    }
    int mods = c.Final == '~' ? ModsOfParam(c.P(1, 1))
             : c.Final == '$' ? mShift
             : c.Final == '^' ? mCtrl
                              : mCtrl | mShift;
    for (const TildeKey& t : kTilde) {
        if (t.Code != n) continue;
        mods |= extra | (t.Shifted ? mShift : 0);
        Key(CodeOf(t.Key, mods), ShiftBits(mods));
        return;
    }
}

// DCS (ESC P), OSC (ESC ]) and APC (ESC _) strings, ended by ST (ESC \) or BEL, come
// only as answers: read whole and dropped. What no terminator ends was typed instead
// (Alt+P and the keys after it) and is given back as such.
size_t TTermInput::ParseString(std::string_view s, bool force, bool& needMore) {
    for (size_t i = 2; i < s.size(); ++i) {
        auto b = uint8_t(s[i]);
        if (b == 0x07) return i + 1;
        if (b == kEsc) {
            if (i + 1 >= s.size()) break;
            if (s[i + 1] == '\\') return i + 2;
            return GiveBack(s, true, needMore, false);
        }
        if (b < 0x20 || b == 0x7F) return GiveBack(s, true, needMore, false);
        if (i >= kMaxString) { SkipString = true; return i; }
    }
    return GiveBack(s, force, needMore, false);
}

// The rest of a string sequence too long to be an answer we could want.
size_t TTermInput::SkipStringBytes(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto b = uint8_t(s[i]);
        if (b >= 0x20 && b != 0x7F) continue;
        if (b == kEsc && i + 1 >= s.size()) return i;   // wait for what follows it
        SkipString = false;
        if (b == 0x07) return i + 1;
        if (b == kEsc && s[i + 1] == '\\') return i + 2;
        return i;
    }
    return s.size();
}

size_t TTermInput::ParseSs3(std::string_view s, bool force, bool& needMore, bool alt) {
    const int extra = alt ? mAlt : 0;
    size_t i = 2;
    int mod = -1;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) {
        if (s[i] == ';') mod = -1;
        else mod = std::min(kParamMax, (mod < 0 ? 0 : mod) * 10 + (s[i] - '0'));
        if (++i >= kMaxSeq / 4) return i;
    }
    if (i >= s.size()) return GiveBack(s, force, needMore, alt);
    auto f = uint8_t(s[i]);
    int mods = ModsOfParam(mod) | extra;   // konsole: ESC O 2 P
    Base k = BaseOfFinal(f);
    if (k == bNone && (k = RxvtArrow(f)) != bNone) mods |= mCtrl;
    if (k != bNone) {
        Key(CodeOf(k, mods), ShiftBits(mods));
        return i + 1;
    }
    if (f == 'M') {
        Key(CodeOf(bEnter, mods), ShiftBits(mods));
        return i + 1;
    }
    if (uint8_t ch = KeypadChar(f)) {
        Key(KeyOfChar(ch), ShiftBits(mods));
        return i + 1;
    }
    if (i == 2) return GiveBack(s, true, needMore, alt);   // not a sequence: Alt+O
    return i + ((f >= 0x40 && f <= 0x7E) ? 1 : 0);
}

size_t TTermInput::ParsePaste(std::string_view s, bool force) {
    const std::string_view end = TermSeq::PasteEnd;
    size_t p = s.find(end);
    if (p != std::string_view::npos) {
        PasteText(s.substr(0, p));
        InPaste = false;
        return p + end.size();
    }
    size_t keep = 0;
    if (!force) {
        // Keep back what may be the start of the end mark or of a character.
        for (size_t k = std::min(s.size(), end.size() - 1); k > 0; --k)
            if (end.starts_with(s.substr(s.size() - k))) { keep = k; break; }
        if (keep == 0) {
            for (size_t k = 1; k <= 3 && k <= s.size(); ++k) {
                int len = Utf8Length(uint8_t(s[s.size() - k]));
                if (len > 1) {
                    if (size_t(len) > k) keep = k;
                    break;
                }
                if (len == 1) break;
            }
        }
    }
    size_t n = s.size() - keep;
    if (n > 0) PasteText(s.substr(0, n));
    return n;
}

// Pasted text is text: line breaks and tabs become blanks (a run of line breaks one
// blank, none at either end), other control characters are dropped, so nothing of a
// paste presses a button, closes a dialog or moves the focus, and what the user pasted
// is all there to see in the line.
void TTermInput::PasteText(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto b = uint8_t(s[i]);
        if (b == '\r' || b == '\n') {
            PasteBreak = PasteCount > 0;
            ++i;
            continue;
        }
        if (b == '\t') b = ' ';
        if (b < 0x20 || b == 0x7F) { ++i; continue; }
        if (b < 0x80) { PasteChar(b); ++i; continue; }
        int len = CheckUtf8(s.substr(i));
        if (len <= 0) { i += len < 0 ? size_t(-len) : s.size() - i; continue; }
        int c = UnicodeToCp866(DecodeWhole(s.substr(i), len));
        if (c >= 0x80) PasteChar(uint8_t(c));
        i += size_t(len);
    }
}

void TTermInput::PasteChar(uint8_t c) {
    if (PasteBreak) {
        PasteBreak = false;
        PasteChar(' ');
    }
    if (PasteCount >= MaxPasteChars) return;
    ++PasteCount;
    TEvent e = TEvent::KeyDown(c < 0x80 ? KeyOfChar(c) : TKeyCode(c));
    e.Key.Pasted = true;
    Events.push_back(e);
}

void TTermInput::Mouse(int b, int x, int y, bool release, bool legacy) {
    if (b < 0 || x < 1 || y < 1 || (b & 128)) return;
    static constexpr uint8_t kBit[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const int btn = b & 3;
    const TPoint where{x - 1, y - 1};
    TEvent e;
    e.Mouse.Where = where;
    e.Mouse.Shift = uint8_t(((b & 4) ? kbLeftShift : 0) | ((b & 8) ? kbAltShift : 0) |
                            ((b & 16) ? kbCtrlShift : 0));
    if (b & 64) {
        if (release || (b & 32) || btn > 1) return;   // wheels have no release; no sideways
        e.What = evMouseWheel;
        e.Mouse.Wheel = btn == 0 ? mwUp : mwDown;
        e.Mouse.Buttons = Held;
        Events.push_back(e);
        LastMouse = where;
        return;
    }
    if (b & 32) {
        if (btn == 3) Held = 0;
        else Held |= kBit[btn];
        if (where == LastMouse && Held == LastMouseButtons) return;
        e.What = evMouseMove;
    } else if (release || (legacy && btn == 3)) {
        // SGR names the button released; the legacy report does not.
        uint8_t before = Held;
        if (legacy || btn == 3) Held = 0;
        else Held &= uint8_t(~kBit[btn]);
        if (legacy && before == 0) return;
        e.What = evMouseUp;
    } else {
        if (btn == 3) return;
        Held |= kBit[btn];
        e.What = evMouseDown;
    }
    e.Mouse.Buttons = Held;
    Events.push_back(e);
    LastMouse = where;
    LastMouseButtons = Held;
}
