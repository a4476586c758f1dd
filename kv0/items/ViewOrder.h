#pragma once
// TViewOrder: the item views sorted for the reorder command, equal ones kept in the
// order they came. The collection owns the views while they are out of the design
// dialog.
//
// Stored form (type 1211): a sorted collection: Count, Limit, Delta (16-bit each), the
// views with Put, the Duplicates byte. Equal views are always allowed.
#include <memory>

#include "platform/stream/Collection.h"
#include "platform/views/View.h"

template <>
struct TItemIO<std::unique_ptr<TView>> {
    static constexpr int MinSize = 2;
    static void Read(TStream& s, std::unique_ptr<TView>& item) { item = s.Get<TView>(); }
    static void Write(TStream& s, const std::unique_ptr<TView>& item) { s.Put(item.get()); }
};

// The order of the reorder command: top to bottom, then left to right, as the dialog
// reads; negative when a comes first.
int CompareItemViews(const TView* a, const TView* b);

class TViewOrder : public TSortedCollectionOf<std::unique_ptr<TView>, const TView*> {
public:
    TViewOrder(int aLimit, int aDelta);
    explicit TViewOrder(TStream& s);
    // The views read with the collection hand their item windows on.
    void Awaken() override;

    const TView* KeyOf(const std::unique_ptr<TView>& item) const override { return item.get(); }
    int Compare(const TView* a, const TView* b) const override { return CompareItemViews(a, b); }
    // Puts the view after the views equal to it, so that equal ones keep their order.
    int Insert(std::unique_ptr<TView> item) override;
};
