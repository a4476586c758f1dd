#include "platform/menus/MenuBox.h"

#include <algorithm>

namespace {
// Each frame row: the margin, the left edge, the filling, the right edge, the margin.
constexpr char kTop[] = " \xDA\xC4\xBF ";
constexpr char kBottom[] = " \xC0\xC4\xD9 ";
constexpr char kItem[] = " \xB3 \xB3 ";
constexpr char kLine[] = " \xC3\xC4\xB4 ";
constexpr uint8_t kSubMenuChar = 0x10;   // ►

// The box keeps the size its entries need; it is moved left and up to end inside
// bounds, as the library does.
TRect PlaceBox(const TRect& bounds, const TMenu* menu) {
    TPoint s = TMenuBox::SizeFor(menu);
    TRect r = bounds;
    if (r.A.X + s.X < r.B.X) r.B.X = r.A.X + s.X; else r.A.X = r.B.X - s.X;
    if (r.A.Y + s.Y < r.B.Y) r.B.Y = r.A.Y + s.Y; else r.A.Y = r.B.Y - s.Y;
    return r;
}
}  // namespace

TPoint TMenuBox::SizeFor(const TMenu* menu) {
    int w = 10, h = 2;
    if (menu) {
        for (const TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
            if (!p->IsLine()) {
                int l = CStrLen(p->Name) + 6;
                if (p->SubMenu)
                    l += 3;
                else if (!p->Param.empty())
                    l += int(p->Param.size()) + 2;
                w = std::max(w, l);
            }
            ++h;
        }
    }
    return {w, h};
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(PlaceBox(bounds, menu), menu, parentMenu) {
    State |= sfShadow;
    Options |= ofPreProcess;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) {
    if (!Menu || !item) return TRect();
    int y = 1;
    for (const TMenuItem* p = Menu->Items.get(); p; p = p->Next.get(), ++y)
        if (p == item) return TRect(2, y, Size.X - 2, y + 1);
    return TRect();
}

void TMenuBox::Draw() {
    uint8_t cNormal = uint8_t(GetColor(1));
    TDrawBuffer b;
    int y = 0;
    auto frameLine = [&](const char* chars, uint8_t fill) {
        b.MoveChar(0, uint8_t(chars[0]), cNormal, 1);
        b.MoveChar(1, uint8_t(chars[1]), cNormal, 1);
        b.MoveChar(2, uint8_t(chars[2]), fill, Size.X - 4);
        if (Size.X >= 4) {
            b.MoveChar(Size.X - 2, uint8_t(chars[3]), cNormal, 1);
            b.MoveChar(Size.X - 1, uint8_t(chars[4]), cNormal, 1);
        }
    };
    auto drawLine = [&] {
        if (y < Size.Y) WriteLine(0, y, Size.X, 1, b);
        ++y;
    };

    frameLine(kTop, cNormal);
    drawLine();
    if (Menu) {
        for (const TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
            if (p->IsLine()) {
                frameLine(kLine, cNormal);
            } else {
                uint16_t color = ItemColor(p);
                frameLine(kItem, uint8_t(color));
                // Text goes between the frame's inner blanks: columns 3 to Size.X - 4.
                int room = Size.X - 6;
                int right = Size.X - 3;
                int nameWidth = std::min(CStrLen(p->Name), std::max(room, 0));
                if (p->SubMenu) {
                    if (room >= nameWidth + 2) b.MoveChar(Size.X - 4, kSubMenuChar, uint8_t(color), 1);
                } else if (!p->Param.empty()) {
                    int at = right - int(p->Param.size());
                    // A key text that would run into the name is left out.
                    if (at > 3 + nameWidth) b.MoveStr(at, p->Param, uint8_t(color));
                }
                MoveCStrMax(b, 3, p->Name, color, room);
            }
            drawLine();
        }
    }
    frameLine(kBottom, cNormal);
    drawLine();
}
