#pragma once
// Elements put into a design by hand, as a test wants them, without the insert command's
// placing: an item window made from its record, and its view placed in the dialog.
#include <vector>

#include "kv0/items/Design.h"
#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogItem.h"
#include "platform/app/Program.h"

// An item window of kind T holding rec, on the desktop and appended to the design.
template <class T, class Rec>
T* NewItemIn(TDesign& design, const Rec& rec) {
    auto* item = new T();
    item->SetData(&rec);
    std::vector<uint8_t> own(item->OwnDataSize() + 1u);
    item->GetData(own.data());   // FieldName and Comment from the record
    DeskTop->Insert(item);
    design.AppendItem(item);
    return item;
}

// Places the view of an item in the design dialog.
inline void PlaceView(TDesignDialog* d, TDialogItem* item, TView* view) {
    d->Insert(view);
    item->Bounds = view->GetBounds();
}
