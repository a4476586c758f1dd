#include "kv0/items/ProgressWindow.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Cp866.h"
#include "platform/core/Endian.h"

// The two lines of figures.
class TProgressWindow::TCounters : public TView {
public:
    TCounters(const TRect& bounds, TProgressWindow& window) : TView(bounds), Window(window) {}
    void Draw() override {
        const uint8_t color = uint8_t(GetColor(1));
        auto line = [&](int y, std::string text) {
            TDrawBuffer b;
            b.MoveChar(0, ' ', color, Size.X);
            b.MoveStr(0, text, color);
            WriteLine(0, y, Size.X, 1, b);
        };
        line(0, Cp866(u8"Элементов: ") + std::to_string(Window.Elements) + Cp866(u8" из ") +
                    std::to_string(Window.Items));
        line(1, Cp866(u8"Шаблон:    ") + std::to_string(Window.Bytes) + Cp866(u8" из ") +
                    std::to_string(Window.TemplateSize) + Cp866(u8" байт"));
    }
    // The colours of text in the window.
    const TPalette* GetPalette() const override {
        static const TPalette palette[] = {1, 6};
        return palette;
    }
    TProgressWindow& Window;
};

TProgressWindow::TProgressWindow(int32_t items, int32_t templateSize)
    : TWindow(TRect(0, 0, 40, 6), Cp866(u8"Трансляция"), wnNoNumber), Items(items), TemplateSize(templateSize) {
    Options |= ofCentered;
    Flags = 0;
    Palette = wpGrayWindow;
    Counters = &Insert(std::make_unique<TCounters>(TRect(2, 2, 38, 4), *this));
}

void TProgressWindow::SetData(const void* rec) {
    auto* p = static_cast<const uint8_t*>(rec);
    Bytes = int32_t(GetLE32(p));
    Elements = int32_t(GetLE32(p + 4));
    if (Counters) Counters->DrawView();
}
