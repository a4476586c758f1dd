#pragma once
// What the element operations share: the design dialog, the item windows in code
// order, the cluster kinds' work area, the origin a duplicate starts from, and the
// answers of the idle queries.
#include <array>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/PString.h"
#include "platform/stream/Collection.h"

class TDesignDialog;
class TDialogItem;
class TView;

// Item windows are written inside their views' records, never as a list; a list that
// is put anyway writes each window with its type number.
template <>
struct TItemIO<TDialogItem*> {
    static constexpr int MinSize = 2;
    static void Write(TStream& s, TDialogItem* const& item);
};

// A list of item windows that owns none of them: they belong to the desktop.
using TItemCollection = TCollectionOf<TDialogItem*>;

// The design dialog; null while there is none. A design dialog that goes clears it.
extern TDesignDialog* CurrentDialog;
// Every item window, in the order their elements are stored and their code written.
// An item window that goes takes itself out.
extern std::unique_ptr<TItemCollection> DesignItems;
// The cluster kinds collect their item texts here.
extern std::array<PString<80>, 16> ClusterLines;

// Set by Duplicate to the source view's origin; the next placement starts there.
struct TCopyOrigin {
    bool Set = false;
    TPoint Point;
};
extern TCopyOrigin CopyOrigin;

// The view that answered the last cmSelectedView query and the item window that
// answered the last cmCurrentItem query; cleared when that view or window goes.
extern TView* SelectedView;
extern TDialogItem* CurrentItem;
// The design changed since it was last saved, or confirmed lost.
extern bool Modified;

// The state at start-up: no design dialog, an empty item list (limit 10, delta 3),
// empty work areas and answers.
void InitDesignGlobals();

// The index of an item window in DesignItems, -1 when it is not there.
int IndexOfItem(const TDialogItem* item);
// Appends an item window to DesignItems (once) and returns its index.
int AppendDesignItem(TDialogItem* item);
// Takes an item window out of DesignItems; nothing when it is not there.
void RemoveDesignItem(const TDialogItem* item);
// Tells the desktop that the item list changed: cmItemListChanged with a pointer to the
// 16-bit index of the item added or rebuilt, or with none (index < 0) for a deletion.
void BroadcastItemListChanged(int index);
