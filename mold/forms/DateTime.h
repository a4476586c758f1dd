#pragma once
// The date and time library behind the date and time fields: a day-number
// calendar, a seconds-since-midnight clock, and the picture engine that writes
// a value into a format picture such as "dd.mm.yy" or "hh:mm:ss" and reads it
// back out of a text shaped like the picture.
//
// Picture letters, in either case; a run of equal letters is one field whose
// length is its width. Dates: d day, m month, y year, n month name, w weekday
// name. Times: h hours, m minutes, s seconds, t am/pm letter and e the "m" of
// am/pm (those two in lower case only). A lower-case number letter pads with
// zeros, an upper-case one with blanks; an upper-case name letter writes the
// name in upper case. Every other character is copied literally.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A date is a day number, a time is the seconds since midnight (0 to 86399).
constexpr int32_t NoDate = -1;
constexpr int32_t NoTime = -1;

constexpr char DateSeparator = '/';  // written for every "/" of a date picture
constexpr char TimeSeparator = ':';  // written for every ":" of a time picture
constexpr bool UpperAmPm = false;
constexpr std::string_view AmPmLetters = "ap";  // [0] hours 0 to 11, [1] 12 to 23
constexpr std::array<std::string_view, 13> MonthNames = {"",
    "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};  // months 1 to 12
constexpr std::array<std::string_view, 7> DayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The current year (four digits) and month, read from the system date at
// start-up and kept: the date parser takes them for a picture without year or
// month letters.
extern int DefaultYear;
extern int DefaultMonth;
// Reads DefaultYear and DefaultMonth from the clock; start-up does it once.
void TakeDateDefaults();

// The system clock, local time. Tests put a fixed "now" in its place.
struct TClockReading {
    int Year, Month, Day;
    int Hours, Minutes, Seconds;
};
using TClockSource = std::function<TClockReading()>;
// An empty source puts the C library clock back.
void SetClockSource(TClockSource Source);
TClockReading ReadClock();

// Calendar.
// A two-digit year (0 to 99) in the century that puts it nearest to DefaultYear: from
// 50 years before it to 49 after it.
int CompleteYear(int Year);
bool LeapYear(int Year);
int MonthLength(int Month, int Year);  // 0 for a month outside 1 to 12
bool DateIsValid(int Day, int Month, int Year);
int32_t DayNumber(int Day, int Month, int Year);  // NoDate when not valid
// The inverse of DayNumber; NoDate, and any number below 0 or past the day of
// 31 December 9999, gives 0, 0, 0.
void SplitDayNumber(int32_t Date, int& Day, int& Month, int& Year);
int WeekdayOf(int32_t Date);  // 0 Sunday to 6 Saturday; 7 for NoDate and the like
int32_t TodayNumber();

// Clock.
int32_t SecondsOf(uint8_t Hours, uint8_t Minutes, uint8_t Seconds);
// NoTime, or any number outside 0 to 86399, gives 0, 0, 0.
void SplitSeconds(int32_t Time, int& Hours, int& Minutes, int& Seconds);
bool TimeIsValid(int Hours, int Minutes, int Seconds);
int32_t NowSeconds();

// Pictures.
// Writes Value into the field of Letter (names for "n" and "w", else the number).
void PictureFill(std::string& Picture, char Letter, int32_t Value);
// Every character equal to Letter in either case becomes NewChar.
void PictureReplace(std::string& Picture, char Letter, char NewChar);
// The texts are as long as the picture.
std::string FormatDate(std::string_view Picture, int32_t Date);
std::string FormatTime(std::string_view Picture, int32_t Time);
// The field of Letter read out of Text: Default when the picture has no such
// field or Text is not as long as Picture, Blank when the field is blank,
// -1 when it holds no whole number (for "n": no month name).
int32_t PictureField(std::string_view Picture, std::string_view Text, char Letter,
                     int32_t Blank, int32_t Default);
// The first month whose name, cut or padded to Width, matches Text without
// regard to case; 0 when none does.
int MonthFromName(std::string_view Text, int Width);
int32_t ParseDate(std::string_view Picture, std::string_view Text);  // or NoDate
int32_t ParseTime(std::string_view Picture, std::string_view Text);  // or NoTime

// Text.
std::string StripBlanks(std::string_view Text);  // trailing, then leading blanks
std::string UpperText(std::string_view Text);    // a to z become A to Z
