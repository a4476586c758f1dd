#include "mold/dialogs/MemoryOK.h"

#include "platform/dialogs/MsgBox.h"
#include "platform/host/Memory.h"
#include "platform/host/Speaker.h"

void LowMemoryMessage() {
    Tone(1000, 200);
    MessageBox("\x03" "Low Memory !", mfError | mfCancelButton);
}

bool MemoryOK() {
    if (!IsLowMemory()) return true;
    LowMemoryMessage();
    return false;
}
