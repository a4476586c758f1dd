#include "kv0/shell/CompilerMenus.h"

#include <array>

#include "kv0/shell/Commands.h"
#include "platform/core/Cp866.h"

std::string HintUnitName;

namespace {

struct TKeyTable {
    std::array<char, 128> Letter{};
    TKeyTable() {
        const char* latin = "QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`";
        std::string cyr = Cp866(u8"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
        for (size_t i = 0; latin[i]; ++i) {
            Letter[size_t(latin[i])] = cyr[i];
            char lower = char(latin[i] | 0x20);
            if (latin[i] >= 'A' && latin[i] <= 'Z') Letter[size_t(lower)] = cyr[i];
        }
        // The keys of [ ] ; ' , . ` give the same letters with Shift as their upper
        // case partners on a Russian keyboard.
        const char* shifted = "{}:\"<>~";
        const char* plain = "[];',.`";
        for (size_t i = 0; shifted[i]; ++i) Letter[size_t(shifted[i])] = Letter[size_t(plain[i])];
    }
};

const TKeyTable& Keys() {
    static const TKeyTable t;
    return t;
}

}  // namespace

char CyrillicOnKey(char latin) {
    uint8_t c = uint8_t(latin);
    return c < 128 ? Keys().Letter[c] : 0;
}

TCompilerMenuBar::TCompilerMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuBar(bounds, std::move(menu)) {}

TMenuItem* TCompilerMenuBar::FindItem(char ch) {
    if (TMenuItem* p = TMenuBar::FindItem(ch)) return p;
    char c = CyrillicOnKey(ch);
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
    char c = CyrillicOnKey(ch);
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
