// Collections and the objects in them: reads hostile bytes as one of the collection
// forms (the first byte chooses), and when that succeeds checks that storing and
// reading again is stable.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/stream/Collection.h"
#include "platform/stream/MemoryStream.h"
#include "platform/dialogs/DialogStreams.h"
#include "tests/platform/StreamTestTypes.h"

namespace {

// Reads one value of the chosen form and writes it back; false when reading failed.
bool Cycle(uint8_t form, TStream& in, TMemoryStream& out) {
    switch (form % 4) {
        case 0: {   // any object with its type number: collections, views, groups with links
            auto obj = in.Get();
            if (!in.Ok()) return false;
            out.Put(obj.get());
            break;
        }
        case 1: {
            TStringCollection c(in);
            if (!in.Ok()) return false;
            c.Store(out);
            break;
        }
        case 2: {
            TStringItems c(in);
            if (!in.Ok()) return false;
            c.Store(out);
            break;
        }
        default: {
            TCollection c(in);
            if (!in.Ok()) return false;
            c.Store(out);
            break;
        }
    }
    return out.Ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterTestTypes(), RegisterViews(), RegisterDialogs(), true);
    (void)registered;
    if (size == 0) return 0;
    uint8_t form = data[0];
    TMemoryStream in(data + 1, size - 1);
    TMemoryStream first;
    if (!Cycle(form, in, first)) return 0;
    // The first store may normalise (a Limit below Count, a Duplicates byte other than
    // 0 or 1, links outside their group); from then on the bytes must not change.
    TMemoryStream a(first.Bytes()), second;
    if (!Cycle(form, a, second)) std::abort();
    TMemoryStream b(second.Bytes()), third;
    if (!Cycle(form, b, third)) std::abort();
    if (second.Bytes() != third.Bytes()) std::abort();
    return 0;
}
