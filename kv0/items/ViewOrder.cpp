#include "kv0/items/ViewOrder.h"

int CompareItemViews(const TView* a, const TView* b) {
    if (!a || !b) return a ? 1 : b ? -1 : 0;
    if (a->Origin.Y != b->Origin.Y) return a->Origin.Y < b->Origin.Y ? -1 : 1;
    if (a->Origin.X != b->Origin.X) return a->Origin.X < b->Origin.X ? -1 : 1;
    return 0;
}

TViewOrder::TViewOrder(int aLimit, int aDelta) : TSortedCollectionOf(aLimit, aDelta) { Duplicates = true; }

TViewOrder::TViewOrder(TStream& s) : TSortedCollectionOf(s) {
    // Equal views would be refused, and destroyed, by a sorted list without duplicates.
    Duplicates = true;
}

void TViewOrder::Awaken() {
    for (auto& v : *this)
        if (v) v->Awaken();
}

int TViewOrder::Insert(std::unique_ptr<TView> item) {
    int index = Count();
    while (index > 0 && Compare(At(index - 1).get(), item.get()) > 0) --index;
    AtInsert(index, std::move(item));
    return index;
}
