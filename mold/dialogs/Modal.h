#pragma once
// Running the designer's dialogs modally when the caller reads the dialog itself
// afterwards (a file name, a cluster to build); dialogs read only through their
// records go through the program's ExecuteDialog.
#include <memory>

#include "platform/app/Program.h"

// Runs a new dialog modally in group (the desktop unless told) once the program has
// checked it as a new view; the dialog stays the caller's. A refused dialog is
// destroyed (d becomes null) and gives cmCancel.
template <class T>
uint16_t ExecModal(std::unique_ptr<T>& d, TGroup* group = nullptr) {
    d = Application->ValidView(std::move(d));
    if (!d) return cmCancel;
    if (!group) group = DeskTop ? static_cast<TGroup*>(DeskTop) : static_cast<TGroup*>(Application);
    return group->ExecView(d.get());
}
