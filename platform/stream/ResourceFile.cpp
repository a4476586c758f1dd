#include "platform/stream/ResourceFile.h"

#include "platform/core/Endian.h"

TResourceFile::TResourceFile(std::unique_ptr<TStream> stream) : stream_(std::move(stream)) { Open(); }

TResourceFile::~TResourceFile() { Flush(); }

void TResourceFile::Open() {
    TStream& s = *stream_;
    basePos_ = s.GetPos();
    int64_t size = s.GetSize();
    if (!s.Ok()) {
        basePos_ = 0;
        return;
    }
    bool found = false;
    while (basePos_ <= size - 8) {
        uint8_t h[8];
        s.Seek(basePos_);
        s.Read(h, sizeof h);
        if (!s.Ok()) break;
        int64_t next;
        if (h[0] == 'M' && h[1] == 'Z') {
            // An executable image: PageCount pages of 512 bytes, the last one LastCount
            // bytes long (0: full).
            int64_t lastCount = GetLE16(h + 2), pageCount = GetLE16(h + 4);
            next = basePos_ + pageCount * 512 - ((-lastCount) & 511);
        } else if (h[0] == 'F' && h[1] == 'B') {
            if (h[2] == 'P' && h[3] == 'R') {
                found = true;
                break;
            }
            next = basePos_ + int64_t(int32_t(GetLE32(h + 4))) + 8;
        } else {
            break;
        }
        if (next <= basePos_) break;   // a damaged size would go round for ever
        basePos_ = next;
    }
    if (!s.Ok()) return;
    if (!found) {
        // Appending after an image that claims more than the file holds starts at the end.
        if (basePos_ > size) basePos_ = size;
        indexPos_ = HeaderSize;
        return;
    }
    found_ = true;
    s.Seek(basePos_ + 8);
    int32_t indexPos = s.ReadI32();
    if (!s.Ok()) return;
    if (indexPos < HeaderSize || basePos_ + indexPos > size) {
        s.Error(stReadError);
        return;
    }
    s.Seek(basePos_ + indexPos);
    TResourceCollection index(s);
    if (s.Ok() && !index.InOrder()) s.Error(stReadError);
    if (!s.Ok()) return;
    index_ = std::move(index);
    indexPos_ = indexPos;
    // An entry whose bytes would lie in the header or past the end is dropped; the
    // others stay readable for a caller that goes on after the status.
    for (int i = index_.Count() - 1; i >= 0; --i) {
        const TResourceItem& item = index_.At(i);
        if (item.Pos < HeaderSize || item.Size < 0 || basePos_ + item.Pos + item.Size > size) {
            index_.AtFree(i);
            s.Error(stReadError);
        }
    }
}

bool TResourceFile::SeekTo(std::string_view key) {
    int i = 0;
    if (!stream_->Ok() || !index_.Search(key, i)) return false;
    stream_->Seek(basePos_ + index_.At(i).Pos);
    return stream_->Ok();
}

void TResourceFile::Put(const TStreamable* obj, std::string_view key) {
    TStream& s = *stream_;
    if (!s.Ok()) return;
    if (key.size() > 255) key = key.substr(0, 255);
    int64_t start = basePos_ + indexPos_;
    s.Seek(start);
    s.Put(obj);
    int64_t end = s.GetPos();
    if (!s.Ok()) return;
    if (end - basePos_ > INT32_MAX - 1024) {   // room for the index is the least we need
        s.Error(stWriteError);
        return;
    }
    int i = 0;
    if (!index_.Search(key, i)) index_.AtInsert(i, TResourceItem{0, 0, std::string(key)});
    TResourceItem& item = index_.At(i);
    item.Pos = indexPos_;
    item.Size = int32_t(end - start);
    indexPos_ = int32_t(end - basePos_);
    modified_ = true;
}

void TResourceFile::Delete(std::string_view key) {
    int i = 0;
    if (!index_.Search(key, i)) return;
    index_.AtFree(i);
    modified_ = true;
}

void TResourceFile::Flush() {
    TStream& s = *stream_;
    if (!modified_ || !s.Ok()) return;
    s.Seek(basePos_ + indexPos_);
    index_.Store(s);
    int64_t resSize = s.GetPos() - basePos_;
    s.WriteU32(BackLinkMagic);
    s.WriteI32(int32_t(resSize + 8));
    s.Seek(basePos_);
    s.WriteU32(Magic);
    s.WriteI32(int32_t(resSize));
    s.WriteI32(indexPos_);
    s.Flush();
    if (s.Ok()) modified_ = false;
}

std::unique_ptr<TStream> TResourceFile::SwitchTo(std::unique_ptr<TStream> stream, bool pack) {
    TStream& to = *stream;
    TStream& from = *stream_;
    int64_t newBase = to.GetPos();
    if (pack) {
        to.Seek(newBase + HeaderSize);
        for (TResourceItem& item : index_) {
            from.Seek(basePos_ + item.Pos);
            int64_t pos = to.GetPos() - newBase;
            to.CopyFrom(from, item.Size);
            if (!to.Ok()) break;
            item.Pos = int32_t(pos);
        }
        if (to.Ok()) indexPos_ = int32_t(to.GetPos() - newBase);
    } else {
        from.Seek(basePos_);
        to.CopyFrom(from, indexPos_);
    }
    std::swap(stream_, stream);
    basePos_ = newBase < 0 ? 0 : newBase;
    modified_ = true;
    return stream;
}
