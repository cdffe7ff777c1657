// How a transaction ends: what the watchers of its end hear, and how the
// journal a commit leaves behind is judged at the next opening, in the run
// and at the start-up sweep.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "tests/core/fault_sweep.h"
#include "tests/core/fixture.h"
#include "tests/core/stamp_settle.h"

namespace {

const std::string kOld(9000, 'o');

class BaseTransEndTest : public ProgramDirTest {
public:
    void SetUp() override {
        ProgramDirTest::SetUp();
        path_ = TestProgram_Path("User", "QivUse01.dat");
        ASSERT_TRUE(TestHostFile_Write(path_, kOld));
        new_ = kOld;
        new_.replace(10, 3, "one");
        new_.replace(5000, 3, "two");
        new_ += "grown";
    }
    std::string Journal() { return path_ + ".journal"; }

    // Writes on two pages and behind the end; the change is new_.
    int Write() {
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 0;
        int ok = BaseFileWrite_BYTE(file, 10, "one", 3) && BaseFileWrite_BYTE(file, 5000, "two", 3) &&
                 BaseFileWrite_BYTE(file, 9000, "grown", 5);
        BaseFile_Close(file);
        return ok;
    }
    int Change() { return BaseFileTrans_Begin(path_.c_str()) && Write() && BaseFileTrans_Commit(path_.c_str()); }

    // An opening through the layer, as every reader's: a journal beside
    // the file is judged first.
    bool LayerOpen() {
        HANDLE file;
        if (!BaseFileOpen_READ(path_.c_str(), &file)) return false;
        BaseFile_Close(file);
        return true;
    }

    // The change in a child process that ends right after its n-th point;
    // true when it got that far.
    bool StopAfter(int n) {
        pid_t child = fork();
        if (child == 0) {
            BaseFileFault_TestSet(BASE_FAULT_STOP, n);
            _exit(Change() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 77;
    }

    std::string path_, new_;
};

// What the watchers hear: each end with whether the file was written, and
// whether a transaction on it was still open then.
struct TransEndHeard {
    std::string path;
    int written;
    int inside;
};
std::vector<TransEndHeard> gTransEndHeard;
void TransEnd_Record(const char* path, int written) {
    gTransEndHeard.push_back({path, written, BaseFileTrans_Inside(path)});
}

// An abort inside a nested transaction is heard at once, while the doomed
// transaction is still open, and its outermost end again; a commit that
// wrote is heard once, written, after the transaction is gone.
TEST_F(BaseTransEndTest, WatchersHearANestedAbortAtOnceAndEachOutermostEnd) {
    BaseFileTransEnd_Watch(TransEnd_Record);
    BaseFileTransEnd_Watch(TransEnd_Record);  // once only
    gTransEndHeard.clear();
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(Write(), 1);
    BaseFileTrans_Abort(path_.c_str());
    ASSERT_EQ(gTransEndHeard.size(), 1u);
    EXPECT_EQ(gTransEndHeard[0].path, path_);
    EXPECT_EQ(gTransEndHeard[0].written, 0);
    EXPECT_EQ(gTransEndHeard[0].inside, 1);
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
    ASSERT_EQ(gTransEndHeard.size(), 2u);
    EXPECT_EQ(gTransEndHeard[1].written, 0);
    EXPECT_EQ(gTransEndHeard[1].inside, 0);
    EXPECT_EQ(TestHostFile_Read(path_), kOld);

    gTransEndHeard.clear();
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(Write(), 1);
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_TRUE(gTransEndHeard.empty());  // a nested commit ends nothing
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    ASSERT_EQ(gTransEndHeard.size(), 1u);
    EXPECT_EQ(gTransEndHeard[0].written, 1);
    EXPECT_EQ(gTransEndHeard[0].inside, 0);
    EXPECT_EQ(TestHostFile_Read(path_), new_);
}

// What a watcher that follows the program's own writes reads of each end
// (BaseTransEnd_Told), with the file and its journal as they are then.
struct TransEndSeen {
    std::string path;
    int written;
    BaseTransEnded ended;
    std::string bytes;
    bool journal;
};
std::vector<TransEndSeen> gTransEndSeen;
void TransEnd_See(const char* path, int written) {
    gTransEndSeen.push_back({path, written, BaseTransEnd_Told(), TestHostFile_Read(path),
                             TestHostFile_Exists(std::string(path) + ".journal")});
}

// Each kind of end: whether its commit began to write the file, the file's
// last-write time when it did (another program's write inside the
// transaction shows there), and whether its undo failed and left the
// journal; that journal's playback at the next opening is told after it,
// the journal gone and the file old. Nothing is readable between tellings.
TEST_F(BaseTransEndTest, AWatcherIsToldWhetherTheCommitWroteTheFileAsItFoundItAndWhatItLeft) {
    BaseFileTransEnd_Watch(TransEnd_See);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(Change(), 1);
    const int journalWrite = FaultPoint_Find(BASE_POINT_JOURNAL, Journal(), false);
    const int dataWrite = FaultPoint_Find(BASE_POINT_DATA, path_, false);
    ASSERT_GT(journalWrite, 0);
    ASSERT_GT(dataWrite, journalWrite);
    const std::string other = std::string(9000, 'x');
    enum { kEmpty, kWrites, kAborted };
    const struct {
        const char* what;
        int kind;
        bool otherInside;  // another program rewrites the file inside the transaction
        int fault, point;
        int wrote, left;
        bool endsNew;
    } rows[] = {
        {"empty", kEmpty, false, BASE_FAULT_NONE, 0, 0, 0, false},
        {"empty, another writer inside", kEmpty, true, BASE_FAULT_NONE, 0, 0, 0, false},
        {"written", kWrites, false, BASE_FAULT_NONE, 0, 1, 0, true},
        {"written, another writer inside", kWrites, true, BASE_FAULT_NONE, 0, 1, 0, true},
        {"aborted", kAborted, false, BASE_FAULT_NONE, 0, 0, 0, false},
        {"its journal's write failed", kWrites, false, BASE_FAULT_FAIL, journalWrite, 0, 0, false},
        {"its first data write failed, undone", kWrites, false, BASE_FAULT_FAIL, dataWrite, 1, 0, false},
        {"the disk failing from its first data write, its undo too", kWrites, false, BASE_FAULT_BROKEN, dataWrite, 1, 1,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(TestHostFile_Write(path_, kOld));
        const std::string before = row.otherInside ? other : kOld;
        ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
        if (row.otherInside) {
            TestFileStamp_Settle(path_);
            ASSERT_TRUE(TestHostFile_Write(path_, other));
        }
        const BaseFileStamp found = TestFileStamp_Settle(path_);
        if (row.kind != kEmpty) {
            ASSERT_EQ(Write(), 1);
        }
        gTransEndSeen.clear();
        BaseFileFault_TestSet(row.fault, row.point);
        if (row.kind == kAborted)
            BaseFileTrans_Abort(path_.c_str());
        else
            BaseFileTrans_Commit(path_.c_str());
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_EQ(gTransEndSeen.size(), 1u);
        const TransEndSeen& end = gTransEndSeen[0];
        EXPECT_EQ(end.path, path_);
        EXPECT_EQ(end.ended.wrote, row.wrote);
        EXPECT_EQ(end.ended.left, row.left);
        EXPECT_EQ(end.ended.playback, 0);
        if (row.wrote) {
            EXPECT_TRUE(BaseFileTime_Same(end.ended.lastWrite, found.lastWrite)) << "the time the commit found";
        }
        EXPECT_EQ(end.journal, row.left == 1);
        if (row.endsNew) {
            EXPECT_EQ(end.bytes.substr(0, 13), before.substr(0, 10) + "one");
        } else if (!row.left) {
            EXPECT_EQ(end.bytes, before);
        }
        EXPECT_EQ(BaseTransEnd_Told().wrote + BaseTransEnd_Told().left + BaseTransEnd_Told().playback, 0);
        gTransEndSeen.clear();
        EXPECT_TRUE(LayerOpen());
        if (row.left) {
            ASSERT_EQ(gTransEndSeen.size(), 1u) << "the playback at the next opening";
            EXPECT_EQ(gTransEndSeen[0].written, 0);
            EXPECT_EQ(gTransEndSeen[0].ended.playback, 1);
            EXPECT_EQ(gTransEndSeen[0].ended.wrote, 0);
            EXPECT_FALSE(gTransEndSeen[0].journal);
            EXPECT_EQ(gTransEndSeen[0].bytes, kOld);
        } else {
            EXPECT_TRUE(gTransEndSeen.empty());
        }
    }
}

// Watchers past any fixed number are all told, each once.
int gWatcherCalls[8];
template <int N>
void Watcher_Count(const char*, int) {
    gWatcherCalls[N]++;
}

TEST_F(BaseTransEndTest, EveryWatcherIsToldHoweverMany) {
    const BaseFileTransEnd watchers[] = {Watcher_Count<0>, Watcher_Count<1>, Watcher_Count<2>, Watcher_Count<3>,
                                         Watcher_Count<4>, Watcher_Count<5>, Watcher_Count<6>, Watcher_Count<7>};
    for (BaseFileTransEnd watch : watchers) BaseFileTransEnd_Watch(watch);
    for (BaseFileTransEnd watch : watchers) BaseFileTransEnd_Watch(watch);
    memset(gWatcherCalls, 0, sizeof gWatcherCalls);
    ASSERT_EQ(Change(), 1);
    for (int n = 0; n < 8; n++) EXPECT_EQ(gWatcherCalls[n], 1) << "watcher " << n;
}

// A commit's last points: the data sync, then the journal's "DONE" mark
// and its sync. What a stop right after each leaves is also what a failure
// there leaves when the disk then fails every write, its playback too, and
// what a lost deletion of the journal leaves after a commit that held: the
// file holds the new bytes in all, and only the mark tells them apart. The
// next opening, in the run or at the start-up sweep, ends the file as the
// commit returned: old when it failed, new when it held.
TEST_F(BaseTransEndTest, AJournalLeftAfterTheDataSyncIsPlayedBackUnlessTheCommitWasMarkedDone) {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(Change(), 1);
    const struct {
        const char* what;
        int stop;
        const char* state;
        bool endsNew;
    } rows[] = {
        {"the data synced, the commit not yet marked", FaultPoint_Find(BASE_POINT_SYNC, path_, true), "DATA", false},
        {"the mark written, its sync not yet done: the mark stands", FaultPoint_Find(BASE_POINT_JOURNAL, Journal(), true),
         "DONE", true},
        {"the mark synced, the journal not deleted", FaultPoint_Find(BASE_POINT_SYNC, Journal(), true), "DONE", true},
    };
    for (const auto& row : rows)
        for (bool restart : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (restart ? ", after a restart" : ", in the run"));
            ASSERT_TRUE(TestHostFile_Write(path_, kOld));
            ASSERT_TRUE(StopAfter(row.stop));
            ASSERT_EQ(TestHostFile_Read(path_), new_);
            ASSERT_EQ(TestHostFile_Read(Journal()).substr(8, 4), row.state);
            if (restart) {
                EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
            }
            EXPECT_TRUE(LayerOpen());
            EXPECT_EQ(TestHostFile_Read(path_), row.endsNew ? new_ : kOld);
            EXPECT_FALSE(TestHostFile_Exists(Journal()));
        }
}

}  // namespace
