#include "platform/dialogs/DialogStreams.h"

#include "platform/controls/Button.h"
#include "platform/controls/Cluster.h"
#include "platform/controls/History.h"
#include "platform/controls/InputLine.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ParamText.h"
#include "platform/controls/StaticText.h"
#include "platform/dialogs/Dialog.h"

void RegisterDialogs() {
    RegisterType<TDialog>(10, "TDialog");
    RegisterType<TInputLine>(11, "TInputLine");
    RegisterType<TButton>(12, "TButton");
    RegisterType<TCluster>(13, "TCluster");
    RegisterType<TRadioButtons>(14, "TRadioButtons");
    RegisterType<TCheckBoxes>(15, "TCheckBoxes");
    RegisterType<TListBox>(16, "TListBox");
    RegisterType<TStaticText>(17, "TStaticText");
    RegisterType<TLabel>(18, "TLabel");
    RegisterType<THistory>(19, "THistory");
    RegisterType<TParamText>(20, "TParamText");
}
