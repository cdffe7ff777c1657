// The file layer, checked byte by byte against the disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/file/file_util.h"
#include "core/func.h"
#include "core/link.h"
#include "tests/core/fixture.h"
#include "tests/core/stamp_settle.h"

namespace {

class BaseFileTest : public ProgramDirTest {
protected:
    std::string Temp(const char* name) { return TestProgram_Path("Temp", name); }
    // A file of the given bytes in "\Temp\".
    std::string Make(const char* name, const std::string& bytes) {
        std::string path = Temp(name);
        EXPECT_TRUE(TestHostFile_Write(path, bytes));
        return path;
    }
    void MakeReadOnly(const std::string& path) { chmod(TestHost_Path(path).c_str(), 0444); }
};

const std::string kTen = "0123456789";

TEST_F(BaseFileTest, ReadAtTheEndAndPastIt) {
    std::string path = Make("a.dat", "abcdefghij" + kTen);
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ(path.c_str(), &file), 1);
    char buffer[16];
    memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(BaseFileBYTE_Read(file, 10, buffer, 10), 1);  // size - 10
    EXPECT_EQ(std::string(buffer, 11), kTen + std::string(1, '\0'));
    memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(BaseFileBYTE_Read(file, 11, buffer, 10), 0);  // size - 9
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 'X');  // nothing was read
    EXPECT_EQ(BaseFile_Read(file, 0, buffer, 3), 1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(BaseFile_Close(file), 1);
}

TEST_F(BaseFileTest, TextWriteRefusesAShortTextByteWriteDoesNot) {
    std::string path = Make("w.dat", "");
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path.c_str(), &file), 1);
    const char buffer[6] = {'a', 'b', 'c', 0, 'd', 'e'};
    EXPECT_EQ(BaseFile_Write(file, 0, buffer, 5), 0);
    EXPECT_EQ(TestHostFile_Read(path), "");
    EXPECT_EQ(BaseFileWrite_BYTE(file, 0, buffer, 5), 1);
    EXPECT_EQ(TestHostFile_Read(path), std::string(buffer, 5));
    // At the end the file grows by n bytes.
    EXPECT_EQ(BaseFile_Write(file, 5, "xyz", 3), 1);
    EXPECT_EQ(TestHostFile_Read(path), std::string(buffer, 5) + "xyz");
    BaseFile_Close(file);
}

TEST_F(BaseFileTest, WriteOver65535BytesIsRefusedBeforeWriting) {
    std::string path = Make("big.dat", "");
    std::string big(65536, 'b');
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path.c_str(), &file), 1);
    EXPECT_EQ(BaseFileWrite_BYTE(file, 0, big.data(), 65536), 0);
    EXPECT_EQ(BaseFile_Write(file, 0, big.c_str(), 65536), 0);
    EXPECT_EQ(BaseFileWriteCurr_BYTE(file, big.data(), 65536), 0);
    EXPECT_EQ(TestHostFile_Read(path).size(), 0u);
    EXPECT_EQ(BaseFileWrite_BYTE(file, 0, big.data(), 65535), 1);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(path).size(), 65535u);
}

TEST_F(BaseFileTest, CurrentPositionReadsWritesAndMoves) {
    std::string path = Make("c.dat", "abcdefghij");
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path.c_str(), &file), 1);
    char buffer[8];
    DWORD position = 99, size = 0;
    EXPECT_EQ(BaseFileSet_Point(file, 2), 1);
    EXPECT_EQ(BaseFileCurr_Read(file, buffer, 3), 1);
    EXPECT_STREQ(buffer, "cde");
    EXPECT_EQ(BaseFileGetCurr_Point(file, &position), 1);
    EXPECT_EQ(position, 5u);
    EXPECT_EQ(BaseFileSetCurr_Point(file, 5), 1);
    EXPECT_EQ(BaseFileSetCurr_Point(file, 1), 0);  // past the end
    EXPECT_EQ(BaseFileSet_Point(file, 11), 0);
    EXPECT_EQ(BaseFileSetEnd_Point(file, 1), 0);
    EXPECT_EQ(BaseFileSetEnd_Point(file, -2), 1);
    EXPECT_EQ(BaseFileReadCurr_BYTE(file, buffer, 3), 0);  // only two bytes left
    EXPECT_EQ(BaseFileSetEnd_Point(file, 0), 1);
    EXPECT_EQ(FileCurrWrite_Enter(file), 1);
    EXPECT_EQ(BaseFileCurr_Write(file, "ab", 3), 0);
    EXPECT_EQ(BaseFileWriteCurr_BYTE(file, "z", 1), 1);
    EXPECT_EQ(BaseGetFile_Size(file, &size), 1);
    EXPECT_EQ(size, 13u);
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(path), "abcdefghij\r\nz");
}

TEST_F(BaseFileTest, OpeningIsExclusive) {
    std::string path = Make("x.dat", "x");
    HANDLE first, second;
    ASSERT_EQ(BaseFileOpen_READ(path.c_str(), &first), 1);
    EXPECT_EQ(BaseFileOpen_READ(path.c_str(), &second), 0);
    EXPECT_EQ(second, INVALID_HANDLE_VALUE);
    BaseFile_Close(first);
    EXPECT_EQ(BaseFileOpen_READ(Temp("none.dat").c_str(), &second), 0);
    EXPECT_EQ(BaseFile_Close(INVALID_HANDLE_VALUE), 0);
}

TEST_F(BaseFileTest, ReadWriteOpenClearsReadOnly) {
    std::string path = Make("ro.dat", "r");
    MakeReadOnly(path);
    int flag = 0;
    EXPECT_EQ(FileAttrIsOnly_Read(path.c_str(), &flag), 1);
    EXPECT_EQ(flag, 1);
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path.c_str(), &file), 1);
    BaseFile_Close(file);
    EXPECT_EQ(FileAttrIsOnly_Read(path.c_str(), &flag), 1);
    EXPECT_EQ(flag, 0);
}

TEST_F(BaseFileTest, ExistenceOfFilesAndFolders) {
    std::string path = Make("e.dat", "e");
    EXPECT_EQ(BaseFile_Exist(path.c_str()), 1);
    EXPECT_EQ(BaseFile_Exist(Temp("E.DAT").c_str()), 1);  // letter case does not count
    EXPECT_EQ(BaseFile_Exist(Temp("none.dat").c_str()), 0);
    EXPECT_EQ(BaseFile_Exist(Temp("*.dat").c_str()), 0);
    EXPECT_EQ(BaseFile_Exist(TestProgram_Path("", "Temp").c_str()), 0);
    EXPECT_EQ(BaseDir_Exist(TestProgram_Path("", "Temp").c_str()), 1);
    EXPECT_EQ(BaseDir_Exist(gBaseProgramDir), 1);
    EXPECT_EQ(BaseDir_Exist(path.c_str()), 0);
    EXPECT_EQ(BaseDir_Exist((std::string(gBaseProgramDir) + "\\Temp\\.").c_str()), 0);
    EXPECT_EQ(BaseDir_Exist(""), 0);
    // A three-character root is a drive only when the drive list has it
    // (none in a user's build); a short program folder is never one.
    EXPECT_EQ(BaseDir_Exist("C:\\"), 0);
}

TEST_F(BaseFileTest, CreateReplacesButNotAReadOnlyFile) {
    std::string path = Make("n.dat", "old");
    EXPECT_EQ(BaseFile_Create(path.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(path), "");
    Make("n.dat", "kept");
    MakeReadOnly(path);
    EXPECT_EQ(BaseFile_Create(path.c_str()), 0);
    EXPECT_EQ(TestHostFile_Read(path), "kept");
    EXPECT_EQ(BaseFile_Create(Temp("fresh.dat").c_str()), 1);
    EXPECT_TRUE(TestHostFile_Exists(Temp("fresh.dat")));
}

TEST_F(BaseFileTest, DeleteReportsItsStep) {
    std::string path = Make("d.dat", "d");
    MakeReadOnly(path);
    EXPECT_EQ(BaseFile_Delete(path.c_str()), 0);  // step 3
    EXPECT_TRUE(TestHostFile_Exists(path));
    EXPECT_EQ(BaseFile_Delete(Temp("none.dat").c_str()), 0);  // step 1
    chmod(TestHost_Path(path).c_str(), 0644);
    EXPECT_EQ(BaseFile_Delete(path.c_str()), 1);
    EXPECT_FALSE(TestHostFile_Exists(path));
    EXPECT_EQ(FileExist_Delete(path.c_str()), 1);
}

TEST_F(BaseFileTest, RenameRules) {
    std::string a = Make("a.dat", "A"), b = Make("b.dat", "B");
    EXPECT_EQ(BaseFile_Rename(a.c_str(), a.c_str()), 0);
    EXPECT_EQ(BaseFile_Rename(a.c_str(), b.c_str()), 0);
    EXPECT_EQ(TestHostFile_Read(b), "B");
    EXPECT_EQ(BaseFile_Rename(a.c_str(), Temp("A.DAT").c_str()), 1);  // other letter case only
    EXPECT_EQ(TestHostFile_Read(Temp("A.DAT")), "A");
    EXPECT_EQ(BaseFile_Rename(Temp("A.DAT").c_str(), Temp("c.dat").c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(Temp("c.dat")), "A");
    EXPECT_EQ(BaseFile_Rename(Temp("none.dat").c_str(), Temp("z.dat").c_str()), 0);
}

TEST_F(BaseFileTest, CopyAndChangeSize) {
    std::string a = Make("a.dat", "abcdef");
    EXPECT_EQ(BaseFile_Copy(a.c_str(), Temp("b.dat").c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(Temp("b.dat")), "abcdef");
    EXPECT_EQ(BaseFile_Copy(Temp("none.dat").c_str(), Temp("b.dat").c_str()), 0);
    EXPECT_EQ(BaseFileChange_Size(a.c_str(), 3), 1);
    EXPECT_EQ(TestHostFile_Read(a), "abc");
    EXPECT_EQ(BaseFileChange_Size(a.c_str(), 5), 1);
    EXPECT_EQ(TestHostFile_Read(a), std::string("abc\0\0", 5));
    EXPECT_EQ(BaseFileChange_Size(Temp("none.dat").c_str(), 5), 0);
}

TEST_F(BaseFileTest, DatesOfFiles) {
    std::string path = Make("t.dat", "t");
    HANDLE file;
    ASSERT_EQ(BaseFileOpen_READ_WRITE(path.c_str(), &file), 1);
    EXPECT_EQ(BaseFileSetLastDate_Time(file, "2004.02.29", "13:45:07"), 1);
    EXPECT_EQ(BaseFileSetLastDate_Time(file, "2004.2.29", "13:45:07"), 0);   // 9 characters
    EXPECT_EQ(BaseFileSetLastDate_Time(file, "1979.12.31", "13:45:07"), 0);  // before 1980
    EXPECT_EQ(BaseFileSetLastDate_Time(file, "2004.13.01", "13:45:07"), 0);
    EXPECT_EQ(BaseFileSetLastDate_Time(file, "2004.02.01", "24:00:00"), 0);
    BaseFile_Close(file);
    char date[11], time[9];
    EXPECT_EQ(BaseFileGetDate_Time(path.c_str(), date, time, 1), 1);
    EXPECT_STREQ(date, "2004.02.29");
    EXPECT_STREQ(time, "13:45:07");

    // Dated on the host before 1980: refused.
    std::string host = TestHost_Path(path);
    struct timespec times[2] = {{0, UTIME_OMIT}, {283996800 - 86400 * 30, 0}};  // December 1978
    ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    EXPECT_EQ(BaseFileGetDate_Time(path.c_str(), date, time, 1), 0);
    EXPECT_STREQ(date, "");
}

TEST_F(BaseFileTest, SearchFilterSkipsLongAndBlankNames) {
    for (const char* name : {"Lesson01.vub", "Lesson012.vub", "a b.vub", "b.vub"}) Make(name, "v");
    ASSERT_EQ(BaseCreate_Dir(Temp("Dir.vub").c_str()), 1);
    EXPECT_EQ(BaseCreate_Dir(Temp("Dir.vub").c_str()), 0);  // exists already
    HANDLE search;
    char name[16];
    std::string seen;
    ASSERT_EQ(BaseFindFirst_File(Temp("*.vub").c_str(), &search, name), 1);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        seen += std::string("[") + name + "]";
    } while (BaseFindNext_File(search, name));
    EXPECT_EQ(BaseFind_Close(search), 1);
    // Sorted by name; the skipped entries come back empty.
    EXPECT_EQ(seen, "[][b.vub][][Lesson01.vub][]");

    seen.clear();
    ASSERT_EQ(BaseFindFirst_Dir(TestProgram_Path("", "*").c_str(), &search, name), 1);
    do {
        if (name[0] != 0) seen += std::string("[") + name + "]";
    } while (BaseFindNext_Dir(search, name));
    BaseFind_Close(search);
    EXPECT_EQ(seen, "[Module][Sentence][Temp][User]");

    EXPECT_EQ(BaseFindFirst_File(Temp("*.none").c_str(), &search, name), 1);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(BaseFindNext_File(search, name), 0);
}

TEST_F(BaseFileTest, NameShortTest) {
    int flag = -1;
    const struct {
        const char* name;
        int flag;
    } cases[] = {{"Lesson01.vub", 1}, {"Lesson012.vub", 0}, {"a b.vub", 0}, {"", 1}};
    for (auto& c : cases) {
        EXPECT_EQ(FileNameShort_Test(c.name, &flag), 1);
        EXPECT_EQ(flag, c.flag) << c.name;
    }
}

TEST_F(BaseFileTest, PathPieces) {
    char name[MAX_PATH];
    FileNamePath_Take("\\tmp\\q1\\Sentence\\Lesson01.vub", name);
    EXPECT_STREQ(name, "Lesson01.vub");
    FileNamePath_Take((std::string("\\a\\") + std::string(70, 'n') + ".txt").c_str(), name);
    EXPECT_EQ(std::string(name), std::string(60, 'n') + ".txt");
    FileNamePath_Take("noext", name);
    EXPECT_STREQ(name, "noext");

    char folder[65];
    EXPECT_EQ(BaseDirFromPath_Take(Temp("x.dat").c_str(), folder), 1);  // need not exist
    EXPECT_EQ(std::string(folder), std::string(gBaseProgramDir) + "\\Temp");
    EXPECT_EQ(BaseDirFromPath_Take((std::string(gBaseProgramDir) + "\\x.dat").c_str(), folder), 1);
    EXPECT_STREQ(folder, gBaseProgramDir);
    EXPECT_EQ(BaseDirFromPath_Take((std::string(gBaseProgramDir) + "\\None\\x.dat").c_str(), folder), 0);
    EXPECT_STREQ(folder, "");
}

TEST_F(BaseFileTest, WorkingFolder) {
    char before[64], now[64];
    // The test's own short folder, whatever the depth of the build tree the
    // test was started in (a working folder holds at most 63 characters).
    std::string started = std::filesystem::current_path();
    ASSERT_EQ(BaseSetCurrNow_Dir(gBaseProgramDir), 1);
    ASSERT_EQ(BaseGetCurrNow_Dir(before), 1);
    ASSERT_EQ(BaseSetCurrNow_Dir(TestProgram_Path("", "Temp").c_str()), 1);
    EXPECT_EQ(BaseGetCurrNow_Dir(now), 1);
    EXPECT_EQ(std::string(now), std::string(gBaseProgramDir) + "\\Temp");
    EXPECT_EQ(BaseSetCurrNow_Dir(TestProgram_Path("", "None").c_str()), 0);
    BaseSetCurrNow_Dir(before);
    std::filesystem::current_path(started);
}

TEST_F(BaseFileTest, ProgramFolderOfTheExecutable) {
    char exe[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(exe, sizeof exe), 0u);
    gBaseProgramDir[0] = 0;
    // A build tree too deep for a program folder: the folder is refused.
    if (strrchr(exe, '\\') - exe > 62) {
        EXPECT_EQ(BaseGetCurr_Dir(), 0);
        EXPECT_EQ(gBaseProgramDir[0], 0);
        return;
    }
    ASSERT_EQ(BaseGetCurr_Dir(), 1);
    EXPECT_NE(gBaseProgramDir[0], 0);
    EXPECT_EQ(BaseDir_Exist(gBaseProgramDir), 1);
    EXPECT_EQ(strchr(gBaseProgramDir, '/'), nullptr);
    size_t length = strlen(gBaseProgramDir);
    EXPECT_NE(gBaseProgramDir[length - 1], '\\');
}

// ---- stamps of files kept in memory ----

// 2020-01-01, in whole seconds as a disk with coarse times keeps them.
const time_t kOldTime = 1577836800;

void WriteTime_Set(const std::string& path, time_t seconds) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, TestHost_Path(path).c_str(), times, 0), 0);
}

TEST_F(BaseFileTest, AStampIsTakenOfAFileOnly) {
    BaseFileStamp stamp;
    EXPECT_EQ(BaseFileStamp_Take(Temp("none.dat").c_str(), &stamp), 0);
    EXPECT_EQ(BaseFileStamp_Take(TestProgram_Path("", "Temp").c_str(), &stamp), 0);
    EXPECT_EQ(BaseFileStamp_Take(Temp("*.dat").c_str(), &stamp), 0);
    EXPECT_EQ(BaseFileStamp_Take(Make("a.dat", kTen).c_str(), &stamp), 1);
    EXPECT_EQ(stamp.size, 10u);
}

// What a copy read of a file must notice at its next look, though the
// change left the size, and the write time, as they were.
TEST_F(BaseFileTest, ASameSizeChangeIsSeenWhateverItsWriteTime) {
    const struct {
        const char* what;
        bool settled;  // the copy was read once the file's times were over
        void (*change)(const std::string& path, const std::string& other);
    } cases[] = {
        {"the write time put back by hand", true,
         [](const std::string& path, const std::string&) {
             ASSERT_TRUE(TestHostFile_Write(path, "9876543210"));
             WriteTime_Set(path, kOldTime);
         }},
        {"replaced by a file of the same size and time", true,
         [](const std::string& path, const std::string& other) {
             std::filesystem::rename(TestHost_Path(other), TestHost_Path(path));
         }},
        // A disk that keeps whole seconds stamps both writes alike.
        {"written again within the second it was read in", false,
         [](const std::string& path, const std::string&) {
             ASSERT_TRUE(TestHostFile_Write(path, "9876543210"));
             WriteTime_Set(path, time(nullptr));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = Make("kept.dat", kTen), other = Make("other.dat", "abcdefghij");
        const time_t stamped = c.settled ? kOldTime : time(nullptr);
        WriteTime_Set(path, stamped);
        WriteTime_Set(other, stamped);
        BaseFileStamp kept{}, now{};
        if (c.settled) {
            kept = TestFileStamp_Settle(path);
        } else {
            ASSERT_EQ(BaseFileStamp_Take(path.c_str(), &kept), 1);
        }
        c.change(path, other);
        ASSERT_EQ(BaseFileStamp_Take(path.c_str(), &now), 1);
        EXPECT_EQ(now.size, kept.size);
        EXPECT_EQ(BaseFileStamp_Same(kept, now), 0);
    }
}

// The unit a time shows decides whether the moment of the look was past it:
// a disk that keeps whole seconds may keep two, a finer one its own unit.
TEST_F(BaseFileTest, AStampIsTrustedOnlyWhenTheLookCameAfterTheUnitOfTheFilesTimes) {
    const uint64_t second = 10000000, base = 13000000000ull * second;  // an even second
    auto at = [](uint64_t ticks) { return FILETIME{(DWORD)ticks, (DWORD)(ticks >> 32)}; };
    const struct {
        const char* what;
        uint64_t time, looked;
        int trusted;
    } cases[] = {
        {"100 ns times, a tick before the look", base + 12345677, base + 12345678, 1},
        {"100 ns times, at the look", base + 12345678, base + 12345678, 0},
        {"10 ms times, in the look's unit", base + 4900000, base + 4950000, 0},
        {"10 ms times, the unit before the look's", base + 4900000, base + 5000000, 1},
        {"whole seconds, the look 1.5 s later in the same two", base, base + 15000000, 0},
        {"whole seconds, the look in the next two", base, base + 2 * second, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BaseFileStamp kept = {10, at(c.time), at(c.time), 1, 2, at(c.looked)};
        EXPECT_EQ(BaseFileStamp_Same(kept, kept), c.trusted);
        // Either time alone not over makes the stamp untrusted.
        BaseFileStamp changed = kept;
        changed.lastWrite = at(base - 2 * second);
        EXPECT_EQ(BaseFileStamp_Same(changed, changed), c.trusted);
        changed = kept;
        changed.change = at(base - 2 * second);
        EXPECT_EQ(BaseFileStamp_Same(changed, changed), c.trusted);
    }
    // And an old stamp stands only for the same size, times and file.
    BaseFileStamp old = {10, at(base), at(base), 1, 2, at(base + 4 * second)};
    EXPECT_EQ(BaseFileStamp_Same(old, old), 1);
    const struct {
        const char* what;
        void (*change)(BaseFileStamp* stamp);
    } changes[] = {
        {"size", [](BaseFileStamp* stamp) { stamp->size = 11; }},
        {"write time", [](BaseFileStamp* stamp) { stamp->lastWrite.dwLowDateTime++; }},
        {"change time", [](BaseFileStamp* stamp) { stamp->change.dwLowDateTime++; }},
        {"disk", [](BaseFileStamp* stamp) { stamp->volume = 3; }},
        {"file number", [](BaseFileStamp* stamp) { stamp->index = 3; }},
    };
    for (const auto& c : changes) {
        BaseFileStamp now = old;
        c.change(&now);
        EXPECT_EQ(BaseFileStamp_Same(old, now), 0) << c.what;
    }
}

TEST_F(BaseFileTest, FailuresStillFailInDeveloperMode) {
    // The reporter answers 1 once it has shown a failure; the operations
    // must still answer 0.
    DogsDevFlags_TestSet(0x1F);
    std::string none = Temp("none.dat");
    HANDLE file;
    DWORD size;
    char folder[65], out[80];
    EXPECT_EQ(BaseFileOpen_READ(none.c_str(), &file), 0);
    EXPECT_EQ(BaseFileOpen_READ_WRITE(none.c_str(), &file), 0);
    EXPECT_EQ(BaseFile_Delete(none.c_str()), 0);
    EXPECT_EQ(BaseFileChange_Size(none.c_str(), 1), 0);
    EXPECT_EQ(FileGet_Size(none.c_str(), &size), 0);
    EXPECT_EQ(BaseDir_Exist(""), 0);
    EXPECT_EQ(BaseDirFromPath_Take(Temp("x\\y").c_str(), folder), 0);
    EXPECT_EQ(BaseTextOut_NOTEPAD(none.c_str()), 0);
    EXPECT_EQ(BaseFileTrans_Commit(none.c_str()), 0);
    EXPECT_STREQ(LinkCurr_Dir(out, "\\Sentences\\", "a"), "");
    EXPECT_GT(gFuncFailCount, 5u);
}

}  // namespace
