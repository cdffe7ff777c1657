// The dictation screen's working tables, read from their copies in memory,
// hold what their files hold after every action of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_temp.h"
#include "tests/core/data_test_util.h"
#include "tests/dictation/veer_fixture.h"

namespace {

class VeerIdleTest : public VeerTest {};

// The rule that lets the screen read its own working tables from memory:
// nothing but the screen writes them, and each of its writes goes to the
// file and into the copy alike, so the copy is the file at every step.
TEST_F(VeerIdleTest, TheWorkingTablesCopiesAreTheirFilesAfterEveryAction) {
    ASSERT_TRUE(Open());
    struct Table {
        const char* name;
        DWORD length;
    } tables[] = {{VEER_RANK_NAME, VEER_RANK_RECORD_LEN}, {VEER_SPOT_NAME, VEER_SPOT_RECORD_LEN}};
    auto same = [&](const char* step) {
        for (const Table& t : tables) {
            SCOPED_TRACE(std::string(step) + ", " + t.name);
            char path[MAX_PATH];
            ASSERT_TRUE(VeerTemp_Path(t.name, path));
            std::vector<std::string> file = DataTestRecords_Take(path);
            VeerTable table;
            ASSERT_TRUE(VeerTemp_Open(t.name, 0, t.length, &table));
            EXPECT_EQ(table.file, INVALID_HANDLE_VALUE) << "read from its copy";
            std::vector<std::string> copy;
            std::string record(t.length + 1, '\0');
            for (DWORD i = 0; i < table.count; i++) {
                ASSERT_TRUE(VeerTempRecord_Read(&table, i, record.data()));
                copy.push_back(record.substr(0, t.length));
            }
            VeerTemp_Close(&table);
            EXPECT_EQ(copy, file);
        }
    };
    same("the screen opened");
    Start();
    Type("Hellp");
    same("a word typed");
    Press(VK_RETURN);
    same("a word judged");
    WriteSentence();
    same("a sentence written");
    ASSERT_TRUE(Enter(3));
    same("another sentence entered");
}

}  // namespace
