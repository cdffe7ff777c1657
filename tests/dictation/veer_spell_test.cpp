// Word input: the likeness measure, guessing the word being typed, the
// verdicts and their marks, going on to the next word.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

// The score must not depend on the order of the two texts, so each pair is measured both ways
// round against one expected value.
TEST(VeerLike, ScoresTheWorkedExamples) {
    struct Case {
        const char *a, *b;
        int score;
    };
    // The guessing tests below lean on these figures: "hte" at 56 is too weak to move the current
    // word, "wrold" at 74 is enough. A capital alone costs 4 points, so "Hello" is near "hello"
    // but not equal to it.
    const Case cases[] = {{"helo", "hello", 77}, {"wrd", "word", 71}, {"wrold", "world", 74}, {"th", "the", 60},
                          {"hte", "the", 56},    {"Hello", "hello", 96}, {"cat", "dog", 0},   {"word", "word", 100}};
    for (const Case& c : cases) {
        // -1 matches no expected score, so a call that wrote nothing would fail even for "cat" and
        // "dog", where 0 is right.
        int score = -1;
        VeerSpellLike_Score(c.a, c.b, &score);
        EXPECT_EQ(c.score, score) << c.a << " " << c.b;
        VeerSpellLike_Score(c.b, c.a, &score);
        EXPECT_EQ(c.score, score) << "the measure is symmetric: " << c.b << " " << c.a;
    }
}

class VeerSpellTest : public VeerTest {
protected:
    // A fatal failure here keeps the test body from running. The sentence is not entered yet,
    // because the tests use different ones.
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(Open());
    }
    std::string Typed() { return gDrumEditSlot[0].text; }
};

// Enter works in two steps: the first judges "helo" as wrong, the second goes on. With nothing
// written before, "world" comes next (row 1). With "world" already right, only the failed word is
// left, so row 0 comes back at once and the hint calls it the last word.
TEST_F(VeerSpellTest, TheHintLineFollowsTheWordAfterAWrongOne) {
    struct Case {
        const char* name;
        const char* before;  // written right first
        const char* hint;    // after going on from the wrong "helo"
        int next;
    };
    const Case cases[] = {{"two goal words left", "", "继续写听懂的词", 1},
                          {"one goal word left", "world ", "最后一个词", 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Enter(0));  // "Hello world."
        Start();
        // In the second case "world" is taken as soon as it is complete, and the space after it
        // goes on, which brings row 0 back as the next assertion requires.
        Type(c.before);
        ASSERT_EQ(gListTwoCurr, 0) << c.name;
        Type("helo");
        Press(VK_RETURN);
        ASSERT_EQ(gVeerWordRight, 0) << c.name;
        EXPECT_TRUE(HintShows("拼写有误，按空格键或回车键继续")) << c.name;
        Press(VK_RETURN);  // go on
        ASSERT_EQ(gVeerWordJudged, 0) << c.name;
        EXPECT_EQ(gListTwoCurr, c.next) << c.name;
        EXPECT_TRUE(HintShows(c.hint)) << c.name;
        Click(660, 540);  // Pause
    }
}

TEST_F(VeerSpellTest, GuessingFollowsTheWordBeingTyped) {
    ASSERT_TRUE(Enter(1));  // "hello the world"
    Start();
    ASSERT_EQ(gListTwoCurr, 0);
    Type("hte");  // 56 for "the": not likely enough, "hello" stays
    EXPECT_EQ(gListTwoCurr, 0);
    // The score is kept in the row of "the" although that row was not chosen, which proves that
    // the guess ran and was turned down.
    EXPECT_EQ(Field(1, VEER_SPOT_XS_AT, 3), "56");
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, 2) << "Esc on typed text clears it, the screen stays";
    EXPECT_EQ(Typed(), "");
    Type("wrold");
    EXPECT_EQ(gListTwoCurr, 2);
    EXPECT_EQ(Field(2, VEER_SPOT_XS_AT, 3), "74");
}

TEST_F(VeerSpellTest, ATextThatStillFitsKeepsTheCurrentWord) {
    ASSERT_TRUE(Enter(1));
    Start();
    Type("helo");  // same first letter, 77
    EXPECT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(Field(0, VEER_SPOT_XS_AT, 3), "0") << "no guess ran";
    Type("xxx");  // "heloxxx" is longer than "hello": guessed again
    EXPECT_NE(Field(0, VEER_SPOT_XS_AT, 3), "0");
}

TEST_F(VeerSpellTest, OfEqualBestRowsTheFirstWins) {
    int row = -1;
    ASSERT_TRUE(Enter(1));
    // "world" matches word 2 exactly; "hello" ranks below; a tie of two
    // words of the same text keeps the first.
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN, "world"));
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN, "world"));
    // Rows 0 and 2 now both read "world", so the lower index has to win the tie.
    ASSERT_TRUE(VeerSpell_Guess("world", &row));
    EXPECT_EQ(row, 0);
    ASSERT_TRUE(VeerSpell_Guess("cat", &row));
    // The variable still held 0 from the call before, so -1 shows that the guess itself reports
    // that no row is likely enough, while still returning true.
    EXPECT_EQ(row, -1);
}

TEST_F(VeerSpellTest, CaseIsForgivenUnlessTheSwitchAsksForIt) {
    ASSERT_TRUE(Enter(0));  // "Hello world."
    Start();
    Type("hello");  // accepted at once: same letters
    EXPECT_EQ(gVeerWordJudged, 1);
    EXPECT_EQ(gVeerWordRight, 1);
    EXPECT_STREQ(gVeerHintText, "注意大小写。按空格键或回车键继续");
    EXPECT_EQ(State(0), 'Y');
}

TEST_F(VeerSpellTest, WithTheCaseSwitchOnTheWrongCaseIsWrongAtOnce) {
    ASSERT_TRUE(LoonConfig_Save("[逆向大小]", "On"));
    ASSERT_TRUE(Enter(0));
    gScreenPush[VEER_PUSH_CASE].On = 1;
    Start();
    // Counted just before typing, so that sounds made by entering and starting cannot satisfy the
    // check at the end.
    int sounds = PlatHeadless_SoundCount();
    Type("hello");
    EXPECT_EQ(gVeerWordJudged, 1);
    EXPECT_EQ(gVeerWordRight, 0);
    EXPECT_STREQ(gVeerHintText, "拼写有误，按空格键或回车键继续");
    EXPECT_EQ(State(0), 'C');
    EXPECT_EQ(Field(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN), "hello");
    EXPECT_GT(PlatHeadless_SoundCount(), sounds) << "VubVeNo.wav";
}

// What a space does depends on the state: with no text it is ignored, after typed text it judges,
// and after a verdict it goes on to the next word.
TEST_F(VeerSpellTest, ASpaceJudgesOnlyATypedWord) {
    ASSERT_TRUE(Enter(0));
    Start();
    Type(" ");
    EXPECT_EQ(gVeerWordJudged, 0);
    Type("helo ");
    EXPECT_EQ(gVeerWordJudged, 1);
    EXPECT_EQ(gVeerWordRight, 0);
    EXPECT_EQ(State(0), 'C');
    // A space after the judged word goes on: "world" is next.
    Type(" ");
    EXPECT_EQ(gVeerWordJudged, 0);
    EXPECT_EQ(gListTwoCurr, 1);
}

TEST_F(VeerSpellTest, EnterOnTheUnchangedWrongTextDoesNothing) {
    ASSERT_TRUE(Enter(0));
    Start();
    Type("helo");
    Press(VK_RETURN);
    ASSERT_EQ(gVeerWordJudged, 1);
    Press(VK_RETURN);  // goes on; the wrong word comes back after "world"
    ASSERT_EQ(gVeerWordJudged, 0);
    ASSERT_EQ(gListTwoCurr, 1);
    Type("world");  // right: accepted at once
    ASSERT_EQ(State(1), 'Y');
    Type(" ");
    ASSERT_EQ(gListTwoCurr, 0);
    EXPECT_EQ(Typed(), "helo") << "prefilled with the last wrong text";
    Press(VK_RETURN);
    EXPECT_EQ(gVeerWordJudged, 0) << "the same wrong text is not judged again";
    // The caret has to stand at the end for Back to take the "o" off "helo"; the "p" then makes
    // "help", which differs from the stored text and so is judged.
    Press(VK_END);
    Press(VK_BACK);
    Type("p");
    Press(VK_RETURN);
    EXPECT_EQ(gVeerWordJudged, 1);
    EXPECT_EQ(Field(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN), "help");
}

// Twenty-five letters are typed, so the last five, "uvwxy", are missing from the stored text.
TEST_F(VeerSpellTest, ALongWrongTextIsStoredAsItsFirstTwenty) {
    ASSERT_TRUE(Enter(0));
    Start();
    Type("abcdefghijklmnopqrstuvwxy");
    Press(VK_RETURN);
    EXPECT_EQ(Field(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN), "abcdefghijklmnopqrst");
}

TEST_F(VeerSpellTest, WrongLettersAreBoxed) {
    ASSERT_TRUE(Enter(0));
    gScreenPush[VEER_PUSH_MATCH].On = 0;  // "Hello" would be taken at once
    Start();
    Type("Helloo");  // one box over the extra letter
    Press(VK_RETURN);
    ASSERT_EQ(gVeerWordRight, 0);
    const COLORREF box = RGB(255, 128, 128);
    const int y = gListTwoArea.top - 4;
    // Counts pixels of the box colour along one row above the word area, not boxes, so the result
    // is only good for telling some from none.
    auto boxes = [&]() {
        int n = 0;
        for (int x = gListTwoArea.left; x < gListTwoArea.right; x++) n += PlatHeadless_Pixel(wnd_, x, y) == box;
        return n;
    };
    const int longer = boxes();
    EXPECT_GT(longer, 0);
    Press(VK_RETURN);
    Type(" ");  // past "world" (not written) and back to "Hello"
    Press(VK_TAB);
    ASSERT_EQ(gListTwoCurr, 0);
    // The field comes back filled with the wrong text "Helloo", and six Backs empty it.
    for (int i = 0; i < 6; i++) Press(VK_BACK);
    Type("He");  // three missing letters: three boxes after it
    Press(VK_RETURN);
    ASSERT_EQ(gVeerWordJudged, 1);
    ASSERT_EQ(gVeerWordRight, 0);
    int edges = 0;
    // This row lies ten pixels lower and crosses the boxes' upright sides alone, one pixel for
    // each side: "He" lacks "l", "l" and "o", so 3 boxes give 6.
    for (int x = gListTwoArea.left; x < gListTwoArea.right - 1; x++)
        edges += PlatHeadless_Pixel(wnd_, x, y + 10) == box;
    EXPECT_EQ(edges, 6) << "three boxes, two upright edges each";
}

// The words may be written in any order: "world" moves the current word from row 0 to row 1, and
// the space then leads back to "Hello". The last verdict marks the sentence done while the run is
// still on; only the next key ends the run and disables the start button.
TEST_F(VeerSpellTest, TheWholeSentenceWrittenRevealsTheTranslation) {
    ASSERT_TRUE(Enter(0));
    Start();
    Type("world");
    EXPECT_EQ(gListTwoCurr, 1) << "guessed";
    EXPECT_EQ(gVeerWordJudged, 1) << "right: accepted at once";
    Type(" ");
    Type("Hello");
    EXPECT_EQ(gVeerSentDone, 1);
    EXPECT_EQ(gVeerStarted, 1) << "the last word stays shown as judged";
    Png("veer_done.png");
    Type(" ");
    EXPECT_EQ(gVeerStarted, 0);
    EXPECT_EQ(gScreenPush[VEER_PUSH_START].Enabled, 0);
}
