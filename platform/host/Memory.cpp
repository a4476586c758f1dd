#include "platform/host/Memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/host/HostDriver.h"
#include "platform/screen/Driver.h"

namespace {

// Reads a small file of /proc or /sys whole; empty when it can't.
std::string ReadSmallFile(const char* path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0 || out.size() > 65536) break;
        out.append(buf, size_t(n));
    }
    close(fd);
    return out;
}

bool ParseNumber(const std::string& s, size_t pos, uint64_t& value) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    if (pos >= s.size() || s[pos] < '0' || s[pos] > '9') return false;
    value = 0;
    for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos) {
        if (value > (UINT64_MAX - 9) / 10) return false;
        value = value * 10 + uint64_t(s[pos] - '0');
    }
    return true;
}

uint64_t SystemAvailable() {
    std::string info = ReadSmallFile("/proc/meminfo");
    size_t at = info.find("MemAvailable:");
    uint64_t kb = 0;
    if (at != std::string::npos && ParseNumber(info, at + 13, kb) && kb < UINT64_MAX / 1024)
        return kb * 1024;
    struct sysinfo si;
    if (sysinfo(&si) == 0) return (uint64_t(si.freeram) + uint64_t(si.bufferram)) * si.mem_unit;
    return 0;
}

}  // namespace

uint64_t QueryFreeMemory() {
    uint64_t free = SystemAvailable();

    uint64_t limit = 0, used = 0;
    std::string max = ReadSmallFile("/sys/fs/cgroup/memory.max");
    if (ParseNumber(max, 0, limit) && ParseNumber(ReadSmallFile("/sys/fs/cgroup/memory.current"), 0, used))
        free = std::min(free, limit > used ? limit - used : 0);

    struct rlimit rl;
    if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) {
        uint64_t pages = 0;
        if (ParseNumber(ReadSmallFile("/proc/self/statm"), 0, pages)) {
            uint64_t size = pages * uint64_t(sysconf(_SC_PAGESIZE));
            uint64_t cap = uint64_t(rl.rlim_cur);
            free = std::min(free, cap > size ? cap - size : 0);
        }
    }
    return free;
}

// What the program holds: every operator new and delete of the program goes through
// the counting forms below. (Under the address sanitizer its own forms stay, and
// nothing is counted.)
namespace {

std::atomic<int64_t> gHeldBytes{0};

#if defined(__SANITIZE_ADDRESS__)
#define HOST_COUNT_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_COUNT_HEAP 0
#endif
#endif
#ifndef HOST_COUNT_HEAP
#define HOST_COUNT_HEAP 1
#endif

#if HOST_COUNT_HEAP
void* CountedAlloc(size_t n, bool nothrow) {
    for (;;) {
        if (void* p = std::malloc(n ? n : 1)) {
            gHeldBytes.fetch_add(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
            return p;
        }
        std::new_handler h = std::get_new_handler();
        if (!h) {
            if (nothrow) return nullptr;
            throw std::bad_alloc();
        }
        if (nothrow) {
            try { h(); } catch (...) { return nullptr; }
        } else {
            h();
        }
    }
}

void CountedFree(void* p) noexcept {
    if (!p) return;
    gHeldBytes.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
#endif

}  // namespace

#if HOST_COUNT_HEAP
void* operator new(size_t n) { return CountedAlloc(n, false); }
void* operator new[](size_t n) { return CountedAlloc(n, false); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n, true); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return CountedAlloc(n, true); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
#endif

uint64_t HeapInUse() {
    int64_t n = gHeldBytes.load(std::memory_order_relaxed);
    return n > 0 ? uint64_t(n) : 0;
}

uint64_t HeapSize() {
    static const uint64_t size = std::min<uint64_t>(999'999'999, QueryFreeMemory() + HeapInUse());
    return size;
}

uint64_t FreeHeap() {
    uint64_t size = HeapSize(), used = HeapInUse();
    return size > used ? size - used : 0;
}

uint64_t TMemoryProbe::Get(int64_t nowUs) {
    if (!Valid || nowUs < ReadAt || nowUs - ReadAt >= IntervalUs) {
        Value = Source ? Source() : 0;
        ReadAt = nowUs;
        Valid = true;
    }
    return Value;
}

namespace {

std::mutex& ProbeLock() {
    static std::mutex m;
    return m;
}
std::function<uint64_t()>& TestSource() {
    static std::function<uint64_t()> f;
    return f;
}
TMemoryProbe& SharedProbe() {
    static TMemoryProbe probe([] {
        auto& f = TestSource();
        return f ? f() : FreeHeap();
    });
    return probe;
}

}  // namespace

uint64_t MemAvail() {
    TDriver* d = HostDriver();
    int64_t now = d
        ? d->NowUs()
        : std::chrono::duration_cast<std::chrono::microseconds>(
              std::chrono::steady_clock::now().time_since_epoch()).count();
    std::lock_guard<std::mutex> l(ProbeLock());
    return SharedProbe().Get(now);
}

void SetMemorySource(std::function<uint64_t()> source) {
    std::lock_guard<std::mutex> l(ProbeLock());
    TestSource() = std::move(source);
    SharedProbe().Forget();
}

std::string FormatMemory(uint64_t bytes, int width) {
    if (width <= 0) return {};
    std::string s = std::to_string(bytes);
    if (int(s.size()) <= width) return s;
    for (char unit : {'K', 'M', 'G', 'T', 'P', 'E'}) {
        bytes /= 1024;
        s = std::to_string(bytes) + unit;
        if (int(s.size()) <= width) return s;
    }
    return std::string(size_t(width), '*');
}

bool LowMemoryFlag = false;

void SetLowMemory(bool low) { LowMemoryFlag = low; }

namespace {

// Plain malloc, so that giving the pool back never goes through operator new.
void* Pool = nullptr;
size_t PoolBytes = 0;
size_t PoolWanted = 0;

uint64_t FreeHeapNow() {
    std::lock_guard<std::mutex> l(ProbeLock());
    auto& f = TestSource();
    return f ? f() : FreeHeap();
}

}  // namespace

bool IsLowMemory() { return LowMemoryFlag || (PoolWanted > 0 && FreeHeapNow() < PoolWanted); }

namespace {

void OnAllocationFailure() {
    LowMemoryFlag = true;
    if (Pool) {
        std::free(Pool);
        Pool = nullptr;
        PoolBytes = 0;
        return;   // operator new tries again with the pool's memory free
    }
    throw std::bad_alloc();
}

}  // namespace

void InitSafetyPool(size_t bytes) {
    PoolWanted = bytes;
    if (Pool && PoolBytes != bytes) {
        std::free(Pool);
        Pool = nullptr;
        PoolBytes = 0;
    }
    RestoreSafetyPool();
    std::set_new_handler(OnAllocationFailure);
}

bool SafetyPoolSpent() { return !Pool && PoolWanted > 0; }

bool RestoreSafetyPool() {
    if (!Pool && PoolWanted > 0 && FreeHeapNow() >= PoolWanted) {
        Pool = std::malloc(PoolWanted);
        if (Pool) {
            // Touched, so that the pages are really the process's.
            std::memset(Pool, 0, PoolWanted);
            PoolBytes = PoolWanted;
        }
    }
    if (Pool) LowMemoryFlag = false;
    return Pool != nullptr;
}

size_t SafetyPoolSize() { return PoolBytes; }
