#pragma once
// A view that runs out of memory when it hears the broadcast cmGreedy: what any command
// that asks for more than there is does, for the tests of the event loop's answer.
#include <new>

#include "platform/views/View.h"

constexpr uint16_t cmGreedy = 60000;

class TGreedy : public TView {
public:
    TGreedy() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command == cmGreedy) throw std::bad_alloc();
        TView::HandleEvent(e);
    }
};
