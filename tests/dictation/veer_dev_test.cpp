// The dictation screen's developer aids that nothing in the program calls:
// the two dumps run by qiv_devtool (the new-word window's table made by the
// open screen first) against files written by hand, and the peek step and
// the marks of every line by what they enable and draw.
#include <gtest/gtest.h>

#include "core/dogs_dev_test.h"
#include "core/ui/dupe_font.h"
#include "core/trace.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/win_file.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/yoke_window.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/dictation/veer_fixture.h"

namespace {

std::string Golden(const char* name) { return TestGolden_Read(std::string(DICTATION_GOLDEN_DIR) + "/" + name); }

std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }

std::string gVeerDevTrace;
void VeerDevTrace_Seen(int y, const char* line) { gVeerDevTrace += std::to_string(y) + ":" + line + "\n"; }

TEST_F(VeerTest, ThePassBarDumpListsTheFiftyNineSentences) {
    DevtoolRun run = Devtool_Run(dir_.host, {"Veer_ZZZZ"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("open = "), std::string::npos);
    EXPECT_EQ(Report("zzzVTemp.txt"), Golden("zzzVTemp.txt"));
}

TEST_F(VeerTest, TheNewWordWindowsTableIsDumpedOldThenNew) {
    EXPECT_EQ(Devtool_Run(dir_.host, {"ZzzzYokeRealTo_Text"}).code, 1) << "no table";
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzYoke.txt")));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));  // "Hello world."
    ASSERT_TRUE(YokeReal_Ready(1));
    ASSERT_TRUE(YokeRealHard_Save(6) && YokeRealGoTyro_Save(2));
    PlatFolderLock_Drop();  // the runner refuses a folder whose program runs
    DevtoolRun run = Devtool_Run(dir_.host, {"ZzzzYokeRealTo_Text"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Report("zzzYoke.txt"), Golden("zzzYoke.txt"));
    // In developer mode each line is also a trace line (flag 3: no viewer).
    DogsDevFlags_TestSet(4);
    gVeerDevTrace.clear();
    TraceTextSeen_Set(VeerDevTrace_Seen);
    EXPECT_EQ(ZzzzYokeRealTo_Text(), 1);
    TraceTextSeen_Set(nullptr);
    DogsDevFlags_TestSet(0);
    EXPECT_EQ(gVeerDevTrace, "300:n=1  str=1.   1  world                            0         Z      3  \n"
                             "320:n=2  str=2.   1  world                            6         Z      2  \n");
}

TEST_F(VeerTest, TheWordTableDumpRunsThroughTheRunner) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));
    PlatFolderLock_Drop();  // the runner refuses a folder whose program runs
    DevtoolRun run = Devtool_Run(dir_.host, {"ZzzzTempVeerSpotTo_Text"});
    EXPECT_EQ(run.code, 0) << run.err;
    std::string text = Report("zzVeSpot.txt");
    EXPECT_EQ(text.find("词序 原词"), 0u);
    EXPECT_NE(text.find("\r\n 1|world               | 0|"), std::string::npos);
}

TEST_F(VeerTest, ThePhraseMarksSwitchStoresItsStateWhenEverEnabled) {
    ASSERT_TRUE(Open());
    ScreenPush& phrase = gScreenPush[VEER_PUSH_PHRASE];
    EXPECT_EQ(phrase.Enabled, 0);
    phrase.Enabled = 1;
    Click(phrase.Rect.left + 1, phrase.Rect.top + 1);
    char value[LOON_CONFIG_TEXT_LEN + 1] = "";
    ASSERT_TRUE(LoonConfig_Read("[逆向词组显示]", value));
    EXPECT_STREQ(value, "Off");
    EXPECT_EQ(phrase.On, 0);
}

// The pixels of an entry and a one-pixel frame around it.
std::vector<COLORREF> Look(HWND wnd, int index) {
    const ScreenPush& p = gScreenPush[index];
    std::vector<COLORREF> pixels;
    for (int y = p.Rect.top - 1; y <= p.Rect.bottom; y++)
        for (int x = p.Rect.left - 1; x <= p.Rect.right; x++) pixels.push_back(PlatHeadless_Pixel(wnd, x, y));
    return pixels;
}

TEST_F(VeerTest, ThePeekStepLightsOneAndEnablesTheNextWithData) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));
    ASSERT_TRUE(VeerSpotCurr_Change(dc_, 0, 0));  // "Hello": phonetic and meaning, no clip
    for (int k = 1; k < 4; k++) gScreenPush[VEER_PUSH_SAKE_WORD + k].Enabled = 0;
    for (int k = 0; k < 4; k++) VeerPushOne_Draw(dc_, VEER_PUSH_SAKE_WORD + k);
    std::vector<COLORREF> word = Look(wnd_, VEER_PUSH_SAKE_WORD), phone = Look(wnd_, VEER_PUSH_SAKE_PHONE);
    EXPECT_EQ(VeerSakePush_Next(dc_, VEER_PUSH_SAKE_WORD), 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_WORD].On, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_PHONE].Enabled, 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_VOICE].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_MEAN].Enabled, 0);
    EXPECT_NE(Look(wnd_, VEER_PUSH_SAKE_WORD), word) << "drawn lit";
    EXPECT_NE(Look(wnd_, VEER_PUSH_SAKE_PHONE), phone) << "drawn enabled";
    // No clip: the meaning comes after the phonetic; after the meaning none.
    EXPECT_EQ(VeerSakePush_Next(dc_, VEER_PUSH_SAKE_PHONE), 1);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_VOICE].Enabled, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_MEAN].Enabled, 1);
    EXPECT_EQ(VeerSakePush_Next(dc_, VEER_PUSH_SAKE_MEAN), 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_SAKE_MEAN].On, 1);
    EXPECT_EQ(VeerSakePush_Next(dc_, VEER_PUSH_SAKE_WORD - 1), 0) << "not a peek button";
}

TEST_F(VeerTest, TheMarksOfEveryLineAreDrawnWithoutTheWords) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Enter(0));  // "Hello world."
    const InclusiveRect& area = gScreenTextRect;
    QivCurrBack_Restore(dc_, area.left, area.top, area.right, area.bottom);
    auto black = [&](int from) {
        int n = 0;
        for (int y = area.top; y <= area.bottom; y++)
            for (int x = from; x <= area.right; x++) n += PlatHeadless_Pixel(wnd_, x, y) == RGB(0, 0, 0);
        return n;
    };
    ASSERT_EQ(black(area.left), 0);
    VeerSentMarkAll_Draw(dc_);
    int words = DupeFontText_Width(dc_, "Hello world", VEER_RANK_ENGLISH_FONT);
    EXPECT_GT(black(area.left), 0) << "the full stop";
    EXPECT_EQ(black(area.left), black(area.left + words)) << "nothing before it";
}

}  // namespace
