// The developer aids of the trace and the dictionary's developer tools run
// by qiv_devtool on a program folder whose F: is mapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dogs_path.h"
#include "tests/book/book_fixture.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

class DictToolTest : public BookTest {
protected:
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    void Settings_Add(const std::string& lines) {
        std::string path = TestProgram_Path("", DOGS_DEV_SETTINGS);
        TestHostFile_Write(path, TestHostFile_Read(path) + lines);
    }
};

TEST_F(DictToolTest, TheTraceAidsRunThroughTheRunner) {
    EXPECT_EQ(Run({"-", "--tick=62500", dir_.host, "TraceTime_Show", "80", "3", "nWord"}).code, 0);
    EXPECT_EQ(Run({"TraceColour_Show", "80", "3", "x"}).code, 0);
    // No marker: no note.
    EXPECT_EQ(Run({"TraceNote_Write", "12", "第一次"}).code, 1);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzZNote.txt")));
    Settings_Add("notemark = F:\\note.mrk\r\n");
    TestHostFile_Write(TestProgram_Path("", "dev") + "\\note.mrk", "");
    DevtoolRun note = Run({"TraceNote_Write", "12", "第一次"});
    EXPECT_EQ(note.code, 0) << note.err;
    EXPECT_EQ(TestHostFile_Read(TestProgram_Path("Temp", "zzzZNote.txt")), "n=12  str=\"第一次\"\r\n\r\n");
    // The runner's build has developer flag 1 off: no pause.
    DevtoolRun pause = Run({"TracePause_Show", "暂停一下"});
    EXPECT_EQ(pause.code, 1) << pause.err << pause.out;
    EXPECT_EQ(pause.err.find("box:"), std::string::npos);
}

}  // namespace
