// Word states: the difficulty rules, the automatic turn into a new word,
// the sentence's Yard record in the personal file, the three ways of
// entering a sentence and the syllabus points of a right word.
#include <gtest/gtest.h>

#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "records/loon_config.h"
#include "records/loon_rare.h"
#include "records/loon_study.h"
#include "records/loon_yard.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_yard.h"
#include "tests/dictation/veer_fixture.h"

// Runs the dictation screen's word states against the sentence's record in the personal file.
// SetUp opens the screen for each test. Most tests then enter a sentence, change it by key presses
// or direct writes, and read the result back: Difficulty, State and Field look at the word table
// on the screen, YardPart at the record. Hard_Set and VeerSpotField_Write touch the table alone
// and YardWrite the record alone, so the two can be made to differ before VeerYardSpot_Init loads
// the record or VeerYardSpot_Save stores the table.
class VeerYardTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(Open());
    }
    // Right-aligns the number in its two columns, so 5 is stored as " 5". Keep difficulty within 0
    // to 99, since the field takes exactly two characters.
    void Hard_Set(int index, int difficulty) {
        char pair[4];
        snprintf(pair, sizeof pair, "%2d", difficulty);
        ASSERT_TRUE(VeerSpotField_Write(index, VEER_SPOT_CC_AT, 2, pair));
    }
    // Columns count from 0. substr throws when at lies past the end, so a record that is too short
    // fails the test instead of reading as blank.
    std::string YardPart(int at, int width) { return Yard().substr((size_t)at, (size_t)width); }
};

TEST_F(VeerYardTest, DifficultyMovesByTheRules) {
    struct Case {
        int from, kind, to;
    };
    // A wrong answer adds less the harder the word already is: 10 at 0, 7 at 50, 2 at 95. A right
    // one takes off 10 and stops at 0, as the row from 5 shows.
    const Case cases[] = {
        {0, VEER_HARD_SHOW, 15},  {0, VEER_HARD_WRONG, 10}, {50, VEER_HARD_WRONG, 57}, {50, VEER_HARD_RIGHT, 40},
        {90, VEER_HARD_SHOW, 96}, {5, VEER_HARD_RIGHT, 0},  {95, VEER_HARD_WRONG, 97}, {0, VEER_HARD_PHONE, 7},
        {40, VEER_HARD_HEAR, 44}, {40, VEER_HARD_MEAN, 43},
    };
    // With the switch off, the high values below test the difficulty alone and turn no word new.
    ASSERT_TRUE(LoonConfig_Save("[逆向转为生词]", "Off"));
    // VeerCurrWordHard_Vary takes no index and works on the current word, which must be the one
    // Hard_Set writes.
    gListTwoCurr = 0;
    for (const Case& c : cases) {
        Hard_Set(0, c.from);
        // -1 is neither answer, so a call that leaves the flag unset fails.
        int changed = -1;
        VeerCurrWordHard_Vary(c.kind, &changed);
        EXPECT_EQ(Difficulty(0), c.to) << c.from << " kind " << c.kind;
        EXPECT_EQ(changed, c.to != c.from);
    }
}

TEST_F(VeerYardTest, ShowingTheWordTwiceCountsOnce) {
    ASSERT_TRUE(Enter(0));
    Start();
    Press(VK_F1);
    EXPECT_EQ(Difficulty(0), 15);
    EXPECT_EQ(gVeerInfoKind, 1);
    // A second count would lift the value above 15.
    Press(VK_F1);
    EXPECT_EQ(Difficulty(0), 15);
    Press(VK_F2);  // the phonetic: nothing more once the word was shown
    Press(VK_F4);
    EXPECT_EQ(Difficulty(0), 15);
    // The peek itself still works; only its cost is dropped.
    EXPECT_EQ(gVeerInfoKind, 4);
}

TEST_F(VeerYardTest, ThePhoneticPeekBringsTheHintLineUpToDate) {
    ASSERT_TRUE(Enter(0));  // "hello" has a phonetic
    Start();
    ASSERT_TRUE(HintShows("听懂的词写出来，听不懂的先空着"));
    // The line on the screen still shows the earlier hint, so finding this text after F2 proves
    // that the peek redrew it from the buffer.
    snprintf(gVeerHintText, sizeof gVeerHintText, "%s", "stale");  // kept, not yet drawn
    Press(VK_F2);
    ASSERT_EQ(gVeerInfoKind, 2);
    EXPECT_TRUE(HintShows("stale"));
}

TEST_F(VeerYardTest, AHardWordTurnsNewWhenTheSwitchIsOn) {
    struct Case {
        const char* turn;
        int word;
    };
    // Each setting gets its own word, so the fresh entry at the end can tell the marked word from
    // the unmarked one.
    for (const Case& c : {Case{"Off", 0}, Case{"On", 1}}) {
        ASSERT_TRUE(Enter(0));
        ASSERT_TRUE(LoonConfig_Save("[逆向转为生词]", c.turn));
        ASSERT_TRUE(LoonConfig_Save("[逆向成生词线]", "3"));
        gListTwoCurr = c.word;
        Hard_Set(c.word, 28);
        // No mark may exist beforehand, or the "S" below would not prove that the save set it.
        ASSERT_EQ(Field(c.word, VEER_SPOT_SC_AT, 1), "") << c.turn;
        ASSERT_TRUE(VeerCurrWordHard_Save(38));
        bool on = std::string(c.turn) == "On";
        EXPECT_EQ(Field(c.word, VEER_SPOT_SC_AT, 1), on ? "S" : "") << c.turn;
        EXPECT_EQ(YardPart(LOON_YARD_SC_AT + c.word, 1), on ? "S" : " ") << c.turn;
        // The difficulty is stored whatever the switch says. Each word has two columns here, so
        // word 1 starts at offset 2, while its mark above takes a single column.
        EXPECT_EQ(YardPart(LOON_YARD_NXND_AT + 2 * c.word, 2), "38") << c.turn;
    }
    // The learner's mark is kept in Rare: a fresh entry of the sentence has it.
    ASSERT_TRUE(Enter(0));
    EXPECT_EQ(Field(1, VEER_SPOT_SC_AT, 1), "S");
    EXPECT_EQ(Field(0, VEER_SPOT_SC_AT, 1), "");
}

TEST_F(VeerYardTest, TheYardRecordFollowsEachVerdict) {
    ASSERT_TRUE(Enter(0));  // "Hello world."
    Start();
    Type("helo");
    Press(VK_RETURN);
    EXPECT_EQ(YardPart(LOON_YARD_NXXC_AT, 2), "CN");
    // Word 0 went from 0 to 10 by the wrong answer; word 1 is still at " 0".
    EXPECT_EQ(YardPart(LOON_YARD_NXND_AT, 4), "10 0");
    Press(VK_RETURN);  // on to "world", then back with Tab
    Press(VK_TAB);
    ASSERT_EQ(gListTwoCurr, 0);
    Type("Hello");  // over the prefilled wrong text: right at once
    EXPECT_EQ(State(0), 'Y');
    EXPECT_EQ(YardPart(LOON_YARD_NXXC_AT, 1), "Y");
    EXPECT_EQ(YardPart(LOON_YARD_NXND_AT, 2), " 0");
    // Sentence number in four columns, word count in three, both right-aligned.
    EXPECT_EQ(YardPart(LOON_YARD_JX_AT, 4), "   0");
    EXPECT_EQ(YardPart(LOON_YARD_CS_AT, 3), "  2");
}

TEST_F(VeerYardTest, OnlyAcceptedCharactersAreCopied) {
    ASSERT_TRUE(Enter(0));
    ASSERT_TRUE(YardWrite(LOON_YARD_NXND_AT, "-5  "));   // a negative pair, a blank pair
    ASSERT_TRUE(YardWrite(LOON_YARD_NXXC_AT, "x-"));     // an unknown state, a known one
    // Table values unlike those in the record show which pairs get copied: 30 survives, 20 is
    // overwritten.
    Hard_Set(0, 30);
    Hard_Set(1, 20);
    ASSERT_TRUE(VeerYardSpot_Init(0));
    EXPECT_EQ(Difficulty(0), 30) << "a negative pair keeps the table's value";
    EXPECT_EQ(Difficulty(1), 0) << "a blank pair reads 0";
    EXPECT_EQ(State(0), 'N');
    EXPECT_EQ(State(1), '-');
}

TEST_F(VeerYardTest, ARecordOfAnotherSentenceIsReset) {
    ASSERT_TRUE(Enter(0));
    // The record now claims sentence 3 while sentence 0 is loaded, and that mismatch triggers the
    // reset.
    ASSERT_TRUE(YardWrite(LOON_YARD_JX_AT, "   3"));
    ASSERT_TRUE(YardWrite(LOON_YARD_NXXC_AT, "YY"));
    ASSERT_TRUE(VeerYardSpot_Init(0));
    EXPECT_EQ(YardPart(LOON_YARD_JX_AT, 4), "   0");
    EXPECT_EQ(YardPart(LOON_YARD_NXXC_AT, 2), "NN");
    EXPECT_EQ(State(0), 'N');
    EXPECT_EQ(State(1), 'N');
}

TEST_F(VeerYardTest, AStoredWordCountThatDiffersIsNotResetAgain) {
    // "It's (not) mine, is it?": the library counts its words its own way;
    // the record takes the screen's five words and keeps their states.
    ASSERT_TRUE(Enter(4));
    EXPECT_EQ(gListThreeCount, 5);
    EXPECT_EQ(YardPart(LOON_YARD_CS_AT, 3), "  5");
    // Serves as a tracer: a reset during the next load would turn it back to 'N'.
    ASSERT_TRUE(VeerSpotField_Write(2, VEER_SPOT_CZ_AT, 1, "Y"));
    ASSERT_TRUE(VeerYardSpot_Save());
    ASSERT_TRUE(VeerYardSpot_Init(4));
    EXPECT_EQ(State(2), 'Y');
}

TEST_F(VeerYardTest, ReviewingNeedsAHardWord) {
    ASSERT_TRUE(Enter(0));
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN, "helo"));
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_CZ_AT, 1, "Y"));
    ASSERT_TRUE(VeerSpotField_Write(1, VEER_SPOT_CZ_AT, 1, "Y"));
    // Entering a sentence reads the record, so the table has to be stored first.
    ASSERT_TRUE(VeerYardSpot_Save());
    EXPECT_EQ(VeerInto_Sent(dc_, 2, 0), 0) << "no word of 10 or more";
    EXPECT_EQ(State(0), 'Y');
    EXPECT_EQ(State(1), 'Y');
    EXPECT_EQ(Field(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN), "") << "the wrong texts are cleared";
    // With a hard word the review asks it again, and only it.
    ASSERT_TRUE(YardWrite(LOON_YARD_NXND_AT, "12"));
    EXPECT_EQ(VeerInto_Sent(dc_, 2, 0), 1);
    // Only word 0 got "12", which reaches the limit of 10; word 1 keeps its lower value and stays
    // right.
    EXPECT_EQ(State(0), 'N');
    EXPECT_EQ(State(1), 'Y');
    int step = 0;
    EXPECT_TRUE(LoonYardVeerStep_Read(&step));
    EXPECT_EQ(step, 2);
}

TEST_F(VeerYardTest, WritingAgainRaisesThePassCountUpToNine) {
    ASSERT_TRUE(Enter(0));
    int passes = 0;
    ASSERT_TRUE(VeerInto_Sent(dc_, 3, 0));
    ASSERT_TRUE(LoonYardVeerBite_Read(&passes));
    EXPECT_EQ(passes, 2);
    // Jumps to the upper limit directly instead of entering the sentence seven more times.
    ASSERT_TRUE(LoonYardVeerBite_Save(9));
    ASSERT_TRUE(VeerInto_Sent(dc_, 3, 0));
    ASSERT_TRUE(LoonYardVeerBite_Read(&passes));
    EXPECT_EQ(passes, 9);
    EXPECT_EQ(State(0), 'N');
}

TEST_F(VeerYardTest, SyllabusPointsFollowTheStepAndThePeeks) {
    ASSERT_TRUE(Enter(0));
    struct Case {
        int step, peek, right, points;
    };
    // Without a peek a right word earns 10, 3 or 5 points in steps 1, 2 and 3. A peek cuts this to
    // 1 in both steps tried, and a wrong word earns 0.
    const Case cases[] = {{1, 0, 1, 10}, {2, 0, 1, 3}, {3, 0, 1, 5}, {1, 1, 1, 1}, {3, 1, 1, 1}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(LoonYardVeerStep_Save(c.step));
        gScreenPush[VEER_PUSH_SAKE_VOICE].On = c.peek;
        gVeerWordRight = c.right;
        int points = -1;
        ASSERT_TRUE(VeerSpellWordSkip_Take(&points));
        EXPECT_EQ(points, c.points) << "step " << c.step << " peek " << c.peek << " right " << c.right;
    }
}
