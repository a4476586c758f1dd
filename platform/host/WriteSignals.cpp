#include "platform/host/WriteSignals.h"

#include <csignal>

namespace {
constexpr int kSignals[] = {SIGPIPE, SIGXFSZ};
struct sigaction gFound[2];
bool gKept = false;
}  // namespace

void IgnoreWriteSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &ignore, gKept ? nullptr : &gFound[i]);
    gKept = true;
}

void RestoreWriteSignals() {
    if (!gKept) return;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &gFound[i], nullptr);
}
