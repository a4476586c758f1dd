#include "kv0/shell/Indicator.h"

TIndicator::TIndicator(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(text.substr(0, MaxText)) {
    GrowMode = gfGrowLoX | gfGrowHiX;
}

void TIndicator::Draw() {
    TDrawBuffer b;
    if (On) {
        uint8_t c = uint8_t(GetColor(0));
        b.MoveChar(0, ' ', c, Size.X);
        b.MoveStr(0, Text, c, Size.X);
    } else {
        b.MoveChar(0, ' ', uint8_t(GetColor(2)), Size.X);
    }
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TIndicator::Update() {
    if (Text.size() > MaxText) Text.resize(MaxText);
    // A lamp that stays lit while its letter changes must show the new letter too.
    if (Shown != On || (On && ShownText != Text)) {
        Shown = On;
        ShownText = Text;
        DrawView();
    }
}
