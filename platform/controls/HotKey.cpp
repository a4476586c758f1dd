#include "platform/controls/HotKey.h"

#include "platform/app/Program.h"
#include "platform/core/Cp866.h"
#include "platform/views/Group.h"

uint8_t HotKey(std::string_view text) {
    size_t p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    uint8_t c = uint8_t(text[p + 1]);
    return c == '~' ? 0 : UpCase866(c);
}

TKeyCode ControlToArrow(TKeyCode key) {
    switch (key & 0xFF) {
        case 0x13: return kbLeft;
        case 0x04: return kbRight;
        case 0x05: return kbUp;
        case 0x18: return kbDown;
        case 0x01: return kbHome;
        case 0x06: return kbEnd;
        case 0x07: return kbDel;
        case 0x16: return kbIns;
        case 0x12: return kbPgUp;
        case 0x03: return kbPgDn;
        case 0x08: return kbBack;
        default: return key;
    }
}

bool IsHotKeyEvent(const TEvent& event, uint8_t hot, bool plainToo) {
    if (event.What != evKeyDown || hot == 0) return false;
    TKeyCode alt = hot < 0x80 ? GetAltCode(char(hot)) : 0;
    if (alt != 0 && event.Key.KeyCode == alt) return true;
    return plainToo && event.Key.CharCode() != 0 && UpCase866(event.Key.CharCode()) == hot;
}

bool EarlierSiblingTakes(const TView* self, const TEvent& event) {
    TGroup* owner = self->Owner;
    // In the focused phase the key goes to the current view alone.
    if (!owner || owner->Phase == phFocused) return false;
    int me = owner->IndexOf(self);
    for (int i = 0; i < me; ++i) {
        TView* v = owner->At(i);
        if (v->State & sfDisabled) continue;   // the group never offers it the key
        if (owner->Phase == phPreProcess && !(v->Options & ofPreProcess)) continue;
        if (owner->Phase == phPostProcess && !(v->Options & ofPostProcess)) continue;
        if (auto* h = dynamic_cast<const THotKeyed*>(v); h && h->TakesHotKey(event)) return true;
    }
    return false;
}

bool ShowMarkers() { return TProgram::AppPalette == apMonochrome; }
