// The replacement of a file by a finished new one: what the name holds after
// it succeeded, after its rename was refused because a file appeared at the
// name, and after a rename made whose sync failed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "library/gnaw_work.h"
#include "platform/file_watch.h"
#include "tests/library/lib_fixture.h"

namespace {

class GnawWorkTest : public LibraryTest {
protected:
    void TearDown() override {
        PlatFileWatch_Set({nullptr, nullptr});
        LibraryTest::TearDown();
    }
};

// Where another program's file appears: the name a rename is about to take.
std::string gGnawWorkAppearAt;

bool GnawWorkAppear_Before(const PlatFileChange* change) {
    if (change->kind == PLAT_CHANGE_RENAME && change->target != nullptr && gGnawWorkAppearAt == change->target)
        TestHostFile_Write(gGnawWorkAppearAt, "theirs");
    return true;
}

// The number of the first folder sync after the first rename of the
// replacement, counted in a trial run over the same files.
int GnawWorkRenameSync_Point(const std::string& fresh, const std::string& path) {
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    int found = 0, kind = 0, renamed = 0;
    const char* named = nullptr;
    if (TestHostFile_Write(fresh, "new") && GnawFileNew_Replace(fresh.c_str(), path.c_str()))
        for (int n = 1; found == 0 && BaseFileFault_TestPoint(n, &kind, &named); n++) {
            renamed = renamed || kind == BASE_POINT_RENAME;
            if (renamed && kind == BASE_POINT_FOLDER_SYNC) found = n;
        }
    PlatFileWatch_Set({nullptr, nullptr});
    return found;
}

}  // namespace

TEST_F(GnawWorkTest, AFailedReplacementDeletesOnlyWhatItPutAtTheName) {
    const std::string fresh = TestProgram_Path("Temp", "Book.new"), path = TestProgram_Path("Temp", "Book.dat");
    struct Case {
        const char* what;
        const char* old;   // the file at the name before, null for none
        int appear;        // a file appears at the name just before the rename
        int syncFails;     // the folder sync after the rename fails
        int ok;
        const char* left;  // what the name holds after, null for nothing
    } cases[] = {
        {"a new name", nullptr, 0, 0, 1, "new"},
        {"an old file replaced", "old", 0, 0, 1, "new"},
        {"a file appearing at the name before the rename", nullptr, 1, 0, 0, "theirs"},
        {"the rename made, its folder's sync failing", nullptr, 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileExist_Delete(path.c_str());
        int failAt = 0;
        if (c.syncFails) {
            failAt = GnawWorkRenameSync_Point(fresh, path);
            ASSERT_GT(failAt, 0);
            ASSERT_TRUE(BaseFile_Delete(path.c_str()));
        }
        if (c.old != nullptr) {
            ASSERT_TRUE(TestHostFile_Write(path, c.old));
        }
        ASSERT_TRUE(TestHostFile_Write(fresh, "new"));
        gGnawWorkAppearAt = path;
        if (failAt) BaseFileFault_TestSet(BASE_FAULT_FAIL, failAt);
        if (c.appear) PlatFileWatch_Set({GnawWorkAppear_Before, nullptr});
        EXPECT_EQ(GnawFileNew_Replace(fresh.c_str(), path.c_str()), c.ok);
        PlatFileWatch_Set({nullptr, nullptr});
        EXPECT_FALSE(TestHostFile_Exists(fresh));
        EXPECT_EQ(TestHostFile_Exists(path), c.left != nullptr);
        if (c.left != nullptr) {
            EXPECT_EQ(TestHostFile_Read(path), c.left);
        }
    }
}
