// The clock calls read the backend's clock: on the headless backend ticks
// and dates are exactly what the test sets.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/headless/headless.h"
#include "platform/win_file.h"
#include "tests/platform/clock_zone.h"

// The time zone and the headless clock, both put back after each test.
struct ClockHeadless : ClockZone {
    void SetUp() override {
        PlatHeadless_Reset();
        ClockZone::SetUp();
    }
    void TearDown() override {
        ClockZone::TearDown();
        PlatHeadless_Reset();
    }
};

TEST_F(ClockHeadless, TicksWrapAndTheDateRunsOnWithThem) {
    PlatHeadless_SetTick(0xFFFFFF00u);
    PlatHeadless_SetLocalTime(SYSTEMTIME{2024, 2, 4, 29, 23, 59, 59, 900});  // a leap day
    DWORD before = GetTickCount();
    PlatHeadless_Advance(0x180);  // past 2^32
    EXPECT_EQ(GetTickCount(), 0x80u);
    EXPECT_EQ(GetTickCount() - before, 0x180u);  // unsigned differences stay right across the wrap
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_EQ(now.wMonth, 3);
    EXPECT_EQ(now.wDay, 1);
    EXPECT_EQ(now.wDayOfWeek, 5);
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wSecond, 0);
    EXPECT_EQ(now.wMilliseconds, 284);
}

TEST_F(ClockHeadless, SystemTimeIsLocalTimeThroughTheZone) {
    PlatHeadless_SetLocalTime(SYSTEMTIME{2024, 7, 5, 5, 9, 5, 7, 250});  // a Friday in summer
    struct Case {
        const char* tz;
        WORD day, hour;
    } cases[] = {{nullptr, 5, 9}, {"CST-8", 5, 1}, {"EST5EDT,M3.2.0,M11.1.0", 5, 13}, {"XYZ-10", 4, 23}};
    for (const Case& c : cases) {
        Zone(c.tz);
        SYSTEMTIME local, utc;
        GetLocalTime(&local);
        EXPECT_EQ(local.wHour, 9);
        GetSystemTime(&utc);
        EXPECT_EQ(utc.wYear, 2024);
        EXPECT_EQ(utc.wMonth, 7);
        EXPECT_EQ(utc.wDay, c.day) << (c.tz ? c.tz : "unset");
        EXPECT_EQ(utc.wHour, c.hour) << (c.tz ? c.tz : "unset");
        EXPECT_EQ(utc.wMinute, 5);
        EXPECT_EQ(utc.wMilliseconds, 250);
    }
}
