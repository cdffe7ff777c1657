// A personal file that stops being writable in the middle of a session, on
// a real disk: "\User\" remounted read-only, or its disk full to the last
// block. Every later store fails, leaves every file as it was, and the
// session is told once, with the cause.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/file/base_file.h"
#include "core/hooks.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "records/loon_whole.h"
#include "tests/core/small_disk.h"
#include "tests/records/rec_fixture.h"

namespace {

const char kFile[] = "QivUse04.dat";

class LoonStoreTest : public RecordsTest {
public:
    void SetUp() override {
        RecordsTest::SetUp();
        path_ = RecTestUser_Make(kFile, "Anna", "Secret12");
        ASSERT_FALSE(path_.empty());
        folder_ = TestHost_Path(TestProgram_Path("", "User"));
        HookStoreFail_Set(LoonStoreFail_Note);
    }
    void TearDown() override {
        HookStoreFail_Set(nullptr);
        SmallDisk_UnmountAll();
        RecordsTest::TearDown();
    }
    std::string path_, folder_;
};

TEST_F(LoonStoreTest, AStoreOnADiskThatStoppedTakingWritesFailsKeepsEveryFileAndIsToldOnce) {
    const struct {
        const char* what;
        std::function<bool(const std::string&)> spoil;  // false: mounting refused
        int cause;
    } rows[] = {
        {"\\User\\ remounted read-only", ReadOnly_Mount, BASE_STORE_NOWRITE},
        {"the disk full to the last block",
         [](const std::string& folder) { return SmallDisk_Mount(folder, 8L << 20) && SmallDisk_Fill(folder); },
         BASE_STORE_NOROOM},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TearDown();
        SetUp();
        // The learner logged in while the disk still took writes.
        ASSERT_EQ(LoonUserLogin_Sure(kFile, "title"), 1);
        snprintf(gLoonUserFile, sizeof gLoonUserFile, "%s", kFile);
        ASSERT_EQ(LoonConfig_Save("[初习当前句数]", "3"), 1);
        if (!row.spoil(folder_)) GTEST_SKIP() << "mounting is not permitted here";
        const std::map<std::string, std::string> before = FolderBytes_Read(folder_);
        ASSERT_EQ(before.at(kFile), TestHostFile_Read(path_));

        // A page turn, a word's setting and the session's save at the exit.
        EXPECT_EQ(LoonConfig_Save("[初习当前句数]", "4"), 0);
        EXPECT_EQ(LoonConfig_Save("[初习页首句数]", "1"), 0);
        EXPECT_EQ(LoonConfig_Save("[成绩单开闭]", "On"), 0);
        EXPECT_EQ(BaseStoreFail_Cause(), row.cause);
        EXPECT_EQ(FolderBytes_Read(folder_), before);

        const size_t boxes = PlatBoxRecords_Get().size();
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        EXPECT_EQ(LoonStoreFail_Show(), 1);
        EXPECT_EQ(LoonStoreFail_Show(), 0);
        ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
        const std::string& text = PlatBoxRecords_Get().back().text;
        EXPECT_TRUE(RecTest_Holds(text, "\\User\\QivUse04.dat")) << text;
        EXPECT_TRUE(RecTest_Holds(text, BaseStoreFail_Text(row.cause))) << text;
    }
}

}  // namespace
