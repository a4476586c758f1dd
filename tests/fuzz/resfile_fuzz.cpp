// Resource file reader: opens hostile bytes as a resource file, reads every entry, then
// goes on past a failed open (as a program that saves into a damaged library does),
// changes it, packs it into a new stream and reopens that: the keys must survive, and
// every entry the index kept lies inside the file.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/stream/MemoryStream.h"
#include "platform/stream/ResourceFile.h"
#include "platform/dialogs/DialogStreams.h"
#include "tests/platform/StreamTestTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterTestTypes(), RegisterViews(), RegisterDialogs(), true);
    (void)registered;

    TResourceFile rf(std::make_unique<TMemoryStream>(data, size));
    rf.Stream().Reset();
    for (int i = 0; i < rf.Count(); ++i) {
        rf.Get(rf.KeyAt(i));
        rf.Stream().Reset();   // go on with the next entry
    }

    if (rf.Count() > 0) rf.Delete(std::string(rf.KeyAt(0)));
    TTestItem item(42, "fuzz");
    rf.Put(&item, "fuzz");
    std::vector<std::string> keys;
    for (int i = 0; i < rf.Count(); ++i) keys.push_back(rf.KeyAt(i));

    auto packed = std::make_unique<TMemoryStream>();
    TMemoryStream* mem = packed.get();
    auto old = rf.SwitchTo(std::move(packed), true);
    rf.Flush();
    if (!mem->Ok()) std::abort();

    TResourceFile back(std::make_unique<TMemoryStream>(mem->Bytes()));
    if (!back.Stream().Ok() || back.Count() != int(keys.size())) std::abort();
    for (int i = 0; i < back.Count(); ++i)
        if (back.KeyAt(i) != keys[size_t(i)]) std::abort();
    auto again = back.Get<TTestItem>("fuzz");
    if (!again || again->Value != 42) std::abort();
    return 0;
}
