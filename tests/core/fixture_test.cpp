// The templates of the test folders: what a make wrote is served again only
// for the same clock and a fresh folder, with the clock where it left it.
#include <gtest/gtest.h>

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

}  // namespace
