// Crash-safe write transactions: held writes, commit, abort, nesting, and
// the file whole (old or new) after a failure or a crash at every physical
// write of a commit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/file_util.h"
#include "core/hooks.h"
#include "core/link.h"
#include "tests/core/fixture.h"
#include "tests/core/fault_sweep.h"

namespace {

// One write of the change: bytes at an offset, or a cut/lengthening of the
// file to a size (bytes empty).
struct Step {
    DWORD offset;
    std::string bytes;
};

std::string OldContent() {
    std::string bytes;
    for (int i = 0; i < 10000; i++) bytes += (char)('a' + i % 26);
    return bytes;
}

// Spread over several pages, one growing the file, one cutting it and one
// writing again behind the cut.
const Step kSteps[] = {
    {5, "HELLO"},
    {4094, "PAGE-EDGE"},
    {10000, std::string(300, 'G')},  // at the end: the file grows
    {9000, ""},                      // cut to 9000 bytes
    {9500, "Z"},                     // behind the cut: zero bytes between
    {0, "*"},
};

std::string Model(std::string content, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.bytes.empty()) {
            content.resize(step.offset);
            continue;
        }
        if (content.size() < step.offset + step.bytes.size()) content.resize(step.offset + step.bytes.size(), '\0');
        content.replace(step.offset, step.bytes.size(), step.bytes);
    }
    return content;
}

class BaseTransTest : public ProgramDirTest {
public:
    void SetUp() override {
        ProgramDirTest::SetUp();
        path_ = TestProgram_Path("User", "QivUse01.dat");
        ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
        newContent_ = Model(OldContent(), steps_);
    }
    std::string Journal() { return path_ + ".journal"; }

    // The steps through the layer, each write opening the file anew as the
    // table engine does.
    int WriteSteps() {
        for (const Step& step : steps_) {
            if (step.bytes.empty()) {
                if (!BaseFileChange_Size(path_.c_str(), step.offset)) return 0;
                continue;
            }
            HANDLE file;
            if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 0;
            int ok = BaseFileWrite_BYTE(file, step.offset, step.bytes.data(), (DWORD)step.bytes.size());
            BaseFile_Close(file);
            if (!ok) return 0;
        }
        return 1;
    }
    int Change() { return BaseFileTrans_Begin(path_.c_str()) && WriteSteps() && BaseFileTrans_Commit(path_.c_str()); }

    // The content as the layer reads it.
    std::string LayerRead() {
        HANDLE file;
        DWORD size = 0;
        if (!BaseFileOpen_READ(path_.c_str(), &file)) return "(unreadable)";
        std::string bytes;
        if (BaseGetFile_Size(file, &size)) {
            bytes.resize(size + 1);
            if (!BaseFileBYTE_Read(file, 0, bytes.data(), size)) bytes = "(short)";
            bytes.resize(size);
        }
        BaseFile_Close(file);
        return bytes;
    }

    std::string path_;
    std::vector<Step> steps_{std::begin(kSteps), std::end(kSteps)};
    std::string newContent_;
};

TEST_F(BaseTransTest, HeldWritesAreSeenInsideAndReachTheDiskAtCommit) {
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(WriteSteps(), 1);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
    EXPECT_EQ(LayerRead(), newContent_);
    DWORD size = 0;
    EXPECT_EQ(FileGet_Size(path_.c_str(), &size), 1);
    EXPECT_EQ(size, 9501u);
    ASSERT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path_), newContent_);
    EXPECT_FALSE(TestHostFile_Exists(Journal()));
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);  // nothing left to commit
}

// The held pages of an ended transaction serve the next one: what a page
// written in part or behind the end shows is the file's bytes and zero
// bytes, never those of the transaction before; a read across held and
// unheld pages sees both.
TEST_F(BaseTransTest, PagesOfAnEarlierTransactionLeaveNoBytesBehind) {
    auto write = [&](DWORD offset, const std::string& bytes) {
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return false;
        int ok = BaseFileWrite_BYTE(file, offset, bytes.data(), (DWORD)bytes.size());
        BaseFile_Close(file);
        return ok == 1;
    };
    std::string model = OldContent();
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_TRUE(write(4096, std::string(4096, 'W')));  // page 1 whole
    ASSERT_TRUE(write(5, "p"));
    ASSERT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    model.replace(4096, 4096, std::string(4096, 'W'));
    model[5] = 'p';
    ASSERT_EQ(TestHostFile_Read(path_), model);

    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_TRUE(write(12000, "Q"));  // page 2 in part, behind the end
    ASSERT_TRUE(write(20000, "R"));  // page 4, none of it in the file
    ASSERT_TRUE(write(100, "s"));
    model.resize(20001, '\0');
    model[12000] = 'Q';
    model[20000] = 'R';
    model[100] = 's';
    EXPECT_EQ(LayerRead(), model);
    ASSERT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path_), model);
}

TEST_F(BaseTransTest, CurrentPositionFollowsHeldWrites) {
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path_.c_str(), &file), 1);
    char buffer[8];
    EXPECT_EQ(BaseFileSetEnd_Point(file, 0), 1);
    EXPECT_EQ(FileCurrWrite_Enter(file), 1);
    EXPECT_EQ(BaseFileSet_Point(file, 10000), 1);
    EXPECT_EQ(BaseFileCurr_Read(file, buffer, 2), 1);
    EXPECT_STREQ(buffer, "\r\n");
    EXPECT_EQ(BaseFileCurr_Read(file, buffer, 1), 0);
    BaseFile_Close(file);
    ASSERT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent() + "\r\n");
}

TEST_F(BaseTransTest, AbortDropsTheWrites) {
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(WriteSteps(), 1);
    BaseFileTrans_Abort(path_.c_str());
    EXPECT_EQ(LayerRead(), OldContent());
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
}

TEST_F(BaseTransTest, NestedTransactionsCommitAtTheOutermost) {
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(WriteSteps(), 1);
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path_), newContent_);

    // An abort inside makes the outer commit fail and write nothing.
    ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(WriteSteps(), 1);
    BaseFileTrans_Abort(path_.c_str());
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
}

TEST_F(BaseTransTest, RefusalsAroundATransaction) {
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ(path_.c_str(), &file), 1);
    EXPECT_EQ(BaseFileTrans_Begin(path_.c_str()), 0);  // open
    BaseFile_Close(file);
    EXPECT_EQ(BaseFileTrans_Begin(TestProgram_Path("User", "None.dat").c_str()), 0);

    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    EXPECT_EQ(BaseFile_Delete(path_.c_str()), 0);
    EXPECT_EQ(BaseFile_Rename(path_.c_str(), TestProgram_Path("User", "Other.dat").c_str()), 0);
    EXPECT_EQ(BaseFile_Copy(path_.c_str(), TestProgram_Path("User", "Other.dat").c_str()), 0);
    ASSERT_EQ(WriteSteps(), 1);
    // Committing while the file is still open drops the writes.
    ASSERT_EQ(BaseFileOpen_READ(path_.c_str(), &file), 1);
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
}

TEST_F(BaseTransTest, CreateInsideEmptiesAtCommit) {
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFile_Create(path_.c_str()), 1);
    EXPECT_EQ(LayerRead(), "");
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path_.c_str(), &file), 1);
    ASSERT_EQ(BaseFile_Write(file, 0, "fresh", 5), 1);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
    ASSERT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path_), "fresh");
}

TEST_F(BaseTransTest, LastWriteTimeSetInsideIsKept) {
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(WriteSteps(), 1);
    ASSERT_EQ(FileSetLastDate_Time(path_.c_str(), "2010.06.15", "08:30:00"), 1);
    char date[11], time[9];
    EXPECT_EQ(FileGetLastDate_Time(path_.c_str(), date, time), 1);
    EXPECT_STREQ(date, "2010.06.15");
    ASSERT_EQ(BaseFileTrans_Commit(path_.c_str()), 1);
    EXPECT_EQ(FileGetLastDate_Time(path_.c_str(), date, time), 1);
    EXPECT_STREQ(date, "2010.06.15");
    EXPECT_STREQ(time, "08:30:00");
    EXPECT_EQ(TestHostFile_Read(path_), newContent_);
}

// The points of one whole change.
int CommitWriteCount(BaseTransTest* test, int (BaseTransTest::*change)()) {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ((test->*change)(), 1);
    return BaseFileFault_TestCount();
}

// Of the change just counted: its first data write (a whole journal, marked
// "DATA", behind it), and the sync of its "DONE" mark, from which on it
// holds (only the journal's deletion comes after).
int FirstDataWrite(BaseTransTest* test) { return FaultPoint_Find(BASE_POINT_DATA, test->path_, false); }
int MarkSynced(BaseTransTest* test) { return FaultPoint_Find(BASE_POINT_SYNC, test->Journal(), true); }

// A failing point before the commit holds leaves the old bytes; a failing
// deletion of its journal leaves the new ones, the commit done.
void FailEveryPoint(BaseTransTest* test, const std::string& old) {
    int writes = CommitWriteCount(test, &BaseTransTest::Change);
    const int holds = MarkSynced(test);
    ASSERT_GT(holds, 4);
    ASSERT_EQ(FaultPoint_Find(BASE_POINT_DELETE, test->Journal(), true), writes);
    for (int n = 1; n <= writes; n++) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(TestHostFile_Write(test->path_, old));
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        EXPECT_EQ(test->Change(), n > holds ? 1 : 0);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        EXPECT_EQ(test->LayerRead() == (n > holds ? test->newContent_ : old), true);
        EXPECT_FALSE(TestHostFile_Exists(test->Journal()));
    }
}

TEST_F(BaseTransTest, FailingWriteLeavesTheOldFileAtEveryN) { FailEveryPoint(this, OldContent()); }

// Runs the change in a child process that ends right after its n-th
// point, as a crash (seed 0) or a power cut would; true when the child got
// that far (a cut past the last point: once the change returned).
bool CrashAfter(BaseTransTest* test, int n, unsigned seed = 0) {
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        FaultStop_Set(n, seed);
        test->Change();
        FaultStop_End();
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 77;
}

TEST_F(BaseTransTest, CrashAtEveryWriteLeavesOldOrNew) {
    int writes = CommitWriteCount(this, &BaseTransTest::Change);
    bool sawOld = false, sawNew = false;
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        SCOPED_TRACE(testing::Message() << n << " seed " << seed);
        ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
        ASSERT_TRUE(CrashAfter(this, n, seed));
        // The next opening plays back whatever journal the crash left.
        std::string content = LayerRead();
        EXPECT_TRUE(content == OldContent() || content == newContent_) << "size " << content.size();
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
        sawOld = sawOld || content == OldContent();
        sawNew = sawNew || content == newContent_;
        if (n >= writes) {
            EXPECT_EQ(content, newContent_);
        }
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

TEST_F(BaseTransTest, StartUpSweepPlaysBackAndSearchesSkipJournals) {
    // Crash once the journal is written and synced and the file half done.
    CommitWriteCount(this, &BaseTransTest::Change);
    ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
    ASSERT_TRUE(CrashAfter(this, FirstDataWrite(this)));
    ASSERT_TRUE(TestHostFile_Exists(Journal()));
    EXPECT_NE(TestHostFile_Read(path_), OldContent());

    HANDLE search;
    char name[16];
    std::string seen;
    ASSERT_EQ(BaseFindFirst_File(TestProgram_Path("User", "*.*").c_str(), &search, name), 1);
    do {
        seen += std::string("[") + name + "]";
    } while (BaseFindNext_File(search, name));
    BaseFind_Close(search);
    EXPECT_EQ(seen.find("journal"), std::string::npos) << seen;

    EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
    EXPECT_FALSE(TestHostFile_Exists(Journal()));
}

TEST_F(BaseTransTest, TornJournalIsDroppedWithoutTouchingTheFile) {
    ASSERT_TRUE(TestHostFile_Write(Journal(), "QIVJRNL1 cut short"));
    EXPECT_EQ(LayerRead(), OldContent());
    EXPECT_FALSE(TestHostFile_Exists(Journal()));
    EXPECT_EQ(BaseFileJournal_Recover(path_.c_str()), 1);  // none: nothing to do
}

// The opening looks for the journal once it holds the file: a journal a
// stop left is still played back before the first byte is read, by reading
// and by writing openings alike, whatever letter case names the folder.
TEST_F(BaseTransTest, AJournalLeftBesideIsPlayedBackBeforeTheFirstRead) {
    CommitWriteCount(this, &BaseTransTest::Change);
    const int halfDone = FirstDataWrite(this);
    const size_t at = path_.rfind("\\User\\");
    ASSERT_NE(at, std::string::npos);
    struct Case {
        const char* folder;
        bool write;
    };
    const Case cases[] = {{"User", false}, {"User", true}, {"USER", false}, {"user", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.write ? " write" : " read"));
        ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
        ASSERT_TRUE(CrashAfter(this, halfDone));
        ASSERT_TRUE(TestHostFile_Exists(Journal()));
        std::string spelt = path_;
        spelt.replace(at + 1, 4, c.folder);
        HANDLE file = INVALID_HANDLE_VALUE;
        ASSERT_EQ(c.write ? BaseFileOpen_READ_WRITE(spelt.c_str(), &file) : BaseFileOpen_READ(spelt.c_str(), &file), 1);
        std::string head(16, '\0');
        EXPECT_EQ(BaseFileBYTE_Read(file, 0, head.data(), 15), 1);
        EXPECT_EQ(head.substr(0, 15), OldContent().substr(0, 15));
        EXPECT_EQ(BaseFile_Close(file), 1);
        EXPECT_EQ(TestHostFile_Read(path_), OldContent());
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
    }
}

// The state a commit leaves right before it deletes its journal: the stop
// at the last write that still leaves a journal behind. A power cut after
// the commit returned can leave the same, its deletion not yet on the disk.
int LastStopWithJournal(BaseTransTest* test) {
    int writes = CommitWriteCount(test, &BaseTransTest::Change);
    for (int n = writes; n >= 1; n--) {
        EXPECT_TRUE(TestHostFile_Write(test->path_, OldContent()));
        if (!CrashAfter(test, n)) return 0;
        if (TestHostFile_Exists(test->Journal())) return n;
        EXPECT_EQ(TestHostFile_Read(test->path_), test->newContent_);
    }
    return 0;
}

TEST_F(BaseTransTest, APowerCutAfterASuccessfulCommitRestartsToTheNewBytes) {
    ASSERT_GT(LastStopWithJournal(this), 0);
    ASSERT_EQ(TestHostFile_Read(path_), newContent_);
    EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
    EXPECT_EQ(TestHostFile_Read(path_), newContent_);
    EXPECT_FALSE(TestHostFile_Exists(Journal()));
}

TEST_F(BaseTransTest, CrashAtEveryWriteOfThePlaybackStillEndsOld) {
    // The data half written behind a whole journal.
    CommitWriteCount(this, &BaseTransTest::Change);
    ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
    ASSERT_TRUE(CrashAfter(this, FirstDataWrite(this)));
    const std::string half = TestHostFile_Read(path_), journal = TestHostFile_Read(Journal());
    ASSERT_NE(half, OldContent());
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(BaseFileJournal_Recover(path_.c_str()), 1);
    int playback = BaseFileFault_TestCount();
    ASSERT_GT(playback, 2);
    for (auto [n, seed] : FaultStop_Ways(playback)) {
        SCOPED_TRACE(testing::Message() << n << " seed " << seed);
        ASSERT_TRUE(TestHostFile_Write(path_, half));
        ASSERT_TRUE(TestHostFile_Write(Journal(), journal));
        FaultStop_Run(n, seed, [&] { BaseFileJournal_Recover(path_.c_str()); });
        EXPECT_EQ(LayerRead(), OldContent());
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
    }
}

TEST_F(BaseTransTest, AJournalCutShortIsDroppedAndOneDamagedLaterIsKeptAndNoted) {
    CommitWriteCount(this, &BaseTransTest::Change);
    const int journalWrite = FaultPoint_Find(BASE_POINT_JOURNAL, Journal(), false), halfDone = FirstDataWrite(this);
    const std::string bad = Journal() + ".bad";
    // A stop cuts the journal short; a bad sector or another tool spoils
    // bytes inside; the readiness probe leaves the magic alone.
    auto cut = [](std::string* journal) { journal->resize(journal->size() / 2); };
    auto spoil = [](std::string* journal) { (*journal)[journal->size() / 2] ^= 0x5A; };
    auto zeroHead = [](std::string* journal) { journal->replace(0, 48, 48, '\0'); };
    auto probe = [](std::string* journal) { *journal = "QIVJRNL2"; };
    auto headCut = [](std::string* journal) { journal->resize(47); };
    const struct {
        const char* what;
        int stop;        // the write after which the commit stops
        bool keepData;   // the journal's "data writes began" mark is set
        void (*damage)(std::string* journal);
        bool kept;
    } rows[] = {
        {"cut short by a stop before its sync", journalWrite, false, cut, false},
        {"cut off before its head was written", journalWrite, false, headCut, false},
        {"the probe's magic alone", journalWrite, false, probe, false},
        {"damaged after the data writes began", halfDone, true, spoil, true},
        {"its head overwritten with zeros", halfDone, true, zeroHead, true},
        {"its head overwritten with zeros before its sync", journalWrite, false, zeroHead, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::remove(TestHost_Path(bad).c_str());
        ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
        ASSERT_TRUE(CrashAfter(this, row.stop));
        std::string journal = TestHostFile_Read(Journal());
        ASSERT_EQ(journal.substr(8, 4), row.keepData ? "DATA" : "JRNL");
        row.damage(&journal);
        ASSERT_TRUE(TestHostFile_Write(Journal(), journal));
        const std::string data = TestHostFile_Read(path_);

        EXPECT_EQ(BaseFileJournalAll_Recover(), 1);
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
        EXPECT_EQ(TestHostFile_Read(path_), data);  // nothing to play it back from
        EXPECT_EQ(TestHostFile_Exists(bad), row.kept);
        if (row.kept) {
            EXPECT_EQ(TestHostFile_Read(bad), journal);
        }
        char noted[MAX_PATH];
        EXPECT_EQ(BaseFileJournalBad_Take(noted), row.kept ? 1 : 0);
        if (row.kept) {
            EXPECT_EQ(noted, path_);
        }
        EXPECT_EQ(BaseFileJournalBad_Take(noted), 0);  // each once
        EXPECT_EQ(LayerRead(), data);  // the file still opens
    }
}

TEST_F(BaseTransTest, ACommitWhoseFinishingTimeIsRefusedForRightsStillCommits) {
    // Another user's file that this one may write but whose times only its
    // owner may set.
    if (geteuid() != 0) GTEST_SKIP() << "needs a second user to run as";
    for (const std::string& folder : {dir_.host, dir_.host + "/User"}) ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(TestHost_Path(path_).c_str(), 0666), 0);
    pid_t child = fork();
    if (child == 0) {
        if (seteuid(65534) != 0) _exit(2);
        _exit(Change() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "cannot run as another user";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TestHostFile_Read(path_), newContent_);
    EXPECT_FALSE(TestHostFile_Exists(Journal()));
}

// A commit of many pages: a run of held pages longer than one read of the
// journal's old bytes, pages side by side and apart, a cut with pages
// written again behind it (the last one the old end's, part of a page) and
// growth. The old bytes are no pattern, so an old page played back to the
// wrong place shows.
class BaseLargeCommitTest : public BaseTransTest {
public:
    void SetUp() override {
        BaseTransTest::SetUp();
        uint32_t seed = 12345;
        old_.resize(150000);
        for (char& c : old_) c = (char)((seed = seed * 1103515245u + 12345u) >> 24);
        ASSERT_TRUE(TestHostFile_Write(path_, old_));
        steps_ = {{5000, std::string(60000, 'R')},  // pages 1 to 20, in writes of at most 64 KB
                  {65000, std::string(20000, 'S')},
                  {100000, "A"},  // page 24
                  {110600, "B"},  // pages 27 and 28
                  {114700, "C"},
                  {120000, ""},  // the cut
                  {125000, "BEHIND"},
                  {146000, std::string(4500, 'T')},  // pages 35 and 36, over the old end
                  {170000, "GROWN"},
                  {0, "*"}};  // page 0, before the run
        newContent_ = Model(old_, steps_);
    }
    std::string old_;
};

TEST_F(BaseLargeCommitTest, AFailureOrAStopAtAnyWriteLeavesTheOldBytesOrTheNew) {
    int writes = CommitWriteCount(this, &BaseTransTest::Change);
    ASSERT_EQ(TestHostFile_Read(path_) == newContent_, true);
    ASSERT_GT(writes, 30);
    FailEveryPoint(this, old_);
    for (auto [n, seed] : FaultStop_Ways(writes)) {
        SCOPED_TRACE(testing::Message() << n << " seed " << seed);
        ASSERT_TRUE(TestHostFile_Write(path_, old_));
        ASSERT_TRUE(CrashAfter(this, n, seed));
        std::string content = LayerRead();
        EXPECT_EQ(content == old_ || content == newContent_, true) << "size " << content.size();
        if (n >= writes) {
            EXPECT_EQ(content == newContent_, true);
        }
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
    }
}

}  // namespace

// ---- a full disk, the hook of failed stores, the commit's readiness ----

static std::vector<std::string> gStoreFailPaths;
static void StoreFail_Record(const char* path) { gStoreFailPaths.push_back(path); }

TEST_F(BaseTransTest, AFullDiskFailsTheCommitKeepsTheFileAndTellsTheHook) {
    gStoreFailPaths.clear();
    HookStoreFail_Set(StoreFail_Record);
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    EXPECT_EQ(Change(), 0);
    // A write outside a transaction fails and is told too.
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path_.c_str(), &file), 1);
    EXPECT_EQ(BaseFileWrite_BYTE(file, 0, "x", 1), 0);
    BaseFile_Close(file);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ(TestHostFile_Read(path_), OldContent());
    EXPECT_FALSE(TestHostFile_Exists(Journal()));
    EXPECT_EQ(gStoreFailPaths, (std::vector<std::string>{path_, path_}));
    // A transaction the program dropped itself is no failed store.
    gStoreFailPaths.clear();
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
    BaseFileTrans_Abort(path_.c_str());
    EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
    EXPECT_TRUE(gStoreFailPaths.empty());
    HookStoreFail_Set(nullptr);
}

// A call on the transaction's file that fails or is refused, whose result
// the caller drops, fails the commit: the other writes are not made, the
// file stays old, and the hook hears of it once, however often the call
// comes.
TEST_F(BaseTransTest, AFailedCallInsideATransactionFailsItsCommitAndIsToldOnce) {
    auto write = [&](DWORD offset, const std::string& bytes) {
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 0;
        int ok = BaseFileWrite_BYTE(file, offset, bytes.data(), (DWORD)bytes.size());
        BaseFile_Close(file);
        return ok;
    };
    const std::string huge(70000, 'H');
    const std::string other = TestProgram_Path("User", "Other.dat");
    // The file gone from under the transaction while the call looks for it.
    auto gone = [&](const std::function<int()>& call) {
        const std::string host = TestHost_Path(path_);
        if (rename(host.c_str(), (host + ".away").c_str()) != 0) return -1;
        int ok = call();
        return rename((host + ".away").c_str(), host.c_str()) == 0 ? ok : -1;
    };
    auto open = [&](int write) {
        HANDLE file;
        int ok = write ? BaseFileOpen_READ_WRITE(path_.c_str(), &file) : BaseFileOpen_READ(path_.c_str(), &file);
        if (ok) BaseFile_Close(file);
        return ok;
    };
    // A seek refused on a handle of the transaction, opened at offset 0.
    auto seek = [&](int (*call)(HANDLE)) {
        HANDLE file;
        if (!BaseFileOpen_READ(path_.c_str(), &file)) return 1;
        int ok = call(file);
        BaseFile_Close(file);
        return ok;
    };
    auto written = [&](int (*call)(HANDLE, const char*, DWORD)) {
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 1;
        int ok = call(file, "ab\0d", 4);  // a text shorter than its length
        BaseFile_Close(file);
        return ok;
    };
    const struct {
        const char* what;
        int readKind;  // the read that fails at its first (0: none)
        std::function<int()> call;
        int calls;  // what the call returns
    } cases[] = {
        {"the page read of a held write", BASE_READ_PAGE, [&] { return write(4094, "PAGE-EDGE"); }, 0},
        {"a read through the transaction", BASE_READ_HELD,
         [&] {
             char bytes[8];
             HANDLE file;
             if (!BaseFileOpen_READ(path_.c_str(), &file)) return 1;
             int ok = BaseFileBYTE_Read(file, 6000, bytes, 4);
             BaseFile_Close(file);
             return ok;
         },
         0},
        {"a write longer than one write carries", 0, [&] { return write(0, huge); }, 0},
        {"a last-write date that is none",
         0,
         [&] {
             HANDLE file;
             if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 1;
             int ok = BaseFileSetLastDate_Time(file, "1979.12.31", "13:45:07");
             BaseFile_Close(file);
             return ok;
         },
         0},
        {"the commit's read of the old bytes", BASE_READ_JOURNAL, [] { return 1; }, 1},
        {"a text write of a short text", 0,
         [&] { return written([](HANDLE f, const char* t, DWORD n) { return BaseFile_Write(f, 0, t, n); }); }, 0},
        {"a text write here of a short text", 0, [&] { return written(BaseFileCurr_Write); }, 0},
        {"a write here longer than one write carries", 0,
         [&] {
             HANDLE file;
             if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 1;
             int ok = BaseFileWriteCurr_BYTE(file, huge.data(), (DWORD)huge.size());
             BaseFile_Close(file);
             return ok;
         },
         0},
        {"a seek past the end", 0, [&] { return seek([](HANDLE f) { return BaseFileSet_Point(f, 1u << 30); }); }, 0},
        {"a seek from the end before the start", 0,
         [&] { return seek([](HANDLE f) { return BaseFileSetEnd_Point(f, -(1 << 30)); }); }, 0},
        {"a seek back before the start", 0, [&] { return seek([](HANDLE f) { return BaseFileSetCurr_Point(f, -1); }); },
         0},
        {"an opening for reading", 0, [&] { return gone([&] { return open(0); }); }, 0},
        {"an opening for writing", 0, [&] { return gone([&] { return open(1); }); }, 0},
        {"a creation while it is open",
         0,
         [&] {
             HANDLE file;
             if (!BaseFileOpen_READ(path_.c_str(), &file)) return 1;
             int ok = BaseFile_Create(path_.c_str());
             BaseFile_Close(file);
             return ok;
         },
         0},
        {"a delete", 0, [&] { return BaseFile_Delete(path_.c_str()); }, 0},
        {"a rename from it", 0, [&] { return BaseFile_Rename(path_.c_str(), other.c_str()); }, 0},
        {"a rename over it", 0,
         [&] { return TestHostFile_Write(other, "o") && BaseFile_Rename(other.c_str(), path_.c_str()); }, 0},
        {"a copy of it", 0, [&] { return BaseFile_Copy(path_.c_str(), other.c_str()); }, 0},
        {"a copy over it", 0,
         [&] { return TestHostFile_Write(other, "o") && BaseFile_Copy(other.c_str(), path_.c_str()); }, 0},
    };
    HookStoreFail_Set(StoreFail_Record);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gStoreFailPaths.clear();
        ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
        ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
        EXPECT_EQ(write(5, "HELLO"), 1);  // a whole page loaded before the call
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(c.readKind, 1);
        EXPECT_EQ(c.call(), c.calls);
        if (c.readKind == 0) {
            EXPECT_EQ(c.call(), c.calls) << "again";
        }
        EXPECT_EQ(write(9000, "LATER"), 1);
        EXPECT_EQ(BaseFileTrans_Commit(path_.c_str()), 0);
        if (c.readKind != 0) {
            EXPECT_GE(BaseFileFault_TestReads(c.readKind), 1);
        }
        BaseFileFault_TestRead(0, 0);
        EXPECT_EQ(TestHostFile_Read(path_), OldContent());
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
        EXPECT_EQ(gStoreFailPaths, std::vector<std::string>{path_});
    }
    HookStoreFail_Set(nullptr);
}

TEST_F(BaseTransTest, ReadinessOfACommitChangesNoFile) {
    const std::string folder = TestProgram_Path("", "User");
    HANDLE held = INVALID_HANDLE_VALUE;
    const struct {
        const char* what;
        std::function<void()> before;
        int ready;
    } rows[] = {
        {"ready", [] {}, 1},
        {"open", [&] { ASSERT_EQ(BaseFileOpen_READ(path_.c_str(), &held), 1); }, 0},
        {"read-only folder", [&] { ASSERT_TRUE(SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_READONLY)); }, 0},
        {"full disk", [] { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); }, 0},
        {"missing", [&] { ASSERT_EQ(std::remove(TestHost_Path(path_).c_str()), 0); }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(TestHostFile_Write(path_, OldContent()));
        row.before();
        EXPECT_EQ(BaseFileTrans_Ready(path_.c_str()), row.ready);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        if (held != INVALID_HANDLE_VALUE) BaseFile_Close(held);
        held = INVALID_HANDLE_VALUE;
        SetFileAttributesA(folder.c_str(), 0);
        EXPECT_FALSE(TestHostFile_Exists(Journal()));
        if (std::string(row.what) != "missing") {
            EXPECT_EQ(TestHostFile_Read(path_), OldContent());
        }
    }
}

TEST_F(BaseTransTest, StartUpSweepDeletesUnfinishedRebuildsOnly) {
    ASSERT_TRUE(CreateDirectoryA(TestProgram_Path("User", "Bak").c_str()));
    const struct {
        const char* folder;
        const char* name;
        bool swept;
    } files[] = {
        {"", "VubSent.new", true},
        {"Sentence", "Lesson01.vub.new", true},  // longer than any name the searches show
        {"Temp", "VubBook.new", true},
        {"User", "QivUse02.new", true},
        {"User\\Bak", "U02_2603.new", true},
        {"Temp", "VubBook.dat", false},
        {"Sentence", "Lesson01.vub", false},
        {"User", "notes.news", false},
    };
    for (const auto& file : files) ASSERT_TRUE(TestHostFile_Write(TestProgram_Path(file.folder, file.name), "x"));
    EXPECT_EQ(BaseFileNewAll_Delete(), 1);
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(TestHostFile_Exists(TestProgram_Path(file.folder, file.name)), !file.swept);
    }
}
