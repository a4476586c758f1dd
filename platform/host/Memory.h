#pragma once
// Free memory as the programs show it, and the low-memory state with its safety
// pool: what the heap and the memory manager gave on DOS.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Bytes the system can still give the process, asked now: the least of the
// memory the kernel calls available, what the control group still allows, and
// what the address-space limit still allows.
uint64_t QueryFreeMemory();

// Keeps a reading for an interval, so that views polled on every idle pass ask the
// system at most once a second. A clock that goes back reads again.
class TMemoryProbe {
public:
    using TSource = std::function<uint64_t()>;
    explicit TMemoryProbe(TSource source, int64_t intervalUs = 1'000'000)
        : Source(std::move(source)), IntervalUs(intervalUs) {}
    uint64_t Get(int64_t nowUs);
    void Forget() { Valid = false; }

private:
    TSource Source;
    int64_t IntervalUs;
    int64_t ReadAt = 0;
    uint64_t Value = 0;
    bool Valid = false;
};

// The program's heap: a fixed notional size (what the system could give the program
// when it first asked, at most 999999999 bytes so that the figure shows in nine
// decimal columns) less what the program holds from operator new, counted as it
// allocates and frees. So the figure moves only when the program allocates or frees.
uint64_t HeapSize();
uint64_t HeapInUse();
uint64_t FreeHeap();

// The free heap as the memory views show it, through one shared probe, on the
// program's clock (its driver's, HostDriver.h, so virtual in headless runs), else on
// the system's monotonic clock: read again at most once a second.
uint64_t MemAvail();
// Puts a source in place of the heap for MemAvail and the low-memory state (tests);
// empty restores it.
void SetMemorySource(std::function<uint64_t()> source);

// bytes in at most width columns: decimal when it fits, else in whole K, M, G …
// (of 1024) with the letter; width stars when nothing fits.
std::string FormatMemory(uint64_t bytes, int width = 9);

// The low-memory flag (TProgram::LowMemory names it too): raised when an allocation
// fails; while it is up the program refuses new views.
extern bool LowMemoryFlag;
void SetLowMemory(bool low);
// Memory is low while the flag is up, or while less than a safety pool's worth of the
// free heap is left.
bool IsLowMemory();

// Reserves the safety pool and installs the allocation-failure handler. When an
// allocation fails the handler frees the pool and raises the flag, so the failed
// allocation is tried once more; when it fails with the pool gone, std::bad_alloc.
void InitSafetyPool(size_t bytes = 64 * 1024);
// Takes the pool back when memory allows and lowers the flag; true when the pool is
// in place.
bool RestoreSafetyPool();
size_t SafetyPoolSize();
// True when a failed allocation used the pool up and it has not been taken back.
bool SafetyPoolSpent();
