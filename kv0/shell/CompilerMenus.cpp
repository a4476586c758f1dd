#include "kv0/shell/CompilerMenus.h"

#include <array>

#include "kv0/shell/Commands.h"
#include "platform/core/Cp866.h"
#include "platform/core/Keys.h"

std::string HintUnitName;

TCompilerMenuBar::TCompilerMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuBar(bounds, std::move(menu)) {}

TMenuItem* TCompilerMenuBar::FindItem(char ch) {
    if (TMenuItem* p = TMenuBar::FindItem(ch)) return p;
    const auto c = char(CyrillicOnKey(ch));
    return c ? TMenuBar::FindItem(c) : nullptr;
}

std::unique_ptr<TMenuView> TCompilerMenuBar::NewSubView(const TRect& bounds, TMenu* menu,
                                                        TMenuView* parentMenu) {
    return std::make_unique<TCompilerMenuBox>(bounds, menu, parentMenu);
}

TCompilerMenuBox::TCompilerMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuBox(bounds, menu, parentMenu) {}

TMenuItem* TCompilerMenuBox::FindItem(char ch) {
    if (TMenuItem* p = TMenuBox::FindItem(ch)) return p;
    const auto c = char(CyrillicOnKey(ch));
    return c ? TMenuBox::FindItem(c) : nullptr;
}

TCompilerStatusLine::TCompilerStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TStatusLine(bounds, std::move(defs)) {}

void TCompilerStatusLine::HandleEvent(TEvent& event) {
    if (Deferred && (event.What & (evKeyDown | evMouseDown))) return;
    TStatusLine::HandleEvent(event);
}

std::string TCompilerStatusLine::Hint(uint16_t helpCtx) {
    switch (helpCtx) {
        case hcPlacing:
            return Cp866(u8"Укажите положение.Движение: лв.кнопка,") + "\x1B\x1A\x18\x19" +
                   Cp866(u8" Выход: пр.кнопка,<Enter>");
        case hcSaving: return Cp866(u8"Сохраняю ");
        case hcReading: return Cp866(u8"Читаю ");
        case hcCompiling: return Cp866(u8"Транслирую ") + HintUnitName;
        case hcPacking: return Cp866(u8"Сжимаю");
        case hcTip: return Cp866(u8"Совет");
        default: return {};
    }
}
