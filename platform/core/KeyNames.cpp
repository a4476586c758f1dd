#include "platform/core/KeyNames.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

struct Named {
    const char* name;
    TKeyCode plain, shift, ctrl, alt;
};

// Keys with their plain, Shift, Ctrl and Alt codes (0 where the BIOS has none).
constexpr Named kKeys[] = {
    {"F1", kbF1, kbShiftF1, kbCtrlF1, kbAltF1},       {"F2", kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {"F3", kbF3, kbShiftF3, kbCtrlF3, kbAltF3},       {"F4", kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {"F5", kbF5, kbShiftF5, kbCtrlF5, kbAltF5},       {"F6", kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {"F7", kbF7, kbShiftF7, kbCtrlF7, kbAltF7},       {"F8", kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {"F9", kbF9, kbShiftF9, kbCtrlF9, kbAltF9},       {"F10", kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {"F11", kbF11, kbShiftF11, kbCtrlF11, kbAltF11},  {"F12", kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {"Enter", kbEnter, kbEnter, kbCtrlEnter, kbAltEnter},
    {"Esc", kbEsc, kbEsc, 0, 0},
    {"Tab", kbTab, kbShiftTab, kbCtrlTab, kbAltTab},
    {"Backspace", kbBack, kbBack, kbCtrlBack, kbAltBack},
    {"Space", kbSpace, kbSpace, 0, kbAltSpace},
    {"Up", kbUp, kbUp, kbCtrlUp, kbAltUp},            {"Down", kbDown, kbDown, kbCtrlDown, kbAltDown},
    {"Left", kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},  {"Right", kbRight, kbRight, kbCtrlRight, kbAltRight},
    {"Home", kbHome, kbHome, kbCtrlHome, kbAltHome},  {"End", kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {"PgUp", kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},  {"PgDn", kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {"Ins", kbIns, kbShiftIns, kbCtrlIns, kbAltIns},  {"Del", kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {"PrtSc", 0, 0, kbCtrlPrtSc, 0},
};

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    return true;
}

}  // namespace

TKeyCode KeyByName(std::string_view name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), v, 16);
        return (ec == std::errc() && p == name.data() + name.size() && v <= 0xFFFF) ? TKeyCode(v) : 0;
    }
    bool shift = false, ctrl = false, alt = false;
    for (;;) {
        auto plus = name.find('+');
        if (plus == std::string_view::npos || plus + 1 >= name.size()) break;
        std::string_view mod = name.substr(0, plus);
        if (SameText(mod, "Shift")) shift = true;
        else if (SameText(mod, "Ctrl")) ctrl = true;
        else if (SameText(mod, "Alt")) alt = true;
        else return 0;
        name.remove_prefix(plus + 1);
    }
    for (const Named& k : kKeys) {
        if (!SameText(name, k.name)) continue;
        if (alt) return k.alt;
        if (ctrl) return k.ctrl;
        if (shift) return k.shift;
        return k.plain;
    }
    if (name.size() == 1) {
        char c = name[0];
        if (alt) return GetAltCode(c);
        if (ctrl) {
            char u = char(std::toupper(uint8_t(c)));
            return (u >= 'A' && u <= 'Z') ? KeyOfChar(uint8_t(u - '@')) : 0;
        }
        return KeyOfChar(uint8_t(c));
    }
    return 0;
}

std::string KeyName(TKeyCode code) {
    for (const Named& k : kKeys) {
        if (code == 0) break;
        if (code == k.plain) return k.name;
        if (code == k.shift) return std::string("Shift+") + k.name;
        if (code == k.ctrl) return std::string("Ctrl+") + k.name;
        if (code == k.alt) return std::string("Alt+") + k.name;
    }
    if (char c = GetAltChar(code)) return std::string("Alt+") + c;
    uint8_t ch = uint8_t(code & 0xFF);
    if (ch >= 1 && ch <= 26) return std::string("Ctrl+") + char('A' + ch - 1);
    if (ch >= 32 && ch < 127) return std::string("'") + char(ch) + "'";
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", code);
    return buf;
}
