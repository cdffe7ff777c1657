// The learner's records of the library kept on their sentences and words
// through the sentence editor's inserts and edits, as the dictation screen
// reads them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/body_jkname.h"
#include "frame/screen_slots.h"
#include "frame/win_push.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "records/loon_bead.h"
#include "records/loon_rare.h"
#include "records/loon_rope.h"
#include "records/loon_rush.h"
#include "records/loon_user.h"
#include "records/loon_yard.h"
#include "screens/maintenance/dupe_window.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

class DupeRankTest : public KeepTest {
protected:
    // The learner's work on sentences 0 to 3 and on "going" of sentence 4.
    void Work() {
        for (int s = 0; s <= 3; s++) ASSERT_TRUE(LoonRushVeerSent_Save(APP_LIBRARY, s));
        ASSERT_TRUE(LoonRushVeerCurr_Save(4));
        int isNew = 0;
        ASSERT_TRUE(LoonRopeSent_Rank(APP_LIBRARY, 3, &isNew));
        ASSERT_TRUE(LoonRopeSent_Rank(APP_LIBRARY, 4, &isNew));
        ASSERT_TRUE(LoonRareWord_Rank(APP_LIBRARY, 4, 3, "Y", "Y"));  // "going" core and new
        ASSERT_TRUE(LoonRareWord_Rank(APP_LIBRARY, 1, 0, "Y", " "));
        ASSERT_TRUE(LoonYardLoadSent_Init(APP_LIBRARY, 4));
        GnawCurrWord_Clear();
        snprintf(gGnawWordText, sizeof gGnawWordText, "go");
        snprintf(gGnawWordChin, sizeof gGnawWordChin, "v. 去");
        gGnawWordSentNumber = 4;
        gGnawWordPlace = 3;
        int first = 0;
        ASSERT_TRUE(LoonBeadWordWool_Save(1, &first));
    }
    std::string Keys(const char* table, DWORD length, int keyLen) {
        std::string out;
        for (const std::string& k : Records(table, length, keyLen)) out += k + "|";
        return out;
    }
};

TEST_F(DupeRankTest, InsertAndAWordDeletedKeepTheLearnersRecordsInPlace) {
    ASSERT_TRUE(Open());
    Work();
    char key[8];
    GnawGwjmOpusGust_Read(Library().c_str(), key);
    const std::string k = key;
    ASSERT_EQ(Keys("Rope", LOON_ROPE_RECORD_LEN, 10), k + "   3|" + k + "   4|");
    // A new sentence before sentence 3.
    for (int i = 0; i < 3; i++) Press(VK_DOWN);
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
    EditorClick(DUPE_PUSH_AFTER);
    EditorText("Inserted here.");
    EditorClick(DUPE_PUSH_SAVE);
    ASSERT_EQ(gDupeOpen, 0);
    ASSERT_EQ(English(3), "Inserted here.");
    // "Where are you going?" is sentence 5 now: "are" goes, "going" moves
    // from place 3 to place 2 with its record and its marks.
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_EQ(gScreenSentCurr, 5);
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_EDIT));
    EditorText("Where you going?");
    EditorClick(DUPE_PUSH_SAVE);
    ASSERT_EQ(gDupeOpen, 0);
    EXPECT_EQ(Words(), (std::vector<std::string>{"0:1:walk:walk", "2:1:look:look after", "2:4:children:child",
                                                 "5:2:going:go"}));
    // The stretch and the current sentence of the dictation follow.
    int first = -1, last = -1, current = -1;
    EXPECT_TRUE(LoonRushVeerSpan_Read(APP_LIBRARY, &first, &last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
    EXPECT_TRUE(LoonRushVeerCurr_Read(&current));
    EXPECT_EQ(current, 5);
    // The sentences written right, the word marks and the learned word.
    EXPECT_EQ(Keys("Rope", LOON_ROPE_RECORD_LEN, 10), k + "   4|" + k + "   5|");
    EXPECT_EQ(Keys("Rare", LOON_RARE_RECORD_LEN, 14), k + "   1 0Y |" + k + "   5 2YY|");
    EXPECT_EQ(Records("Bead", LOON_BEAD_RECORD_LEN, 145).back().substr(131, 12), k + "   5 3");
    std::vector<std::string> yard = Records("Yard", LOON_YARD_RECORD_LEN, 22);
    ASSERT_FALSE(yard.empty());
    EXPECT_EQ(yard.back().substr(18, 4), "   5");
}

TEST_F(DupeRankTest, WithoutALearnerTheLibraryStillChanges) {
    ASSERT_TRUE(Open());
    gLoonUserFile[0] = 0;
    ASSERT_TRUE(Editor(KEEP_PUSH_MENU_INSE));
    EditorText("Nobody is logged in.");
    EditorClick(DUPE_PUSH_SAVE);
    EXPECT_EQ(gDupeOpen, 0);
    EXPECT_EQ(English(1), "Nobody is logged in.");
}

}  // namespace
