#include "platform/stream/Stream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <typeindex>

#include "platform/core/Endian.h"

// ---- the registry ----

namespace {
struct Registry {
    std::map<uint16_t, TStreamRec> byNumber;
    std::map<std::type_index, uint16_t> byType;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
[[noreturn]] void RegisterError(const char* what, const TStreamRec& rec) {
    std::fprintf(stderr, "stream registration error: %s (type %u, %s)\n", what,
                 unsigned(rec.ObjType), rec.Name ? rec.Name : "?");
    std::fflush(stderr);
    std::abort();
}
}  // namespace

void RegisterType(const TStreamRec& rec) {
    if (rec.ObjType == 0) RegisterError("type number 0 is reserved for null", rec);
    if (!rec.Type || !rec.Load || !rec.Store) RegisterError("incomplete registration", rec);
    Registry& r = TheRegistry();
    auto n = r.byNumber.find(rec.ObjType);
    auto t = r.byType.find(std::type_index(*rec.Type));
    if (n != r.byNumber.end()) {
        if (*n->second.Type == *rec.Type) return;   // the same entry again
        RegisterError("number already registered to another type", rec);
    }
    if (t != r.byType.end()) RegisterError("type already registered under another number", rec);
    r.byNumber.emplace(rec.ObjType, rec);
    r.byType.emplace(std::type_index(*rec.Type), rec.ObjType);
}

const TStreamRec* FindStreamRec(uint16_t number) {
    Registry& r = TheRegistry();
    auto it = r.byNumber.find(number);
    return it == r.byNumber.end() ? nullptr : &it->second;
}

const TStreamRec* FindStreamRec(const std::type_info& type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(std::type_index(type));
    return it == r.byType.end() ? nullptr : FindStreamRec(it->second);
}

// ---- status ----

void TStream::Error(int code, int info) {
    if (Status != stOk) return;
    Status = code;
    ErrorInfo = info;
}

// ---- bytes ----

void TStream::Read(void* buf, size_t count) {
    if (count == 0) return;
    if (Ok() && !DoRead(buf, count)) Error(stReadError);
    if (!Ok()) std::memset(buf, 0, count);
}

void TStream::Write(const void* buf, size_t count) {
    if (count == 0 || !Ok()) return;
    if (!DoWrite(buf, count)) Error(stWriteError);
}

void TStream::Seek(int64_t pos) {
    if (!Ok()) return;
    if (pos < 0) {
        Error(stError);
        return;
    }
    DoSeek(pos);
}

int64_t TStream::GetPos() { return Ok() ? DoGetPos() : -1; }
int64_t TStream::GetSize() { return Ok() ? DoGetSize() : -1; }

int64_t TStream::Remaining() {
    if (!Ok()) return 0;
    int64_t left = DoGetSize() - DoGetPos();
    return Ok() && left > 0 ? left : 0;
}

void TStream::Truncate() {
    if (Ok()) DoTruncate();
}

void TStream::Flush() {
    if (Ok()) DoFlush();
}

void TStream::CopyFrom(TStream& src, int64_t count) {
    uint8_t chunk[4096];
    while (count > 0 && Ok()) {
        size_t n = size_t(std::min<int64_t>(count, int64_t(sizeof chunk)));
        src.Read(chunk, n);
        if (!src.Ok()) {
            Error(stReadError, src.Status);
            return;
        }
        Write(chunk, n);
        count -= int64_t(n);
    }
}

// ---- integers ----

uint8_t TStream::ReadU8() {
    uint8_t v;
    Read(&v, 1);
    return v;
}

uint16_t TStream::ReadU16() {
    uint8_t b[2];
    Read(b, 2);
    return GetLE16(b);
}

uint32_t TStream::ReadU32() {
    uint8_t b[4];
    Read(b, 4);
    return GetLE32(b);
}

void TStream::WriteU16(uint16_t v) {
    uint8_t b[2];
    PutLE16(b, v);
    Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
    uint8_t b[4];
    PutLE32(b, v);
    Write(b, 4);
}

// ---- strings ----

std::string TStream::ReadStr() {
    std::string s;
    ReadStr(s, 255);
    return s;
}

bool TStream::ReadStr(std::string& out, size_t maxLen) {
    out.clear();
    size_t len = ReadU8();
    if (!Ok()) return false;
    if (len > maxLen) {
        Error(stReadError);
        return false;
    }
    out.resize(len);
    Read(out.data(), len);
    if (!Ok()) out.clear();
    return Ok();
}

void TStream::WriteStr(std::string_view s) {
    if (s.size() > 255) s = s.substr(0, 255);
    WriteU8(uint8_t(s.size()));
    Write(s.data(), s.size());
}

bool TStream::CheckCount(int64_t count, int64_t minBytesEach) {
    if (!Ok()) return false;
    if (count < 0 || (count > 0 && count > Remaining() / std::max<int64_t>(minBytesEach, 1))) {
        Error(stReadError);
        return false;
    }
    return true;
}

int TStream::ReadIndex(int count) {
    int index = ReadU16();
    if (!Ok()) return 0;
    if (index > count) {
        Error(stReadError);
        return 0;
    }
    return index;
}

// ---- objects ----

void TStream::Put(const TStreamable* obj) {
    if (!Ok()) return;
    if (!obj) {
        WriteU16(0);
        return;
    }
    const TStreamRec* rec = FindStreamRec(typeid(*obj));
    if (!rec) {
        Error(stPutError);
        return;
    }
    WriteU16(rec->ObjType);
    rec->Store(*obj, *this);
}

void* TStream::GetObject(void* (*cast)(TStreamable*)) {
    uint16_t number = ReadU16();
    if (!Ok() || number == 0) return nullptr;
    const TStreamRec* rec = FindStreamRec(number);
    if (!rec) {
        Error(stGetError, number);
        return nullptr;
    }
    if (depth_ >= MaxNesting) {
        Error(stGetError, number);
        return nullptr;
    }
    // When a group is being read at this depth, this object is its next subview.
    // (Held by index: the loader may open scopes of its own and move the vector.)
    size_t scopes = peerReads_.size();
    bool owned = scopes > 0 && peerReads_.back().Depth == depth_;
    size_t fixups = owned ? peerReads_.back().Fixups.size() : 0;

    ++depth_;
    std::unique_ptr<TStreamable> obj = rec->Load(*this);
    --depth_;

    // Scopes that the object's loader opened and did not resolve are gone with it.
    while (peerReads_.size() > scopes) peerReads_.pop_back();
    void* result = Ok() && obj ? cast(obj.get()) : nullptr;
    if (Ok() && !result) Error(stGetError, number);
    // A loader that refused its form leaves the number to be named here.
    if (Status == stGetError && ErrorInfo == 0) ErrorInfo = number;
    if (!Ok()) {
        // The references this object read point into it: drop them with it.
        if (owned && peerReads_.size() == scopes) peerReads_.back().Fixups.resize(fixups);
        return nullptr;
    }
    if (owned && peerReads_.size() == scopes) ++peerReads_.back().ItemsRead;
    // The outermost object: not part of anything else being read (a group that its
    // caller constructs directly awakens itself, as a whole, afterwards).
    if (depth_ == 0 && peerReads_.empty()) obj->Awaken();
    obj.release();
    return result;
}

// ---- peer links ----

void TStream::BeginPeerWrite(std::vector<const TStreamable*> storedOrder) {
    peerWrites_.push_back(std::move(storedOrder));
}

void TStream::WritePeerIndex(const TStreamable* p) {
    uint16_t index = 0;
    if (p && !peerWrites_.empty()) {
        const auto& items = peerWrites_.back();
        auto it = std::find(items.begin(), items.end(), p);
        if (it != items.end()) index = uint16_t(it - items.begin() + 1);
    }
    WriteU16(index);
}

void TStream::EndPeerWrite() {
    if (!peerWrites_.empty()) peerWrites_.pop_back();
}

void TStream::BeginPeerRead() { peerReads_.push_back(PeerReadScope{depth_, 0, {}}); }

void TStream::AddPeerFixup(uint16_t index, std::function<bool(TStreamable*)> assign) {
    if (!Ok() || index == 0) return;
    if (peerReads_.empty()) {
        Error(stReadError);
        return;
    }
    PeerReadScope& scope = peerReads_.back();
    // A subview of the group reads its own references one level below the group.
    int self = depth_ == scope.Depth + 1 ? scope.ItemsRead + 1 : 0;
    scope.Fixups.push_back(PeerFixup{index, self, std::move(assign)});
}

void TStream::ResolvePeers(const std::vector<TStreamable*>& storedOrder) {
    if (peerReads_.empty()) return;
    PeerReadScope scope = std::move(peerReads_.back());
    peerReads_.pop_back();
    for (const PeerFixup& f : scope.Fixups) {
        if (!Ok()) return;
        if (f.Index > storedOrder.size() || f.Index == f.Self || !storedOrder[f.Index - 1] ||
            !f.Assign(storedOrder[f.Index - 1])) {
            Error(stReadError);
            return;
        }
    }
}
