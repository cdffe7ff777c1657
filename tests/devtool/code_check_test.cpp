// The code self-tests as a developer starts them: the open-and-close check
// over a source folder of the settings, and the timing frame, each against
// its report written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/code.h"
#include "core/dogs_path.h"
#include "tests/core/fixture.h"
#include "tests/core/golden.h"
#include "tests/devtool/devtool_fixture.h"

namespace {

std::string Golden_Read(const char* name) { return TestGolden_Read(std::string(CORE_GOLDEN_DIR) + "/" + name); }

// SetUp maps F: to the host folder devf and points codecheck at F:\src, so what Source writes on
// the host is what the tool reads under its F: name. A test that needs another setup rewrites the
// settings file, since each Devtool_Run starts a new process.
class CodeCheckTest : public ProgramDirTest {
protected:
    void SetUp() override {
        ProgramDirTest::SetUp();
        // skip.cpp has an open without a close, just like longnamefile.cpp, but is named in
        // codeskip; old.cpp is named there without being created.
        TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                           "F: = " + dir_.host + "/devf\r\ncodecheck = F:\\src\r\ncodeskip = skip.cpp;old.cpp\r\n");
        Source("a.cpp", "int Read(const char* p) {\r\n  BaseFileOpen_READ(p, &f);\r\n  BaseFile_Close(f);\r\n}\r\n");
        // Two opens stand against one close here, which gives the opens = 2 and closes = 1
        // expected from the single-file check. That check prints the head without its parameters:
        // int Bar(int n) becomes int Bar().
        Source("b.cpp",
               "int Bar(int n)\r\n{\r\n  BaseFileOpen_READ(p, &f);\r\n  BaseFileOpen_READ(q, &g);\r\n"
               "  BaseFileClose(f);\r\n}\r\n");
        Source("skip.cpp", "void S(int n) {\r\n  BaseFileOpen_READ(p, &f);\r\n}\r\n");
        Source("longnamefile.cpp", "void L(int n) {\r\n  BaseFileOpen_READ(p, &f);\r\n}\r\n");
        Source("a.h", "int Read(const char* p);\r\n");
    }
    void Source(const char* name, const std::string& text) {
        std::filesystem::create_directories(dir_.host + "/devf/src");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a tool is started.
        std::ofstream(dir_.host + "/devf/src/" + name, std::ios::binary) << text;
    }
    std::string Report(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
};

TEST_F(CodeCheckTest, TheOpenAndCloseCheckReportsEveryFileOfTheFolder) {
    DevtoolRun run = Devtool_Run(dir_.host, {"CodeOpenCloseFile_Test"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Report(CODE_OPEN_REPORT), Golden_Read("zzzCOpen.txt"));

    run = Devtool_Run(dir_.host, {"CodeOpenCloseChip_Test", "F:\\src\\b.cpp"});
    EXPECT_EQ(run.out, "opens = 2\ncloses = 1\nname = int Bar()\nresult = 1\n");
}

TEST_F(CodeCheckTest, WithoutTheFolderSettingNothingIsWritten) {
    // F: stays mapped, so the missing codecheck line is the only change from the run that
    // succeeds.
    TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS), "F: = " + dir_.host + "/devf\r\n");
    EXPECT_EQ(Devtool_Run(dir_.host, {"CodeOpenCloseFile_Test"}).code, 1);
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", CODE_OPEN_REPORT)));
}

// A folder setting that names nothing is a wrong setting: the check fails
// and the folder is named, rather than reporting no file and no error.
TEST_F(CodeCheckTest, AMissingFolderFailsTheCheckAndIsNamed) {
    // The first folder is missing on a mapped drive, the second lies on a drive letter that the
    // settings don't map.
    for (const char* folder : {"F:\\nosuch", "Z:\\src"}) {
        TestHostFile_Write(TestProgram_Path("", DOGS_DEV_SETTINGS),
                           "F: = " + dir_.host + "/devf\r\ncodecheck = " + folder + "\r\n");
        DevtoolRun run = Devtool_Run(dir_.host, {"CodeOpenCloseFile_Test"});
        EXPECT_EQ(run.code, 1) << folder;
        EXPECT_EQ(run.out, "result = 0\n") << folder;
        EXPECT_NE(run.err.find(folder), std::string::npos) << run.err;
        EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", CODE_OPEN_REPORT))) << folder;
    }
}

TEST_F(CodeCheckTest, TheTimingFrameWritesItsReport) {
    // Devtool_RunIn passes the same --time and --tick on every run, so the whole report can be
    // compared with a stored file.
    DevtoolRun run = Devtool_Run(dir_.host, {"CodeTire_Test"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Report(CODE_TIRE_REPORT), Golden_Read("zzzCTire.txt"));
}

}  // namespace
