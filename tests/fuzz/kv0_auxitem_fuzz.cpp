// The AuxItem loaders: hostile bytes read as a stored object (the numeric lines and the
// dialog that holds them, with the layer's views inside). An object that loads must be
// written back as bytes that read again and are written again identically, must take
// its own data back, check itself and draw. The rest of the bytes feed the lines'
// records (a real line must give back the value it was given) and CleanString.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kv0/shell/CleanString.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "kv0/shell/auxitem/NumText.h"
#include "platform/screen/Screen.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"
#include "platform/views/Group.h"

namespace {

// Everything but the dialog's own Valid, which would sound (and wait for) its tone.
void CheckLines(TView& v) {
    if (auto* g = dynamic_cast<TGroup*>(&v)) {
        for (int i = 0; i < g->Count(); ++i) CheckLines(*g->At(i));
        return;
    }
    v.Valid(cmValid);
    v.Valid(cmOK);
}

void FeedLines(TView& v, const uint8_t* rest, size_t restSize) {
    if (auto* g = dynamic_cast<TGroup*>(&v)) {
        for (int i = 0; i < g->Count(); ++i) FeedLines(*g->At(i), rest, restSize);
        return;
    }
    if (!dynamic_cast<TNumInputLine*>(&v)) return;
    std::vector<uint8_t> any(v.DataSize() + 1u, 0);
    for (size_t i = 0; i < any.size() && i < restSize; ++i) any[i] = rest[i];
    v.SetData(any.data());
    std::vector<uint8_t> back(any.size(), 0);
    v.GetData(back.data());
    // A real line left alone takes what it shows and gives back the value it was given.
    if (auto* real = dynamic_cast<TRealNumb*>(&v)) {
        if (FromReal48(back.data()) != FromReal48(any.data())) std::abort();
        if (!real->RangeInForce() && !real->Valid(cmOK)) std::abort();
    }
}

void Exercise(TView& v, const uint8_t* rest, size_t restSize) {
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

    // Any record at all, for the lines (other views' records may hold pointers).
    FeedLines(v, rest, restSize);
    CheckLines(v);

    TScreenBuffer screen(80, 25);
    TScreenBuffer* saved = Paint::Target;
    Paint::Target = &screen;
    v.PaintInto();
    Paint::Target = saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered =
        (RegisterObjects(), RegisterViews(), RegisterDialogs(), RegisterAuxItem(), true);
    (void)registered;

    {
        TMemoryStream s(data, size);
        auto view = s.Get<TView>();
        if (view && !s.Ok()) std::abort();
        if (view) {
            size_t used = size - size_t(s.Remaining());
            Exercise(*view, data + used, size - used);
        }
    }

    // The texts the lines and the generated code write, from the first bytes.
    if (size >= 8) {
        double v = FromReal48(data);
        uint8_t r[6];
        if (!ToReal48(v, r) || FromReal48(r) != v) std::abort();
        int width = data[6], decimals = int8_t(data[7]);
        // A text reads back unless its last digit, rounded up, shows more than the largest
        // 6-byte real ("1.701412E+0038"); the real line then shows one place less.
        auto readsBack = [](const std::string& text) {
            double back = 0;
            return ValReal(text, back) || std::fabs(std::strtod(text.c_str(), nullptr)) > Real48Max;
        };
        std::string e = StrReal(v, width);
        if (!readsBack(e)) std::abort();
        std::string f = StrReal(v, width, decimals);
        if (decimals >= 0 && !readsBack(f)) std::abort();
        double back = 0;
        StripZeros(f);
        std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);
        int32_t n = 0;
        if (ValLong(text, n) && !ValLong(StrLong(n, 0), n)) std::abort();
        ValReal(text, back);
        std::string clean = CleanString(text, data[0]);
        if (clean.size() > text.size()) std::abort();
    }
    return 0;
}
