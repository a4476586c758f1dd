#include "platform/host/Clock.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <optional>

namespace {

std::mutex& FixedLock() {
    static std::mutex m;
    return m;
}
std::optional<TSystemTime>& Fixed() {
    static std::optional<TSystemTime> t;
    return t;
}
// Whether a fixed time is set: read on every call, so the clock views can ask on
// every idle pass without taking the lock.
std::atomic<bool> HasFixed{false};

TSystemTime FromTm(const struct tm& tm, int sec100) {
    TSystemTime t;
    t.Year = tm.tm_year + 1900;
    t.Month = tm.tm_mon + 1;
    t.Day = tm.tm_mday;
    t.DayOfWeek = tm.tm_wday;
    t.Hour = tm.tm_hour;
    t.Minute = tm.tm_min;
    // A leap second shows as the last second of its minute.
    t.Second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    t.Sec100 = sec100;
    return t;
}

}  // namespace

TSystemTime GetSystemTime() {
    if (HasFixed.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> l(FixedLock());
        if (Fixed()) return *Fixed();
    }
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // The calendar of a second is worked out once: the clock is asked far more often.
    thread_local time_t lastSec = -1;
    thread_local struct tm lastTm;
    if (ts.tv_sec != lastSec) {
        if (!localtime_r(&ts.tv_sec, &lastTm)) return TSystemTime{};
        lastSec = ts.tv_sec;
    }
    return FromTm(lastTm, int(ts.tv_nsec / 10'000'000));
}

void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& dayOfWeek) {
    TSystemTime t = GetSystemTime();
    year = uint16_t(t.Year);
    month = uint16_t(t.Month);
    day = uint16_t(t.Day);
    dayOfWeek = uint16_t(t.DayOfWeek);
}

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100) {
    TSystemTime t = GetSystemTime();
    hour = uint16_t(t.Hour);
    minute = uint16_t(t.Minute);
    second = uint16_t(t.Second);
    sec100 = uint16_t(t.Sec100);
}

void SetFixedTime(int year, int month, int day, int hour, int minute, int second, int sec100) {
    // Whole seconds carry out of the hundredths; timegm does the rest without
    // looking at the time zone.
    int carry = sec100 >= 0 ? sec100 / 100 : -((99 - sec100) / 100);
    sec100 -= carry * 100;
    struct tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second + carry;
    time_t t = timegm(&tm);
    struct tm norm;
    if (!gmtime_r(&t, &norm)) norm = tm;
    std::lock_guard<std::mutex> l(FixedLock());
    Fixed() = FromTm(norm, sec100);
    HasFixed.store(true, std::memory_order_release);
}

void ClearFixedTime() {
    std::lock_guard<std::mutex> l(FixedLock());
    Fixed().reset();
    HasFixed.store(false, std::memory_order_release);
}
