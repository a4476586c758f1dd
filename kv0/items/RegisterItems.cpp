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
    RegisterType<TInputLineItem>(1001, "TInputLineItem");
    RegisterType<TStTextItem>(1002, "TStTextItem");
    RegisterType<TCheckBoxesItem>(1003, "TCheckBoxesItem");
    RegisterType<TRadioButtonsItem>(1004, "TRadioButtonsItem");
    RegisterType<TButtonItem>(1005, "TButtonItem");
    RegisterType<TIntNumbItem>(1006, "TIntNumbItem");
    RegisterType<TRealNumbItem>(1007, "TRealNumbItem");
    RegisterType<TStPointItem>(1008, "TStPointItem");
    RegisterType<TRectItem>(1009, "TRectItem");

    RegisterType<TInputLineView>(1101, "TInputLineView");
    RegisterType<TStTextView>(1102, "TStTextView");
    RegisterType<TCheckBoxesView>(1103, "TCheckBoxesView");
    RegisterType<TRadioButtonsView>(1104, "TRadioButtonsView");
    RegisterType<TButtonView>(1105, "TButtonView");
    RegisterType<TIntNumbView>(1106, "TIntNumbView");
    RegisterType<TRealNumbView>(1107, "TRealNumbView");
    RegisterType<TStPointView>(1108, "TStPointView");
    RegisterType<TRectView>(1109, "TRectView");

    RegisterType<TViewOrder>(1211, "TViewOrder");
}
