#pragma once
// TResourceFile: objects stored under string keys in one stream, in the library's own
// resource file format, so that files written by programs of that library open here
// and ours open there.
//
// At the base position (the stream's position when the file is opened; every stored
// position counts from it):
//   header   "FBPR" (LongInt 0x52504246), LongInt ResSize, LongInt IndexPos
//   objects  each written with Put
//   index    at IndexPos: a sorted string collection stored without a type number:
//            Count, Limit, Delta, then {LongInt Pos, LongInt Size, key as a string}
//            per entry in key order, then the Duplicates byte
//   trailer  "FBBL" (LongInt 0x4C424246), LongInt ResSize + 8
// ResSize counts from the base to the end of the index. Opening looks for the block:
// an "MZ" executable image is skipped, "FB" with another kind (a help file) is skipped
// by its size; when none is found the file is empty (IndexPos 12) and the first Flush
// writes it at the base.
//
// Errors are the stream's: read Stream().Status after an operation. A damaged index
// (a bad count, a length past the end, keys out of order, an IndexPos inside the
// header or past the end) leaves the file empty with the status stReadError. An entry
// whose object would lie in the header or past the end of the file is left out of the
// index, the status stReadError too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/stream/Collection.h"
#include "platform/stream/Stream.h"

struct TResourceItem {
    int32_t Pos = 0;    // from the base
    int32_t Size = 0;   // bytes the stored object takes
    std::string Key;
};

template <>
struct TItemIO<TResourceItem> {
    static constexpr int MinSize = 9;
    static void Read(TStream& s, TResourceItem& item) {
        item.Pos = s.ReadI32();
        item.Size = s.ReadI32();
        item.Key = s.ReadStr();
    }
    static void Write(TStream& s, const TResourceItem& item) {
        s.WriteI32(item.Pos);
        s.WriteI32(item.Size);
        s.WriteStr(item.Key);
    }
};

class TResourceCollection : public TSortedCollectionOf<TResourceItem, std::string_view> {
public:
    using TSortedCollectionOf::TSortedCollectionOf;
    std::string_view KeyOf(const TResourceItem& item) const override { return item.Key; }
    int Compare(std::string_view a, std::string_view b) const override { return CompareStrings(a, b); }
};

class TResourceFile {
public:
    static constexpr uint32_t Magic = 0x52504246;       // "FBPR"
    static constexpr uint32_t BackLinkMagic = 0x4C424246;   // "FBBL"
    static constexpr int32_t HeaderSize = 12;

    // Takes the stream (an existing file, or a new empty one) and reads its index.
    explicit TResourceFile(std::unique_ptr<TStream> stream);
    // Flushes.
    ~TResourceFile();
    TResourceFile(const TResourceFile&) = delete;
    TResourceFile& operator=(const TResourceFile&) = delete;

    TStream& Stream() { return *stream_; }
    int Count() const { return index_.Count(); }
    // The key of entry i (0..Count-1) in key order.
    const std::string& KeyAt(int i) const { return index_.At(i).Key; }
    const TResourceItem& ItemAt(int i) const { return index_.At(i); }

    // The object stored under key; null when the key is absent or reading fails.
    std::unique_ptr<TStreamable> Get(std::string_view key) { return Get<TStreamable>(key); }
    template <class T>
    std::unique_ptr<T> Get(std::string_view key) {
        return SeekTo(key) ? stream_->Get<T>() : nullptr;
    }
    // Stores obj under key (at most 255 characters), replacing what the key held; the
    // old object's bytes stay as dead space until the file is packed.
    void Put(const TStreamable* obj, std::string_view key);
    // Removes the key from the index.
    void Delete(std::string_view key);
    // When something changed: writes the index and the trailer, then the header.
    void Flush();
    // Moves the resources to another stream, which starts at its position: pack copies
    // the objects in key order (leaving out dead space), otherwise the bytes up to the
    // index are copied as they are. The index is written there at the next Flush.
    // Returns the old stream.
    std::unique_ptr<TStream> SwitchTo(std::unique_ptr<TStream> stream, bool pack);

    // Whether opening found a resource block; a new file, or one of another kind (text,
    // a program without resources), has none and is empty here.
    bool Found() const { return found_; }
    int64_t BasePos() const { return basePos_; }
    int32_t IndexPos() const { return indexPos_; }
    bool Modified() const { return modified_; }

private:
    void Open();
    bool SeekTo(std::string_view key);

    std::unique_ptr<TStream> stream_;
    TResourceCollection index_{0, 8};
    int64_t basePos_ = 0;
    int32_t indexPos_ = HeaderSize;
    bool modified_ = false;
    bool found_ = false;
};
