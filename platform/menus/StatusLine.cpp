#include "platform/menus/StatusLine.h"

#include <algorithm>

#include "platform/views/Group.h"

namespace {
constexpr char kHintSeparator[] = "\xB3 ";   // "│ "
}  // namespace

TStatusItem::~TStatusItem() {
    std::unique_ptr<TStatusItem> p = std::move(Next);
    while (p) p = std::move(p->Next);
}

TStatusDef::~TStatusDef() {
    std::unique_ptr<TStatusDef> p = std::move(Next);
    while (p) p = std::move(p->Next);
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, TKeyCode keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
    auto p = std::make_unique<TStatusItem>();
    p->Text = std::move(text);
    p->KeyCode = keyCode;
    p->Command = command;
    p->Next = std::move(next);
    return p;
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max, std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
    auto p = std::make_unique<TStatusDef>();
    p->Min = min;
    p->Max = max;
    p->Items = std::move(items);
    p->Next = std::move(next);
    return p;
}

std::unique_ptr<TStatusItem> StdStatusKeys(std::unique_ptr<TStatusItem> next) {
    return NewStatusKey("", kbAltX, cmQuit,
           NewStatusKey("", kbF10, cmMenu,
           NewStatusKey("", kbAltF3, cmClose,
           NewStatusKey("", kbF5, cmZoom,
           NewStatusKey("", kbCtrlF5, cmResize,
           NewStatusKey("", kbF6, cmNext,
           NewStatusKey("", kbShiftF6, cmPrev,
           std::move(next))))))));
}

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
    Options |= ofPreProcess;
    EventMask = 0xFFFF;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

const TPalette* TStatusLine::GetPalette() const { return cpStatusLine; }

std::string TStatusLine::Hint(uint16_t) { return {}; }

void TStatusLine::FindItems() {
    const TStatusDef* d = Defs.get();
    while (d && (HelpCtx < d->Min || HelpCtx > d->Max)) d = d->Next.get();
    Items = d ? d->Items.get() : nullptr;
}

void TStatusLine::Update() {
    TView* p = TopView();
    uint16_t h = p ? p->GetHelpCtx() : hcNoContext;
    if (HelpCtx != h) {
        HelpCtx = h;
        FindItems();
        DrawView();
    }
}

std::unique_ptr<TStatusDef> TStatusLine::SwapDefs(std::unique_ptr<TStatusDef> defs) {
    std::swap(defs, Defs);
    Selected = nullptr;
    FindItems();
    DrawView();
    return defs;
}

void TStatusLine::Draw() {
    uint16_t cNormal = GetColor(0x0301), cSelect = GetColor(0x0604);
    uint16_t cNormDisabled = GetColor(0x0202), cSelDisabled = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(cNormal), Size.X);
    int i = 0;
    for (const TStatusItem* t = Items; t; t = t->Next.get()) {
        if (t->Text.empty()) continue;
        int l = CStrLen(t->Text);
        // An item that does not fit is not shown at all.
        if (i + l < Size.X) {
            uint16_t color;
            if (ItemEnabled(*t))
                color = t == Selected ? cSelect : cNormal;
            else
                color = t == Selected ? cSelDisabled : cNormDisabled;
            b.MoveChar(i, ' ', uint8_t(color), 1);
            b.MoveCStr(i + 1, t->Text, color);
            b.MoveChar(i + l + 1, ' ', uint8_t(color), 1);
        }
        i += l + 2;
    }
    if (i < Size.X - 2) {
        std::string hint = Hint(HelpCtx);
        if (!hint.empty()) {
            b.MoveStr(i, kHintSeparator, uint8_t(cNormal));
            i += 2;
            b.MoveStr(i, hint, uint8_t(cNormal), Size.X - i);
        }
    }
    WriteLine(0, 0, Size.X, 1, b);
}

TStatusItem* TStatusLine::ItemAt(TPoint local) {
    if (local.Y != 0 || local.X < 0) return nullptr;
    int i = 0;
    for (TStatusItem* t = Items; t; t = t->Next.get()) {
        if (t->Text.empty()) continue;
        int l = CStrLen(t->Text);
        // Only what is drawn can be clicked.
        if (i + l < Size.X && local.X >= i && local.X < std::min(i + l + 2, Size.X)) return t;
        i += l + 2;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            do {
                TStatusItem* p = ItemAt(MakeLocal(event.Mouse.Where));
                if (p != Selected) {
                    Selected = p;
                    DrawView();
                }
            } while (MouseEvent(event, evMouseMove));
            // The item under the mouse where the button comes up is the one chosen.
            TStatusItem* t = ItemAt(MakeLocal(event.Mouse.Where));
            Selected = nullptr;
            DrawView();
            if (t && t->Command != 0 && ItemEnabled(*t))
                PutEvent(TEvent::Command(evCommand, t->Command, nullptr));
            ClearEvent(event);
            break;
        }
        case evKeyDown:
            if (event.Key.KeyCode == kbNoKey) break;
            for (const TStatusItem* t = Items; t; t = t->Next.get()) {
                if (t->KeyCode == event.Key.KeyCode && CommandEnabled(t->Command)) {
                    event = TEvent::Command(evCommand, t->Command, nullptr);
                    return;
                }
            }
            break;
        case evBroadcast:
            if (event.Message.Command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}

bool TStatusLine::ItemEnabled(const TStatusItem& item) const { return CommandEnabled(item.Command); }

bool TStatusLine::HasHiddenKey(TKeyCode key) const {
    if (key == kbNoKey) return false;
    for (const TStatusItem* t = Items; t; t = t->Next.get())
        if (t->Text.empty() && t->KeyCode == key && CommandEnabled(t->Command)) return true;
    return false;
}
