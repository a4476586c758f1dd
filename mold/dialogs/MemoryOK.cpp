#include "mold/dialogs/MemoryOK.h"

#include "platform/dialogs/MsgBox.h"
#include "platform/host/Memory.h"
#include "platform/host/Speaker.h"

bool MemoryOK() {
    if (!IsLowMemory()) return true;
    Tone(1000, 200);
    MessageBox("\x03" "Low Memory !", mfError | mfCancelButton);
    return false;
}
