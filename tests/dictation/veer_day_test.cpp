// Studying across midnight: every word and sentence counts on the day it
// was written, the study clock books the time up to midnight into the old
// day, and each day's figures keep their rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "records/loon_diet.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_panel.h"
#include "screens/dictation/veer_shell.h"
#include "tests/dictation/veer_fixture.h"

class VeerDayTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        SYSTEMTIME late = {};
        late.wYear = 2026, late.wMonth = 3, late.wDay = 5, late.wHour = 23, late.wMinute = 59;
        PlatHeadless_SetLocalTime(late);
        ASSERT_TRUE(Open());
    }
    // A number of a day's record (decoded, fields counted from the flag).
    static long Number(const std::string& record, int at, int width) {
        return std::stol(record.substr((size_t)at, (size_t)width));
    }
    // Writes "Hello world." (both words new), runs between ms, goes on to
    // "hello the world" (only "the" new), runs during ms and writes it;
    // midnight comes 60 s after the first sentence. Each day's record then
    // holds its own words, sentences and study seconds (give or take one).
    void TwoSentences(DWORD between, DWORD during, long oldSeconds, long newSeconds);
};

void VeerDayTest::TwoSentences(DWORD between, DWORD during, long oldSeconds, long newSeconds) {
    ASSERT_TRUE(Enter(0));
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    Run(between);
    const InclusiveRect next = gScreenPush[VEER_PUSH_COME_NEXT].Rect;
    Click(next.left + 2, next.top + 2);
    ASSERT_EQ(gScreenSentCurr, 1);
    ASSERT_EQ(gVeerStarted, 1);
    Run(during);
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    EXPECT_EQ(gScreenSentCurr, 1) << "the day's turn moves no sentence on";

    std::vector<std::string> days = Records("Diet", LOON_DIET_RECORD_LEN);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].substr(1, 10), "2026.03.05");
    EXPECT_EQ(days[1].substr(1, 10), "2026.03.06");
    struct Figures {
        long sentences, fresh, words, freshWords, seconds;
    };
    const Figures expected[2] = {{1, 1, 2, 2, oldSeconds}, {1, 1, 3, 1, newSeconds}};
    for (int d = 0; d < 2; d++) {
        const std::string& r = days[(size_t)d];
        EXPECT_EQ(Number(r, 37, 4), expected[d].sentences) << d;
        EXPECT_EQ(Number(r, 41, 4), expected[d].fresh) << d;
        EXPECT_EQ(Number(r, 45, 5), expected[d].words) << d;
        EXPECT_EQ(Number(r, 50, 4), expected[d].freshWords) << d;
        EXPECT_NEAR(Number(r, 11, 5), expected[d].seconds, 1) << d;
    }
    // The clock goes on from the new day's own time.
    EXPECT_EQ(gVeerClockTotal / 1000, (uint32_t)Number(days[1], 11, 5));
}

TEST_F(VeerDayTest, MidnightBetweenTwoSentences) { TwoSentences(70000, 0, 0, 0); }

TEST_F(VeerDayTest, MidnightWhileTheClockRuns) { TwoSentences(0, 70000, 60, 10); }


// The day's panel (today's score, the month's score, the expected score
// with its date, the gauge, the projected score, today's figures) as the
// window shows it, but for the thumb beside today's score.
static std::vector<COLORREF> DayPanel(HWND wnd) {
    std::vector<COLORREF> out;
    for (int y = 215; y <= 470; y++)
        for (int x = 140; x <= 215; x++)
            if (x < 196 || y < 219 || y > 240) out.push_back(PlatHeadless_Pixel(wnd, x, y));
    return out;
}

TEST_F(VeerDayTest, TheTurnRedrawsTheWholeDaysPanel) {
    ASSERT_TRUE(Enter(0));
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    const InclusiveRect next = gScreenPush[VEER_PUSH_COME_NEXT].Rect;
    Click(next.left + 2, next.top + 2);
    ASSERT_EQ(gVeerStarted, 1);
    std::vector<COLORREF> before = DayPanel(wnd_);
    Run(70000);  // midnight passes while the clock runs, no word is judged
    ASSERT_EQ(Records("Diet", LOON_DIET_RECORD_LEN).size(), 2u);
    std::vector<COLORREF> turned = DayPanel(wnd_);
    EXPECT_NE(turned, before) << "the old day's score and date are gone";
    VeerPlanPanels_Paint(dc_);
    EXPECT_EQ(DayPanel(wnd_), turned) << "the panel already showed the new day";
}
