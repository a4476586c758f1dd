#include "platform/stream/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

bool TMemoryStream::DoRead(void* buf, size_t count) {
    int64_t size = int64_t(bytes_.size());
    if (pos_ > size || int64_t(count) > size - pos_) {
        pos_ = std::max(pos_, size);   // past what there was, as a file read leaves it
        return false;
    }
    std::memcpy(buf, bytes_.data() + pos_, count);
    pos_ += int64_t(count);
    return true;
}

bool TMemoryStream::DoWrite(const void* buf, size_t count) {
    // The stored formats address at most 2 GiB; a write beyond is refused, not attempted.
    if (pos_ > INT32_MAX || int64_t(count) > INT32_MAX - pos_) return false;
    size_t end = size_t(pos_) + count;
    if (end > bytes_.size()) bytes_.resize(end);
    std::memcpy(bytes_.data() + pos_, buf, count);
    pos_ = int64_t(end);
    return true;
}

// The size becomes the position, as a file's does (a position past the end extends it).
void TMemoryStream::DoTruncate() {
    if (pos_ > INT32_MAX) {
        Error(stWriteError);
        return;
    }
    bytes_.resize(size_t(pos_));
}
