// The reading screen's own tables held in memory: what the screen reads is
// what their files hold, a page turn reads none of them from the disk, and
// a write that fails is not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/screen_slots.h"
#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "library/gnaw_file.h"
#include "library/gnaw_word.h"
#include "platform/file_tally.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_spot.h"
#include "tests/reading/feel_fixture.h"

namespace {

class FeelHoldTest : public FeelTest {
protected:
    // The records of a table as its file holds them.
    std::string File(const char* name, DWORD length) {
        VeerTable table;
        std::string records;
        EXPECT_TRUE(VeerTemp_Open(name, 0, length, &table)) << name;
        for (DWORD i = 0; i < table.count; i++) {
            char record[FEEL_SPOT_RECORD_LEN + FEEL_RANK_RECORD_LEN];
            EXPECT_TRUE(VeerTempRecord_Read(&table, i, record));
            records.append(record, length);
        }
        VeerTemp_Close(&table);
        return records;
    }
    // What the screen reads of a table, checked to cost no file call.
    std::string Held(const char* name, DWORD length) {
        std::vector<char> records;
        const unsigned long long calls = PlatFileTally_Take().calls;
        EXPECT_TRUE(FeelHold_Load(name, length, &records));
        EXPECT_EQ(PlatFileTally_Take().calls, calls) << name << " read from the disk";
        return std::string(records.begin(), records.end());
    }
    void Same(const char* step) {
        SCOPED_TRACE(step);
        const std::string lines = Held(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN),
                          spots = Held(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN);
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(lines, File(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN));
        EXPECT_EQ(spots, File(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN));
    }
};

}  // namespace

// The screen's start reads its tables once; after that the page keys, the
// reveal clicks and the word table's changes read them from memory, and
// each file holds what the screen reads (a page with more lines than the
// last and one with fewer, a reveal mark, the current sentence's marks).
TEST_F(FeelHoldTest, TheTablesFilesHoldWhatTheScreenReads) {
    std::vector<FeelRow> rows(kFeelShort.begin(), kFeelShort.end());
    rows.push_back({"My grandmother walked slowly along the quiet river every morning before breakfast, and she "
                    "always stopped to watch the birds.",
                    "两行的译文。"});
    rows.insert(rows.end(), kFeelShort.begin(), kFeelShort.end());
    ASSERT_TRUE(Sentences(rows));
    ASSERT_TRUE(Words({{1, 0, "word", "wEd", "n. 词", ' ', ' '}, {6, 1, "grandmother", "", "n. 奶奶", 'Y', ' '}}));
    ASSERT_TRUE(Open());
    Same("the start");
    Press(VK_DOWN);
    Same("Down: the translation is current");
    Press(VK_NEXT);
    Press(VK_NEXT);
    Same("Page Down to the next page");
    int line = LineOf(gScreenSentCurr, 0);
    ASSERT_GE(line, 0);
    ASSERT_TRUE(FeelSentRankEast_Mark(dc_, gScreenSentCurr));
    Same("a translation revealed");
    EXPECT_EQ(Lines()[line].eastShown, 'Y');
    Press(VK_PRIOR);
    Press(VK_PRIOR);
    Same("Page Up back");
}

// A write that fails leaves the file as it was, and the screen then reads
// what the file holds, not what it meant to write.
TEST_F(FeelHoldTest, AFailedWriteOfTheWordTableIsNotRead) {
    ASSERT_TRUE(Sentences(kFeelShort));
    ASSERT_TRUE(Open());
    std::vector<char> spots;
    ASSERT_TRUE(FeelSpotAll_Load(&spots));
    ASSERT_FALSE(spots.empty());
    const std::string before(spots.begin(), spots.end());
    spots[FEEL_SPOT_SC] = spots[FEEL_SPOT_SC] == 'Y' ? ' ' : 'Y';
    BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
    EXPECT_FALSE(FeelSpotAll_Save(spots));
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_FALSE(FeelHold_Has(FEEL_SPOT_NAME));
    std::vector<char> read;
    ASSERT_TRUE(FeelSpotAll_Load(&read));
    EXPECT_EQ(std::string(read.begin(), read.end()), before);
    ASSERT_TRUE(FeelSpotAll_Save(spots));
    EXPECT_EQ(File(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN), std::string(spots.begin(), spots.end()));
    EXPECT_EQ(Held(FEEL_SPOT_NAME, FEEL_SPOT_RECORD_LEN), std::string(spots.begin(), spots.end()));
}

// The screen's end lets go of its tables: a table read after it comes from
// its file, whatever the screen held.
TEST_F(FeelHoldTest, NothingIsHeldOutsideTheScreen) {
    ASSERT_TRUE(Sentences(kFeelShort));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(FeelHold_Has(FEEL_RANK_NAME));
    Press(VK_ESCAPE);
    for (const char* name : {FEEL_RANK_NAME, FEEL_SPOT_NAME, FEEL_MARK_NAME, "DaisIcon.tmp"})
        EXPECT_FALSE(FeelHold_Has(name)) << name;
}
