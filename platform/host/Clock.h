#pragma once
// The system date and time, local time, as DOS reported them. Tests fix "now".
#include <cstdint>

struct TSystemTime {
    int Year = 0, Month = 0, Day = 0;
    int DayOfWeek = 0;   // 0 Sunday to 6 Saturday
    int Hour = 0, Minute = 0, Second = 0, Sec100 = 0;
};

// Date and time read together, so that they agree across midnight.
TSystemTime GetSystemTime();
void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& dayOfWeek);
void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100);

// From now on the clock reads this moment (the week day is worked out; fields out
// of range carry over, as 25:00 is 1:00 of the next day) until ClearFixedTime.
void SetFixedTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                  int sec100 = 0);
void ClearFixedTime();
