// The templates of the test folders: what a make wrote is served again only
// for the same clock and a fresh folder, with the clock where it left it.
// A test folder's removal changes nothing outside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/func.h"
#include "platform/headless/headless.h"
#include "tests/core/fixture.h"

namespace {

int gMakes = 0;

// Writes the clock's reading, moves the clock on by 5 ms and counts a failure.
bool ClockNote_Make() {
    gMakes++;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[64];
    snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    PlatHeadless_Advance(5);
    gFuncFailCount++;
    return TestHostFile_Write(TestProgram_Path("User", "note.txt"), text);
}

class TemplateTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        // A name of this process alone, so that the first fill makes.
        name_ = "note" + std::to_string(getpid());
        gMakes = 0;
    }
    void TearDown() override {
        std::error_code ignored;
        std::string parent = std::filesystem::read_symlink("/proc/self/exe", ignored).string() + ".templates";
        for (auto& build : std::filesystem::directory_iterator(parent, ignored))
            for (auto& entry : std::filesystem::directory_iterator(build.path(), ignored))
                if (entry.path().filename().string().rfind(name_ + "-", 0) == 0)
                    std::filesystem::remove_all(entry.path(), ignored);
        ProgramDirTest::TearDown();
    }
    // A new fresh folder with the clock reset.
    void Again() {
        ProgramDirTest::TearDown();
        ProgramDirTest::SetUp();
    }
    std::string name_;
};

TEST_F(TemplateTest, ServedOnlyForTheSameClockAndAFreshFolder) {
    ASSERT_TRUE(TestTemplate_Fill(name_.c_str(), ClockNote_Make));
    EXPECT_EQ(gMakes, 1);
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "note.txt")), "09:05:07.000");

    Again();
    ASSERT_TRUE(TestTemplate_Fill(name_.c_str(), ClockNote_Make));
    EXPECT_EQ(gMakes, 1);  // copied
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "note.txt")), "09:05:07.000");
    EXPECT_EQ(PlatHeadless_Tick(), 1005u);
    EXPECT_EQ(gFuncFailCount, 1u);

    Again();
    PlatHeadless_Advance(1000);
    ASSERT_TRUE(TestTemplate_Fill(name_.c_str(), ClockNote_Make));
    EXPECT_EQ(gMakes, 2);  // another clock: made
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("User", "note.txt")), "09:05:08.000");

    Again();
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Temp", "left.tmp"), "x"));
    ASSERT_TRUE(TestTemplate_Fill(name_.c_str(), ClockNote_Make));
    EXPECT_EQ(gMakes, 3);  // not fresh: made
}

// A test folder holding links and hard links to files and a folder of
// another (the build's, which the Demo tests link their dictionaries to),
// and a folder of its own made read-only: removed whole, and every file and
// folder outside it keeps its mode.
TEST(ProgramDirRemove, ChangesNothingThroughALinkAndRemovesReadOnlyFolders) {
    struct Case {
        const char* name;
        mode_t mode;
        bool hard;  // a hard link, else a symbolic one
        bool folder;
    };
    const Case cases[] = {
        {"Licenses.txt", 0644, false, false}, {"QivDG.dat", 0444, false, false}, {"VubCD.dat", 0640, true, false},
        {"ZevTeam.dat", 0600, true, false},   {"Know", 0555, false, true},
    };
    TestProgramDir build, test;
    ASSERT_TRUE(TestProgramDir_Make(&build));
    ASSERT_TRUE(TestProgramDir_Make(&test));
    for (const Case& c : cases) {
        const std::string target = build.host + "/" + c.name, named = test.host + "/Module/" + c.name;
        if (c.folder)
            ASSERT_EQ(mkdir(target.c_str(), 0700), 0) << c.name;
        else
            ASSERT_TRUE(TestHostFile_Write(build.program + "\\" + c.name, "the build's bytes")) << c.name;
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0) << c.name;
        ASSERT_EQ(c.hard ? link(target.c_str(), named.c_str()) : symlink(target.c_str(), named.c_str()), 0) << c.name;
    }
    ASSERT_TRUE(TestHostFile_Write(test.program + "\\User\\kept.dat", "a test's file"));
    ASSERT_EQ(chmod((test.host + "/User/kept.dat").c_str(), 0400), 0);
    ASSERT_EQ(chmod((test.host + "/User").c_str(), 0500), 0);
    const std::string removed = test.host;

    TestProgramDir_Remove(&test);
    EXPECT_FALSE(std::filesystem::exists(removed));
    for (const Case& c : cases) {
        struct stat after;
        ASSERT_EQ(lstat((build.host + "/" + c.name).c_str(), &after), 0) << c.name;
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    }
    TestProgramDir_Remove(&build);
}

}  // namespace
