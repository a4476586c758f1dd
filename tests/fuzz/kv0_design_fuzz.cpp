// Design loader: reads hostile bytes as a design dialog and, from the second byte on, as
// any stored object (an item view alone, an item window, the reorder collection). What
// loads must be written back as bytes that read again and are written again
// identically; whatever is read, the item list must hold exactly the windows alive,
// each linked to its view both ways, and nothing may stay behind once it is gone.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/Design.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/RegisterItems.h"
#include "platform/screen/Screen.h"
#include "platform/stream/MemoryStream.h"

namespace {

// Views and windows read here stay together: there is no desktop to take the windows.
void CheckLinks(const TDesign& design) {
    for (TDialogItem* item : *design.DesignItems) {
        if (!item->View) continue;
        TItemView* v = AsItemView(item->View);
        if (!v || v->Item != item) std::abort();
    }
}

template <class T>
void Exercise(const TDesign& design, T& obj) {
    CheckLinks(design);
    TMemoryStream out;
    out.Put(&obj);
    if (!out.Ok()) return;   // a view whose window went cannot be stored: refused, not written
    TMemoryStream in(out.Bytes());
    auto back = in.Get<T>();
    if (!back || !in.Ok() || in.Remaining() != 0) std::abort();
    CheckLinks(design);
    TMemoryStream again;
    again.Put(back.get());
    if (again.Bytes() != out.Bytes()) std::abort();

    if (auto* v = dynamic_cast<TView*>(back.get())) {
        std::vector<uint8_t> rec(v->DataSize() + 1u, 0);
        v->GetData(rec.data());
        TScreenBuffer screen(80, 25);
        TScreenBuffer* saved = Paint::Target;
        Paint::Target = &screen;
        v->PaintInto();
        Paint::Target = saved;
    }
    for (TDialogItem* item : *design.DesignItems) {
        std::vector<uint8_t> own(item->OwnDataSize() + 1u, 0);
        item->GetData(own.data());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterItems(), true);
    (void)registered;
    TDesign design;

    {
        TMemoryStream s(data, size);
        auto dialog = s.Get<TDesignDialog>();
        if (dialog && !s.Ok()) std::abort();
        if (dialog) Exercise(design, *dialog);
        // With no desktop the design takes nothing, and the dialog goes whole.
        if (dialog && design.Open(std::move(dialog))) std::abort();
    }
    if (design.DesignItems->Count() != 0) std::abort();
    if (size > 2) {
        TMemoryStream s(data + 1, size - 1);
        auto obj = s.Get();
        if (obj && !s.Ok()) std::abort();
        if (obj) Exercise(design, *obj);
        if (auto* v = dynamic_cast<TView*>(obj.get())) design.Adopt(*v);
    }
    // With no desktop, every window read stays with its view and goes with it.
    if (design.DesignItems->Count() != 0) std::abort();
    return 0;
}
