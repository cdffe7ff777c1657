// Failed stores of the file layer: the cause kept for the learner's message,
// the message itself, and stores that fail inside a transaction.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "core/hooks.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "tests/core/fixture.h"
#include "tests/core/small_disk.h"

namespace {

std::vector<std::string> gToldPaths;
void StoreFail_Record(const char* path) { gToldPaths.push_back(path); }

class BaseStoreTest : public ProgramDirTest {
public:
    void SetUp() override {
        ProgramDirTest::SetUp();
        path_ = TestProgram_Path("User", "QivUse01.dat");
        ASSERT_TRUE(TestHostFile_Write(path_, std::string(5000, 'a')));
        gToldPaths.clear();
        HookStoreFail_Set(StoreFail_Record);
        BaseStoreFail_Clear();
    }
    void TearDown() override {
        HookStoreFail_Set(nullptr);
        SmallDisk_UnmountAll();
        SetFileAttributesA(TestProgram_Path("", "User").c_str(), 0);
        ProgramDirTest::TearDown();
    }
    int WriteOne(const char* bytes) {
        HANDLE file;
        if (!BaseFileOpen_READ_WRITE(path_.c_str(), &file)) return 0;
        int ok = BaseFileWrite_BYTE(file, 10, bytes, (DWORD)strlen(bytes));
        BaseFile_Close(file);
        return ok;
    }
    std::string path_;
};

TEST_F(BaseStoreTest, EachFailedStoreKeepsItsCause) {
    const std::string fresh = TestProgram_Path("User", "Fresh.dat");
    const std::string folder = TestProgram_Path("", "User");
    const struct {
        const char* what;
        std::function<void()> spoil;
        std::function<int()> store;
        int cause;
    } rows[] = {
        {"a write on a full disk", [] { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); }, [&] { return WriteOne("x"); },
         BASE_STORE_NOROOM},
        {"a commit on a full disk", [] { BaseFileFault_TestSet(BASE_FAULT_FULL, 1); },
         [&] { return BaseFileTrans_Begin(path_.c_str()) && WriteOne("x") && BaseFileTrans_Commit(path_.c_str()); },
         BASE_STORE_NOROOM},
        {"a failing disk", [] { BaseFileFault_TestSet(BASE_FAULT_FAIL, 1); }, [&] { return WriteOne("x"); },
         BASE_STORE_OTHER},
        {"a create in a read-only folder",
         [&] { ASSERT_TRUE(SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_READONLY)); },
         [&] { return BaseFile_Create(fresh.c_str()); }, BASE_STORE_NOWRITE},
        {"a commit in a read-only folder (no journal)",
         [&] { ASSERT_TRUE(SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_READONLY)); },
         [&] { return BaseFileTrans_Begin(path_.c_str()) && WriteOne("x") && BaseFileTrans_Commit(path_.c_str()); },
         BASE_STORE_NOWRITE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BaseStoreFail_Clear();
        gToldPaths.clear();
        EXPECT_EQ(BaseStoreFail_Cause(), BASE_STORE_NONE);
        row.spoil();
        EXPECT_EQ(row.store(), 0);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        SetFileAttributesA(folder.c_str(), 0);
        EXPECT_EQ(BaseStoreFail_Cause(), row.cause);
        EXPECT_EQ(gToldPaths.size(), 1u);
        EXPECT_EQ(TestHostFile_Read(path_), std::string(5000, 'a'));
    }
    // A store that works afterwards keeps the cause until it is cleared.
    EXPECT_EQ(WriteOne("y"), 1);
    EXPECT_EQ(BaseStoreFail_Cause(), BASE_STORE_NOWRITE);
    BaseStoreFail_Clear();
    EXPECT_EQ(BaseStoreFail_Cause(), BASE_STORE_NONE);
}

// A delete the system refuses keeps its cause as a failed store does: for
// want of rights, a protected file and a read-only disk alike no rights to
// write; a read the disk fails keeps a read's cause, outside a transaction
// and in one (a read of the held file, a page load, the commit's read of
// the old bytes), never a write's. Only a failed transaction tells the hook.
TEST_F(BaseStoreTest, ARefusedDeleteAndAFailedReadKeepTheirOwnCauses) {
    auto deleteRefused = [&](int error) {
        return [&, error] {
            BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
            BaseFileFault_TestErrno(error);
            return BaseFile_Delete(path_.c_str());
        };
    };
    auto readFails = [&](int kind, bool inside) {
        return [&, kind, inside] {
            if (inside && !BaseFileTrans_Begin(path_.c_str())) return 1;
            if (kind == BASE_READ_JOURNAL && !WriteOne("x")) return 1;
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            BaseFileFault_TestRead(kind, 1);
            HANDLE file;
            char bytes[8];
            int ok = 1;
            if (kind != BASE_READ_JOURNAL && BaseFileOpen_READ_WRITE(path_.c_str(), &file)) {
                ok = kind == BASE_READ_PAGE ? BaseFileWrite_BYTE(file, 4090, "xy", 2) : BaseFileBYTE_Read(file, 10, bytes, 4);
                BaseFile_Close(file);
            }
            return inside ? BaseFileTrans_Commit(path_.c_str()) : ok;
        };
    };
    const struct {
        const char* what;
        std::function<int()> call;
        int cause;
        size_t told;
    } rows[] = {
        {"a delete refused for want of rights (EACCES)", deleteRefused(EACCES), BASE_STORE_NOWRITE, 0},
        {"a delete of a protected file (EPERM)", deleteRefused(EPERM), BASE_STORE_NOWRITE, 0},
        {"a delete on a read-only disk (EROFS)", deleteRefused(EROFS), BASE_STORE_NOWRITE, 0},
        {"a delete the disk fails", deleteRefused(0), BASE_STORE_OTHER, 0},
        {"a delete of a read-only file",
         [&] { return SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY) && BaseFile_Delete(path_.c_str()); },
         BASE_STORE_NOWRITE, 0},
        {"a read outside a transaction", readFails(BASE_READ_PLAIN, false), BASE_STORE_NOREAD, 0},
        {"a read of the held file", readFails(BASE_READ_HELD, true), BASE_STORE_NOREAD, 1},
        {"a page load of a write", readFails(BASE_READ_PAGE, true), BASE_STORE_NOREAD, 1},
        {"the commit's read of the old bytes", readFails(BASE_READ_JOURNAL, true), BASE_STORE_NOREAD, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BaseStoreFail_Clear();
        gToldPaths.clear();
        EXPECT_EQ(row.call(), 0);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        SetFileAttributesA(path_.c_str(), 0);
        EXPECT_EQ(BaseStoreFail_Cause(), row.cause);
        EXPECT_EQ(gToldPaths.size(), row.told);
        EXPECT_EQ(TestHostFile_Read(path_), std::string(5000, 'a'));
    }
}

TEST_F(BaseStoreTest, AnOpenForWritingRefusedInsideATransactionFailsItAndIsTold) {
    if (!ReadOnly_Mount(TestHost_Path(TestProgram_Path("", "User")))) GTEST_SKIP() << "mounting is not permitted here";
    const struct {
        const char* what;
        std::function<int()> end;  // how the caller ends its transaction
    } rows[] = {
        {"the caller aborts", [&] { return BaseFileTrans_Abort(path_.c_str()), 0; }},
        {"the caller commits", [&] { return BaseFileTrans_Commit(path_.c_str()); }},
        {"an inner commit, then the outer one",
         [&] { return BaseFileTrans_Commit(path_.c_str()) + BaseFileTrans_Commit(path_.c_str()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        gToldPaths.clear();
        BaseStoreFail_Clear();
        ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
        if (std::string(row.what).find("inner") != std::string::npos) {
            ASSERT_EQ(BaseFileTrans_Begin(path_.c_str()), 1);
        }
        EXPECT_EQ(WriteOne("x"), 0);
        EXPECT_EQ(row.end(), 0);
        EXPECT_EQ(gToldPaths, std::vector<std::string>{path_});
        EXPECT_EQ(BaseStoreFail_Cause(), BASE_STORE_NOWRITE);
        EXPECT_EQ(TestHostFile_Read(path_), std::string(5000, 'a'));
    }
}

TEST_F(BaseStoreTest, TheMessageNamesTheFileFromTheProgramFolderAndTheCause) {
    BaseFileFault_TestSet(BASE_FAULT_FULL, 1);
    EXPECT_EQ(WriteOne("x"), 0);
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    const size_t boxes = PlatBoxRecords_Get().size();
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(BaseStoreFail_Say("[提示]没有保存", path_.c_str()), 1);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    const PlatBoxRecord& box = PlatBoxRecords_Get().back();
    EXPECT_EQ(box.title, "[提示]没有保存");
    EXPECT_NE(box.text.find(" \\User\\QivUse01.dat "), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(BaseStoreFail_Text(BASE_STORE_NOROOM)), std::string::npos);
    EXPECT_NE(box.text.find("保持原样"), std::string::npos);
}

}  // namespace
