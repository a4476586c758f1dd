#pragma once
// TStream: bytes that objects are written to and read from, with the library's status
// codes. TStreamable: the base of every object a stream can hold. The type registry
// behind Put and Get. Peer links between the views of one stored group.
//
// Reading never trusts the bytes. Once Status is not stOk, every read returns zeros and
// every write, seek and Put does nothing, so a loader reads its whole layout and the
// caller checks the status once, afterwards. A loader that meets a count, length or
// index that the format does not allow calls Error and stops. One that meets a form it
// does not read (a later version's) calls Error(stGetError): Get names the object's
// type number in ErrorInfo.
//
// A stored type:
//
//     class TFoo : public TStreamable {        // TView is one
//     public:
//         explicit TFoo(TStream& s);           // reads what Store wrote ("Load")
//         void Store(TStream& s) const override;
//     };
//     RegisterType<TFoo>(1234, "TFoo");        // once, at start-up
//
// Put finds the registration by the object's dynamic type (typeid), so a class derived
// from a registered one is stored only when it is registered itself (as the library,
// which looked the type up by its method table).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/PString.h"

// Stream status codes.
inline constexpr int stOk = 0, stError = -1, stInitError = -2, stReadError = -3,
    stWriteError = -4, stGetError = -5, stPutError = -6;

// Open modes of file streams (the DOS function numbers).
inline constexpr uint16_t stCreate = 0x3C00, stOpenRead = 0x3D00, stOpenWrite = 0x3D01,
    stOpen = 0x3D02;

class TStream;

class TStreamable {
public:
    virtual ~TStreamable() = default;
    virtual void Store(TStream& s) const = 0;
    // Called on the outermost object that Get reads, once it and everything in it are
    // complete and their links resolved. A group passes it on to its subviews.
    virtual void Awaken() {}
};

// One entry of the type registry.
struct TStreamRec {
    uint16_t ObjType = 0;
    const char* Name = "";
    const std::type_info* Type = nullptr;              // the registered class, exactly
    std::unique_ptr<TStreamable> (*Load)(TStream& s) = nullptr;   // the stream constructor
    void (*Store)(const TStreamable& obj, TStream& s) = nullptr;   // the writer
};

// Enters a type. Number 0, a number that another type holds, or a type already entered
// under another number is a programming error: the program stops with a message.
// Entering the same type under the same number again does nothing, so registration
// procedures may run more than once (test fixtures, both programs' start-up).
void RegisterType(const TStreamRec& rec);

template <class T>
void RegisterType(uint16_t number, const char* name) {
    static_assert(std::is_base_of_v<TStreamable, T>, "a stored type derives from TStreamable");
    static_assert(std::is_constructible_v<T, TStream&>, "a stored type has T(TStream&)");
    RegisterType(TStreamRec{number, name, &typeid(T),
                            [](TStream& s) -> std::unique_ptr<TStreamable> { return std::make_unique<T>(s); },
                            [](const TStreamable& o, TStream& s) { static_cast<const T&>(o).Store(s); }});
}

// The registration of a number or of a class; null when there is none.
const TStreamRec* FindStreamRec(uint16_t number);
const TStreamRec* FindStreamRec(const std::type_info& type);

// Registers the layer's own stored collections: TCollection 50, TStringCollection 51.
void RegisterObjects();

class TStream {
public:
    TStream() = default;
    virtual ~TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    int Status = stOk;
    int ErrorInfo = 0;   // errno for file errors, the type number for stGetError

    // Records an error. The first error stays: later calls while the status is not ok
    // change nothing, so the status names what went wrong first.
    void Error(int code, int info = 0);
    void Reset() { Status = stOk; ErrorInfo = 0; }
    bool Ok() const { return Status == stOk; }

    // ---- bytes ----
    // Reads count bytes; when they are not all there the status becomes stReadError.
    // On any failure buf is zero-filled.
    void Read(void* buf, size_t count);
    void Write(const void* buf, size_t count);
    void Write(const std::vector<uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }
    // Positions are byte offsets from the start. Seeking past the end is allowed (a
    // write there fills the gap with zeros); a negative position is stError.
    void Seek(int64_t pos);
    int64_t GetPos();    // -1 when the status is not ok
    int64_t GetSize();   // -1 when the status is not ok
    // Bytes between the position and the end; 0 when the status is not ok.
    int64_t Remaining();
    // Makes the position the end: cuts what follows (or extends with zeros up to it).
    void Truncate();
    // Writes out what a buffer holds.
    void Flush();
    // Copies count bytes from src at its position to this stream at this position;
    // a read failure of src sets this stream's status too (stReadError).
    void CopyFrom(TStream& src, int64_t count);

    // ---- little-endian integers ----
    uint8_t ReadU8();
    int8_t ReadI8() { return int8_t(ReadU8()); }
    uint16_t ReadU16();
    int16_t ReadI16() { return int16_t(ReadU16()); }
    uint32_t ReadU32();
    int32_t ReadI32() { return int32_t(ReadU32()); }
    void WriteU8(uint8_t v) { Write(&v, 1); }
    void WriteI8(int8_t v) { WriteU8(uint8_t(v)); }
    void WriteU16(uint16_t v);
    void WriteI16(int16_t v) { WriteU16(uint16_t(v)); }
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(uint32_t(v)); }

    // ---- strings: a length byte and the characters; a missing string is the byte 0 ----
    std::string ReadStr();
    // Into a field of at most maxLen characters: a stored length above maxLen is bad
    // input (stReadError; out is left empty and the characters are not read).
    bool ReadStr(std::string& out, size_t maxLen);
    template <size_t N>
    void ReadStr(PString<N>& field) {
        std::string s;
        ReadStr(s, N);
        field.Assign(s);
    }
    // Writes at most 255 characters (a longer text is cut, as a Pascal string would be).
    void WriteStr(std::string_view s);
    template <size_t N>
    void WriteStr(const PString<N>& field) { WriteStr(field.view()); }
    // A string kept in N + 1 bytes whatever its length (a record's string field).
    // A length byte above N is bad input.
    template <size_t N>
    void ReadFixed(PString<N>& field) {
        PString<N> f;
        Read(&f, sizeof f);
        if (f.Len > N) Error(stReadError);
        if (!Ok()) f = PString<N>();
        field = f;
    }
    template <size_t N>
    void WriteFixed(const PString<N>& field) { Write(&field, sizeof field); }

    // Checks a stored count before anything is reserved for it: count items of at least
    // minBytesEach bytes must fit in what is left. A negative count or one that cannot
    // fit is bad input (stReadError, false).
    bool CheckCount(int64_t count, int64_t minBytesEach);
    // Reads a 16-bit index counted from 1 into a list of count entries (0: none); an
    // index past the list is bad input (stReadError, returns 0).
    int ReadIndex(int count);

    // ---- objects ----
    // Writes the registered type number of the object's class and then its Store; a null
    // object is the number 0 alone. An unregistered class: stPutError, nothing written.
    void Put(const TStreamable* obj);
    // Reads a type number and the object; 0 gives null. An unknown number: stGetError
    // (ErrorInfo the number) and null. With a type argument, an object of another class
    // is bad input too (stGetError). An object whose reading failed is destroyed and
    // null returned. Objects nest at most MaxNesting deep (stGetError beyond). The
    // outermost object is awakened (TStreamable::Awaken) before it is returned; the
    // subviews of a group whose stream constructor the caller runs itself are not (the
    // caller awakens the group).
    template <class T = TStreamable>
    std::unique_ptr<T> Get() {
        return std::unique_ptr<T>(static_cast<T*>(
            GetObject([](TStreamable* p) -> void* { return dynamic_cast<T*>(p); })));
    }
    static constexpr int MaxNesting = 64;

    // ---- peer links ----
    // A view may refer to another view of the same group (a label's link, a group's
    // current view). Such a reference is stored as the 1-based index of the other view in
    // the group's stored order (0: none). While writing, the group opens a scope with its
    // subviews in stored order; while reading, the references are resolved once the whole
    // group has been read:
    //
    //   Store:  s.BeginPeerWrite(storedOrder);   Load:  s.BeginPeerRead();
    //           ... s.Put(item) ...                      ... items.push_back(s.Get<TView>()) ...
    //           s.WritePeerIndex(Current);               s.ReadPeerIndex(Current);
    //           s.EndPeerWrite();                        s.ResolvePeers(storedOrder);
    //
    // and a subview's Store/Load calls WritePeerIndex(Link) / ReadPeerIndex(Link). Scopes
    // nest with groups; a reference belongs to the innermost open scope. ResolvePeers
    // sets every target read in the scope and closes it. Bad input (stReadError, targets
    // left null): an index past the group, a view that names itself, a target of the wrong
    // class, a non-zero index outside any group. A scope that a failing loader leaves open
    // is dropped when its Get returns; nothing is resolved once the status is not ok.
    void BeginPeerWrite(std::vector<const TStreamable*> storedOrder);
    template <class T>
    void BeginPeerWrite(const std::vector<T*>& storedOrder) {
        BeginPeerWrite(std::vector<const TStreamable*>(storedOrder.begin(), storedOrder.end()));
    }
    // Writes the index of p in the innermost write scope; 0 for null or a view not in it.
    void WritePeerIndex(const TStreamable* p);
    void EndPeerWrite();

    void BeginPeerRead();
    template <class T>
    void ReadPeerIndex(T*& target) {
        target = nullptr;
        AddPeerFixup(ReadU16(), [&target](TStreamable* p) {
            target = dynamic_cast<T*>(p);
            return target != nullptr;
        });
    }
    void ResolvePeers(const std::vector<TStreamable*>& storedOrder);
    template <class T>
    void ResolvePeers(const std::vector<T*>& storedOrder) {
        ResolvePeers(std::vector<TStreamable*>(storedOrder.begin(), storedOrder.end()));
    }

protected:
    // The device. DoRead returns false when not all bytes could be read; both may call
    // Error themselves with a more precise code. Positions are only asked while ok.
    virtual bool DoRead(void* buf, size_t count) = 0;
    virtual bool DoWrite(const void* buf, size_t count) = 0;
    virtual void DoSeek(int64_t pos) = 0;
    virtual int64_t DoGetPos() = 0;
    virtual int64_t DoGetSize() = 0;
    virtual void DoTruncate() = 0;
    virtual void DoFlush() {}

private:
    void* GetObject(void* (*cast)(TStreamable*));
    void AddPeerFixup(uint16_t index, std::function<bool(TStreamable*)> assign);

    struct PeerFixup {
        uint16_t Index;
        int Self;   // the index of the view that holds the reference, 0 for the group itself
        std::function<bool(TStreamable*)> Assign;
    };
    struct PeerReadScope {
        int Depth;       // nesting depth of the group's loader
        int ItemsRead;   // subviews read so far
        std::vector<PeerFixup> Fixups;
    };
    int depth_ = 0;
    std::vector<PeerReadScope> peerReads_;
    std::vector<std::vector<const TStreamable*>> peerWrites_;
};
