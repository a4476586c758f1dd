#include "platform/core/Keys.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/core/Cp866.h"

namespace {
// Scan codes of the letter keys A..Z on a QWERTY keyboard.
constexpr uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

uint8_t ScanCodeOfLetter(char c) {
    c = char(std::toupper(uint8_t(c)));
    return (c >= 'A' && c <= 'Z') ? kLetterScan[c - 'A'] : 0;
}

uint8_t ScanCodeOfChar(char c) {
    if (uint8_t s = ScanCodeOfLetter(c)) return s;
    switch (c) {
        case '1': case '!': return 0x02;
        case '2': case '@': return 0x03;
        case '3': case '#': return 0x04;
        case '4': case '$': return 0x05;
        case '5': case '%': return 0x06;
        case '6': case '^': return 0x07;
        case '7': case '&': return 0x08;
        case '8': case '*': return 0x09;
        case '9': case '(': return 0x0A;
        case '0': case ')': return 0x0B;
        case '-': case '_': return 0x0C;
        case '=': case '+': return 0x0D;
        case '[': case '{': return 0x1A;
        case ']': case '}': return 0x1B;
        case ';': case ':': return 0x27;
        case '\'': case '"': return 0x28;
        case '`': case '~': return 0x29;
        case '\\': case '|': return 0x2B;
        case ',': case '<': return 0x33;
        case '.': case '>': return 0x34;
        case '/': case '?': return 0x35;
        case ' ': return 0x39;
        case '\r': return 0x1C;
        case '\t': return 0x0F;
        case 8: return 0x0E;
        case 27: return 0x01;
        default: return 0;
    }
}

char GetAltChar(TKeyCode keyCode) {
    if ((keyCode & 0xFF) != 0) {
        // Alt+Space arrives with the library's own code.
        return 0;
    }
    uint8_t scan = uint8_t(keyCode >> 8);
    if (keyCode == kbAltSpace) return ' ';
    for (int i = 0; i < 26; ++i)
        if (kLetterScan[i] == scan) return char('A' + i);
    if (keyCode >= kbAlt1 && keyCode <= kbAlt9) return char('1' + ((keyCode - kbAlt1) >> 8));
    if (keyCode == kbAlt0) return '0';
    if (keyCode == kbAltMinus) return '-';
    if (keyCode == kbAltEqual) return '=';
    return 0;
}

TKeyCode GetAltCode(char c) {
    c = char(std::toupper(uint8_t(c)));
    if (c >= 'A' && c <= 'Z') return TKeyCode(kLetterScan[c - 'A'] << 8);
    if (c >= '1' && c <= '9') return TKeyCode(kbAlt1 + ((c - '1') << 8));
    if (c == '0') return kbAlt0;
    if (c == '-') return kbAltMinus;
    if (c == '=') return kbAltEqual;
    if (c == ' ') return kbAltSpace;
    return 0;
}

char GetCtrlChar(TKeyCode keyCode) {
    uint8_t ch = uint8_t(keyCode & 0xFF);
    return (ch >= 1 && ch <= 26) ? char('A' + ch - 1) : 0;
}

TKeyCode KeyOfChar(uint8_t c) {
    if (c >= 1 && c <= 26 && c != 8 && c != 9 && c != 13) {
        // Ctrl+letter.
        return TKeyCode((kLetterScan[c - 1] << 8) | c);
    }
    uint8_t scan = c < 0x80 ? ScanCodeOfChar(char(c)) : 0;
    return TKeyCode((scan << 8) | c);
}

TKeyCode ControlToArrow(TKeyCode key) {
    // The character decides, whatever scan code came with it.
    switch (GetCtrlChar(key)) {
        case 'S': return kbLeft;
        case 'D': return kbRight;
        case 'E': return kbUp;
        case 'X': return kbDown;
        case 'A': return kbHome;
        case 'F': return kbEnd;
        case 'G': return kbDel;
        case 'V': return kbIns;
        case 'R': return kbPgUp;
        case 'C': return kbPgDn;
        case 'H': return kbBack;
        default: return key;
    }
}

namespace {
struct TRussianKeys {
    std::array<uint8_t, 128> Letter{};   // by ASCII character
    std::array<char, 256> Key{};         // by code page 866 letter, both cases
    TRussianKeys() {
        const char* latin = "QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`";
        const std::string upper = Cp866(u8"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
        const std::string lower = Cp866(u8"йцукенгшщзхъфывапролджэячсмитьбюё");
        for (size_t i = 0; latin[i]; ++i) {
            const auto u = uint8_t(upper[i]);
            Letter[size_t(latin[i])] = u;
            if (latin[i] >= 'A' && latin[i] <= 'Z') Letter[size_t(latin[i] | 0x20)] = u;
            Key[u] = latin[i];
            Key[uint8_t(lower[i])] = latin[i];
        }
        // [ ] ; ' , . ` with Shift type the same letters in upper case.
        const char* shifted = "{}:\"<>~";
        const char* plain = "[];',.`";
        for (size_t i = 0; shifted[i]; ++i) Letter[size_t(shifted[i])] = Letter[size_t(plain[i])];
    }
};

const TRussianKeys& RussianKeys() {
    static const TRussianKeys keys;
    return keys;
}
}  // namespace

uint8_t CyrillicOnKey(char latin) {
    const auto c = uint8_t(latin);
    return c < 128 ? RussianKeys().Letter[c] : 0;
}

char KeyOfCyrillic(uint8_t cp866) { return RussianKeys().Key[cp866]; }
