// The chosen library replaced by another one while the reading screen is
// open: the line counts the page is laid out by are those of the library
// there, not those the screen's start read; a move of the page's scroll bar
// and a step of continuous reading after the change end the run, storing
// nothing and sounding nothing more.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "library/gnaw_sent.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/reading/feel_page.h"
#include "tests/reading/feel_fixture.h"

namespace {

class FeelSwapTest : public FeelTest {
protected:
    // Stores the line counts of sentence n (from 1) of the library at path.
    bool Counts(const std::string& path, int n, const char* pair) {
        HANDLE file = INVALID_HANDLE_VALUE;
        DWORD offset = 0;
        if (!BaseFileOpen_READ_WRITE(path.c_str(), &file)) return false;
        bool ok = GnawRecord_At(file, 1, (DWORD)n, 0, &offset) &&
                  BaseFileWrite_BYTE(file, offset + GNAW_SENT_CHS_AT, pair, 2);
        BaseFile_Close(file);
        return ok;
    }
    // Another lesson of seven sentences renamed over the chosen library.
    void Replace() {
        const std::string other = AppLibrary_Make("Other.vub", 3, 9, 7);
        ASSERT_FALSE(other.empty());
        ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(Library()).c_str()), 0);
    }
    std::vector<std::string> Settings() { return Records("Config", 61); }
};

TEST_F(FeelSwapTest, TheLineCountsFollowALibraryPutInPlace) {
    ASSERT_TRUE(Numbered(8));
    ASSERT_TRUE(Open());
    int west = 0, east = 0;
    ASSERT_TRUE(FeelSentLines_Take(2, &west, &east));
    ASSERT_EQ(west, 1);
    ASSERT_EQ(east, 1);
    // Another file with other counts put in the library's place.
    const std::string other = TestProgram_Path("Sentence", "Other.vub");
    ASSERT_TRUE(TestHostFile_Write(other, TestHostFile_Read(Library())));
    ASSERT_TRUE(Counts(other, 2, "34"));
    ASSERT_TRUE(Counts(other, 8, "26"));
    ASSERT_EQ(rename(TestHost_Path(other).c_str(), TestHost_Path(Library()).c_str()), 0);
    const struct {
        int sentence, west, east;
    } kCounts[] = {{1, 1, 1}, {2, 3, 4}, {8, 2, 6}};
    for (const auto& c : kCounts) {
        SCOPED_TRACE(c.sentence);
        EXPECT_TRUE(FeelSentLines_Take(c.sentence, &west, &east));
        EXPECT_EQ(west, c.west);
        EXPECT_EQ(east, c.east);
    }
}

// Per row: the action stores the page's top or the current sentence; the
// library is replaced; the same action then ends the run: the box once,
// the home page, no setting stored, no clip started after the change. The
// scroll bar's end comes by the notice once the bar's message is over;
// continuous reading's at its next step, read count 0 (nothing sounds) and
// 1 alike.
TEST_F(FeelSwapTest, AScrollBarMoveOrAReadingStepAfterAReplacementEndsTheRun) {
    const struct {
        const char* what;
        int read;  // -1: the scroll bar
        const char* stored;
    } kRows[] = {
        {"the page's scroll bar", -1, "[初习页首句数]"},
        {"continuous reading, read count 0", 0, "[初习当前句数]"},
        {"continuous reading, read count 1", 1, "[初习当前句数]"},
    };
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(Numbered(20));
        ASSERT_TRUE(Clips(300, 0, 0));
        ASSERT_TRUE(Set("[初习间隔秒数]", "1"));
        ASSERT_TRUE(Set("[初习朗读遍数]", std::to_string(r.read < 0 ? 1 : r.read).c_str()));
        ASSERT_TRUE(Set("[初习当前句数]", "0"));
        ASSERT_TRUE(Set("[初习页首句数]", "0"));
        // The range: every sentence.
        ASSERT_TRUE(Set("[初习句库]", APP_LIBRARY));
        ASSERT_TRUE(Set("[初习句起]", "0"));
        ASSERT_TRUE(Set("[初习句止]", "20"));
        ASSERT_TRUE(Open());
        auto act = [&]() {
            if (r.read < 0) {
                SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
                PlatHeadless_Pump();
                return;
            }
            // The next step: the current sentence moves, or the run ends.
            const int sentence = gScreenSentCurr;
            for (int t = 0; t < 300 && gHostCurrScreen == 3 && gScreenSentCurr == sentence; t++) Run(20);
        };
        if (r.read >= 0) {
            Click(675, 547);  // start
            ASSERT_EQ(gTapeOn, 1);
        }
        const std::string before = Setting(r.stored);
        act();
        ASSERT_EQ(gHostCurrScreen, 3);
        ASSERT_NE(Setting(r.stored), before) << "the action stores";
        const std::vector<std::string> stored = Settings();
        Replace();
        const int sounds = PlatHeadless_SoundCount();
        const size_t boxes = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        act();
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        Run(3000);  // no second box, no clip
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]句库已被替换");
        EXPECT_EQ(Settings(), stored) << "nothing stored after the change";
        EXPECT_EQ(PlatHeadless_SoundCount(), sounds) << "no clip started after the change";
    }
}

}  // namespace
