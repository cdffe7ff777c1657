// The fault layer's power cut: what no sync made last is lost as a power
// cut may lose it (bytes by 512-byte sectors, sizes, times, names), what a
// sync made last stays; and every point is named with its file and kind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/file/base_copy.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/file/file_text.h"
#include "platform/win.h"
#include "tests/core/fault_sweep.h"
#include "tests/core/fixture.h"

namespace {

class BaseCutTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        path_ = TestProgram_Path("Temp", "cut.dat");
    }
    // Runs steps in a child process whose power goes right after point n,
    // or once they are done (a failing point first when fail > 0); true when
    // the cut came.
    bool Cut(int n, unsigned seed, const std::function<void()>& steps, int fail = 0) {
        fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            BaseFileFault_TestSet(fail > 0 ? BASE_FAULT_FAIL : BASE_FAULT_NONE, fail);
            BaseFileFault_TestCut(n, seed);
            steps();
            BaseFileFault_TestCutNow();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 77;
    }
    // What the cut left of the file ("-" when it is not there).
    std::string Left(const std::string& path) { return TestHostFile_Exists(path) ? TestHostFile_Read(path) : "-"; }
    std::string path_;
};

HANDLE OpenWrite(const std::string& path) { return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING); }

void WriteAt(HANDLE file, DWORD offset, const std::string& bytes) {
    DWORD written = 0;
    PlatFileWrite_At(file, offset, bytes.data(), (DWORD)bytes.size(), &written);
}

std::string Bytes(char c, size_t n) { return std::string(n, c); }

// The platform's own calls are no points: the power goes once they are done.
const int kAtTheEnd = 1 << 30;

// Each case: the file before, the calls, and every file the cut after them
// may leave; every seed leaves one of them, and all of them show up over
// the seeds.
struct ByteCase {
    const char* what;
    std::string before;
    std::function<void(HANDLE)> steps;
    std::set<std::string> left;
};

TEST_F(BaseCutTest, WhatNoSyncMadeLastIsKeptDroppedOrKeptInPartBySector) {
    const std::string o = Bytes('o', 512), n = Bytes('n', 512), z = Bytes('\0', 512);
    const ByteCase cases[] = {
        {"a write over two sectors", o + o, [](HANDLE f) { WriteAt(f, 0, Bytes('n', 1024)); },
         {o + o, n + o, o + n, n + n}},
        {"a write that grows the file", o, [](HANDLE f) { WriteAt(f, 512, Bytes('n', 1024)); },
         {o, o + n, o + z + n, o + n + n}},
        {"a cut of the file's end", o + o + o,
         [](HANDLE f) {
             SetFilePointer(f, 512, FILE_BEGIN);
             SetEndOfFile(f);
         },
         {o + o + o, o}},
        {"two writes, the first one synced", o + o,
         [](HANDLE f) {
             WriteAt(f, 0, Bytes('n', 1024));
             FlushFileBuffers(f);
             WriteAt(f, 512, Bytes('x', 512));
         },
         {n + n, n + Bytes('x', 512)}},
        {"a write after its sync", o,
         [](HANDLE f) {
             WriteAt(f, 0, Bytes('n', 512));
             FlushFileBuffers(f);
         },
         {n}},
    };
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::string> seen;
        auto cut = [&](unsigned seed) {
            EXPECT_TRUE(TestHostFile_Write(path_, c.before));
            EXPECT_TRUE(Cut(kAtTheEnd, seed, [&] {
                HANDLE file = OpenWrite(path_);
                c.steps(file);
                CloseHandle(file);
            })) << seed;
            return Left(path_);
        };
        for (unsigned seed = 1; seed <= 48; seed++) {
            std::string now = cut(seed);
            EXPECT_EQ(c.left.count(now), 1u) << "seed " << seed << ": " << now.size() << " bytes";
            seen.insert(now);
            // The same seed, the same loss.
            if (seed <= 3) {
                EXPECT_EQ(cut(seed), now) << "seed " << seed;
            }
        }
        EXPECT_EQ(seen, c.left);
    }
}

TEST_F(BaseCutTest, ATimeNoSyncMadeLastIsKeptOrDropped) {
    ASSERT_TRUE(TestHostFile_Write(path_, "bytes"));
    FILETIME before, set = {0x12345670, 0x01D00000}, found;
    ASSERT_TRUE(GetFileTimesA(path_.c_str(), nullptr, &before));
    std::set<DWORD> seen;
    for (unsigned seed = 1; seed <= 20; seed++) {
        ASSERT_TRUE(Cut(kAtTheEnd, seed, [&] {
            HANDLE file = OpenWrite(path_);
            SetFileTime(file, nullptr, nullptr, &set);
        }));
        ASSERT_TRUE(GetFileTimesA(path_.c_str(), nullptr, &found));
        EXPECT_TRUE(found.dwLowDateTime == before.dwLowDateTime || found.dwLowDateTime == set.dwLowDateTime) << seed;
        seen.insert(found.dwLowDateTime);
        HANDLE file = OpenWrite(path_);
        ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &before));
        CloseHandle(file);
    }
    EXPECT_EQ(seen.size(), 2u);
}

// Each case: the calls by name, and every pair of files (the first name,
// the second) the cut after them may leave.
struct NameCase {
    const char* what;
    bool there;  // the first name holds "old" before
    std::function<void(const std::string& a, const std::string& b)> steps;
    std::set<std::pair<std::string, std::string>> left;
};

void Make(const std::string& path, const std::string& bytes, bool folderSync) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    WriteAt(file, 0, bytes);
    FlushFileBuffers(file);
    CloseHandle(file);
    if (folderSync) PlatFileFolder_Flush(path.c_str());
}

TEST_F(BaseCutTest, ANameChangeNoFolderSyncMadeLastIsKeptOrUndone) {
    const std::string a = TestProgram_Path("Temp", "a.dat"), b = TestProgram_Path("Temp", "b.dat");
    const NameCase cases[] = {
        // create, write, sync: the file's bytes last, its name may not
        {"a file made", false, [](const std::string& a, const std::string&) { Make(a, "new", false); },
         {{"new", "-"}, {"-", "-"}}},
        {"a file made, its folder synced", false,
         [](const std::string& a, const std::string&) { Make(a, "new", true); }, {{"new", "-"}}},
        {"a file renamed", true, [](const std::string& a, const std::string& b) { MoveFileA(a.c_str(), b.c_str()); },
         {{"old", "-"}, {"-", "old"}}},
        {"a file renamed, its folder synced", true,
         [](const std::string& a, const std::string& b) {
             MoveFileA(a.c_str(), b.c_str());
             PlatFileFolder_Flush(b.c_str());
         },
         {{"-", "old"}}},
        {"a file deleted", true, [](const std::string& a, const std::string&) { DeleteFileA(a.c_str()); },
         {{"old", "-"}, {"-", "-"}}},
        {"a file made, then renamed over the old one without a sync of its bytes", true,
         [](const std::string& a, const std::string& b) {
             HANDLE file = CreateFileA(b.c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
             WriteAt(file, 0, "new");
             CloseHandle(file);
             MoveFileA(a.c_str(), (a + ".old").c_str());
             MoveFileA(b.c_str(), a.c_str());
         },
         {{"old", "-"}, {"old", "new"}, {"old", ""}, {"new", "-"}, {"", "-"}, {"-", "-"}, {"-", "new"}, {"-", ""}}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::pair<std::string, std::string>> seen;
        for (unsigned seed = 1; seed <= 24; seed++) {
            std::remove(TestHost_Path(b).c_str());
            std::remove(TestHost_Path(a + ".old").c_str());
            std::remove(TestHost_Path(a).c_str());
            if (c.there) {
                ASSERT_TRUE(TestHostFile_Write(a, "old"));
            }
            ASSERT_TRUE(Cut(kAtTheEnd, seed, [&] { c.steps(a, b); })) << seed;
            std::pair<std::string, std::string> now = {Left(a), Left(b)};
            EXPECT_EQ(c.left.count(now), 1u) << "seed " << seed << ": " << now.first << " " << now.second;
            seen.insert(now);
        }
        EXPECT_GT(seen.size(), c.left.size() > 1 ? 1u : 0u);
    }
}

// A folder made or removed lasts once its parent is synced, a rename from
// one folder to another once both are: before, a cut may undo it (a folder
// made goes with what was made in it, one removed comes back empty). Each
// case: what is there before, the calls, and every state the cut after
// them may leave (the folder, the file in it, a file in each of two
// folders); every seed leaves one, and all of them show up.
TEST_F(BaseCutTest, AFolderMadeOrRemovedOrARenameAcrossFoldersLastsOnceItsFoldersAreSynced) {
    const std::string deep = TestProgram_Path("Temp", "Deep"), inside = deep + "\\a.dat";
    const std::string t = TestProgram_Path("Temp", "t.dat"), u = TestProgram_Path("User", "u.dat");
    const struct {
        const char* what;
        int folder;   // the folder there before
        int renamed;  // the file t there before
        std::function<void()> steps;
        std::set<std::string> left;
    } cases[] = {
        {"a folder made, a file made in it and synced there", 0, 0,
         [&] {
             CreateDirectoryA(deep.c_str());
             Make(inside, "new", true);
         },
         {"-|-|-|-", "d|new|-|-"}},
        {"the same, its parent synced", 0, 0,
         [&] {
             CreateDirectoryA(deep.c_str());
             PlatFileFolder_Flush(deep.c_str());
             Make(inside, "new", true);
         },
         {"d|new|-|-"}},
        {"a folder made by the file layer", 0, 0,
         [&] {
             BaseCreate_Dir(deep.c_str());
             Make(inside, "new", true);
         },
         {"d|new|-|-"}},
        {"an empty folder removed", 1, 0, [&] { RemoveDirectoryA(deep.c_str()); }, {"d|-|-|-", "-|-|-|-"}},
        {"the same, its parent synced", 1, 0,
         [&] {
             RemoveDirectoryA(deep.c_str());
             PlatFileFolder_Flush(deep.c_str());
         },
         {"-|-|-|-"}},
        {"a file renamed into another folder, that one synced", 0, 1,
         [&] {
             MoveFileA(t.c_str(), u.c_str());
             PlatFileFolder_Flush(u.c_str());
         },
         {"-|-|old|-", "-|-|-|old"}},
        {"the same, the first one synced", 0, 1,
         [&] {
             MoveFileA(t.c_str(), u.c_str());
             PlatFileFolder_Flush(t.c_str());
         },
         {"-|-|old|-", "-|-|-|old"}},
        {"the same, both synced", 0, 1,
         [&] {
             MoveFileA(t.c_str(), u.c_str());
             PlatFileFolder_Flush(t.c_str());
             PlatFileFolder_Flush(u.c_str());
         },
         {"-|-|-|old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::set<std::string> seen;
        for (unsigned seed = 1; seed <= 24; seed++) {
            for (const std::string& file : {inside, deep, t, u}) std::remove(TestHost_Path(file).c_str());
            if (c.folder) {
                ASSERT_TRUE(CreateDirectoryA(deep.c_str()));
            }
            if (c.renamed) {
                ASSERT_TRUE(TestHostFile_Write(t, "old"));
            }
            ASSERT_TRUE(Cut(kAtTheEnd, seed, c.steps)) << seed;
            const std::string now = std::string(BaseDir_Exist(deep.c_str()) ? "d" : "-") + "|" + Left(inside) + "|" +
                                    Left(t) + "|" + Left(u);
            EXPECT_EQ(c.left.count(now), 1u) << "seed " << seed << ": " << now;
            seen.insert(now);
        }
        EXPECT_EQ(seen, c.left);
    }
}

// The kinds and files of the points, in their order, as a list of text.
std::vector<std::string> Points() {
    std::vector<std::string> points;
    int kind = 0;
    const char* path = "";
    for (int n = 1; BaseFileFault_TestPoint(n, &kind, &path); n++)
        points.push_back(std::string(BaseFileFault_KindName(kind)) + " " + path);
    return points;
}

// Whether every line of wanted comes in points, in its order.
bool InOrder(const std::vector<std::string>& points, const std::vector<std::string>& wanted) {
    size_t at = 0;
    for (const std::string& point : points)
        if (at < wanted.size() && point == wanted[at]) at++;
    return at == wanted.size();
}

TEST_F(BaseCutTest, EveryPointIsNamedWithItsFileAndKind) {
    ASSERT_TRUE(TestHostFile_Write(path_, Bytes('o', 5000)));
    const std::string journal = path_ + ".journal", renamed = TestProgram_Path("Temp", "cut2.dat");
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileTrans_Begin(path_.c_str()));
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path_.c_str(), &file));
    ASSERT_TRUE(BaseFileWrite_BYTE(file, 100, "new", 3));
    BaseFile_Close(file);
    ASSERT_TRUE(BaseFileChange_Size(path_.c_str(), 4000));
    ASSERT_TRUE(BaseFileTrans_Commit(path_.c_str()));
    std::vector<std::string> points = Points();
    ASSERT_EQ((int)points.size(), BaseFileFault_TestCount());
    // The commit: its journal made, written, synced with its folder, marked;
    // the data (the cut end, the page), its time and its sync; the mark
    // and its sync, the journal deleted.
    EXPECT_EQ(points.front(), "create " + journal);
    EXPECT_TRUE(InOrder(points, {"journal write " + journal, "sync " + journal, "folder sync " + journal,
                                 "journal write " + journal, "size " + path_, "data write " + path_, "time " + path_,
                                 "sync " + path_, "journal write " + journal, "sync " + journal}))
        << testing::PrintToString(points);
    EXPECT_EQ(points.back(), "delete " + journal);
    // A finished file's rename: its bytes synced, the name, its folder;
    // a deletion and its folder.
    ASSERT_TRUE(BaseFile_Rename(path_.c_str(), renamed.c_str()));
    ASSERT_TRUE(BaseFile_Delete(renamed.c_str()));
    const std::vector<std::string> names = {"sync " + path_, "rename " + path_, "folder sync " + renamed,
                                            "delete " + renamed, "folder sync " + renamed};
    EXPECT_EQ(Points(), [&] {
        std::vector<std::string> all = points;
        all.insert(all.end(), names.begin(), names.end());
        return all;
    }());
    int kind = 0;
    const char* path = "";
    EXPECT_FALSE(BaseFileFault_TestPoint(BaseFileFault_TestCount() + 1, &kind, &path));
}

// What the two names hold ("-": nothing there).
using NamesLeft = std::pair<std::string, std::string>;

// Each case: what the first name holds before ("-": nothing), the call, a
// point of the kind it is about (by its file), and the two names as they
// were and as the call leaves them.
struct CallCase {
    const char* what;
    const char* before;
    std::function<int(const std::string& a, const std::string& b)> call;
    int kind;
    std::string (*pointFile)(const std::string& a, const std::string& b);
    NamesLeft old, fresh;
};

std::string FirstName(const std::string& a, const std::string&) { return a; }
std::string WorkName(const std::string& a, const std::string&) { return a.substr(0, a.size() - 4) + ".new"; }

int SaveNew(const std::string& a, const std::string&) { return FileText_Save(a.c_str(), "new text", 8); }

// A create, a rename and a delete, each failing, stopping or cut at any of
// its points, leave either name as it was or as the call leaves it; a call
// that says it succeeded leaves it new. A call may fail with its result in
// place (a rename whose folder sync failed is not known to last): it says
// so all the same.
TEST_F(BaseCutTest, ACreateARenameOrADeleteFailingStoppingOrCutLeavesTheOldOrTheNew) {
    const std::string a = TestProgram_Path("Temp", "a.dat"), b = TestProgram_Path("Temp", "b.dat");
    const CallCase cases[] = {
        {"a text saved under a new name", "-", SaveNew, BASE_POINT_CREATE, WorkName, {"-", "-"}, {"new text", "-"}},
        {"a text saved over the old one", "old text", SaveNew, BASE_POINT_RENAME, WorkName, {"old text", "-"},
         {"new text", "-"}},
        {"a finished file renamed", "old text",
         [](const std::string& a, const std::string& b) { return BaseFile_Rename(a.c_str(), b.c_str()); },
         BASE_POINT_RENAME, FirstName, {"old text", "-"}, {"-", "old text"}},
        {"a file deleted", "old text", [](const std::string& a, const std::string&) { return BaseFile_Delete(a.c_str()); },
         BASE_POINT_DELETE, FirstName, {"old text", "-"}, {"-", "-"}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto reset = [&] {
            for (const std::string& name : {a, b, WorkName(a, b)}) std::remove(TestHost_Path(name).c_str());
            if (std::string(c.before) != "-") {
                ASSERT_TRUE(TestHostFile_Write(a, c.before));
            }
        };
        auto left = [&] {
            NamesLeft now = {Left(a), Left(b)};
            EXPECT_TRUE(now == c.old || now == c.fresh) << now.first << " | " << now.second;
            return now;
        };
        reset();
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_EQ(c.call(a, b), 1);
        const int points = BaseFileFault_TestCount();
        EXPECT_GT(FaultPoint_Find(c.kind, c.pointFile(a, b), false), 0) << testing::PrintToString(Points());
        ASSERT_EQ(left(), c.fresh);
        int failed = 0;
        for (int mode : {BASE_FAULT_FAIL, BASE_FAULT_BROKEN})
            for (int n = 1; n <= points; n++) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " from point " << n << " of " << points);
                reset();
                BaseFileFault_TestSet(mode, n);
                int done = c.call(a, b);
                BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
                if (done) {
                    EXPECT_EQ(left(), c.fresh);
                } else {
                    left();
                }
                failed += !done;
            }
        EXPECT_GE(failed, points);
        for (auto [n, seed] : FaultStop_Ways(points)) {
            SCOPED_TRACE(testing::Message() << "stop " << n << " seed " << seed);
            reset();
            FaultStop_Run(n, seed, [&] { c.call(a, b); });
            // A cut once the call returned success keeps the new names.
            if (n > points) {
                EXPECT_EQ(left(), c.fresh);
            } else {
                left();
            }
        }
    }
}

// A copy in memory of the file a failed replace may have put in place: the
// replace says it failed, yet its rename stands, and the copy follows the
// file's stamp, so what it then serves is the file's new bytes.
int Text_Load(const char* path, void* owner) {
    *(std::string*)owner = TestHostFile_Read(path);
    return 1;
}

TEST_F(BaseCutTest, ACopyOfAFileWhoseReplaceFailedAfterItsRenameServesWhatTheFileHolds) {
    ASSERT_TRUE(TestHostFile_Write(path_, "old text"));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(FileText_Save(path_.c_str(), "new text", 8), 1);
    const int folderSync = FaultPoint_Find(BASE_POINT_FOLDER_SYNC, path_, true);
    ASSERT_GT(folderSync, FaultPoint_Find(BASE_POINT_RENAME, WorkName(path_, path_), true));
    ASSERT_TRUE(TestHostFile_Write(path_, "old text"));
    static BaseCopy copy;
    std::string held;
    ASSERT_EQ(BaseCopy_Sure(&copy, path_.c_str(), Text_Load, &held), 1);
    ASSERT_EQ(held, "old text");
    BaseFileFault_TestSet(BASE_FAULT_FAIL, folderSync);
    EXPECT_EQ(FileText_Save(path_.c_str(), "new text", 8), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(Left(path_), "new text");
    ASSERT_EQ(BaseCopy_Sure(&copy, path_.c_str(), Text_Load, &held), 1);
    EXPECT_EQ(held, "new text");
    BaseCopy_Drop(&copy);
}

// A commit of "new" at offset 100 of path inside its transaction.
int CommitNew(const std::string& path) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!BaseFileTrans_Begin(path.c_str())) return 0;
    int ok = BaseFileOpen_READ_WRITE(path.c_str(), &file) && BaseFileWrite_BYTE(file, 100, "new", 3);
    if (file != INVALID_HANDLE_VALUE) BaseFile_Close(file);
    return BaseFileTrans_Commit(path.c_str()) && ok;
}

// The data sync fails, the bytes go back from the journal, and the power
// goes at any point after (or once the commit returned): the next opening
// finds the old bytes or the new, and no journal.
TEST_F(BaseCutTest, ACommitWhoseDataSyncFailedComesBackWholeAfterAPowerCut) {
    const std::string old = Bytes('o', 3000);
    std::string fresh = old;
    fresh.replace(100, 3, "new");
    ASSERT_TRUE(TestHostFile_Write(path_, old));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(CommitNew(path_));
    const int sync = FaultPoint_Find(BASE_POINT_SYNC, path_, true);
    ASSERT_GT(sync, 0);
    ASSERT_TRUE(TestHostFile_Write(path_, old));
    BaseFileFault_TestSet(BASE_FAULT_FAIL, sync);
    EXPECT_FALSE(CommitNew(path_));
    const int points = BaseFileFault_TestCount();
    ASSERT_GT(points, sync) << "the bytes went back after the failed sync";
    for (int n = sync + 1; n <= points + 1; n++)
        for (unsigned seed = 1; seed <= 3; seed++) {
            SCOPED_TRACE(testing::Message() << "cut at " << n << " seed " << seed);
            ASSERT_TRUE(TestHostFile_Write(path_, old));
            ASSERT_TRUE(Cut(n, seed, [&] { CommitNew(path_); }, sync));
            HANDLE file = INVALID_HANDLE_VALUE;
            ASSERT_TRUE(BaseFileOpen_READ(path_.c_str(), &file));
            BaseFile_Close(file);
            std::string now = Left(path_);
            EXPECT_TRUE(now == old || now == fresh) << now.size() << " bytes";
            EXPECT_FALSE(TestHostFile_Exists(path_ + ".journal"));
        }
}

// The phases a sampling sweep takes the edges of: a text put in place (its
// working file made, written, synced, renamed, its folder synced), then a
// commit of three pages far apart, each step of it a phase but its data's
// writes, one run: only the middle page's write is no edge.
TEST_F(BaseCutTest, ThePhaseEdgesAreTheEndsOfEachRunOfOneKindOnOneFile) {
    const std::string a = TestProgram_Path("Temp", "a.dat");
    ASSERT_TRUE(TestHostFile_Write(path_, Bytes('o', 30000)));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_EQ(FileText_Save(a.c_str(), "new text", 8), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileTrans_Begin(path_.c_str()));
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path_.c_str(), &file));
    for (DWORD at : {100u, 10000u, 20000u}) EXPECT_TRUE(BaseFileWrite_BYTE(file, at, "new", 3));
    BaseFile_Close(file);
    ASSERT_TRUE(BaseFileTrans_Commit(path_.c_str()));
    const std::vector<std::string> points = Points();
    const int count = BaseFileFault_TestCount(), firstData = FaultPoint_Find(BASE_POINT_DATA, path_, false);
    ASSERT_EQ(FaultPoint_Find(BASE_POINT_DATA, path_, true), firstData + 2) << testing::PrintToString(points);
    std::set<int> edges;
    for (int n = 1; n <= count; n++)
        if (n != firstData + 1) edges.insert(n);
    EXPECT_EQ(FaultSweep_Edges(), edges) << testing::PrintToString(points);
    EXPECT_TRUE(InOrder(points, {"create " + WorkName(a, a), "folder sync " + a, "create " + path_ + ".journal",
                                 "folder sync " + path_ + ".journal", "sync " + path_, "delete " + path_ + ".journal"}))
        << testing::PrintToString(points);
}

}  // namespace

