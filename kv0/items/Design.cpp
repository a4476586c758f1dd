#include "kv0/items/Design.h"

#include <algorithm>

#include "kv0/items/DesignDialog.h"
#include "kv0/items/DialogItem.h"
#include "kv0/items/ItemViews.h"
#include "kv0/shell/Commands.h"
#include "kv0/shell/Overlaid.h"
#include "kv0/shell/SizeFrame.h"
#include "platform/app/Program.h"

void TItemIO<TDialogItem*>::Write(TStream& s, TDialogItem* const& item) { s.Put(item); }

// The output directory starts empty, so that compiled files go where the user names
// them: the program's own directory is where it is installed, not where work is kept.
TDesign::TDesign() : DesignItems(std::make_unique<TItemCollection>(10, 3)), SizeFrame(NewSizeFrame()) {}

TDesign::~TDesign() {
    // Windows and views that outlive the design (the desktop goes after it) forget it.
    for (TDialogItem* item : *DesignItems) item->Design = nullptr;
    if (CurrentDialog) CurrentDialog->Design = nullptr;
}

int TDesign::IndexOfItem(const TDialogItem* item) const {
    if (!item) return -1;
    auto it = std::find(DesignItems->begin(), DesignItems->end(), item);
    return it == DesignItems->end() ? -1 : int(it - DesignItems->begin());
}

int TDesign::AppendItem(TDialogItem* item) {
    if (!item) return -1;
    item->Design = this;
    int i = IndexOfItem(item);
    return i >= 0 ? i : DesignItems->Insert(item);
}

void TDesign::RemoveItem(TDialogItem* item) {
    if (!item) return;
    int i = IndexOfItem(item);
    if (i >= 0) DesignItems->AtRemove(i);
    if (item->Design == this) item->Design = nullptr;
    Forget(item);
}

void TDesign::BroadcastItemListChanged(int index) const {
    if (!DeskTop) return;
    int16_t at = int16_t(index);
    Message(DeskTop, evBroadcast, cmItemListChanged, index >= 0 ? &at : nullptr);
}

void TDesign::Forget(const TView* view) {
    if (!view) return;
    if (SelectedView == view) SelectedView = nullptr;
    if (CurrentItem == view) CurrentItem = nullptr;
    if (InfoWindow == view) InfoWindow = nullptr;
}

TDesignDialog* TDesign::Open(std::unique_ptr<TDesignDialog> dialog) {
    if (!dialog || !DeskTop) return nullptr;
    TDesignDialog& d = *dialog;
    d.Design = this;
    if (d.LoadedSettings) {
        DialogSettings = *d.LoadedSettings;
        d.LoadedSettings.reset();
    }
    {
        // The item windows go in as one batch: the focus moves once, to the dialog.
        TViewBatch batch(*DeskTop);
        for (int i = 0; i < d.Count(); ++i)
            if (TItemView* v = AsItemView(d.At(i))) v->AdoptItem(*this);
        DeskTop->Insert(std::move(dialog));
    }
    CurrentDialog = &d;
    Modified = false;
    return &d;
}

void TDesign::Adopt(TView& itemView) {
    if (TItemView* v = AsItemView(&itemView)) v->AdoptItem(*this);
}
