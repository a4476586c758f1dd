#include <gtest/gtest.h>

#include <ctime>

#include "platform/host/Clock.h"

namespace {

class HostClock : public ::testing::Test {
protected:
    void TearDown() override { ClearFixedTime(); }
};

struct TFixCase {
    int Y, Mo, D, H, Mi, S, C;   // as fixed
    TSystemTime Reads;
};

TEST_F(HostClock, FixedTimeIsReadBackWithItsWeekDay) {
    const TFixCase cases[] = {
        {2024, 2, 29, 13, 5, 9, 42, {2024, 2, 29, 4, 13, 5, 9, 42}},
        {2000, 1, 1, 0, 0, 0, 0, {2000, 1, 1, 6, 0, 0, 0, 0}},
        {1999, 12, 31, 23, 59, 59, 150, {2000, 1, 1, 6, 0, 0, 0, 50}},   // hundredths carry
        {2023, 2, 29, 8, 0, 0, 0, {2023, 3, 1, 3, 8, 0, 0, 0}},          // no 29 February
        {2024, 1, 1, 25, 0, 0, 0, {2024, 1, 2, 2, 1, 0, 0, 0}},
        {1980, 1, 1, 12, 30, 0, 0, {1980, 1, 1, 2, 12, 30, 0, 0}},
    };
    for (const auto& c : cases) {
        SetFixedTime(c.Y, c.Mo, c.D, c.H, c.Mi, c.S, c.C);
        TSystemTime t = GetSystemTime();
        SCOPED_TRACE(testing::Message() << c.Y << "-" << c.Mo << "-" << c.D);
        EXPECT_EQ(t.Year, c.Reads.Year);
        EXPECT_EQ(t.Month, c.Reads.Month);
        EXPECT_EQ(t.Day, c.Reads.Day);
        EXPECT_EQ(t.DayOfWeek, c.Reads.DayOfWeek);
        EXPECT_EQ(t.Hour, c.Reads.Hour);
        EXPECT_EQ(t.Minute, c.Reads.Minute);
        EXPECT_EQ(t.Second, c.Reads.Second);
        EXPECT_EQ(t.Sec100, c.Reads.Sec100);

        uint16_t y, mo, d, wd, h, mi, s, hs;
        GetDate(y, mo, d, wd);
        GetTime(h, mi, s, hs);
        EXPECT_EQ(y, c.Reads.Year);
        EXPECT_EQ(mo, c.Reads.Month);
        EXPECT_EQ(d, c.Reads.Day);
        EXPECT_EQ(wd, c.Reads.DayOfWeek);
        EXPECT_EQ(h, c.Reads.Hour);
        EXPECT_EQ(mi, c.Reads.Minute);
        EXPECT_EQ(s, c.Reads.Second);
        EXPECT_EQ(hs, c.Reads.Sec100);
    }
}

TEST_F(HostClock, SystemTimeIsTheLocalTimeOfTheCLibrary) {
    SetFixedTime(2001, 1, 1);
    ClearFixedTime();
    time_t before = time(nullptr);
    TSystemTime t = GetSystemTime();
    time_t after = time(nullptr);
    bool matched = false;
    for (time_t s = before; s <= after; ++s) {
        struct tm tm;
        localtime_r(&s, &tm);
        matched |= t.Year == tm.tm_year + 1900 && t.Month == tm.tm_mon + 1 && t.Day == tm.tm_mday &&
                   t.DayOfWeek == tm.tm_wday && t.Hour == tm.tm_hour && t.Minute == tm.tm_min &&
                   t.Second == std::min(tm.tm_sec, 59);
    }
    EXPECT_TRUE(matched);
    EXPECT_GE(t.Sec100, 0);
    EXPECT_LE(t.Sec100, 99);
}

}  // namespace
