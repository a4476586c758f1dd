// Calendar, clock and start-up defaults of the date and time library.
#include <gtest/gtest.h>

#include <chrono>

#include "mold/forms/DateTime.h"

namespace {

// Puts a fixed "now" in place of the system clock for one test.
class FixedClock : public ::testing::Test {
protected:
    void TearDown() override {
        SetClockSource({});
        TakeDateDefaults();
    }
    static void SetNow(TClockReading Now) {
        SetClockSource([Now] { return Now; });
    }
};

// Day numbers from the standard library's calendar, anchored at 1 January 1991.
int32_t ChronoDayNumber(std::chrono::sys_days Day) {
    using namespace std::chrono;
    return 727198 + int32_t((Day - sys_days{year{1991} / January / 1}).count());
}

TEST(Calendar, LeapYears) {
    struct Case { int Year; bool Leap; };
    for (auto c : {Case{1900, false}, Case{2000, true}, Case{4000, false}, Case{1996, true},
                   Case{1999, false}, Case{2100, false}, Case{2400, true}, Case{8000, false},
                   Case{12000, false}, Case{1600, true}})
        EXPECT_EQ(LeapYear(c.Year), c.Leap) << c.Year;
}

// Two-digit years are read near the current year: these tests fix it at 2026.
struct Now2026 {
    int Saved = DefaultYear;
    Now2026() { DefaultYear = 2026; }
    ~Now2026() { DefaultYear = Saved; }
};

TEST(Calendar, MonthLengths) {
    Now2026 now;
    struct Case { int Month, Year, Length; };
    for (auto c : {Case{1, 1991, 31}, Case{4, 1991, 30}, Case{12, 1991, 31}, Case{2, 1991, 28},
                   Case{2, 1992, 29}, Case{2, 1900, 28}, Case{2, 2000, 29},
                   Case{2, 4, 29},     // 2004
                   Case{2, 0, 29},     // 2000
                   Case{2, 77, 28},    // 1977
                   Case{0, 1991, 0}, Case{13, 1991, 0}, Case{-1, 1991, 0}})
        EXPECT_EQ(MonthLength(c.Month, c.Year), c.Length) << c.Month << "/" << c.Year;
}

TEST(Calendar, TwoDigitYearsAreTheNearestToTheCurrentYear) {
    const int saved = DefaultYear;
    struct Case { int Now, Year, Full; };
    for (auto c : {Case{2026, 26, 2026}, Case{2026, 91, 1991}, Case{2026, 0, 2000}, Case{2026, 75, 2075},
                   Case{2026, 76, 1976}, Case{2026, 99, 1999}, Case{1995, 45, 1945}, Case{1995, 44, 2044},
                   Case{2080, 10, 2110}, Case{2080, 30, 2030},
                   // four-digit and impossible years stay as they are
                   Case{2026, 100, 100}, Case{2026, 2024, 2024}, Case{2026, -5, -5}}) {
        DefaultYear = c.Now;
        EXPECT_EQ(CompleteYear(c.Year), c.Full) << c.Now << " " << c.Year;
    }
    // The day numbers themselves do not change: 1 January 1991 is 727198 however read.
    DefaultYear = 2026;
    EXPECT_EQ(DayNumber(1, 1, 91), 727198);
    EXPECT_EQ(DayNumber(20, 12, 26), DayNumber(20, 12, 2026));
    DefaultYear = saved;
}

TEST(Calendar, DayNumbers) {
    Now2026 now;
    struct Case { int Day, Month, Year; int32_t Number; };
    for (auto c : {Case{1, 1, 1991, 727198}, Case{1, 1, 91, 727198}, Case{29, 2, 2000, 730544},
                   Case{31, 12, 1999, 730484}, Case{1, 3, 1900, 694020},
                   Case{31, 12, 9999, 3652424}, Case{1, 1, 100, 36525},
                   // not dates
                   Case{29, 2, 1900, NoDate}, Case{29, 2, 77, NoDate}, Case{29, 2, 4000, NoDate},
                   Case{31, 2, 1991, NoDate}, Case{0, 1, 1991, NoDate}, Case{32, 1, 1991, NoDate},
                   Case{1, 0, 1991, NoDate}, Case{1, 13, 1991, NoDate},
                   Case{1, 1, 10000, NoDate}, Case{1, 1, -1, NoDate}, Case{1, 1, -99, NoDate}})
        EXPECT_EQ(DayNumber(c.Day, c.Month, c.Year), c.Number)
            << c.Day << "." << c.Month << "." << c.Year;
    EXPECT_TRUE(DateIsValid(29, 2, 4));
    EXPECT_FALSE(DateIsValid(1, 1, -1));
    EXPECT_FALSE(DateIsValid(1, 1, 10000));
}

TEST(Calendar, Weekdays) {
    struct Case { int32_t Date; int Weekday; };
    for (auto c : {Case{727198, 2}, Case{730544, 2}, Case{730484, 5}, Case{694020, 4},
                   Case{NoDate, 7}, Case{-8, 7}, Case{3652425, 7}, Case{INT32_MAX, 7}})
        EXPECT_EQ(WeekdayOf(c.Date), c.Weekday) << c.Date;
}

TEST(Calendar, SplittingNumbersOutsideTheCalendarGivesZeros) {
    for (int32_t date : {NoDate, -2, INT32_MIN, 3652425, INT32_MAX}) {
        int d = 9, m = 9, y = 9;
        SplitDayNumber(date, d, m, y);
        EXPECT_EQ(d, 0) << date;
        EXPECT_EQ(m, 0) << date;
        EXPECT_EQ(y, 0) << date;
    }
}

TEST(Calendar, SplittingTheFirstDaysOfYearZero) {
    struct Case { int32_t Date; int Day, Month; };
    for (auto c : {Case{0, 1, 1}, Case{30, 31, 1}, Case{31, 1, 2}, Case{59, 29, 2},
                   Case{60, 1, 3}}) {
        int d, m, y;
        SplitDayNumber(c.Date, d, m, y);
        EXPECT_EQ(d, c.Day) << c.Date;
        EXPECT_EQ(m, c.Month) << c.Date;
        EXPECT_EQ(y, 0) << c.Date;
    }
}

// Every day of the years 100 to 9999 against the standard library's calendar:
// consecutive numbers, the weekday, and the way back. The one day that calendar
// has and ours has not is 29 February 4000 (and 8000): ours skips a leap day
// every 4000 years, so that day's number splits into a date that is not valid.
TEST(Calendar, AgreesWithTheGregorianCalendarFromYear100To9999) {
    using namespace std::chrono;
    const sys_days first = year{100} / January / 1, last = year{9999} / December / 31;
    int failures = 0;
    for (sys_days day = first; day <= last && failures < 10; day += days{1}) {
        year_month_day ymd{day};
        int d = int(unsigned(ymd.day())), m = int(unsigned(ymd.month())), y = int(ymd.year());
        int32_t expected = ChronoDayNumber(day);
        if (m == 2 && d == 29 && y % 4000 == 0) {
            if (DayNumber(d, m, y) != NoDate) ++failures;
            EXPECT_EQ(DayNumber(d, m, y), NoDate) << y;
            EXPECT_EQ(DayNumber(1, 3, y), expected + 1) << y;
            continue;
        }
        int32_t number = DayNumber(d, m, y);
        int sd, sm, sy;
        SplitDayNumber(number, sd, sm, sy);
        int dayOfWeek = int(weekday{day}.c_encoding());
        bool ok = number == expected && sd == d && sm == m && sy == y &&
                  WeekdayOf(number) == dayOfWeek;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << d << "." << m << "." << y << ": " << number << " (expected "
                          << expected << "), back " << sd << "." << sm << "." << sy
                          << ", weekday " << WeekdayOf(number) << " (expected " << dayOfWeek
                          << ")";
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Clock, SecondsOf) {
    struct Case { int Hours, Minutes, Seconds; int32_t Time; };
    for (auto c : {Case{0, 0, 0, 0}, Case{23, 59, 59, 86399}, Case{0, 1, 40, 100},
                   Case{13, 5, 0, 47100}, Case{24, 0, 0, 0}, Case{25, 0, 0, 3600},
                   Case{0, 0, 100, 100}, Case{0, 255, 255, 15555}, Case{23, 59, 255, 195}})
        EXPECT_EQ(SecondsOf(uint8_t(c.Hours), uint8_t(c.Minutes), uint8_t(c.Seconds)), c.Time)
            << c.Hours << ":" << c.Minutes << ":" << c.Seconds;
}

TEST(Clock, SplitSeconds) {
    struct Case { int32_t Time; int Hours, Minutes, Seconds; };
    for (auto c : {Case{0, 0, 0, 0}, Case{100, 0, 1, 40}, Case{86399, 23, 59, 59},
                   Case{47100, 13, 5, 0}, Case{NoTime, 0, 0, 0}, Case{-3601, 0, 0, 0},
                   Case{86400, 0, 0, 0}, Case{INT32_MAX, 0, 0, 0}}) {
        int h = 9, m = 9, s = 9;
        SplitSeconds(c.Time, h, m, s);
        EXPECT_EQ(h, c.Hours) << c.Time;
        EXPECT_EQ(m, c.Minutes) << c.Time;
        EXPECT_EQ(s, c.Seconds) << c.Time;
    }
}

TEST(Clock, TimeIsValid) {
    EXPECT_TRUE(TimeIsValid(0, 0, 0));
    EXPECT_TRUE(TimeIsValid(23, 59, 59));
    EXPECT_FALSE(TimeIsValid(24, 0, 0));
    EXPECT_FALSE(TimeIsValid(12, 60, 0));
    EXPECT_FALSE(TimeIsValid(12, 0, 60));
    EXPECT_FALSE(TimeIsValid(-1, 0, 0));
    EXPECT_FALSE(TimeIsValid(0, -1, 0));
    EXPECT_FALSE(TimeIsValid(0, 0, -1));
}

TEST_F(FixedClock, TodayAndNowComeFromTheClock) {
    SetNow({2000, 2, 29, 23, 59, 59});
    EXPECT_EQ(TodayNumber(), 730544);
    EXPECT_EQ(NowSeconds(), 86399);
    SetNow({1991, 1, 1, 0, 0, 0});
    EXPECT_EQ(TodayNumber(), 727198);
    EXPECT_EQ(NowSeconds(), 0);
}

TEST_F(FixedClock, DefaultsAreTakenFromTheClockAndKept) {
    SetNow({1992, 6, 15, 12, 0, 0});
    TakeDateDefaults();
    EXPECT_EQ(DefaultYear, 1992);
    EXPECT_EQ(DefaultMonth, 6);
    SetNow({2031, 11, 2, 12, 0, 0});
    EXPECT_EQ(ParseDate("dd", "03"), DayNumber(3, 6, 1992));  // not November 2031
}

// The real clock: today is the UTC day give or take a time zone, and the
// start-up defaults are this year and month (or last month's, should the
// month have turned since start-up).
TEST(SystemClock, ReadsTheLocalDateAndTime) {
    using namespace std::chrono;
    int32_t utcDay = ChronoDayNumber(floor<days>(system_clock::now()));
    int32_t today = TodayNumber();
    EXPECT_GE(today, utcDay - 1);
    EXPECT_LE(today, utcDay + 1);
    int32_t now = NowSeconds();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, 86400);

    TClockReading reading = ReadClock();
    EXPECT_EQ(DayNumber(reading.Day, reading.Month, reading.Year), TodayNumber());
    int months = reading.Year * 12 + reading.Month;
    int startMonths = DefaultYear * 12 + DefaultMonth;
    EXPECT_TRUE(startMonths == months || startMonths == months - 1)
        << DefaultMonth << "/" << DefaultYear;
}

TEST(Text, StripBlanksAndUpperText) {
    EXPECT_EQ(StripBlanks("  a b  "), "a b");
    EXPECT_EQ(StripBlanks("    "), "");
    EXPECT_EQ(StripBlanks(""), "");
    EXPECT_EQ(StripBlanks("\tx "), "\tx");  // blanks only, not tabs
    EXPECT_EQ(UpperText("abz AZ 09.\xA0"), "ABZ AZ 09.\xA0");  // only a to z change
}

}  // namespace
