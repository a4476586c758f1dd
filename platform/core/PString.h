#pragma once
// A record field "string of at most N characters": a length byte and N bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#pragma pack(push, 1)
template <size_t N>
struct PString {
    static_assert(N >= 1 && N <= 255);
    uint8_t Len = 0;
    char Data[N] = {};

    PString() = default;
    PString(std::string_view s) { Assign(s); }
    // Stores s cut to N characters; the bytes past the text are zeroed.
    void Assign(std::string_view s) {
        Len = uint8_t(std::min(s.size(), N));
        std::memcpy(Data, s.data(), Len);
        std::memset(Data + Len, 0, N - Len);
    }
    PString& operator=(std::string_view s) { Assign(s); return *this; }
    // The text; a length byte above N (a damaged record) is read as N.
    std::string str() const { return std::string(Data, std::min<size_t>(Len, N)); }
    std::string_view view() const { return std::string_view(Data, std::min<size_t>(Len, N)); }
    size_t size() const { return std::min<size_t>(Len, N); }
    bool empty() const { return Len == 0; }
    bool operator==(std::string_view s) const { return view() == s; }
};
#pragma pack(pop)
