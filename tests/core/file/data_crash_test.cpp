// Insertion, deletion and packing are crash-safe: whichever physical write
// fails, or wherever the process ends, the table is readable and either as
// it was or as it became.
#include <gtest/gtest.h>

#include <string>

#include "core/file/data_edit.h"
#include "tests/core/file/data_test_util.h"
#include "tests/core/fixture.h"

namespace {

class DataCrashTest : public ProgramDirTest {
protected:
    // Five records, the second and fourth flagged deleted, behind a table
    // of its own in "\User\" (a stored file).
    std::string OldTable(std::string* path)
    {
        *path = TestProgram_Path("User", "Crash.dat");
        EXPECT_TRUE(DataTestTable_Make(*path, DataTestTwoFields(), {"one", "two", "three", "four", "five"}));
        std::string bytes = TestHostFile_Read(*path);
        bytes[97 + 61] = '*';
        bytes[97 + 3 * 61] = '*';
        return bytes;
    }
};

TEST_F(DataCrashTest, InsertionIsOldOrNewAtEveryWrite)
{
    std::string path;
    std::string old = OldTable(&path);
    DataTestCrash_Check(path, old, [](const char* p) { return DataInsert_Blank(p, 0, 2); });
}

TEST_F(DataCrashTest, DeletionIsOldOrNewAtEveryWrite)
{
    std::string path;
    std::string old = OldTable(&path);
    DataTestCrash_Check(path, old, [](const char* p) { return Data_Delete(p, 0, 1); });
}

TEST_F(DataCrashTest, PackingIsOldOrNewAtEveryWrite)
{
    std::string path;
    std::string old = OldTable(&path);
    DataTestCrash_Check(path, old, [](const char* p) { return Data_Pack(p, 0); });
}

}  // namespace
