// Per-user settings: read and stored by key, kept sorted, the 2,000-key
// limit, refusals, and an insert that is never half made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "library/hooks_lib.h"
#include "platform/file_tally.h"
#include "platform/msg_serial.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/records/rec_fixture.h"
#include "tests/core/fault_sweep.h"
#include "tests/core/stamp_settle.h"

class LoonConfigTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        path_ = RecTestUser_Make("QivUse01.dat", "Li", "abc");
        ASSERT_FALSE(path_.empty());
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse01.dat");
    }
    // The decoded keys of the table, in record order, trailing blanks cut.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (uint32_t n = 1; n <= RecTestCount_Read(path_, "Config"); n++) {
            std::string key = RecTestRecord_Read(path_, "Config", n, true).substr(1, 30);
            keys.push_back(key.substr(0, key.find_last_not_of(' ') + 1));
        }
        return keys;
    }
    std::string Read(const char* key) {
        char value[31];
        EXPECT_TRUE(LoonConfig_Read(key, value)) << key;
        return value;
    }
    std::string path_;
};

TEST_F(LoonConfigTest, EmptyTableReadsEveryKeyAsAbsent) {
    EXPECT_EQ(Read("[逆向音效]"), "");
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 0u);
}

TEST_F(LoonConfigTest, TrimmedOnStoreAndUpdatedInPlace) {
    ASSERT_TRUE(LoonConfig_Save("  [逆向音效] ", "   On  "));
    EXPECT_EQ(Read("[逆向音效]"), "On");
    ASSERT_TRUE(LoonConfig_Save("[逆向大小]", "Off"));
    ASSERT_TRUE(LoonConfig_Save("[逆向音效]", "Off and on"));
    EXPECT_EQ(Read("[逆向音效]"), "Off and on");
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 2u);
    // The record is stored whole: flag, padded key, padded value.
    std::string record = RecTestRecord_Read(path_, "Config", 2, true);
    EXPECT_EQ(record, " " + std::string("[逆向音效]") + std::string(30 - strlen("[逆向音效]"), ' ') + "Off and on" +
                          std::string(20, ' '));
}

TEST_F(LoonConfigTest, RefusedKeysAndValuesStoreNothing) {
    ASSERT_TRUE(LoonConfig_Save("[key]", "kept"));
    std::string key30(30, 'k'), key31(31, 'k');
    struct Case {
        std::string key;
        std::string value;
    } refused[] = {{"[key]", ""}, {"[key]", "   "}, {"[key]", std::string(31, 'v')}, {"", "x"}, {"   ", "x"},
                   {key31, "x"}};
    for (const Case& c : refused) {
        EXPECT_FALSE(LoonConfig_Save(c.key.c_str(), c.value.c_str())) << c.key << "=" << c.value;
        EXPECT_FALSE(LoonConfig_Rank(path_.c_str(), c.key.c_str(), c.value.c_str()));
    }
    EXPECT_EQ(Read("[key]"), "kept");
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 1u);
    char value[31];
    EXPECT_FALSE(LoonConfig_Read(key31.c_str(), value));
    ASSERT_TRUE(LoonConfig_Save(key30.c_str(), std::string(30, 'v').c_str()));
    EXPECT_EQ(Read(key30.c_str()), std::string(30, 'v'));
}

TEST_F(LoonConfigTest, KeysInAnyOrderEndSortedAndAllFound) {
    std::vector<std::string> keys;
    for (int i = 0; i < 300; i++) keys.push_back("[k" + std::to_string((i * 7919) % 1000) + "]");
    std::mt19937 random(5);
    std::shuffle(keys.begin(), keys.end(), random);
    for (size_t i = 0; i < keys.size(); i++)
        ASSERT_TRUE(LoonConfig_Save(keys[i].c_str(), std::to_string(i).c_str())) << keys[i];
    std::vector<std::string> stored = Keys();
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        std::string pa = a + std::string(30 - a.size(), ' '), pb = b + std::string(30 - b.size(), ' ');
        return pa < pb;
    });
    EXPECT_EQ(stored, sorted);
    for (size_t i = 0; i < keys.size(); i++) EXPECT_EQ(Read(keys[i].c_str()), std::to_string(i)) << keys[i];
    EXPECT_EQ(Read("[k1001]"), "");
}

TEST_F(LoonConfigTest, HighBytesSortAfterAscii) {
    for (const char* key : {"[成绩单开闭]", "[a]", "[逆向音效]", "[Z]", "[初习写写]"}) ASSERT_TRUE(LoonConfig_Save(key, "1"));
    std::vector<std::string> stored = Keys();
    EXPECT_EQ(stored[0], "[Z]");
    EXPECT_EQ(stored[1], "[a]");
    // GBK bytes: 成 is B3 C9, 初 B3 F5, 逆 C4 E6.
    EXPECT_EQ(stored[2], "[成绩单开闭]");
    EXPECT_EQ(stored[3], "[初习写写]");
    EXPECT_EQ(stored[4], "[逆向音效]");
}

TEST_F(LoonConfigTest, TwoThousandKeysFullNewKeyFailsUpdatesWork) {
    for (int i = 0; i < 2000; i++) {
        char key[16];
        snprintf(key, sizeof key, "[%04d]", i);
        ASSERT_TRUE(LoonConfig_Rank(path_.c_str(), key, "v")) << i;
    }
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 2000u);
    EXPECT_FALSE(LoonConfig_Save("[new]", "v"));
    EXPECT_EQ(RecTestCount_Read(path_, "Config"), 2000u);
    EXPECT_EQ(Read("[new]"), "");
    ASSERT_TRUE(LoonConfig_Save("[1234]", "changed"));
    EXPECT_EQ(Read("[1234]"), "changed");
    EXPECT_EQ(Read("[0000]"), "v");
    EXPECT_EQ(Read("[1999]"), "v");
}

TEST_F(LoonConfigTest, NobodyLoggedInOrNoFile) {
    char value[31] = "x";
    gLoonUserFile[0] = 0;
    EXPECT_FALSE(LoonConfig_Read("[a]", value));
    EXPECT_STREQ(value, "");
    EXPECT_FALSE(LoonConfig_Save("[a]", "b"));
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "QivUse09.dat");
    EXPECT_FALSE(LoonConfig_Read("[a]", value));
    EXPECT_FALSE(LoonConfig_Save("[a]", "b"));
    // A name from data that is no personal file name never becomes a path.
    snprintf(gLoonUserFile, sizeof gLoonUserFile, "..\\x.dat");
    EXPECT_FALSE(LoonConfig_Save("[a]", "b"));
}

TEST_F(LoonConfigTest, InstalledAsTheLibrarySettingsHook) {
    ASSERT_TRUE(LoonConfig_Save("[逆向音效]", "Off"));
    char value[31];
    EXPECT_FALSE(HookLoonConfig_Read("[逆向音效]", value));
    LoonConfigHook_Install();
    ASSERT_TRUE(HookLoonConfig_Read("[逆向音效]", value));
    EXPECT_STREQ(value, "Off");
}

// An insert moves records and writes the count: failing or ending the
// process at any write leaves the table as it was or as it became.
static int InsertMiddle(const char* path) { return LoonConfig_Rank(path, "[b]", "new"); }

TEST_F(LoonConfigTest, InsertIsOneTransaction) {
    for (const char* key : {"[a]", "[c]", "[d]", "[e]"}) ASSERT_TRUE(LoonConfig_Save(key, "1"));
    std::string oldBytes = TestHostFile_Read(path_);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(InsertMiddle(path_.c_str()));
    int writes = BaseFileFault_TestCount();
    std::string newBytes = TestHostFile_Read(path_);
    ASSERT_GT(writes, 2);
    for (int n = 1; n <= writes; n++) {
        ASSERT_TRUE(TestHostFile_Write(path_, oldBytes));
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        int ok = InsertMiddle(path_.c_str());
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_TRUE(BaseFileJournal_Recover(path_.c_str()));
        std::string bytes = TestHostFile_Read(path_);
        EXPECT_TRUE(ok ? bytes == newBytes : bytes == oldBytes) << "fail at write " << n;
    }
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        ASSERT_TRUE(TestHostFile_Write(path_, oldBytes));
        FaultStop_Run(n, seed, [&] { InsertMiddle(path_.c_str()); });
        ASSERT_TRUE(BaseFileJournal_Recover(path_.c_str()));
        std::string bytes = TestHostFile_Read(path_);
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << "stop at write " << n << " seed " << seed;
        if (n > writes) {
            EXPECT_EQ(bytes, newBytes) << "a cut once the insert returned, seed " << seed;
        }
    }
}

// The copy in memory a screen reads from holds what the file holds, however
// the caller's own transaction around a save ends.
class LoonConfigCopyTest : public LoonConfigTest {
protected:
    void SetUp() override {
        LoonConfigTest::SetUp();
        ASSERT_TRUE(LoonConfig_Save("[kept]", "old"));
        LoonConfigCopy_Start();
    }
    void TearDown() override {
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        LoonConfigCopy_End();
        LoonConfigTest::TearDown();
    }
    std::string File(const char* key) {
        char value[31];
        EXPECT_TRUE(LoonConfigPath_Read(path_.c_str(), key, value)) << key;
        return value;
    }
    // A value changed and a key added inside one outer transaction, as a
    // learner's action stores several settings in one commit.
    int Action(int mode, int n) {
        EXPECT_EQ(Read("[kept]"), "old");
        EXPECT_TRUE(BaseFileTrans_Begin(path_.c_str()));
        EXPECT_TRUE(LoonConfig_Rank(path_.c_str(), "[kept]", "new"));
        EXPECT_TRUE(LoonConfig_Rank(path_.c_str(), "[added]", "1"));
        EXPECT_EQ(Read("[kept]"), "new") << "the transaction reads its own writes";
        BaseFileFault_TestSet(mode, n);
        int ok = BaseFileTrans_Commit(path_.c_str());
        writes_ = BaseFileFault_TestCount();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        return ok;
    }
    int writes_ = 0;  // the physical writes of the last action's commit
};

// While it lives, the test's code stands for the handling of one message,
// as the screen's keys and timer are handled.
struct OneMessage {
    OneMessage() { PlatMsgSerial_Enter(); }
    ~OneMessage() { PlatMsgSerial_Leave(); }
};

// Also while one message is handled, where the copy is trusted without a
// new look at the file.
TEST_F(LoonConfigCopyTest, AfterAFailedOrAbortedOuterCommitTheCopyAgreesWithTheFile) {
    std::string oldBytes = TestHostFile_Read(path_);
    ASSERT_TRUE(Action(BASE_FAULT_NONE, 0));
    const int writes = writes_;
    ASSERT_GT(writes, 2);
    struct Case {
        int mode, from, to;
    } cases[] = {{BASE_FAULT_FAIL, 1, writes}, {BASE_FAULT_FULL, 1, writes}};
    int failed = 0;
    for (bool inMessage : {false, true})
        for (const Case& c : cases)
            for (int n = c.from; n <= c.to; n++) {
                SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at write " << n << (inMessage ? " in a message" : ""));
                ASSERT_TRUE(TestHostFile_Write(path_, oldBytes));
                LoonConfigCopy_Drop();
                std::optional<OneMessage> message;
                if (inMessage) message.emplace();
                int ok = Action(c.mode, n);
                failed += !ok;
                EXPECT_EQ(File("[kept]"), ok ? "new" : "old");
                EXPECT_EQ(Read("[kept]"), File("[kept]"));
                EXPECT_EQ(Read("[added]"), File("[added]"));
            }
    EXPECT_GT(failed, 1);

    ASSERT_TRUE(TestHostFile_Write(path_, oldBytes));
    LoonConfigCopy_Drop();
    EXPECT_EQ(Read("[kept]"), "old");
    ASSERT_TRUE(BaseFileTrans_Begin(path_.c_str()));
    ASSERT_TRUE(LoonConfig_Rank(path_.c_str(), "[kept]", "new"));
    BaseFileTrans_Abort(path_.c_str());
    EXPECT_EQ(Read("[kept]"), "old");
    EXPECT_EQ(Read("[added]"), "");
}

// Read first inside a transaction, the copy holds the writes the
// transaction holds, and keeps them only when its commit writes the file:
// after an abort, a failed commit or a nested abort the next read, in the
// same message, gives the file's.
TEST_F(LoonConfigCopyTest, ACopyReadInsideATransactionLastsOnlyWhenItsCommitWrites) {
    const char* p = path_.c_str();
    const struct {
        const char* what;
        std::function<int()> end;  // the outer transaction's end; 1: written
    } cases[] = {
        {"aborted", [&] { BaseFileTrans_Abort(p); return 0; }},
        {"a failed commit", [&] {
             BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
             int ok = BaseFileTrans_Commit(p);
             BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
             return ok;
         }},
        {"a nested abort", [&] {
             EXPECT_TRUE(BaseFileTrans_Begin(p));
             BaseFileTrans_Abort(p);
             return BaseFileTrans_Commit(p);
         }},
        {"a written commit", [&] { return BaseFileTrans_Commit(p); }},
    };
    const std::string oldBytes = TestHostFile_Read(path_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestHostFile_Write(path_, oldBytes));
        OneMessage message;
        LoonConfigCopy_Drop();
        ASSERT_TRUE(BaseFileTrans_Begin(p));
        ASSERT_TRUE(LoonConfig_Rank(p, "[kept]", "new"));
        EXPECT_EQ(Read("[kept]"), "new");
        const int written = c.end();
        EXPECT_EQ(File("[kept]"), written ? "new" : "old");
        EXPECT_EQ(Read("[kept]"), File("[kept]"));
    }
}

// While one message is handled the copy looks at the file once; the next
// message looks again and reads what another program wrote in between.
TEST_F(LoonConfigCopyTest, AMessageLooksAtTheFileOnceAndTheNextSeesAnotherProgramsChange) {
    const std::string oldBytes = TestHostFile_Read(path_);
    LoonConfigCopy_End();
    ASSERT_TRUE(LoonConfig_Save("[kept]", "other"));
    const std::string otherBytes = TestHostFile_Read(path_);
    ASSERT_EQ(otherBytes.size(), oldBytes.size());
    ASSERT_TRUE(TestHostFile_Write(path_, oldBytes));
    LoonConfigCopy_Start();
    TestFileStamp_Settle(path_);
    {
        OneMessage message;
        EXPECT_EQ(Read("[kept]"), "old");
        const PlatFileTally before = PlatFileTally_Take();
        EXPECT_EQ(Read("[kept]"), "old");
        EXPECT_EQ(Read("[added]"), "");
        EXPECT_EQ(PlatFileTally_Take().calls, before.calls) << "looked at once in the message";
    }
    ASSERT_TRUE(TestHostFile_Write(path_, otherBytes));
    OneMessage next;
    EXPECT_EQ(Read("[kept]"), "other");
}

// A commit that writes the file changes its stamp: the copy is read once
// more, and then serves with one look of the stamp a read.
TEST_F(LoonConfigCopyTest, AfterAWrittenOuterCommitTheCopyIsReadOnceThenServes) {
    ASSERT_TRUE(Action(BASE_FAULT_NONE, 0));
    TestFileStamp_Settle(path_);
    EXPECT_EQ(Read("[kept]"), "new");
    PlatFileTally before = PlatFileTally_Take();
    EXPECT_EQ(Read("[kept]"), "new");
    EXPECT_EQ(Read("[added]"), "1");
    EXPECT_EQ(PlatFileTally_Take().calls, before.calls + 2);
    EXPECT_EQ(File("[kept]"), "new");
}

// An abort inside the caller's transaction dooms it: from the abort on the
// copy answers as the file does, not with the save the abort dropped.
TEST_F(LoonConfigCopyTest, ANestedAbortDropsTheCopyAtOnce) {
    EXPECT_EQ(Read("[kept]"), "old");
    ASSERT_TRUE(BaseFileTrans_Begin(path_.c_str()));
    ASSERT_TRUE(BaseFileTrans_Begin(path_.c_str()));
    ASSERT_TRUE(LoonConfig_Rank(path_.c_str(), "[kept]", "new"));
    EXPECT_EQ(Read("[kept]"), "new");
    BaseFileTrans_Abort(path_.c_str());
    EXPECT_EQ(Read("[kept]"), File("[kept]"));
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
    EXPECT_EQ(Read("[kept]"), "old");
    EXPECT_EQ(File("[kept]"), "old");
}
