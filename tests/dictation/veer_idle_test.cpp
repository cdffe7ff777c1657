// The dictation screen while no key comes: its timer touches no file of the
// learner's; and the screen's working tables, read from their copies in
// memory, hold what their files hold after every action of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "tests/core/file/data_test_util.h"
#include "tests/dictation/veer_fixture.h"

namespace {

class VeerIdleTest : public VeerTest {
protected:
    void TearDown() override {
        PlatFileTally_Watch(nullptr);
        VeerTest::TearDown();
    }
    // The calls on the learner's files ("\User\") while ms of the clock run.
    unsigned long long UserCalls(DWORD ms) {
        PlatFileTally_Watch("\\User\\");
        const unsigned long long before = PlatFileTally_Take().watched;
        Run(ms);
        const unsigned long long calls = PlatFileTally_Take().watched - before;
        PlatFileTally_Watch(nullptr);
        return calls;
    }
};

// 100 ticks of the screen's 20 ms timer with the dictation running and no
// key: the replay pacing (the sentences have clips), the clock, the marker
// and the idle check run from what the last key looked at.
TEST_F(VeerIdleTest, IdleTicksMakeNoFileCallOnTheLearnersFiles) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Clips());
    ASSERT_TRUE(Enter(1));
    EXPECT_EQ(UserCalls(2000), 0u) << "the screen shown, not started";
    Start();
    Type("Hel");
    EXPECT_EQ(UserCalls(2000), 0u) << "the dictation running";
    // A key still looks at the personal file once; the ticks after it do not.
    Type("l");
    EXPECT_EQ(UserCalls(2000), 0u) << "after a key";
}

// Ten seconds of a running dictation with no key: the replays sound the
// sentence's clip at their interval, each after a look at the library, and
// the seconds counted towards them are drawn at every tick; none of it
// looks at, reads or writes the learner's files.
TEST_F(VeerIdleTest, TenSecondsOfReplaysMakeNoFileCallOnTheLearnersFiles) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Clips());
    ASSERT_TRUE(Enter(1));
    Start();
    Type("Hel");
    const size_t sounds = PlatSoundRequests_Get().size();
    EXPECT_EQ(UserCalls(10000), 0u);
    EXPECT_GE(SoundsFrom(sounds).size(), 1u) << "the replays ran";
}

// The rule that lets the screen read its own working tables from memory:
// nothing but the screen writes them, and each of its writes goes to the
// file and into the copy alike, so the copy is the file at every step.
TEST_F(VeerIdleTest, TheWorkingTablesCopiesAreTheirFilesAfterEveryAction) {
    ASSERT_TRUE(Open());
    struct Table {
        const char* name;
        DWORD length;
    } tables[] = {{VEER_RANK_NAME, VEER_RANK_RECORD_LEN}, {VEER_SPOT_NAME, VEER_SPOT_RECORD_LEN}};
    auto same = [&](const char* step) {
        for (const Table& t : tables) {
            SCOPED_TRACE(std::string(step) + ", " + t.name);
            char path[MAX_PATH];
            ASSERT_TRUE(VeerTemp_Path(t.name, path));
            std::vector<std::string> file = DataTestRecords_Take(path);
            VeerTable table;
            ASSERT_TRUE(VeerTemp_Open(t.name, 0, t.length, &table));
            EXPECT_EQ(table.file, INVALID_HANDLE_VALUE) << "read from its copy";
            std::vector<std::string> copy;
            std::string record(t.length + 1, '\0');
            for (DWORD i = 0; i < table.count; i++) {
                ASSERT_TRUE(VeerTempRecord_Read(&table, i, record.data()));
                copy.push_back(record.substr(0, t.length));
            }
            VeerTemp_Close(&table);
            EXPECT_EQ(copy, file);
        }
    };
    same("the screen opened");
    Start();
    Type("Hellp");
    same("a word typed");
    Press(VK_RETURN);
    same("a word judged");
    WriteSentence();
    same("a sentence written");
    ASSERT_TRUE(Enter(3));
    same("another sentence entered");
}

}  // namespace
