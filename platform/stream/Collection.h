#pragma once
// Collections: owning lists with the library's Count, Limit and Delta, and their stored
// form: Count, Limit, Delta (three 16-bit signed), then the items.
//
//   TCollectionOf<Item>              the list; TItemIO<Item> reads and writes one item
//   TSortedCollectionOf<Item, Key>   kept in the order of Compare(KeyOf(a), KeyOf(b));
//                                    Search; Duplicates, stored as a byte after the items
//   TCollection (type 50)            items are objects, each stored with Put
//   TSortedCollection                the same, sorted by the Compare of a derived class
//   TStringCollection (type 51)      sorted strings, each a length byte and characters
//   TStringItems                     strings in the order given, stored without the
//                                    Duplicates byte: the item texts of a cluster
//
// Limit is the library's capacity figure, kept so that it is stored back as it was read:
// an Insert at Count == Limit raises it by Delta (by 1 when Delta is not positive).
// Reading checks Count against the bytes left (TItemIO::MinSize each) before anything is
// reserved; a stored Limit below Count is raised to Count.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/stream/Stream.h"

// How one item of a collection is stored. Specialise it for an item type:
//   static constexpr int MinSize;                 the fewest bytes an item can take
//   static void Read(TStream& s, Item& item);
//   static void Write(TStream& s, const Item& item);
template <class Item>
struct TItemIO;

template <>
struct TItemIO<std::string> {
    static constexpr int MinSize = 1;
    static void Read(TStream& s, std::string& item) { item = s.ReadStr(); }
    static void Write(TStream& s, const std::string& item) { s.WriteStr(item); }
};

template <>
struct TItemIO<std::unique_ptr<TStreamable>> {
    static constexpr int MinSize = 2;
    static void Read(TStream& s, std::unique_ptr<TStreamable>& item) { item = s.Get(); }
    static void Write(TStream& s, const std::unique_ptr<TStreamable>& item) { s.Put(item.get()); }
};

template <class Item>
class TCollectionOf : public TStreamable {
public:
    explicit TCollectionOf(int aLimit = 0, int aDelta = 0)
        : Limit(std::max(aLimit, 0)), Delta(aDelta) {}
    explicit TCollectionOf(TStream& s) { LoadItems(s); }
    void Store(TStream& s) const override { StoreItems(s); }

    int Limit = 0;
    int Delta = 0;

    int Count() const { return int(items_.size()); }
    // Indexes outside 0..Count-1 are programming errors (std::out_of_range).
    Item& At(int index) { return items_.at(size_t(index)); }
    const Item& At(int index) const { return items_.at(size_t(index)); }
    // Puts the item at index (0..Count), moving the later ones up.
    void AtInsert(int index, Item item) {
        if (index < 0 || index > Count()) index = Count();
        Grow();
        items_.insert(items_.begin() + index, std::move(item));
    }
    void AtPut(int index, Item item) { At(index) = std::move(item); }
    // Takes the item out and hands it back.
    Item AtRemove(int index) {
        Item item = std::move(At(index));
        items_.erase(items_.begin() + index);
        return item;
    }
    void AtFree(int index) { AtRemove(index); }
    void FreeAll() { items_.clear(); }
    // Appends the item (a sorted collection puts it in order); returns its index, or -1
    // when it was refused.
    virtual int Insert(Item item) {
        AtInsert(Count(), std::move(item));
        return Count() - 1;
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    void LoadItems(TStream& s);
    void StoreItems(TStream& s) const;
    std::vector<Item> items_;

private:
    void Grow() {
        if (Count() >= Limit) Limit = Count() + (Delta > 0 ? Delta : 1);
    }
};

template <class Item>
void TCollectionOf<Item>::LoadItems(TStream& s) {
    int count = s.ReadI16();
    int limit = s.ReadI16();
    int delta = s.ReadI16();
    items_.clear();
    if (!s.CheckCount(count, TItemIO<Item>::MinSize)) return;
    Limit = std::max(limit, count);
    Delta = delta;
    items_.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Item item{};
        TItemIO<Item>::Read(s, item);
        if (!s.Ok()) return;
        items_.push_back(std::move(item));
    }
}

template <class Item>
void TCollectionOf<Item>::StoreItems(TStream& s) const {
    if (Count() > INT16_MAX) {   // the stored count is a 16-bit Integer
        s.Error(stWriteError);
        return;
    }
    s.WriteI16(int16_t(Count()));
    s.WriteI16(int16_t(std::clamp(Limit, Count(), int(INT16_MAX))));
    s.WriteI16(int16_t(std::clamp(Delta, int(INT16_MIN), int(INT16_MAX))));
    for (const Item& item : items_) TItemIO<Item>::Write(s, item);
}

template <class Item, class Key>
class TSortedCollectionOf : public TCollectionOf<Item> {
public:
    explicit TSortedCollectionOf(int aLimit = 0, int aDelta = 0) : TCollectionOf<Item>(aLimit, aDelta) {}
    explicit TSortedCollectionOf(TStream& s) : TCollectionOf<Item>(s) { Duplicates = s.ReadU8() != 0; }
    void Store(TStream& s) const override {
        this->StoreItems(s);
        s.WriteU8(Duplicates ? 1 : 0);
    }

    // Whether items with equal keys may be held.
    bool Duplicates = false;

    virtual Key KeyOf(const Item& item) const = 0;
    // Negative when a goes before b, 0 when equal, positive after.
    virtual int Compare(Key a, Key b) const = 0;

    // True when an item with this key is there; index is its position (with Duplicates,
    // the first of the equal ones), or the position where it would go.
    bool Search(Key key, int& index) const {
        int lo = 0, hi = this->Count() - 1;
        bool found = false;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            int c = Compare(KeyOf(this->items_[size_t(mid)]), key);
            if (c < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
                if (c == 0) {
                    found = true;
                    if (!Duplicates) lo = mid;
                }
            }
        }
        index = lo;
        return found;
    }
    // Puts the item in order (in front of equal ones). Without Duplicates an item whose
    // key is there already is refused and destroyed: -1.
    int Insert(Item item) override {
        int index = 0;
        if (Search(KeyOf(item), index) && !Duplicates) return -1;
        this->AtInsert(index, std::move(item));
        return index;
    }
    // The index of the item with this key, or -1.
    int IndexOf(Key key) const {
        int index = 0;
        return Search(key, index) ? index : -1;
    }
    // True when every item comes after the one before it (or equals it, with Duplicates).
    bool InOrder() const {
        for (int i = 1; i < this->Count(); ++i) {
            int c = Compare(KeyOf(this->items_[size_t(i - 1)]), KeyOf(this->items_[size_t(i)]));
            if (c > 0 || (c == 0 && !Duplicates)) return false;
        }
        return true;
    }
};

class TCollection : public TCollectionOf<std::unique_ptr<TStreamable>> {
public:
    using TCollectionOf::TCollectionOf;
};

class TSortedCollection : public TSortedCollectionOf<std::unique_ptr<TStreamable>, const TStreamable*> {
public:
    using TSortedCollectionOf::TSortedCollectionOf;
    const TStreamable* KeyOf(const std::unique_ptr<TStreamable>& item) const override { return item.get(); }
};

// Unsigned bytes over the shorter length, then the shorter first: case-sensitive.
inline int CompareStrings(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (c != 0) return c < 0 ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

class TStringCollection : public TSortedCollectionOf<std::string, std::string_view> {
public:
    using TSortedCollectionOf::TSortedCollectionOf;
    std::string_view KeyOf(const std::string& item) const override { return item; }
    int Compare(std::string_view a, std::string_view b) const override { return CompareStrings(a, b); }
};

using TStringItems = TCollectionOf<std::string>;
