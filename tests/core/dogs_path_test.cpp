// Developer folders from the developer settings file, and the developer
// drives it maps in the file layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/dogs_path.h"
#include "core/trace.h"
#include "tests/core/fixture.h"

namespace {

std::string gPathTrace;
void PathTrace_Seen(int y, const char* line) { gPathTrace += std::to_string(y) + ":" + line + "\n"; }

class DogsPathTest : public ProgramDirTest {
protected:
    void TearDown() override {
        ProgramDirTest::TearDown();
        DogsDevDrives_Load();  // the folder is gone: nothing stays mapped
    }
    // The host tree around the fixture: what the root holds (an unmapped
    // letter whose drive were dropped would name a path there), and whether
    // the names the test makes stand in /tmp, where other tests running at
    // the same time come and go.
    static std::string Around() {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator("/")) names += entry.path().string() + "\n";
        for (const char* made : {"/tmp/Made", "/tmp/made.txt", "/tmp/Sub"})
            if (std::filesystem::exists(made)) names += std::string(made) + "\n";
        return names;
    }
};

TEST_F(DogsPathTest, FolderPathsKeepTheirWindowsForm) {
    char path[DOGS_DEV_PATH_SIZE] = "x";
    EXPECT_EQ(DogsDevFile_Take(DOGS_DEV_SYLLABUS, "", "a.txt", path), 0);
    EXPECT_STREQ(path, "");
    TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                       "; developer machine\r\n# drives\r\nf: = /home/dev/drive-f/\r\nSyllabus = F:\\大纲\r\n"
                       "source = F:\\词典\\\r\nbook = F:\\书稿\\\r\nbroken line\r\n");
    struct Row {
        const char* folder;
        const char* sub;
        const char* path;
    };
    const Row rows[] = {{DOGS_DEV_SYLLABUS, "", "F:\\大纲\\a.txt"},
                        {DOGS_DEV_SOURCE, "DBF", "F:\\词典\\DBF\\a.txt"},
                        {DOGS_DEV_BOOK, "Book\\Next", "F:\\书稿\\Book\\Next\\a.txt"},
                        {DOGS_DEV_LIST_DUMP, "", ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(DogsDevFile_Take(r.folder, r.sub, "a.txt", path), r.path[0] != 0) << r.folder;
        EXPECT_STREQ(path, r.path) << r.folder;
    }
    char value[DOGS_DEV_PATH_SIZE];
    EXPECT_EQ(DogsDevSetting_Take("broken line", value), 0);
    // A path that would not fit is none.
    EXPECT_EQ(DogsDevFile_Take(DOGS_DEV_SOURCE, std::string(250, 'a').c_str(), "a.txt", path), 0);
    EXPECT_STREQ(path, "");
}

// F: stands for "<program>\dev" once the settings are loaded; nothing else
// with a drive letter names a file, and a miss leaves the host tree alone.
TEST_F(DogsPathTest, DrivesAreOnlyThoseTheSettingsMap) {
    std::string dev = TestProgram_Path("", "dev");
    std::filesystem::create_directories(TestHost_Path(dev + "\\Sub"));
    TestHostFile_Write(dev + "\\Sub\\a.txt", "a");
    const std::string around = Around();
    // Without the settings file no letter is mapped.
    EXPECT_EQ(DogsDevDrives_Load(), 0);
    EXPECT_EQ(BaseDir_Exist("F:\\"), 0);
    EXPECT_EQ(BaseFile_Exist("F:\\Sub\\a.txt"), 0);
    EXPECT_EQ(BaseCreate_Dir("F:\\Made"), 0);
    TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS), "F: = " + dev + "\r\n");
    EXPECT_EQ(DogsDevDrives_Load(), 1);
    EXPECT_EQ(BaseDir_Exist("F:\\"), 1);
    EXPECT_EQ(BaseDir_Exist("G:\\"), 0);
    EXPECT_EQ(BaseFile_Exist("F:\\sub\\A.TXT"), 1);
    EXPECT_EQ(BaseFile_Exist("G:\\Sub\\a.txt"), 0);
    EXPECT_EQ(BaseCreate_Dir("G:\\Made"), 0);
    EXPECT_EQ(BaseFile_Create("G:\\made.txt"), 0);
    // Over the limit once mapped: missing, with a trace line.
    DogsDevFlags_TestSet(1);
    gPathTrace.clear();
    TraceTextSeen_Set(PathTrace_Seen);
    std::string longPath = "F:\\Sub\\" + std::string(DOGS_DEV_PATH_SIZE - dev.size() - 4, 'b');
    EXPECT_EQ(BaseFile_Exist(longPath.c_str()), 0);
    TraceTextSeen_Set(nullptr);
    // n: the mapped length, the drive "F:" replaced by the folder.
    std::string said = "200:n=" + std::to_string(dev.size() + longPath.size() - 2) + "  str=路径太长 F:\\Sub\\bbb";
    EXPECT_EQ(gPathTrace.rfind(said, 0), 0u) << gPathTrace;
    EXPECT_EQ(BaseFile_Create(longPath.c_str()), 0);
    EXPECT_EQ(Around(), around);
    EXPECT_FALSE(std::filesystem::exists(TestHost_Path(dev + "\\Made")));
}

}  // namespace
