// The picture engine: writing dates and times into pictures and reading them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mold/forms/DateTime.h"

namespace {

// Known start-up defaults, so that pictures without year or month read the same
// whatever day the tests run.
class DatePictures : public ::testing::Test {
protected:
    void SetUp() override {
        DefaultYear = 1995;
        DefaultMonth = 7;
    }
    void TearDown() override { TakeDateDefaults(); }
};

struct DateCase {
    const char* Picture;
    int32_t Date;
    const char* Text;
};

TEST_F(DatePictures, FormatDate) {
    const int32_t feb3 = DayNumber(3, 2, 1992), sep1 = DayNumber(1, 9, 2001),
                  may3 = DayNumber(3, 5, 1992), xmas = DayNumber(25, 12, 1999),
                  mar15 = DayNumber(15, 3, 1991), mar5 = DayNumber(5, 3, 1991);
    for (auto c : {
             DateCase{"dd.mm.yy", 727198, "01.01.91"},
             DateCase{"DD/MM/yy", 727198, " 1/ 1/91"},
             DateCase{"mm/dd/yyyy", 730544, "02/29/2000"},
             DateCase{"dd.mm.yy", NoDate, "  .  .  "},
             DateCase{"dd.mm.yy", -7, "  .  .  "},       // no day number at all
             DateCase{"dd.mm.yy", 3652425, "  .  .  "},  // past 31.12.9999
             DateCase{"nnn dd yyyy", NoDate, "           "},
             DateCase{"nnn dd yyyy", feb3, "Feb 03 1992"},
             DateCase{"NNN DD YYYY", feb3, "FEB  3 1992"},
             DateCase{"nnnnnnnnn", sep1, "September"},
             DateCase{"nnnnnnnnnnn", may3, "May        "},
             DateCase{"www dd.mm.yyyy", 727198, "Tue 01.01.1991"},
             DateCase{"WWWWWWWWW", 730544, "TUESDAY  "},
             DateCase{"Wwwwwwwww", 730544, "Tuesday  "},  // one field, mixed case
             DateCase{"Dd.mm", mar15, "15.03"},
             DateCase{"Dd.mm", mar5, " 5.03"},
             DateCase{"dd.mm.yy dd", 727198, "01.01.91 dd"},  // only the first run is a field
             DateCase{"Date: dd.mm.yy", 727198, "Date: 01.01.91"},
             DateCase{"yyyyyy", 727198, "001991"},
             DateCase{"d-m-y", xmas, "5-2-9"},  // rightmost digits that fit
             DateCase{"[dd]", 694020, "[01]"},
         })
        EXPECT_EQ(FormatDate(c.Picture, c.Date), c.Text) << c.Picture << " " << c.Date;
}

TEST_F(DatePictures, FormatDateWithAPictureWiderThanFortyCharacters) {
    std::string picture(45, 'd');
    EXPECT_EQ(FormatDate(picture, DayNumber(7, 1, 1991)), std::string(44, '0') + "7");
    EXPECT_EQ(ParseDate(picture, std::string(44, '0') + "7"), DayNumber(7, 7, 1995));
}

TEST(PictureFill, NamesNumbersAndMissingFields) {
    struct Case { const char* Picture; char Letter; int32_t Value; const char* Text; };
    for (auto c : {Case{"nnn", 'n', 13, "   "}, Case{"nnn", 'n', 0, "   "},
                   Case{"www", 'w', 7, "   "}, Case{"Www", 'w', 0, "Sun"},
                   Case{"ab", 'd', 5, "ab"}, Case{"ddd", 'd', -4, "0-4"},
                   Case{"DDD", 'D', 42, " 42"}, Case{"x yy x", 'y', 2024, "x 24 x"},
                   Case{"hh hh", 'h', 7, "07 hh"}, Case{"HH hh", 'h', 7, "HH 07"}}) {
        std::string picture = c.Picture;
        PictureFill(picture, c.Letter, c.Value);
        EXPECT_EQ(picture, c.Text) << c.Picture << " " << c.Letter << " " << c.Value;
    }
    std::string picture = "aAbB:a";
    PictureReplace(picture, 'a', '*');
    EXPECT_EQ(picture, "**bB:*");
}

TEST_F(DatePictures, ParseDate) {
    const int32_t feb3 = DayNumber(3, 2, 1992), mar15 = DayNumber(15, 3, 1991);
    for (auto c : {
             DateCase{"dd.mm.yy", 727198, "01.01.91"},
             DateCase{"dd.mm.yy", 727198, "01/01/91"},  // separators are not compared
             DateCase{"dd.mm.yy", 727198, "1 .1 .91"},
             DateCase{"dd.mm.yy", 727198, " 1. 1.91"},
             DateCase{"DD/MM/yy", 727198, " 1/ 1/91"},
             DateCase{"dd.mm.yy", DayNumber(1, 1, 2000), "01.01.00"},   // within 50 years of 1995
             DateCase{"dd.mm.yyyy", 730544, "29.02.2000"},
             DateCase{"dd.mm.yyyy", 727198, "01.01.0091"},
             DateCase{"nnn dd yyyy", feb3, "Feb 03 1992"},
             DateCase{"nnn dd yyyy", feb3, "FEB 03 1992"},
             DateCase{"nnn dd yyyy", feb3, "feb 03 1992"},
             DateCase{"nnnnnnnnn dd yyyy", DayNumber(3, 5, 1992), "May       03 1992"},
             DateCase{"www dd.mm.yyyy", 727198, "Xyz 01.01.1991"},  // weekdays are not read
             // read at the first letter in either case: the "D" of "Date" holds no day
             DateCase{"Date: dd.mm.yy", NoDate, "Date: 15.03.91"},
             DateCase{"Dd.mm.yy", mar15, "15.03.91"},
             // missing fields come from the defaults: day 1, July 1995
             DateCase{"dd.mm", DayNumber(15, 3, 1995), "15.03"},
             DateCase{"dd", DayNumber(15, 7, 1995), "15"},
             DateCase{"yyyy", DayNumber(1, 7, 1991), "1991"},
             DateCase{"", DayNumber(1, 7, 1995), ""},
             // a text of another length than the picture has no fields at all
             DateCase{"dd.mm.yy", DayNumber(1, 7, 1995), "1.1.91"},
             DateCase{"dd.mm.yy", DayNumber(1, 7, 1995), "01.01.1991"},
             // not dates
             DateCase{"dd.mm.yy", NoDate, "31.02.91"},
             DateCase{"dd.mm.yyyy", NoDate, "29.02.1900"},
             DateCase{"dd.mm.yy", NoDate, "  .  .  "},
             DateCase{"dd.mm.yy", NoDate, "01.01.  "},
             DateCase{"dd.mm.yy", NoDate, "00.01.91"},
             DateCase{"dd.mm.yy", NoDate, "01.13.91"},
             DateCase{"dd.mm.yy", NoDate, "1x.01.91"},
             DateCase{"dd.mm.yy", NoDate, "+1.01.91"},
             DateCase{"dd.mm.yy", NoDate, "-1.01.91"},
             DateCase{"nnn dd yyyy", NoDate, "Fib 03 1992"},
             DateCase{"nnn dd yyyy", NoDate, "    03 1992"},
             DateCase{"dd.mm.yyyyyyyyyyyy", NoDate, "01.01.999999999999"},  // beyond 32 bits
             DateCase{"dd.mm.yyyyyyyyyyyy", NoDate, "01.01.000000010000"},
         })
        EXPECT_EQ(ParseDate(c.Picture, c.Text), c.Date) << c.Picture << " [" << c.Text << "]";
}

TEST(PictureField, BlankDefaultAndBadFields) {
    struct Case { const char* Picture; const char* Text; char Letter; int32_t Value; };
    for (auto c : {Case{"dd.mm.yy", "01.02.91", 'm', 2}, Case{"dd.mm.yy", "01.02.91", 'M', 2},
                   Case{"dd.mm.yy", "01.02.91", 's', 99},   // no such field: the default
                   Case{"dd.mm.yy", "01.02.9", 'm', 99},    // too short: the default
                   Case{"dd.mm.yy", "01.02.911", 'm', 99},  // too long: the default
                   Case{"dd.mm.yy", "01.  .91", 'm', -7},   // blank: the blank value
                   Case{"dd.mm.yy", "01.2 .91", 'm', 2}, Case{"dd.mm.yy", "01.x2.91", 'm', -1},
                   Case{"nnn", "Dec", 'n', 12}, Case{"nnn", "Dex", 'n', -1},
                   Case{"nnn", "D c", 'n', -1}, Case{"nnnn", "M ay", 'n', 5}}) {
        EXPECT_EQ(PictureField(c.Picture, c.Text, c.Letter, -7, 99), c.Value)
            << c.Picture << " [" << c.Text << "] " << c.Letter;
    }
}

TEST(MonthFromName, MatchesTheNameCutToTheWidth) {
    struct Case { const char* Text; int Width; int Month; };
    for (auto c : {Case{"JAN", 3, 1}, Case{"jan", 3, 1}, Case{"Jan", 3, 1}, Case{"May", 3, 5},
                   Case{"Mar", 3, 3}, Case{"Ma", 2, 3},  // the first of March and May
                   Case{"September", 9, 9}, Case{"Sep", 9, 0}, Case{"May", 9, 5},
                   Case{"Decembers", 8, 12}, Case{"", 3, 0}, Case{"Jax", 3, 0},
                   Case{"January", 0, 0}, Case{"January", -3, 0}})
        EXPECT_EQ(MonthFromName(c.Text, c.Width), c.Month) << c.Text << " " << c.Width;
}

struct TimeCase {
    const char* Picture;
    int32_t Time;
    const char* Text;
};

TEST(TimePictures, FormatTime) {
    for (auto c : {
             TimeCase{"hh:mm:ss", 100, "00:01:40"},
             TimeCase{"hh:mm:ss", 86399, "23:59:59"},
             TimeCase{"HH:MM:SS", 3723, " 1: 2: 3"},
             TimeCase{"hh.mm", 47100, "13.05"},
             TimeCase{"hh:mm te", 47100, "01:05 pm"},
             TimeCase{"hh:mm te", 0, "12:00 am"},
             TimeCase{"hh:mm te", 43200, "12:00 pm"},
             TimeCase{"hh:mm te", 86399, "11:59 pm"},
             TimeCase{"hh:mm e", 47100, "13:05 e"},  // without "t" there is no am/pm
             TimeCase{"hh:mm:ss", NoTime, "  :  :  "},
             TimeCase{"hh:mm te", NoTime, "  :   am"},   // midnight's letters, no numbers
             TimeCase{"hh:mm:ss", 86400, "  :  :  "},
             TimeCase{"hh:mm:ss", -5, "  :  :  "},
         })
        EXPECT_EQ(FormatTime(c.Picture, c.Time), c.Text) << c.Picture << " " << c.Time;
}

TEST(TimePictures, ParseTime) {
    for (auto c : {
             TimeCase{"hh:mm:ss", 86399, "23:59:59"},
             TimeCase{"hh:mm:ss", 0, "00:00:00"},
             TimeCase{"hh:mm:ss", 100, "00:01:40"},
             TimeCase{"HH:MM:SS", 3723, " 1: 2: 3"},
             TimeCase{"hh:mm", 45000, "12:30"},
             TimeCase{"hh:mm:ss", 0, "1:2:3"},  // another length: every field defaults to 0
             TimeCase{"hh:mm te", 47100, "01:05 pm"},
             TimeCase{"hh:mm te", 47100, "01:05 PM"},
             TimeCase{"hh:mm te", 47100, "01:05 p "},
             TimeCase{"hh:mm te", 3900, "01:05 am"},
             TimeCase{"hh:mm te", 3900, "01:05   "},  // no letter reads as am
             TimeCase{"hh:mm te", 0, "12:00 am"},
             TimeCase{"hh:mm te", 43200, "12:00 pm"},
             TimeCase{"hh:mm te", 86340, "11:59 pm"},
             TimeCase{"hh:mm e", 47100, "13:05 m"},   // the "e" rule holds without "t" too
             TimeCase{"hh:mm e", 47100, "13:05  "},
             TimeCase{"hh:mm te", 45000, "00:30 pm"},   // 0 in the afternoon is 12
             // not times
             TimeCase{"hh:mm e", NoTime, "13:05 e"},
             TimeCase{"hh:mm:ss", NoTime, "24:00:00"},
             TimeCase{"hh:mm:ss", NoTime, "12:60:00"},
             TimeCase{"hh:mm:ss", NoTime, "12:00:60"},
             TimeCase{"hh:mm:ss", NoTime, "  :  :  "},
             TimeCase{"hh:mm:ss", NoTime, "12:  :00"},
             TimeCase{"hh:mm:ss", NoTime, "12:0x:00"},
             TimeCase{"hh:mm te", NoTime, "13:05 pm"},
             TimeCase{"hh:mm te", NoTime, "13:05 am"},
             TimeCase{"hh:mm te", NoTime, "00:30 am"},
             TimeCase{"hh:mm te", NoTime, "01:05 xm"},
             TimeCase{"hh:mm te", NoTime, "01:05 px"},
             TimeCase{"hh:mm te", NoTime, "1:05 pm"},  // too short: no hours
             TimeCase{"hh:mm te", NoTime, "  :     "},
         })
        EXPECT_EQ(ParseTime(c.Picture, c.Text), c.Time) << c.Picture << " [" << c.Text << "]";
}

// Every day from 1 January 1900 to 31 December 2099, stepped through by hand:
// consecutive day numbers, the way back, and formatted texts that read back.
TEST_F(DatePictures, EveryDayFrom1900To2099RoundTrips) {
    static const char* const abbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* const pictures[] = {"dd.mm.yyyy", "DD/MM/YYYY", "nnn dd yyyy", "yyyymmdd",
                                    "www, dd NNNNNNNNN yyyy"};
    int32_t expected = 693961;  // 1 January 1900
    int failures = 0;
    for (int y = 1900; y <= 2099 && failures < 10; ++y) {
        for (int m = 1; m <= 12; ++m) {
            static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            int length = lengths[m - 1] + (m == 2 && y % 4 == 0 && y != 1900 ? 1 : 0);
            for (int d = 1; d <= length; ++d, ++expected) {
                int32_t number = DayNumber(d, m, y);
                int sd, sm, sy;
                SplitDayNumber(number, sd, sm, sy);
                char dotted[32], named[32];
                std::snprintf(dotted, sizeof dotted, "%02d.%02d.%04d", d, m, y);
                std::snprintf(named, sizeof named, "%s %02d %04d", abbreviations[m - 1], d, y);
                bool ok = number == expected && sd == d && sm == m && sy == y &&
                          FormatDate("dd.mm.yyyy", number) == dotted &&
                          FormatDate("nnn dd yyyy", number) == named;
                for (const char* picture : pictures)
                    ok = ok && ParseDate(picture, FormatDate(picture, number)) == number;
                // Two-digit years read back within 50 years of the default year.
                const int near = y < DefaultYear - 50 ? y + 100 : y > DefaultYear + 49 ? y - 100 : y;
                ok = ok && ParseDate("dd.mm.yy", FormatDate("dd.mm.yy", number)) == DayNumber(d, m, near);
                if (!ok) {
                    ++failures;
                    ADD_FAILURE() << dotted << ": " << number << " (expected " << expected
                                  << "), back " << sd << "." << sm << "." << sy << ", "
                                  << FormatDate("dd.mm.yyyy", number) << ", "
                                  << FormatDate("nnn dd yyyy", number);
                }
            }
        }
    }
    EXPECT_EQ(expected, 730485 + 36525);  // 1 January 2100
}

TEST(TimePictures, EverySecondOfTheDayRoundTrips) {
    const char* const pictures[] = {"hh:mm:ss", "HH:MM:SS", "hh:mm:ss te", "HHMMSS te",
                                    "hh.mm.ss"};
    int failures = 0;
    for (int32_t time = 0; time < 86400 && failures < 10; ++time) {
        int h = time / 3600, m = time / 60 % 60, s = time % 60;
        char plain[32], twelve[32];
        std::snprintf(plain, sizeof plain, "%02d:%02d:%02d", h, m, s);
        std::snprintf(twelve, sizeof twelve, "%02d:%02d:%02d %cm", h % 12 == 0 ? 12 : h % 12, m,
                      s, h < 12 ? 'a' : 'p');
        bool ok = FormatTime("hh:mm:ss", time) == plain &&
                  FormatTime("hh:mm:ss te", time) == twelve;
        for (const char* picture : pictures)
            ok = ok && ParseTime(picture, FormatTime(picture, time)) == time;
        ok = ok && ParseTime("hh:mm", FormatTime("hh:mm", time)) == time - s;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << time << ": " << FormatTime("hh:mm:ss", time) << ", "
                          << FormatTime("hh:mm:ss te", time);
        }
    }
}

}  // namespace
