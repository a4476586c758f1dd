#include "kv0/items/RegisterItems.h"

#include "kv0/items/DesignDialog.h"
#include "kv0/items/ItemKinds.h"
#include "kv0/items/ItemViews.h"
#include "kv0/items/ViewOrder.h"
#include "kv0/shell/auxitem/AuxItem.h"
#include "platform/dialogs/DialogStreams.h"

void RegisterItems() {
    RegisterObjects();
    RegisterViews();
    RegisterDialogs();
    RegisterAuxItem();

    RegisterType<TDesignDialog>(2000, "TDesignDialog");

    RegisterType<TDialogItem>(1000, "TDialogItem");
    RegisterKinds();

    RegisterType<TViewOrder>(1211, "TViewOrder");
}
