// Palette file reader: hostile bytes either give three strings of 1 to 255 entries or
// are refused; nothing else.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mold/shell/Palettes.h"
#include "platform/stream/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream s(data, size);
    std::array<std::string, 3> strings;
    if (ReadPaletteStrings(s, strings)) {
        size_t used = 0;
        for (const std::string& p : strings) {
            if (p.empty() || p.size() > 255) std::abort();
            used += 1 + p.size();
        }
        if (used > size) std::abort();
    }
    return 0;
}
