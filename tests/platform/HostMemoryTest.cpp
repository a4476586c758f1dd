#include <gtest/gtest.h>

#include <sys/sysinfo.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/app/HeadlessRunner.h"
#include "platform/app/Program.h"
#include "platform/host/Memory.h"

namespace {

struct TFormatCase {
    uint64_t Bytes;
    int Width;
    const char* Text;
};

TEST(HostMemory, FormatMemoryTable) {
    const TFormatCase cases[] = {
        {0, 9, "0"},
        {655360, 9, "655360"},
        {999999999, 9, "999999999"},
        {1000000000, 9, "976562K"},              // whole K, rounded down
        {8ull << 30, 9, "8388608K"},
        {1ull << 40, 9, "1048576M"},
        {UINT64_MAX, 9, "16777215T"},
        {123456, 4, "120K"},
        {123456, 6, "123456"},
        {1023, 3, "0K"},
        {5, 1, "5"},
        {10, 1, "*"},                             // nothing fits
        {10, 0, ""},
    };
    for (const auto& c : cases) {
        std::string s = FormatMemory(c.Bytes, c.Width);
        EXPECT_EQ(s, c.Text) << c.Bytes << " in " << c.Width;
        EXPECT_LE(int(s.size()), std::max(c.Width, 0));
    }
}

TEST(HostMemory, ProbeAsksAtMostOncePerInterval) {
    int reads = 0;
    TMemoryProbe probe([&] { return uint64_t(1000 + ++reads); }, 1'000'000);
    EXPECT_EQ(probe.Get(5'000'000), 1001u);
    EXPECT_EQ(probe.Get(5'999'999), 1001u);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(probe.Get(6'000'000), 1002u);
    EXPECT_EQ(probe.Get(100), 1003u);        // a clock that went back reads again
    probe.Forget();
    EXPECT_EQ(probe.Get(100), 1004u);
    EXPECT_EQ(reads, 4);
}

// Reads the free memory on every idle pass, as the memory views do.
class TMemoryApp : public TProgram {
public:
    explicit TMemoryApp(TDriver& d) : TProgram(d) { InitScreen(); }
    void Idle() override {
        TProgram::Idle();
        Shown = MemAvail();
    }
    uint64_t Shown = 0;
};

TEST(HostMemory, MemAvailFollowsTheProgramClock) {
    int reads = 0;
    SetMemorySource([&] { return uint64_t(4096 * ++reads); });
    {
        THeadlessRunner r(80, 25);
        auto* app = r.StartApp<TMemoryApp>();
        int before = reads;
        uint64_t passes = app->IdleCount;
        int64_t start = r.Driver.NowUs();
        r.Driver.Wait(10'000);   // ten virtual seconds of idle passes
        r.Settle();
        int64_t seconds = (r.Driver.NowUs() - start) / 1'000'000;
        int during = reads - before;
        EXPECT_GE(seconds, 10);
        EXPECT_GE(app->IdleCount - passes, 4000u);
        // Once a second, give or take the pass on which a second runs out.
        EXPECT_GE(during, seconds - 1);
        EXPECT_LE(during, seconds + 1);
        EXPECT_EQ(app->Shown, uint64_t(4096 * reads));
    }
    SetMemorySource(nullptr);
}

TEST(HostMemory, TheFreeHeapMovesOnlyWhenTheProgramAllocatesOrFrees) {
    EXPECT_LE(HeapSize(), 999'999'999u);
    EXPECT_EQ(FormatMemory(FreeHeap()).find_first_not_of("0123456789"), std::string::npos);
    const uint64_t before = FreeHeap();
    EXPECT_EQ(FreeHeap(), before);
    {
        auto block = std::make_unique<char[]>(1 << 20);
        block[0] = 1;
        EXPECT_LE(FreeHeap(), before - (1u << 20));
        EXPECT_GE(FreeHeap(), before - (1u << 20) - 4096);
    }
    EXPECT_EQ(FreeHeap(), before);
}

TEST(HostMemory, FreeMemoryIsSomethingTheMachineHas) {
    struct sysinfo si;
    ASSERT_EQ(sysinfo(&si), 0);
    uint64_t total = uint64_t(si.totalram) * si.mem_unit;
    uint64_t free = QueryFreeMemory();
    EXPECT_GT(free, 0u);
    EXPECT_LE(free, total);
}

class HostSafetyPool : public ::testing::Test {
protected:
    void SetUp() override { Old = std::get_new_handler(); }
    // The pool and its size are the process's: a later test must not find one that
    // these tests reserved or spent (an idle pass would take it back and lower the flag).
    void TearDown() override {
        InitSafetyPool(0);
        std::set_new_handler(Old);
        SetLowMemory(false);
    }
    std::new_handler Old = nullptr;
};

TEST_F(HostSafetyPool, FirstFailureSpendsThePoolTheNextThrows) {
    InitSafetyPool(8192);
    EXPECT_EQ(SafetyPoolSize(), 8192u);
    EXPECT_FALSE(IsLowMemory());
    std::new_handler h = std::get_new_handler();
    ASSERT_NE(h, nullptr);
    h();   // what operator new does when the system refuses
    EXPECT_TRUE(IsLowMemory());
    EXPECT_TRUE(TProgram::LowMemory);
    EXPECT_EQ(SafetyPoolSize(), 0u);
    EXPECT_THROW(h(), std::bad_alloc);
    EXPECT_TRUE(RestoreSafetyPool());
    EXPECT_EQ(SafetyPoolSize(), 8192u);
    EXPECT_FALSE(IsLowMemory());
}

#if defined(__SANITIZE_ADDRESS__)
#define HOST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_ASAN 1
#endif
#endif

#ifndef HOST_ASAN
TEST_F(HostSafetyPool, AnAllocationTheSystemRefusesRaisesTheFlag) {
    InitSafetyPool(4096);
    volatile size_t huge = SIZE_MAX / 2;
    void* p = nullptr;
    EXPECT_THROW(p = ::operator new(huge), std::bad_alloc);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(IsLowMemory());
    EXPECT_EQ(SafetyPoolSize(), 0u);
}
#endif

TEST_F(HostSafetyPool, LessThanAPoolOfFreeHeapIsLowMemory) {
    InitSafetyPool(8192);
    SetMemorySource([] { return uint64_t(8191); });
    EXPECT_TRUE(IsLowMemory());
    EXPECT_FALSE(TProgram::LowMemory);   // the flag is for failures; the figure says it
    {
        THeadlessDriver d(80, 25);
        TProgram app(d);
        EXPECT_EQ(app.ValidView(std::make_unique<TView>(TRect(0, 0, 4, 1))), nullptr);
    }
    SetMemorySource([] { return uint64_t(8192); });
    EXPECT_FALSE(IsLowMemory());
    SetMemorySource(nullptr);
}

TEST_F(HostSafetyPool, RaisedByHandTheProgramRefusesNewViews) {
    THeadlessDriver d(80, 25);
    TProgram app(d);
    SetLowMemory(true);
    EXPECT_EQ(app.ValidView(std::make_unique<TView>(TRect(0, 0, 4, 1))), nullptr);
    SetLowMemory(false);
    auto v = std::make_unique<TView>(TRect(0, 0, 4, 1));
    TView* raw = v.get();
    EXPECT_EQ(app.ValidView(std::move(v)).get(), raw);
}

}  // namespace
