// File times: 100-nanosecond ticks since 1601-01-01, calendar times of the
// proleptic Gregorian calendar, and the host's local time. Local time comes
// from the host's time zone (TZ, or UTC when it is unset), with the offset
// that holds at the moment converted, so that summer time is right for old
// files as well as new ones.
#include <time.h>

#include <cstdint>

#include "platform/file_host.h"

// Converts between FILETIME ticks, calendar fields and Unix seconds. Calendar dates go through a
// day count from 1970-01-01, which is moved to the 1601 epoch by kTimeUnixEpoch / 86400 = 134774
// days. The local conversions split off the sub-second ticks, shift the whole seconds through
// localtime_r or mktime, and put the ticks back unchanged. A failed conversion returns before it
// writes its result.
static const int64_t kTimeTicksPerSecond = 10000000;
// Seconds from 1601-01-01 to 1970-01-01.
static const int64_t kTimeUnixEpoch = 11644473600;
// FILETIME values with the top bit set are refused, as the host system does.
static const uint64_t kTimeTicksMax = 0x7FFFFFFFFFFFFFFFull;

// Days from 1970-01-01 to the given date.
static int64_t TimeDays_FromCivil(int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last in its year.
    year -= month <= 2;
    // Rounds down for negative years too, which keeps yoe in 0 to 399: year -1 gives era -1 and
    // yoe 399.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    unsigned yoe = (unsigned)(year - era * 400);
    // Days before the month, with March as month 0: April is 1 and gives (153 + 2) / 5 = 31.
    unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 itself the year is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + (int64_t)doe - 719468;
}

static void TimeCivil_FromDays(int64_t days, int64_t* year, unsigned* month, unsigned* day) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned doe = (unsigned)(days - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: doe 146096 gives 145999 / 365 = 399, where without the other corrections the year would
    // come out as 400.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The inverse of the month formula above; 0 is March and 11 is February.
    unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = (int64_t)yoe + era * 400 + (*month <= 2);
}

static uint64_t TimeTicks_Of(const FILETIME& time) {
    return ((uint64_t)time.dwHighDateTime << 32) | time.dwLowDateTime;
}

static FILETIME TimeFile_Of(uint64_t ticks) {
    FILETIME time;
    time.dwLowDateTime = (DWORD)ticks;
    time.dwHighDateTime = (DWORD)(ticks >> 32);
    return time;
}

static bool TimeLeap_Test(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; SystemTimeToFileTime tests it before it
// calls here.
static int TimeMonth_Days(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && TimeLeap_Test(year) ? 29 : kDays[month - 1];
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out) {
    if (time == nullptr || out == nullptr) return FALSE;
    const SYSTEMTIME& t = *time;
    // 30827 is the last full year whose ticks stay within kTimeTicksMax. The weekday in wDayOfWeek
    // is not looked at.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12) return FALSE;
    if (t.wDay < 1 || t.wDay > TimeMonth_Days(t.wYear, t.wMonth)) return FALSE;
    if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999) return FALSE;
    int64_t days = TimeDays_FromCivil(t.wYear, t.wMonth, t.wDay) + kTimeUnixEpoch / 86400;
    int64_t seconds = days * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
    *out = TimeFile_Of((uint64_t)(seconds * 1000 + t.wMilliseconds) * 10000);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out) {
    if (time == nullptr || out == nullptr) return FALSE;
    uint64_t ticks = TimeTicks_Of(*time);
    if (ticks > kTimeTicksMax) return FALSE;
    int64_t seconds = (int64_t)(ticks / kTimeTicksPerSecond);
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    int64_t year;
    unsigned month, day;
    TimeCivil_FromDays(days - kTimeUnixEpoch / 86400, &year, &month, &day);
    out->wYear = (WORD)year;
    out->wMonth = (WORD)month;
    out->wDay = (WORD)day;
    out->wDayOfWeek = (WORD)((days + 1) % 7);  // 1601-01-01 was a Monday
    out->wHour = (WORD)(rest / 3600);
    out->wMinute = (WORD)(rest / 60 % 60);
    out->wSecond = (WORD)(rest % 60);
    out->wMilliseconds = (WORD)(ticks / 10000 % 1000);
    return TRUE;
}

FILETIME FileTime_FromUnix(const struct timespec& time) {
    // What is left below 100 nanoseconds is dropped, and a moment before 1601 becomes 0 below.
    int64_t ticks = ((int64_t)time.tv_sec + kTimeUnixEpoch) * kTimeTicksPerSecond + time.tv_nsec / 100;
    return TimeFile_Of(ticks < 0 ? 0 : (uint64_t)ticks);
}

bool FileTime_ToUnix(const FILETIME& time, struct timespec* out) {
    uint64_t ticks = TimeTicks_Of(time);
    if (ticks > kTimeTicksMax) return false;
    // Made signed before the subtraction, so that a time before 1970 gives negative seconds while
    // tv_nsec stays positive or zero.
    out->tv_sec = (time_t)((int64_t)(ticks / kTimeTicksPerSecond) - kTimeUnixEpoch);
    out->tv_nsec = (long)(ticks % kTimeTicksPerSecond) * 100;
    return true;
}

// Seconds of a FILETIME counted as if it were UTC, and its sub-second ticks.
static int64_t TimeSeconds_Split(const FILETIME& time, uint64_t* ticksLeft) {
    uint64_t ticks = TimeTicks_Of(time);
    *ticksLeft = ticks % kTimeTicksPerSecond;
    return (int64_t)(ticks / kTimeTicksPerSecond) - kTimeUnixEpoch;
}

static bool TimeFile_FromSeconds(int64_t unixSeconds, uint64_t ticksLeft, FILETIME* out) {
    int64_t seconds = unixSeconds + kTimeUnixEpoch;
    if (seconds < 0 || (uint64_t)seconds > kTimeTicksMax / kTimeTicksPerSecond) return false;
    *out = TimeFile_Of((uint64_t)seconds * kTimeTicksPerSecond + ticksLeft);
    return true;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
    if (utc == nullptr || local == nullptr || TimeTicks_Of(*utc) > kTimeTicksMax) return FALSE;
    uint64_t ticksLeft;
    time_t seconds = (time_t)TimeSeconds_Split(*utc, &ticksLeft);
    struct tm parts;
    if (localtime_r(&seconds, &parts) == nullptr) return FALSE;
    // The local fields are counted as if they were UTC, which builds the zone's offset into the
    // result: one hour ahead of UTC, it is 3600 more than seconds.
    int64_t localSeconds = TimeDays_FromCivil((int64_t)parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday) * 86400 +
                           parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    return TimeFile_FromSeconds(localSeconds, ticksLeft, local) ? TRUE : FALSE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
    if (local == nullptr || utc == nullptr || TimeTicks_Of(*local) > kTimeTicksMax) return FALSE;
    uint64_t ticksLeft;
    int64_t localSeconds = TimeSeconds_Split(*local, &ticksLeft);
    // Rounds down, so that rest stays in 0 to 86399 before 1970 as well: -1 second is day -1 with
    // rest 86399.
    int64_t days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    int64_t rest = localSeconds - days * 86400;
    int64_t year;
    unsigned month, day;
    TimeCivil_FromDays(days, &year, &month, &day);
    struct tm parts = {};
    parts.tm_year = (int)(year - 1900);
    parts.tm_mon = (int)month - 1;
    parts.tm_mday = (int)day;
    parts.tm_hour = (int)(rest / 3600);
    parts.tm_min = (int)(rest / 60 % 60);
    parts.tm_sec = (int)(rest % 60);
    parts.tm_isdst = -1;  // let the zone's rules decide
    parts.tm_wday = -1;   // stays so only when mktime fails (-1 is also a valid time)
    time_t seconds = mktime(&parts);
    if (seconds == (time_t)-1 && parts.tm_wday == -1) return FALSE;
    return TimeFile_FromSeconds(seconds, ticksLeft, utc) ? TRUE : FALSE;
}

void PlatHostTime_Local(SYSTEMTIME* out) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILETIME utc = FileTime_FromUnix(now), local;
    // When the local time cannot be had, the UTC time is given instead.
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, out)) FileTimeToSystemTime(&utc, out);
}
