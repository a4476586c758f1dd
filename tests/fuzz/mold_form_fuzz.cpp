// Form loader: reads hostile bytes as a form file and, from the second byte on, as a
// typed object from a form library. A form that loads must be written back as bytes
// that read again and are written again identically, and must transfer its data and
// draw.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mold/forms/Form.h"
#include "platform/screen/Screen.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"

namespace {

void Exercise(TView& v) {
    TMemoryStream out;
    out.Put(&v);
    if (!out.Ok()) std::abort();
    TMemoryStream in(out.Bytes());
    auto back = in.Get<TView>();
    if (!back || !in.Ok() || in.Remaining() != 0) std::abort();
    TMemoryStream again;
    again.Put(back.get());
    if (again.Bytes() != out.Bytes()) std::abort();

    std::vector<uint8_t> rec(v.DataSize() + 1u, 0);
    v.GetData(rec.data());
    v.SetData(rec.data());
    TScreenBuffer screen(80, 25);
    TScreenBuffer* saved = Paint::Target;
    Paint::Target = &screen;
    v.PaintInto();
    Paint::Target = saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterObjects(), RegisterViews(), RegisterDialogs(), RegisterForms(), true);
    (void)registered;

    {
        TMemoryStream s(data, size);
        auto form = std::make_unique<TForm>(s);
        if (s.Ok()) {
            form->Awaken();
            Exercise(*form);
        }
    }
    if (size > 2) {
        TMemoryStream s(data + 1, size - 1);
        auto view = s.Get<TView>();
        if (view && !s.Ok()) std::abort();
        if (view) Exercise(*view);
    }
    return 0;
}
