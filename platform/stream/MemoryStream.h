#pragma once
// TMemoryStream: a stream over a growable byte vector. Tests build their fixtures in
// it, fuzz targets read hostile bytes from it, and resource files can live in one.
#include <cstdint>
#include <vector>

#include "platform/stream/Stream.h"

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    // Starts at position 0 over a copy of these bytes.
    explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    TMemoryStream(const uint8_t* data, size_t size) : bytes_(data, data + size) {}

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

protected:
    bool DoRead(void* buf, size_t count) override;
    bool DoWrite(const void* buf, size_t count) override;
    void DoSeek(int64_t pos) override { pos_ = pos; }
    int64_t DoGetPos() override { return pos_; }
    int64_t DoGetSize() override { return int64_t(bytes_.size()); }
    void DoTruncate() override;

private:
    std::vector<uint8_t> bytes_;
    int64_t pos_ = 0;
};
