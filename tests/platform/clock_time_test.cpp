// File times and calendar times: fixed values, refused values, and local
// time in time zones set for the test (TZ unset means UTC).
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/win_file.h"
#include "tests/platform/clock_zone.h"

// The first cast keeps the low 32 bits, the shift brings down the high ones: 0x8000000000000000
// becomes low 0, high 0x80000000.
static FILETIME ClockFile_Of(uint64_t ticks) { return FILETIME{(DWORD)ticks, (DWORD)(ticks >> 32)}; }
// Widened before the shift, since shifting a 32-bit DWORD by 32 is undefined.
static uint64_t ClockTicks_Of(const FILETIME& t) { return ((uint64_t)t.dwHighDateTime << 32) | t.dwLowDateTime; }

// Nothing is checked here, so impossible dates can be built too. The day of the week stays 0
// whatever the date.
static SYSTEMTIME ClockSystem_Of(int y, int mo, int d, int h, int mi, int s, int ms) {
    SYSTEMTIME t = {};
    t.wYear = (WORD)y;
    t.wMonth = (WORD)mo;
    t.wDay = (WORD)d;
    t.wHour = (WORD)h;
    t.wMinute = (WORD)mi;
    t.wSecond = (WORD)s;
    t.wMilliseconds = (WORD)ms;
    return t;
}

// Ticks are 100 ns counted from 1601, so 1970 is 11644473600 seconds times 10000000. Weekdays
// count from Sunday as 0.
TEST(ClockTime, FixedCalendarTimesAndFileTimes) {
    struct Case {
        SYSTEMTIME time;
        uint64_t ticks;
        int dayOfWeek;
    } cases[] = {
        {ClockSystem_Of(1601, 1, 1, 0, 0, 0, 0), 0, 1},
        {ClockSystem_Of(1970, 1, 1, 0, 0, 0, 0), 116444736000000000ull, 4},
        {ClockSystem_Of(1980, 1, 1, 0, 0, 0, 0), 119600064000000000ull, 2},
        {ClockSystem_Of(2004, 2, 29, 12, 34, 56, 789), 127225316967890000ull, 0},
        {ClockSystem_Of(2024, 3, 5, 9, 5, 7, 0), 133541031070000000ull, 2},
        {ClockSystem_Of(2099, 12, 31, 23, 59, 59, 999), 157469183999990000ull, 4},
    };
    for (const Case& c : cases) {
        FILETIME file;
        // The weekday passed in is 0 in each row, right only for the 2004 date, so the conversion
        // must ignore it; the way back works it out from the date.
        ASSERT_TRUE(SystemTimeToFileTime(&c.time, &file)) << c.ticks;
        EXPECT_EQ(ClockTicks_Of(file), c.ticks);
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
        EXPECT_EQ(back.wYear, c.time.wYear);
        EXPECT_EQ(back.wMonth, c.time.wMonth);
        EXPECT_EQ(back.wDay, c.time.wDay);
        EXPECT_EQ(back.wHour, c.time.wHour);
        EXPECT_EQ(back.wMinute, c.time.wMinute);
        EXPECT_EQ(back.wSecond, c.time.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
        EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.ticks;
    }
}

TEST(ClockTime, ImpossibleTimesAreRefused) {
    // Each entry has one thing wrong. 1900 is no leap year, being divisible by 100 but not by 400;
    // second 60 is refused even as a leap second; 1600 lies before tick 0.
    SYSTEMTIME refused[] = {
        ClockSystem_Of(2005, 2, 29, 0, 0, 0, 0),  ClockSystem_Of(1900, 2, 29, 0, 0, 0, 0),
        ClockSystem_Of(2004, 13, 1, 0, 0, 0, 0),  ClockSystem_Of(2004, 0, 1, 0, 0, 0, 0),
        ClockSystem_Of(2004, 4, 31, 0, 0, 0, 0),  ClockSystem_Of(2004, 1, 0, 0, 0, 0, 0),
        ClockSystem_Of(2004, 1, 1, 24, 0, 0, 0),  ClockSystem_Of(2004, 1, 1, 0, 60, 0, 0),
        ClockSystem_Of(2004, 1, 1, 0, 0, 60, 0),  ClockSystem_Of(2004, 1, 1, 0, 0, 0, 1000),
        ClockSystem_Of(1600, 12, 31, 0, 0, 0, 0),
    };
    for (const SYSTEMTIME& t : refused) {
        FILETIME file = {1, 2};
        EXPECT_FALSE(SystemTimeToFileTime(&t, &file)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
    }
    // The counterpart to 1900: 2000 divides by 400, so it has a 29 February.
    SYSTEMTIME leap = ClockSystem_Of(2000, 2, 29, 0, 0, 0, 0);
    FILETIME file;
    EXPECT_TRUE(SystemTimeToFileTime(&leap, &file));
    // The smallest value that would be negative as a signed 64-bit number; both conversions must
    // refuse it.
    FILETIME topBit = ClockFile_Of(0x8000000000000000ull);
    SYSTEMTIME out;
    EXPECT_FALSE(FileTimeToSystemTime(&topBit, &out));
    EXPECT_FALSE(FileTimeToLocalFileTime(&topBit, &file));
}


TEST_F(ClockZone, LocalTimeUsesTheOffsetOfThatMoment) {
    const int64_t hour = 36000000000ll;
    // 2004-01-15 12:00:00.1234567 and 2004-07-15 12:00:00.1234567 UTC.
    const uint64_t january = 127186416001234567ull, july = 127343664001234567ull;
    // In a TZ string the number is what must be added to local time to reach UTC, so CST-8 is 8
    // hours ahead. The M rules put summer time between the second Sunday of March and the first of
    // November.
    struct Case {
        const char* tz;
        uint64_t utc;
        int64_t offset;
    } cases[] = {
        {nullptr, january, 0},
        {"UTC0", july, 0},
        {"CST-8", january, 8 * hour},
        {"CST-8", july, 8 * hour},
        {"EST5EDT,M3.2.0,M11.1.0", january, -5 * hour},
        {"EST5EDT,M3.2.0,M11.1.0", july, -4 * hour},  // summer time
    };
    for (const Case& c : cases) {
        Zone(c.tz);
        FILETIME utc = ClockFile_Of(c.utc), local, back;
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        // The unsigned difference wraps for zones behind UTC; the cast makes it negative again,
        // -180000000000 for five hours.
        EXPECT_EQ((int64_t)(ClockTicks_Of(local) - c.utc), c.offset) << (c.tz ? c.tz : "unset");
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(ClockTicks_Of(back), c.utc) << (c.tz ? c.tz : "unset");
    }
}

TEST_F(ClockZone, HostLocalTimeIsNow) {
    // A zone without summer time, so the 8 hours added below hold on whatever day the test runs.
    Zone("CST-8");
    SYSTEMTIME local;
    FILETIME file;
    PlatHostTime_Local(&local);
    ASSERT_TRUE(SystemTimeToFileTime(&local, &file));
    int64_t expected = ((int64_t)time(nullptr) + 8 * 3600 + 11644473600ll) * 10000000;
    // Two seconds of slack, in ticks: time() drops the fraction and is read a little after the
    // local time.
    EXPECT_LE(std::llabs((int64_t)ClockTicks_Of(file) - expected), 20000000ll);
}
