#include "platform/host/HostDriver.h"

#include <atomic>

namespace {
// The speaker may be asked from any thread.
std::atomic<TDriver*> Current{nullptr};
}  // namespace

void SetHostDriver(TDriver* driver) { Current.store(driver); }
TDriver* HostDriver() { return Current.load(); }
