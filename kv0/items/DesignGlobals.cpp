#include "kv0/items/DesignGlobals.h"

#include <algorithm>

#include "kv0/items/DialogItem.h"
#include "kv0/shell/Commands.h"
#include "platform/app/Program.h"

TDesignDialog* CurrentDialog = nullptr;
std::unique_ptr<TItemCollection> DesignItems = std::make_unique<TItemCollection>(10, 3);
std::array<PString<80>, 16> ClusterLines;
TCopyOrigin CopyOrigin;
TView* SelectedView = nullptr;
TDialogItem* CurrentItem = nullptr;
bool Modified = false;

void TItemIO<TDialogItem*>::Write(TStream& s, TDialogItem* const& item) { s.Put(item); }

void InitDesignGlobals() {
    CurrentDialog = nullptr;
    DesignItems = std::make_unique<TItemCollection>(10, 3);
    ClusterLines = {};
    CopyOrigin = {};
    SelectedView = nullptr;
    CurrentItem = nullptr;
    Modified = false;
}

int IndexOfItem(const TDialogItem* item) {
    if (!DesignItems || !item) return -1;
    auto it = std::find(DesignItems->begin(), DesignItems->end(), item);
    return it == DesignItems->end() ? -1 : int(it - DesignItems->begin());
}

int AppendDesignItem(TDialogItem* item) {
    if (!DesignItems || !item) return -1;
    int i = IndexOfItem(item);
    return i >= 0 ? i : DesignItems->Insert(item);
}

void RemoveDesignItem(const TDialogItem* item) {
    int i = IndexOfItem(item);
    if (i >= 0) DesignItems->AtRemove(i);
}

void BroadcastItemListChanged(int index) {
    if (!DeskTop) return;
    int16_t at = int16_t(index);
    Message(DeskTop, evBroadcast, cmItemListChanged, index >= 0 ? &at : nullptr);
}
