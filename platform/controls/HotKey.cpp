#include "platform/controls/HotKey.h"

#include "platform/core/Cp866.h"
#include "platform/views/Group.h"

uint8_t HotKey(std::string_view text) {
    size_t p = text.find('~');
    if (p == std::string_view::npos || p + 1 >= text.size()) return 0;
    uint8_t c = uint8_t(text[p + 1]);
    return c == '~' ? 0 : UpCase866(c);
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

bool ShowMarkers() { return TView::AppPalette == apMonochrome; }
