// What the dictation screen reads of the learner's settings after a judged
// word whose one commit failed: the file's values, not the ones the commit
// would have written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "records/dawn_level.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "tests/core/fault_sweep.h"
#include "tests/dictation/veer_fixture.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

// "Please look after the children.": every word but "children" is in the pack.
const std::vector<DictTestPackWord> kPackWords = {
    {"after", " G Z      "}, {"look", "C   X     "}, {"please", "    X     "}, {"the", "CGYZ      "}};

class VeerKeepTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(DictTestPackWords_Make(kPackWords));
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Enter(2));
        // "look" is one point short of mastered: written right, it is
        // mastered, and the judged word's commit stores the new count.
        int crossed = 0;
        ASSERT_TRUE(DawnLoonWordSkip_Save("look", 199, &crossed));
        Start();
        Judge("Please");
        Type(" ");
    }
    void Judge(const char* word) {
        Type(word);
        if (!gVeerWordJudged) Type(" ");
        ASSERT_TRUE(gVeerWordJudged) << word;
    }
    std::string Stored() {
        char value[LOON_CONFIG_TEXT_LEN + 1] = "";
        EXPECT_TRUE(LoonConfigPath_Read(TestProgram_Path("User", APP_USER_FILE).c_str(), DAWN_WORD_KEY, value));
        return value;
    }
    std::string Read() {
        char value[LOON_CONFIG_TEXT_LEN + 1] = "";
        EXPECT_TRUE(LoonConfig_Read(DAWN_WORD_KEY, value));
        return value;
    }
};

// At every write of the judged word's commit, and on a disk full from each
// of its first writes on, the count the level panel reads after the
// learner was told agrees with the file.
TEST_F(VeerKeepTest, AfterAJudgedWordsFailedCommitTheMasteredWordCountAgreesWithTheFile) {
    const std::string before = Stored();
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    Judge("look");
    const int writes = BaseFileFault_TestCount();
    ASSERT_TRUE(gVeerWordRight);
    const std::string after = Stored();
    ASSERT_NE(after, before) << "the judged word stores the mastered-word count";
    ASSERT_EQ(Read(), after);
    ASSERT_GT(writes, 3);
    FaultSweep_Run(
        writes,
        [&] {
            TearDown();
            SetUp();
            ASSERT_EQ(Stored(), before);
        },
        [&] { Judge("look"); },
        [&] {
            const bool saved = Stored() == after;
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Run(200);
            EXPECT_EQ(Read(), Stored());
            return saved;
        });
}

// A judged word whose commit cannot load a page it writes in part, at each
// page load in turn: the file stays as it was, the learner is told, and the
// level panel reads what the file holds.
TEST_F(VeerKeepTest, AJudgedWordWhosePageLoadFailsStoresNothingAndIsSaid) {
    const std::string user = TestProgram_Path("User", APP_USER_FILE);
    std::string old;
    size_t boxes = 0;
    const int loads = FaultLoads_Run(
        [&] {
            TearDown();
            SetUp();
            old = TestHostFile_Read(user);
            boxes = PlatBoxRecords_Get().size();
        },
        [&] { Judge("look"); },
        [&] {
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Run(200);
            EXPECT_EQ(TestHostFile_Read(user) == old, true);
            EXPECT_EQ(Read(), Stored());
            EXPECT_EQ(FaultSaid_Count(boxes, "[提示]学习记录没有保存"), 1u);
            EXPECT_FALSE(TestHostFile_Exists(user + ".journal"));
        });
    EXPECT_GT(loads, 0);
}

// A judged word whose commit meets a disk that keeps failing from one of its
// last points on (the data sync, the mark, its sync, the journal's
// removal): the learner is told the record was not saved exactly when the
// file, at its next opening, holds the old count, and the level panel then
// reads what the file holds.
TEST_F(VeerKeepTest, AJudgedWordOnADiskThatKeepsFailingIsSaidAsTheFileEnds) {
    const std::string before = Stored(), user = TestProgram_Path("User", APP_USER_FILE);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    Judge("look");
    const std::string after = Stored();
    ASSERT_NE(after, before);
    size_t boxes = 0;
    FaultBroken_Run(
        user,
        [&] {
            TearDown();
            SetUp();
            ASSERT_EQ(Stored(), before);
            boxes = PlatBoxRecords_Get().size();
        },
        [&] { Judge("look"); },
        [&] {
            PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
            Run(200);
            const std::string shown = Read(), stored = Stored();
            EXPECT_TRUE(stored == before || stored == after) << stored;
            EXPECT_EQ(shown, stored);
            EXPECT_EQ(FaultSaid_Count(boxes, "[提示]学习记录没有保存"), stored == after ? 0u : 1u);
            EXPECT_FALSE(TestHostFile_Exists(user + ".journal"));
        });
}

}  // namespace
