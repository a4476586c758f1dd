#include "mold/forms/DateTime.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <utility>

namespace {

constexpr int32_t SecondsPerDay = 86400;

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char UpperChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

constexpr int32_t DayNumberOfCompleted(int Day, int Month, int Year) {
    // The year starts in March, so that the leap day is the last day of a year.
    int32_t m = Month >= 3 ? Month - 3 : Month + 9;
    int32_t y = Month >= 3 ? Year : Year - 1;
    return ((y % 100) * 1461) / 4 + ((y / 100) * 146097) / 4 + (153 * m + 2) / 5 + Day + 59;
}

// The last day the calendar knows: 31 December 9999.
constexpr int32_t MaxDate = DayNumberOfCompleted(31, 12, 9999);

bool DateInRange(int32_t Date) { return Date >= 0 && Date <= MaxDate; }
bool TimeInRange(int32_t Time) { return Time >= 0 && Time < SecondsPerDay; }

// A field of a picture: where its run of letters starts and how wide it is.
struct TField {
    size_t Start = 0, Width = 0;
};

// The run of the letter (either case) that holds position at.
TField RunAt(std::string_view Picture, char Letter, size_t at) {
    char lo = LowerChar(Letter), up = UpperChar(Letter);
    if (at == std::string_view::npos) return {};
    auto same = [&](char c) { return c == lo || c == up; };
    size_t start = at, end = at;
    while (start > 0 && same(Picture[start - 1])) --start;
    while (end < Picture.size() && same(Picture[end])) ++end;
    return {start, end - start};
}

// The field a value is written into: the run holding the letter's first lower-case
// occurrence, or its first upper-case one when there is no lower-case one.
TField FillField(std::string_view Picture, char Letter) {
    size_t at = Picture.find(LowerChar(Letter));
    if (at == std::string_view::npos) at = Picture.find(UpperChar(Letter));
    return RunAt(Picture, Letter, at);
}

// The field a value is read from: the run holding the letter's first occurrence in
// either case (so "Date: dd.mm.yy" reads its day at the "D" of "Date").
TField ReadField(std::string_view Picture, char Letter) {
    return RunAt(Picture, Letter, std::min(Picture.find(LowerChar(Letter)), Picture.find(UpperChar(Letter))));
}

// A run of decimal digits as a number; -1 for anything else, and for a number
// beyond 32 bits (no date or time field holds one).
int32_t WholeNumber(std::string_view Text) {
    if (Text.empty()) return -1;
    int64_t n = 0;
    for (char c : Text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
        if (n > std::numeric_limits<int32_t>::max()) return -1;
    }
    return int32_t(n);
}

// The character of Text at a position of the picture; a shorter text reads as blanks.
char TextAt(std::string_view Text, size_t Pos) { return Pos < Text.size() ? Text[Pos] : ' '; }

TClockReading SystemClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second reads as the last second of its minute.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
}

TClockSource& ClockSource() {
    static TClockSource source;
    return source;
}

}  // namespace

// ---- Settings taken at start-up ----

int DefaultYear = 0;
int DefaultMonth = 0;

void TakeDateDefaults() {
    TClockReading now = ReadClock();
    DefaultYear = now.Year;
    DefaultMonth = now.Month;
}

namespace {
[[maybe_unused]] const bool DefaultsTaken = (TakeDateDefaults(), true);
}

// ---- System clock ----

void SetClockSource(TClockSource Source) { ClockSource() = std::move(Source); }

TClockReading ReadClock() {
    const TClockSource& source = ClockSource();
    return source ? source() : SystemClock();
}

// ---- Calendar ----

int CompleteYear(int Year) {
    if (Year < 0 || Year >= 100) return Year;
    const int first = DefaultYear - 50;
    return first + ((Year - first) % 100 + 100) % 100;
}

bool LeapYear(int Year) {
    return Year % 4 == 0 && Year % 4000 != 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int MonthLength(int Month, int Year) {
    switch (Month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return LeapYear(CompleteYear(Year)) ? 29 : 28;
    default: return 0;
    }
}

bool DateIsValid(int Day, int Month, int Year) {
    return Day >= 1 && Year >= 0 && Year <= 9999 && Month >= 1 && Month <= 12 &&
           Day <= MonthLength(Month, Year);
}

int32_t DayNumber(int Day, int Month, int Year) {
    Year = CompleteYear(Year);
    if (!DateIsValid(Day, Month, Year)) return NoDate;
    return DayNumberOfCompleted(Day, Month, Year);
}

void SplitDayNumber(int32_t Date, int& Day, int& Month, int& Year) {
    if (!DateInRange(Date)) {
        Day = Month = Year = 0;
        return;
    }
    if (Date < 60) {  // January and February of year 0 come before the first March
        Year = 0;
        if (Date <= 30) {
            Month = 1;
            Day = Date + 1;
        } else {
            Month = 2;
            Day = Date - 30;
        }
        return;
    }
    int32_t c = 4 * Date - 237;
    int32_t century = c / 146097;
    int32_t d = 4 * ((c % 146097) / 4) + 3;
    int32_t year = 100 * century + d / 1461;
    int32_t e = 5 * (((d % 1461) + 4) / 4) - 3;
    int32_t month = e / 153;
    Day = ((e % 153) + 5) / 5;
    if (month < 10) {
        Month = month + 3;
    } else {
        Month = month - 9;
        ++year;
    }
    Year = year;
}

int WeekdayOf(int32_t Date) { return DateInRange(Date) ? (Date + 6) % 7 : 7; }

int32_t TodayNumber() {
    TClockReading now = ReadClock();
    return DayNumber(now.Day, now.Month, now.Year);
}

// ---- Clock ----

int32_t SecondsOf(uint8_t Hours, uint8_t Minutes, uint8_t Seconds) {
    return ((Hours % 24) * 3600 + Minutes * 60 + Seconds) % SecondsPerDay;
}

void SplitSeconds(int32_t Time, int& Hours, int& Minutes, int& Seconds) {
    if (!TimeInRange(Time)) {
        Hours = Minutes = Seconds = 0;
        return;
    }
    Hours = Time / 3600;
    Minutes = (Time % 3600) / 60;
    Seconds = Time % 60;
}

bool TimeIsValid(int Hours, int Minutes, int Seconds) {
    return Hours >= 0 && Hours <= 23 && Minutes >= 0 && Minutes <= 59 && Seconds >= 0 &&
           Seconds <= 59;
}

int32_t NowSeconds() {
    TClockReading now = ReadClock();
    return SecondsOf(uint8_t(now.Hours), uint8_t(now.Minutes), uint8_t(now.Seconds));
}

// ---- Pictures ----

void PictureFill(std::string& Picture, char Letter, int32_t Value) {
    TField field = FillField(Picture, Letter);
    if (field.Width == 0) return;
    char letter = LowerChar(Letter);
    bool name = letter == 'n' || letter == 'w';
    std::string text;
    if (name) {
        if (letter == 'w' && Value >= 0 && Value <= 6) text = DayNames[Value];
        if (letter == 'n' && Value >= 1 && Value <= 12) text = MonthNames[Value];
        text.resize(field.Width, ' ');
    } else {
        // Right-aligned; a number wider than the field keeps its rightmost digits.
        text = std::to_string(Value);
        if (text.size() < field.Width) text.insert(0, field.Width - text.size(), ' ');
    }
    for (size_t i = 0; i < field.Width; ++i) {
        size_t pos = field.Start + field.Width - 1 - i;
        char c = text[text.size() - 1 - i];
        bool upper = IsUpper(Picture[pos]);
        if (name && upper) c = UpperChar(c);
        if (!name && !upper && c == ' ') c = '0';
        Picture[pos] = c;
    }
}

void PictureReplace(std::string& Picture, char Letter, char NewChar) {
    char lo = LowerChar(Letter), up = UpperChar(Letter);
    for (char& c : Picture)
        if (c == lo || c == up) c = NewChar;
}

std::string FormatDate(std::string_view Picture, int32_t Date) {
    std::string text(Picture);
    if (!DateInRange(Date)) {
        for (char letter : {'m', 'n', 'd', 'y', 'w'}) PictureReplace(text, letter, ' ');
    } else {
        int day, month, year;
        SplitDayNumber(Date, day, month, year);
        // Numbers first, names last: a name written earlier would offer its
        // letters to the fields filled after it.
        PictureFill(text, 'm', month);
        PictureFill(text, 'd', day);
        PictureFill(text, 'y', year);
        PictureFill(text, 'n', month);
        PictureFill(text, 'w', WeekdayOf(Date));
    }
    PictureReplace(text, '/', DateSeparator);
    return text;
}

std::string FormatTime(std::string_view Picture, int32_t Time) {
    std::string text(Picture);
    bool valid = TimeInRange(Time);
    int hours, minutes, seconds;
    SplitSeconds(Time, hours, minutes, seconds);
    size_t mPos = std::string::npos;
    char mLetter = ' ';
    size_t t = text.find('t');
    if (t != std::string::npos) {
        // A missing time is split into 0, 0, 0: its letters are those of midnight.
        char amPm = AmPmLetters[hours >= 12 ? 1 : 0];
        mLetter = 'm';
        if (UpperAmPm) {
            amPm = UpperChar(amPm);
            mLetter = UpperChar(mLetter);
        }
        text[t] = amPm;
        // The "m" of am/pm goes in last, or the minutes would be written there.
        mPos = text.find('e');
        hours %= 12;
        if (hours == 0) hours = 12;
    }
    if (valid) {
        PictureFill(text, 'h', hours);
        PictureFill(text, 'm', minutes);
        PictureFill(text, 's', seconds);
    } else {
        for (char letter : {'h', 'm', 's'}) PictureReplace(text, letter, ' ');
    }
    PictureReplace(text, ':', TimeSeparator);
    if (mPos != std::string::npos) text[mPos] = mLetter;
    return text;
}

int32_t PictureField(std::string_view Picture, std::string_view Text, char Letter,
                     int32_t Blank, int32_t Default) {
    TField field = ReadField(Picture, Letter);
    if (field.Width == 0 || Text.size() != Picture.size()) return Default;
    std::string collected;
    for (size_t i = field.Start; i < field.Start + field.Width; ++i)
        if (Text[i] != ' ') collected += Text[i];
    if (collected.empty()) return Blank;
    if (LowerChar(Letter) == 'n') {
        int month = MonthFromName(collected, int(field.Width));
        return month != 0 ? month : -1;
    }
    return WholeNumber(collected);
}

int MonthFromName(std::string_view Text, int Width) {
    if (Width <= 0) return 0;  // an empty name matches nothing
    auto fit = [Width](std::string_view s) {
        std::string t = UpperText(s.substr(0, size_t(Width)));
        t.resize(size_t(Width), ' ');
        return t;
    };
    std::string text = fit(Text);
    for (int month = 1; month <= 12; ++month)
        if (fit(MonthNames[month]) == text) return month;
    return 0;
}

int32_t ParseDate(std::string_view Picture, std::string_view Text) {
    int32_t month = PictureField(Picture, Text, 'n', -1, 0);
    if (month == 0) month = PictureField(Picture, Text, 'm', -1, DefaultMonth);
    int32_t day = PictureField(Picture, Text, 'd', -1, 1);
    int32_t year = PictureField(Picture, Text, 'y', -1, DefaultYear);
    if (!DateIsValid(day, month, year)) return NoDate;
    return DayNumber(day, month, year);
}

int32_t ParseTime(std::string_view Picture, std::string_view Text) {
    int32_t hours = PictureField(Picture, Text, 'h', -1, 0);
    int32_t minutes = PictureField(Picture, Text, 'm', -1, 0);
    int32_t seconds = PictureField(Picture, Text, 's', -1, 0);
    if (hours == -1 || minutes == -1 || seconds == -1) return NoTime;
    size_t t = Picture.find('t');
    if (t != std::string_view::npos) {
        switch (UpperChar(TextAt(Text, t))) {
        case ' ':
        case 'A':
            // Morning hours run from 12 (midnight) to 11.
            if (hours < 1 || hours > 12) return NoTime;
            if (hours == 12) hours = 0;
            break;
        case 'P':
            // Afternoon hours from 12 (noon) to 11; 0 counts as 12.
            if (hours > 12) return NoTime;
            if (hours < 12) hours += 12;
            break;
        default:
            return NoTime;
        }
    }
    size_t e = Picture.find('e');
    if (e != std::string_view::npos) {
        char c = UpperChar(TextAt(Text, e));
        if (c != 'M' && c != ' ') return NoTime;
    }
    if (!TimeIsValid(hours, minutes, seconds)) return NoTime;
    return SecondsOf(uint8_t(hours), uint8_t(minutes), uint8_t(seconds));
}

// ---- Text ----

std::string StripBlanks(std::string_view Text) {
    size_t last = Text.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    Text = Text.substr(0, last + 1);
    return std::string(Text.substr(Text.find_first_not_of(' ')));
}

std::string UpperText(std::string_view Text) {
    std::string upper(Text);
    for (char& c : upper) c = UpperChar(c);
    return upper;
}
