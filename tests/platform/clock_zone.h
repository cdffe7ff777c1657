// A test fixture that changes the time zone for one test.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <string>

// Sets TZ for one test and puts back what was there.
struct ClockZone : ::testing::Test {
    std::string saved;
    bool had = false;
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        had = tz != nullptr;
        if (had) saved = tz;
    }
    void TearDown() override {
        if (had)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void Zone(const char* tz) {
        if (tz == nullptr)
            unsetenv("TZ");
        else
            setenv("TZ", tz, 1);
        tzset();
    }
};
