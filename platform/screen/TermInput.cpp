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
        case kEsc: code = alt ? kbAltEsc : kbEsc; return;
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
    if (cp <= 0) return false;
    if (cp < 0x20) {
        ControlKey(uint8_t(cp), (mods & (mAlt | mMeta)) != 0, code, shift);
        shift |= ShiftBits(mods);
        return true;
    }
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
    code = TKeyCode(b);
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

// Checks the UTF-8 sequence at s[0]: its length when whole, 0 when s ends inside it,
// or minus the count of bytes to drop when it is broken.
int CheckUtf8(std::string_view s) {
    int len = Utf8Length(uint8_t(s[0]));
    if (len == 0) return -1;
    for (int i = 1; i < len; ++i) {
        if (size_t(i) >= s.size()) return 0;
        if ((uint8_t(s[i]) & 0xC0) != 0x80) return -i;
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
    InPaste = PasteLastCr = SkipCsi = false;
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
        // Esc Esc: Alt with a sequence (Esc Esc [ A is Alt+Up), or Alt+Esc.
        if (s.size() < 3) {
            if (!force) { needMore = true; return 0; }
            Key(kbAltEsc, kbAltShift);
            return 2;
        }
        auto d = uint8_t(s[2]);
        if (d == '[' || d == 'O') {
            size_t n = ParseEsc(s.substr(1), force, needMore, true);
            return n ? n + 1 : 0;
        }
        Key(kbAltEsc, kbAltShift);
        return 2;
    }
    if (c == '[' || c == 'O') return ParseEsc(s, force, needMore, false);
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
    if (c >= 0x80) Key(TKeyCode(c), shift);
    return size_t(len);
}

size_t TTermInput::ParseCsi(std::string_view s, bool force, bool& needMore, bool alt) {
    const int extra = alt ? mAlt : 0;
    if (s.size() < 3) {
        if (!force) { needMore = true; return 0; }
        Key(AltOfChar('['), kbAltShift);   // Alt+[ typed alone
        return 2;
    }
    auto c = uint8_t(s[2]);
    if (c == '[') {
        // The Linux console's F1-F5: ESC [ [ A..E.
        if (s.size() < 4) {
            if (!force) { needMore = true; return 0; }
            return s.size();
        }
        auto d = uint8_t(s[3]);
        if (d >= 'A' && d <= 'E') {
            Base k = Base(bF1 + (d - 'A'));
            Key(CodeOf(k, extra), ShiftBits(extra));
            return 4;
        }
        return (d >= 0x40 && d <= 0x7E) ? 4 : 3;
    }
    if (c == 'M') {
        // The legacy mouse report: three bytes, each its value plus 32.
        if (s.size() < 6) {
            if (!force) { needMore = true; return 0; }
            return s.size();
        }
        Mouse(uint8_t(s[3]) - 32, uint8_t(s[4]) - 32, uint8_t(s[5]) - 32, false, true);
        return 6;
    }

    size_t i = 2;
    uint8_t priv = 0;
    if (c >= 0x3C && c <= 0x3F) { priv = c; i = 3; }
    int params[8];
    int np = 0, cur = -1;
    bool sub = false, bad = false, inter = false;
    uint8_t final = 0;
    for (;; ++i) {
        if (i >= s.size()) {
            if (!force) { needMore = true; return 0; }
            return s.size();
        }
        if (i >= kMaxSeq) { SkipCsi = true; return i; }
        auto b = uint8_t(s[i]);
        if (b >= '0' && b <= '9') {
            if (inter) bad = true;
            else if (!sub) cur = std::min(kParamMax, (cur < 0 ? 0 : cur) * 10 + (b - '0'));
            continue;
        }
        if (b == ';') {
            if (np < 8) params[np++] = cur;
            cur = -1;
            sub = false;
            continue;
        }
        if (b == ':') { sub = true; continue; }
        if (b >= 0x3C && b <= 0x3F) { bad = true; continue; }
        if (b == '$' && !priv) { final = b; break; }   // rxvt's Shift form
        if (b >= 0x20 && b <= 0x2F) { inter = true; continue; }
        if (b >= 0x40 && b <= 0x7E) { final = b; break; }
        // A byte no sequence holds: what came before is broken; read on from this byte.
        return i;
    }
    if (np < 8) params[np++] = cur;
    const size_t len = i + 1;
    if (bad || inter) return len;
    auto P = [&](int k, int def) { return k < np && params[k] >= 0 ? params[k] : def; };

    if (priv == '<') {
        if ((final == 'M' || final == 'm') && np >= 3)
            Mouse(P(0, -1), P(1, -1), P(2, -1), final == 'm', false);
        return len;
    }
    if (priv) return len;   // answers to queries we don't make

    TKeyCode code;
    uint8_t shift;
    if (Base k = BaseOfFinal(final); k != bNone || final == 'Z') {
        // CSI 1;m X. Some terminals send the modifier alone: CSI m X.
        int mods = np >= 2 ? ModsOfParam(P(1, 1)) : (P(0, 1) > 1 ? ModsOfParam(P(0, 1)) : 0);
        if (final == 'Z') { k = bTab; mods |= mShift; }
        mods |= extra;
        Key(CodeOf(k, mods), ShiftBits(mods));
        return len;
    }
    if (Base k = RxvtArrow(final); k != bNone) {
        int mods = mShift | extra;
        Key(CodeOf(k, mods), ShiftBits(mods));
        return len;
    }
    switch (final) {
        case '~': case '$': case '^': case '@': {
            int n = P(0, -1);
            if (final == '~' && n == 27) {   // xterm's modifyOtherKeys
                if (KeyOfCodePoint(P(2, 0), ModsOfParam(P(1, 1)) | extra, code, shift))
                    Key(code, shift);
                return len;
            }
            if (final == '~' && n == 200) {
                InPaste = true;
                PasteLastCr = false;
                return len;
            }
            int mods = final == '~' ? ModsOfParam(P(1, 1))
                     : final == '$' ? mShift
                     : final == '^' ? mCtrl
                                    : mCtrl | mShift;
            for (const TildeKey& t : kTilde) {
                if (t.Code != n) continue;
                mods |= extra | (t.Shifted ? mShift : 0);
                Key(CodeOf(t.Key, mods), ShiftBits(mods));
                break;
            }
            return len;
        }
        case 'u':   // kitty: CSI code ; mods u
            if (KeyOfCodePoint(P(0, 0), ModsOfParam(P(1, 1)) | extra, code, shift))
                Key(code, shift);
            return len;
        default:    // focus reports (I, O), keypad 5 (E) and what we don't know
            return len;
    }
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
    if (i >= s.size()) {
        if (!force) { needMore = true; return 0; }
        if (i == 2) {
            Key(AltOfChar('O'), kbAltShift);   // Alt+O typed alone
            return 2;
        }
        return s.size();
    }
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
    if (i == 2) {
        // Not a sequence: Alt+O, and what follows is read on its own.
        Key(AltOfChar('O'), kbAltShift);
        return 2;
    }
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

void TTermInput::PasteText(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto b = uint8_t(s[i]);
        bool lastCr = PasteLastCr;
        PasteLastCr = false;
        if (b == '\r') { Key(kbEnter, 0); PasteLastCr = true; ++i; continue; }
        if (b == '\n') { if (!lastCr) Key(kbEnter, 0); ++i; continue; }
        if (b == '\t') { Key(kbTab, 0); ++i; continue; }
        if (b < 0x20 || b == 0x7F) { ++i; continue; }   // no control keys from a paste
        if (b < 0x80) { Key(KeyOfChar(b), 0); ++i; continue; }
        int len = CheckUtf8(s.substr(i));
        if (len <= 0) { i += len < 0 ? size_t(-len) : s.size() - i; continue; }
        int c = UnicodeToCp866(DecodeWhole(s.substr(i), len));
        if (c >= 0x80) Key(TKeyCode(c), 0);
        i += size_t(len);
    }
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
