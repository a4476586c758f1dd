#pragma once
// Small stored types for the stream tests: a value item, a group that owns items and
// resolves peer links the way view groups do, and an item that links to a peer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/stream/Stream.h"

// Type 9001: Value (16-bit), Name (string).
class TTestItem : public TStreamable {
public:
    TTestItem(int16_t value, std::string name) : Value(value), Name(std::move(name)) {}
    explicit TTestItem(TStream& s) : Value(s.ReadI16()), Name(s.ReadStr()) {}
    void Store(TStream& s) const override {
        s.WriteI16(Value);
        s.WriteStr(Name);
    }
    int16_t Value;
    std::string Name;
};

// Type 9002: count (16-bit), the items with Put in stored order, the current item's
// index (16-bit, 1-based, 0 none).
class TTestGroup : public TStreamable {
public:
    TTestGroup() = default;
    explicit TTestGroup(TStream& s) {
        s.BeginPeerRead();
        int n = s.ReadU16();
        if (s.CheckCount(n, 2)) {
            for (int i = 0; i < n && s.Ok(); ++i) Items.push_back(s.Get());
        }
        s.ReadPeerIndex(Current);
        s.ResolvePeers(Raw());
    }
    void Store(TStream& s) const override {
        s.BeginPeerWrite(Raw());
        s.WriteU16(uint16_t(Items.size()));
        for (const auto& item : Items) s.Put(item.get());
        s.WritePeerIndex(Current);
        s.EndPeerWrite();
    }
    template <class T>
    T* Add(std::unique_ptr<T> p) {
        T* raw = p.get();
        Items.push_back(std::move(p));
        return raw;
    }
    std::vector<TStreamable*> Raw() const {
        std::vector<TStreamable*> r;
        for (const auto& item : Items) r.push_back(item.get());
        return r;
    }
    std::vector<std::unique_ptr<TStreamable>> Items;
    TStreamable* Current = nullptr;
};

// Type 9003: Text (string), the linked peer's index (16-bit). Links only to items.
class TTestLink : public TStreamable {
public:
    explicit TTestLink(std::string text) : Text(std::move(text)) {}
    explicit TTestLink(TStream& s) : Text(s.ReadStr()) { s.ReadPeerIndex(Link); }
    void Store(TStream& s) const override {
        s.WriteStr(Text);
        s.WritePeerIndex(Link);
    }
    std::string Text;
    TTestItem* Link = nullptr;
};

// Derived from a registered type but not registered itself.
class TUnregisteredItem : public TTestItem {
public:
    using TTestItem::TTestItem;
};

inline void RegisterTestTypes() {
    RegisterObjects();
    RegisterType<TTestItem>(9001, "TTestItem");
    RegisterType<TTestGroup>(9002, "TTestGroup");
    RegisterType<TTestLink>(9003, "TTestLink");
}
