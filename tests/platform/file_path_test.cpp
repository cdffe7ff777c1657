// Program paths onto host paths: separators, mapped drive letters, letter case and
// GBK names whose second byte is a backslash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <limits.h>

#include <cstdio>

#include "platform/win_file.h"
#include "tests/platform/file_test_folder.h"

// UTF-8 bytes of the host names used below.
#define U8_KE "\xE8\xAF\xBE"     // 课, GBK BF CE
#define U8_BIAO "\xE8\xA1\xA8"   // 表, GBK B1 ED
#define U8_CHENG "\xE8\xAA\xA0"  // 誠, GBK D5 5C: its second byte is "\"
#define GBK_CHENG "\xD5\x5C"

struct FilePath : FileTestFolder {
    std::string HostOf(const std::string& programPath) {
        char out[1024];
        EXPECT_TRUE(PlatHostPath_Take(programPath.c_str(), out, sizeof out)) << programPath;
        return out;
    }
};

TEST_F(FilePath, ComponentsResolveWithoutRegardToCase) {
    HostFolder("Temp");
    HostWrite("Temp/VubBook.dat", "x");
    HostWrite("Same.txt", "upper");
    HostWrite("same.txt", "lower");
    struct Case {
        const char* program;
        const char* host;
    } cases[] = {
        {"Temp\\VubBook.dat", "Temp/VubBook.dat"},
        {"TEMP\\vubbook.DAT", "Temp/VubBook.dat"},
        {"temp\\New.dat", "Temp/New.dat"},          // a new file keeps its name as given
        {"Same.txt", "Same.txt"},                   // an exact match comes first
        {"same.txt", "same.txt"},
        {"SAME.TXT", "Same.txt"},                   // else the first in byte order
        {"Missing\\sub\\A.txt", "Missing/sub/A.txt"},
        {"Temp\\\\VubBook.dat", "Temp/VubBook.dat"},  // doubled separators fold
        {"Temp/vubbook.dat", "Temp/VubBook.dat"},
        {"temp\\", "Temp"},
    };
    for (const Case& c : cases) EXPECT_EQ(HostOf(Program(c.program)), Host(c.host)) << c.program;
}

// A drive letter stands for the host folder mapped to it; a letter nobody
// mapped names nothing, so nothing is found or made at the host's root.
TEST_F(FilePath, DriveLettersNameOnlyTheirMappedFolders) {
    HostFolder("drive-f");
    HostFolder("drive-f/Temp");
    HostWrite("drive-f/Temp/a.txt", "a");
    PlatDevDriveFolder_Set('f', (program + "\\drive-f\\").c_str());
    EXPECT_EQ(HostOf("F:\\TEMP\\A.TXT"), Host("drive-f/Temp/a.txt"));
    EXPECT_EQ(HostOf("f:Temp"), Host("drive-f/Temp"));
    EXPECT_EQ(HostOf("F:\\"), Host("drive-f"));
    EXPECT_NE(GetFileAttributesA("F:\\Temp\\a.txt"), INVALID_FILE_ATTRIBUTES);
    char out[1024] = "x";
    for (const char* unmapped : {"C:\\Temp\\a.txt", "d:\\", "G:a.txt"}) {
        EXPECT_FALSE(PlatHostPath_Take(unmapped, out, sizeof out)) << unmapped;
        EXPECT_STREQ(out, "") << unmapped;
        EXPECT_EQ(GetFileAttributesA(unmapped), INVALID_FILE_ATTRIBUTES) << unmapped;
    }
    // Nothing made anywhere for an unmapped letter.
    EXPECT_EQ(CreateFileA("G:\\tmp\\made.txt", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(CreateDirectoryA("G:\\tmp\\made"));
    EXPECT_NE(access("/tmp/made.txt", F_OK), 0);
    EXPECT_NE(access("/tmp/made", F_OK), 0);
    PlatDevDriveFolder_Set('F', nullptr);
    EXPECT_EQ(GetFileAttributesA("F:\\Temp\\a.txt"), INVALID_FILE_ATTRIBUTES);
}

// A ".." under a drive letter stays inside the drive's folder: resolved
// before the mapping, and a path that would climb above the folder names
// nothing, for reading, writing and making folders alike. The folders
// around the drive's folder are the same before and after.
TEST_F(FilePath, DotsUnderADriveLetterStayInsideItsFolder) {
    HostFolder("around");
    HostFolder("around/drive-f");
    HostFolder("around/drive-f/Temp");
    HostFolder("around/drive-f/a");
    HostFolder("around/drive-f/a/b");
    HostWrite("around/drive-f/Temp/in.txt", "in");
    HostWrite("around/secret.txt", "secret");
    HostWrite("outside.txt", "outside");
    ASSERT_TRUE(PlatDevDriveFolder_Set('F', (program + "\\around\\drive-f").c_str()));
    std::string before;
    FileTestTree_List(host, "", &before);
    // Paths that climb out of F:, at every depth; none may name anything.
    const char* kOut[] = {
        "F:\\..\\secret.txt",
        "F:..\\secret.txt",
        "F:\\..",
        "F:\\Temp\\..\\..\\secret.txt",
        "F:\\a\\b\\..\\..\\..\\secret.txt",
        "F:\\a\\b\\..\\..\\..\\..\\outside.txt",
        "F:\\a\\.\\..\\..\\drive-f\\Temp\\in.txt",  // out and back in is still out
        "F:/../secret.txt",
    };
    for (const char* path : kOut) {
        char out[1024] = "x";
        EXPECT_FALSE(PlatHostPath_Take(path, out, sizeof out)) << path;
        EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES) << path;
        EXPECT_EQ(CreateFileA(path, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE) << path;
        EXPECT_EQ(CreateFileA(path, GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE) << path;
        EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND) << path;
        EXPECT_FALSE(CreateDirectoryA((std::string(path) + "\\made").c_str())) << path;
        EXPECT_FALSE(CopyFileA("F:\\Temp\\in.txt", path, FALSE)) << path;
        EXPECT_FALSE(MoveFileA("F:\\Temp\\in.txt", path)) << path;
    }
    // Dots that stay inside are resolved there.
    struct Case {
        const char* program;
        const char* host;
    } kIn[] = {
        {"F:\\Temp\\..\\Temp\\in.txt", "around/drive-f/Temp/in.txt"},
        {"F:\\.\\Temp\\.\\IN.TXT", "around/drive-f/Temp/in.txt"},
        {"F:\\a\\b\\..\\..\\Temp", "around/drive-f/Temp"},
        {"F:\\a\\..", "around/drive-f"},
    };
    for (const Case& c : kIn) EXPECT_EQ(HostOf(c.program), Host(c.host)) << c.program;
    std::string after;
    FileTestTree_List(host, "", &after);
    EXPECT_EQ(after, before);
    // A path without a letter is the program's own and is left as it is.
    EXPECT_EQ(GetFileAttributesA(Program("around\\drive-f\\..\\secret.txt").c_str()), FILE_ATTRIBUTE_ARCHIVE);
    PlatDevDriveFolder_Set('F', nullptr);
}

// A mapping is one absolute host folder: a relative one, one with a drive
// letter or one holding ".." is refused and its letter names nothing.
TEST_F(FilePath, AMappingMustBeAnAbsoluteFolder) {
    HostFolder("drive-f");
    HostWrite("drive-f/in.txt", "in");
    ASSERT_TRUE(PlatDevDriveFolder_Set('F', (program + "\\drive-f").c_str()));
    const std::string kRefused[] = {"dev", "drive-f\\", "G:\\x", "g:", program + "\\x\\..\\drive-f",
                                    program + "\\..\\" + program.substr(program.rfind('\\') + 1) + "\\drive-f"};
    for (const std::string& folder : kRefused) {
        EXPECT_FALSE(PlatDevDriveFolder_Fit(folder.c_str())) << folder;
        EXPECT_FALSE(PlatDevDriveFolder_Set('F', folder.c_str())) << folder;
        EXPECT_EQ(GetFileAttributesA("F:\\in.txt"), INVALID_FILE_ATTRIBUTES) << folder;
    }
    EXPECT_TRUE(PlatDevDriveFolder_Fit((program + "\\.\\drive-f").c_str()));
    EXPECT_TRUE(PlatDevDriveFolder_Set('F', (program + "/drive-f/").c_str()));
    EXPECT_EQ(GetFileAttributesA("F:\\in.txt"), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(PlatDevDriveFolder_Set('F', nullptr));
}

TEST(FileDrivePath, DotsResolveAsTheLayerReadsThem) {
    struct Case {
        const char* path;
        const char* resolved;  // nullptr: climbs out
    } kCases[] = {
        {"F:\\Qiv\\Debug", "F:\\Qiv\\Debug"},
        {"f:\\x\\..\\y\\..\\Qiv\\.\\Debug\\", "f:\\Qiv\\Debug\\"},
        {"F:\\a\\..", "F:\\"},
        {"F:\\..\\Qiv\\Debug", nullptr},
        {"F:..", nullptr},
        {"\\tmp\\..\\x", "\\tmp\\..\\x"},  // no letter: as given
        {"F:\\Qiv\\a" GBK_CHENG, "F:\\Qiv\\a" GBK_CHENG},  // its second byte "\" is no separator
    };
    for (const Case& c : kCases) {
        char out[MAX_PATH] = "x";
        EXPECT_EQ(PlatDrivePath_Resolve(c.path, out, sizeof out), c.resolved != nullptr) << c.path;
        EXPECT_STREQ(out, c.resolved != nullptr ? c.resolved : "") << c.path;
    }
}

// A relative path whose exact spelling misses is walked from the working
// folder, not from the folder its split left behind.
TEST_F(FilePath, ARelativePathWalksFromTheWorkingFolder) {
    HostFolder("dev");
    HostFolder("dev/src");
    char kept[PATH_MAX];
    ASSERT_NE(getcwd(kept, sizeof kept), nullptr);
    ASSERT_EQ(chdir(host.c_str()), 0);
    HANDLE file = CreateFileA("DEV\\SRC\\new.txt", GENERIC_WRITE, CREATE_NEW);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(GetFileAttributesA("dev\\SRC\\NEW.TXT"), FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_EQ(chdir(kept), 0);
    EXPECT_TRUE(HostExists("dev/src/new.txt"));
    EXPECT_FALSE(HostExists("dev/src/dev"));
}

// A path that would not fit MAX_PATH once mapped counts as missing, and the
// one who asked is told.
static std::string gLongPath;
static int gLongLength = 0;
static void FilePath_LongNote(const char* path, int length) {
    gLongPath = path;
    gLongLength = length;
}

TEST_F(FilePath, MappedPathOverTheLimitIsMissing) {
    HostFolder("f");
    PlatDevDriveFolder_Set('F', (program + "\\f").c_str());
    PlatDevDriveLong_Set(FilePath_LongNote);
    // The mapped folder is program + "\\f"; the name fills the rest.
    std::string fits = "F:\\" + std::string(MAX_PATH - 1 - (program.size() + 3), 'a');
    std::string over = fits + "a";
    HANDLE file = CreateFileA(fits.c_str(), GENERIC_WRITE, CREATE_NEW);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(gLongLength, 0);
    EXPECT_EQ(CreateFileA(over.c_str(), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileAttributesA(over.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(gLongPath, over);
    EXPECT_EQ(gLongLength, MAX_PATH);
    EXPECT_FALSE(HostExists("f/" + over.substr(3)));
    PlatDevDriveLong_Set(nullptr);
    PlatDevDriveFolder_Set('F', nullptr);
}

TEST_F(FilePath, GbkTrailBackslashKeepsCharacterWhole) {
    // The folder 誠 and a file whose name ends in it, both made by the layer.
    ASSERT_TRUE(CreateDirectoryA(Program(GBK_CHENG).c_str()));
    HANDLE file = CreateFileA(Program(GBK_CHENG "\\a" GBK_CHENG).c_str(), GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(HostExists(U8_CHENG "/a" U8_CHENG));
    EXPECT_EQ(HostOf(Program(GBK_CHENG "\\a" GBK_CHENG)), Host(U8_CHENG "/a" U8_CHENG));
    EXPECT_EQ(GetFileAttributesA(Program(GBK_CHENG "\\a" GBK_CHENG).c_str()), FILE_ATTRIBUTE_ARCHIVE);
}

// The path spelt as the host has it, the walk that matches letter case and
// a mapped drive letter split a program path alike: the second byte of 誠
// never separates, whichever way the path goes.
TEST_F(FilePath, GbkTrailBackslashSplitsAlikeOnEveryWay) {
    ASSERT_TRUE(CreateDirectoryA(Program(GBK_CHENG).c_str()));
    HANDLE file = CreateFileA(Program(GBK_CHENG "\\Ab" GBK_CHENG ".txt").c_str(), GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    ASSERT_TRUE(PlatDevDriveFolder_Set('F', Program(GBK_CHENG).c_str()));
    struct Case {
        std::string program;
        const char* host;
        bool exists;
    } cases[] = {
        {Program(GBK_CHENG "\\Ab" GBK_CHENG ".txt"), U8_CHENG "/Ab" U8_CHENG ".txt", true},
        {Program(GBK_CHENG "\\aB" GBK_CHENG ".TXT"), U8_CHENG "/Ab" U8_CHENG ".txt", true},
        {Program(GBK_CHENG "/ab" GBK_CHENG ".txt"), U8_CHENG "/Ab" U8_CHENG ".txt", true},
        {"F:\\AB" GBK_CHENG ".txt", U8_CHENG "/Ab" U8_CHENG ".txt", true},
        {"F:\\x\\..\\ab" GBK_CHENG ".txt", U8_CHENG "/Ab" U8_CHENG ".txt", true},
        {Program(GBK_CHENG "\\new" GBK_CHENG), U8_CHENG "/new" U8_CHENG, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostOf(c.program), Host(c.host)) << c.program;
        EXPECT_EQ(GetFileAttributesA(c.program.c_str()) != INVALID_FILE_ATTRIBUTES, c.exists) << c.program;
    }
    PlatDevDriveFolder_Set('F', nullptr);
}

TEST_F(FilePath, ChineseNameIsUtf8OnDisk) {
    HANDLE file = CreateFileA(Program("课表.txt").c_str(), GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(HostExists(U8_KE U8_BIAO ".txt"));
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(Program("*.txt").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "课表.txt");
    FindClose(search);
}

TEST_F(FilePath, UnconvertiblePathIsRefused) {
    char out[256] = "old";
    EXPECT_FALSE(PlatHostPath_Take(Program("a\xFF").c_str(), out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(PlatHostPath_Take("", out, sizeof out));
    EXPECT_EQ(CreateFileA(Program("a\xFF").c_str(), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PlatHostPath_Take(Program("Temp").c_str(), out, 4));  // too small a buffer
    // Said as a name the program cannot hold, not as a file not found.
    SetLastError(ERROR_SUCCESS);
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA(Program("a\xFF").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

// A name matched without regard to letter case is kept with its host name
// for the next call; a change made by another program outside the layer
// must still be seen at once.
TEST_F(FilePath, NamesMadeOutsideAreFoundAndStaleOnesAreNot) {
    HostFolder("Data");
    HostWrite("Data/Lib.DAT", "one");
    const std::string path = Program("DATA\\LIB.dat");
    EXPECT_EQ(HostOf(path), Host("Data/Lib.DAT"));
    EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_ARCHIVE);

    ASSERT_EQ(rename(Host("Data/Lib.DAT").c_str(), Host("Data/Other.dat").c_str()), 0);  // renamed outside
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);

    HostWrite("Data/lib.dat", "two");  // made again outside, in other letter case
    EXPECT_EQ(HostOf(path), Host("Data/lib.dat"));
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char bytes[4] = {};
    DWORD got = 0;
    EXPECT_TRUE(PlatFileRead_At(file, 0, bytes, 3, &got));
    EXPECT_STREQ(bytes, "two");
    CloseHandle(file);

    HostWrite("Data/LIB.dat", "three");  // now the exact spelling exists: it comes first
    EXPECT_EQ(HostOf(path), Host("Data/LIB.dat"));
    ASSERT_EQ(unlink(Host("Data/LIB.dat").c_str()), 0);
    ASSERT_EQ(unlink(Host("Data/lib.dat").c_str()), 0);  // deleted outside
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // A folder renamed outside takes its files with it.
    HostWrite("Data/Lib.DAT", "four");
    EXPECT_EQ(GetFileAttributesA(path.c_str()), FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_EQ(rename(Host("Data").c_str(), Host("Gone").c_str()), 0);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    WIN32_FIND_DATAA data;
    EXPECT_EQ(FindFirstFileA(path.c_str(), &data), INVALID_HANDLE_VALUE);
}

TEST(FileProgramPath, HostPathsComeBackAsGb2312) {
    char out[256];
    ASSERT_TRUE(PlatProgramPath_Take("/tmp/" U8_KE "/a.txt", out, sizeof out));
    EXPECT_STREQ(out, "\\tmp\\课\\a.txt");
    EXPECT_FALSE(PlatProgramPath_Take("/tmp/" U8_CHENG, out, sizeof out));  // no GB2312 form
    EXPECT_FALSE(PlatProgramPath_Take("/tmp/a\\b", out, sizeof out));       // would split
    EXPECT_FALSE(PlatProgramPath_Take("/tmp/abc", out, 8));
}
