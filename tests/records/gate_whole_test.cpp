// The login window logs in only a personal file whose study can be kept:
// a damaged one, or one in a folder where nothing can be stored, is told
// and refused, the window stays open and no file changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/file/base_file_test.h"
#include "platform/headless/script.h"
#include "platform/win.h"
#include "records/gate_window.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"
#include "tests/records/gate_fixture.h"

// Each row gets as far as a recognised name and password before its file or folder is spoiled, so
// the refusal comes from the check made at F3 and not from a failed lookup.
TEST_F(GateWindowTest, ALoginOnAFileThatCannotKeepStudyIsToldAndRefused) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> spoil;
        int kind;
    } rows[] = {
        {"cut", [](const std::string& path) { ASSERT_TRUE(TestHostFile_Write(path, TestHostFile_Read(path).substr(0, 2100))); },
         LOON_WHOLE_BROKEN},
        {"read-only folder",
         [](const std::string&) {
             ASSERT_TRUE(SetFileAttributesA(TestProgram_Path("", "User").c_str(), FILE_ATTRIBUTE_READONLY));
         },
         LOON_WHOLE_UNSAVED},
        {"full disk", [](const std::string&) { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); }, LOON_WHOLE_UNSAVED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one test body, so the fixture is rebuilt by hand; the framework's own
        // SetUp has already run, which is why TearDown comes first.
        TearDown();
        SetUp();
        std::string path = RecTestUser_Make("QivUse00.dat", "Li", "abc");
        ASSERT_FALSE(path.empty());
        Open();
        Press(VK_TAB);
        Type("ABC");
        ASSERT_EQ(File(), "QivUse00.dat");
        row.spoil(path);
        // Read after the spoiling: the cut row is compared with its shortened bytes, so the last
        // check shows what the login did, not what the spoiling did.
        const std::string bytes = TestHostFile_Read(path);
        const size_t boxes = PlatBoxRecords_Get().size();
        Answer({1});
        Press(VK_F3);
        // Both disturbances are lifted before the first ASSERT after the login, since a failing
        // ASSERT returns at once and would leave them in force.
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        SetFileAttributesA(TestProgram_Path("", "User").c_str(), 0);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        char text[256];
        LoonWhole_Text(row.kind, "QivUse00.dat", text, sizeof text);
        EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]个人文件有问题");
        EXPECT_EQ(PlatBoxRecords_Get().back().text, text);
        EXPECT_TRUE(gGateOpen);
        EXPECT_STREQ(gLoonUserFile, "");
        EXPECT_EQ(TestHostFile_Read(path), bytes);
    }
}
