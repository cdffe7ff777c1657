// The chosen library cut short: the summary screen refuses it as the other
// screens that work on it refuse it at its start; cut while it is open, it
// ends the screen's run at the next action; nothing is written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/ui/list_scroll.h"
#include "frame/host_frame.h"
#include "frame/qiv_frame.h"
#include "frame/screen_slots.h"
#include "library/gnaw_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/summary/mass_shell.h"
#include "screens/summary/suck_auto.h"
#include "screens/summary/suck_reap.h"
#include "tests/library/lib_fixture.h"
#include "tests/core/small_disk.h"
#include "tests/summary/mass_fixture.h"

namespace {

const char* const kChoose = "[Lexamo]提示信息|请先“选定课程”。";

class MassCutTest : public MassTest {
protected:
    void SetUp() override {
        MassTest::SetUp();
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{0, 0, "cat", "n. 猫", 0, 0, 0}}).empty());
    }
    std::string Chosen() { return TestProgram_Path("Sentence", APP_LIBRARY); }
    // Cut inside its container, its headers whole.
    void Cut() {
        const std::string bytes = TestHostFile_Read(Chosen());
        ASSERT_GT(bytes.size(), GNAW_FILE_SIZE / 2);
        ASSERT_TRUE(TestHostFile_Write(Chosen(), bytes.substr(0, GNAW_FILE_SIZE / 2)));
    }
    // The damage said once, naming the file, then that a library must be
    // chosen.
    void ExpectRefused(size_t from, bool damage) {
        std::vector<std::string> boxes;
        for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
            boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
        ASSERT_EQ(boxes.size(), damage ? 2u : 1u) << testing::PrintToString(boxes);
        EXPECT_EQ(boxes.back(), kChoose);
        if (damage) {
            EXPECT_EQ(boxes[0].rfind("[提示]文件已损坏|文件 \\Sentence\\" APP_LIBRARY " ", 0), 0u) << boxes[0];
        }
    }
};

TEST_F(MassCutTest, CutBeforeTheScreenOpensItIsRefusedAtTheStart) {
    wnd_ = AppQiv_Start();
    ASSERT_NE(wnd_, nullptr);
    dc_ = GetDC(wnd_);
    Cut();
    const std::map<std::string, std::string> files = FolderBytes_Read(dir_.host);
    for (int time = 0; time < 2; time++) {
        SCOPED_TRACE(time);
        const size_t from = PlatBoxRecords_Get().size();
        Click(50, 220 + 42 * 3);
        EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
        ExpectRefused(from, time == 0);
    }
    EXPECT_EQ(FolderBytes_Read(dir_.host), files) << "nothing written";
}

// Cut while the screen is open: the next action (a summary asked) ends the
// run, said once, and the home page is back; nothing is written.
TEST_F(MassCutTest, CutWhileTheScreenIsOpenEndsItsRunAtTheNextAction) {
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListTwoCount, 1);
    Cut();
    const std::map<std::string, std::string> files = FolderBytes_Read(dir_.host);
    const size_t from = PlatBoxRecords_Get().size();
    const InclusiveRect& r = gScreenPush[MASS_PUSH_PILE].Rect;
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(gHostCurrScreen, QIV_SCREEN_HOME);
    std::vector<std::string> boxes;
    for (size_t i = from; i < PlatBoxRecords_Get().size(); i++)
        boxes.push_back(PlatBoxRecords_Get()[i].title + "|" + PlatBoxRecords_Get()[i].text);
    EXPECT_EQ(boxes, std::vector<std::string>{"[提示]句库已损坏|句库 \\Sentence\\" APP_LIBRARY
                                              " 已被截短或损坏。本次“单词汇总”在这之后的结果都没有记录。"});
    // The screen's own tables go with its end; nothing else changes.
    std::map<std::string, std::string> kept = files;
    for (auto i = kept.begin(); i != kept.end();) i = i->first.rfind("Temp/Mass", 0) == 0 ? kept.erase(i) : ++i;
    EXPECT_EQ(FolderBytes_Read(dir_.host), kept) << "nothing written";
}

// The one library ticked, not the chosen one the screen watches, cut one
// byte short behind its last block, a word's clip, while the word list is
// shown: writing the stored clip of its other word into it is refused with
// the damage box, and it takes nothing (a clip appended over its cut end
// would land on bytes its cut word still names).
TEST_F(MassCutTest, AStoredClipIsNotWrittenIntoATickedLibraryCutShort) {
    const std::string other = MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(5),
                                               {{0, 0, "apple", "n. 苹果", 0, 0, 0}, {0, 1, "pear", "n. 梨", 0, 0, 1}});
    ASSERT_FALSE(other.empty());
    const std::string wave = TestProgram_Path("Temp", "put.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(900, 7))));
    ASSERT_TRUE(SuckAutoCreate_File());
    ASSERT_EQ(SuckAutoWordFile_Save("apple", wave.c_str()), 1);
    ASSERT_TRUE(Open());
    Click(500, 40 + 8);       // the chosen library off
    Click(500, 40 + 18 + 8);  // the second one on
    Click(670, 545);
    ASSERT_EQ(SuckAutoPush_Echo(wnd_, dc_), 1);
    PlatHeadless_Pump();
    SetFocus(wnd_);
    ASSERT_EQ(gScreenPush[16].Enabled, 1) << "the second library ticked alone";
    const std::string bytes = TestHostFile_Read(other), cut = bytes.substr(0, bytes.size() - 1);
    ASSERT_TRUE(TestHostFile_Write(other, cut));
    const size_t from = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    Click(gScreenPush[16].Rect.left + 3, gScreenPush[16].Rect.top + 3);
    EXPECT_EQ(gHostCurrScreen, 4);
    ASSERT_EQ(PlatBoxRecords_Get().size(), from + 1);
    EXPECT_EQ(PlatBoxRecords_Get()[from].text.rfind("文件 \\Sentence\\Lesson02.vub 已损坏", 0), 0u)
        << PlatBoxRecords_Get()[from].text;
    EXPECT_EQ(TestHostFile_Read(other), cut) << "nothing written";
}

}  // namespace
