#pragma once
// The window that shows how far a compile has come: the elements written of all, and
// the bytes of the template copied. Its data is two 32-bit counters, the template bytes
// first, then the elements.
#include <cstdint>

#include "platform/views/Window.h"

class TProgressWindow : public TWindow {
public:
    TProgressWindow(int32_t items, int32_t templateSize);

    void SetData(const void* rec) override;
    uint16_t DataSize() override { return 8; }

    int32_t Items, TemplateSize;
    int32_t Elements = 0, Bytes = 0;

private:
    class TCounters;
    TCounters* Counters = nullptr;
};
