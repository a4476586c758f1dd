#pragma once
// Registration of the stored views of dialogs (views/ViewStreams.h says how views are
// stored), so that Get can read them and Put can write them.
#include "platform/views/ViewStreams.h"

// Registers the dialog and the controls under the library's type numbers: TDialog 10,
// TInputLine 11, TButton 12, TCluster 13, TRadioButtons 14, TCheckBoxes 15,
// TListBox 16, TStaticText 17, TLabel 18, THistory 19, TParamText 20. It may run more
// than once.
void RegisterDialogs();
