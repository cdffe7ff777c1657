// The working tables of a sentence: its display lines ("VeerRank.tmp") and
// its words ("VeerSpot.tmp"), byte for byte, and the goal-word walks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/body_jkname.h"
#include "frame/body_look.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/file/base_file_test.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_sent.h"
#include "platform/file_tally.h"
#include "records/loon_rush.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spot.h"
#include "tests/dictation/veer_fixture.h"

// Every test starts with the screen already open, so it only has to enter a sentence. Records goes
// to the file itself, which lets a test compare stored bytes with what the screen's own functions
// report.
class VeerTableTest : public VeerTest {
protected:
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(Open());
    }
    // The records of a working table, without its header.
    std::vector<std::string> Records(const char* name, size_t length) {
        // The header keeps its numbers low byte first: the record count from byte 4 and its own
        // length at bytes 8 and 9. The unsigned casts matter because a plain char may be signed,
        // and a byte above 0x7F would then spoil the sum.
        std::string bytes = TestHostFile_Read(TestProgram_Path("Temp", name));
        std::vector<std::string> out;
        if (bytes.size() < 32) return out;
        size_t header = (unsigned char)bytes[8] | (unsigned char)bytes[9] << 8;
        size_t count = (unsigned char)bytes[4] | (unsigned char)bytes[5] << 8 | (unsigned char)bytes[6] << 16;
        // Stops at the last whole record, so a file shorter than its count claims gives fewer
        // records and fails the caller's size check instead of giving a partial one.
        for (size_t i = 0; i < count && header + (i + 1) * length <= bytes.size(); i++)
            out.push_back(bytes.substr(header + i * length, length));
        return out;
    }
    // Counts bytes, not characters, which matters for Chinese text, and cuts a text longer than n
    // as well as filling a shorter one.
    static std::string Pad(std::string text, size_t n) {
        text.resize(n, ' ');
        return text;
    }
    // Builds the first five characters of a display line: a blank flag, the kind and the width in
    // three places. A width of 97 gives " Y 97", so the text begins at offset 5.
    static std::string Head(char kind, const char* text, const char* font) {
        char head[8];
        snprintf(head, sizeof head, " %c%3d", kind, DupeFontText_Width(nullptr, text, font));
        return head;
    }
    // Replaces sentence n of the library before it is entered.
    bool Sentence_Put(int n, const char* english, const char* chinese) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "%s", english);
        snprintf(gGnawSentChin, sizeof gGnawSentChin, "%s", chinese);
        // The sentence number counts from 0 but the library record from 1, so sentence 1 is
        // written to record 2.
        gGnawSentNumber = n;
        if (!GnawFillOne_Sent(TestProgram_Path("Sentence", APP_LIBRARY).c_str(), n + 1)) return false;
        BodyLook_Move();  // the test's own change: the screen's look takes it
        return true;
    }
};

TEST_F(VeerTableTest, ASentenceThatFitsGivesOneLineOfEach) {
    ASSERT_TRUE(Enter(0));
    std::vector<std::string> lines = Records(VEER_RANK_NAME, VEER_RANK_RECORD_LEN);
    ASSERT_EQ(lines.size(), 2u);
    // The whole record is compared: five characters of head, then the text padded to 100, so a
    // shifted column fails here too.
    EXPECT_EQ(lines[0], Head('Y', "Hello world.", "Roman24") + Pad("Hello world.", 100));
    char chin[8];
    snprintf(chin, sizeof chin, " N%3d", 0);
    EXPECT_EQ(lines[1].substr(0, 2), " N");
    EXPECT_EQ(lines[1].substr(5), Pad("你好，世界。", 100));
    std::string head = TestHostFile_Read(TestProgram_Path("Temp", VEER_RANK_NAME)).substr(0, 12);
    EXPECT_EQ((unsigned char)head[0], 0x07) << "a working table";
    // Only the low byte of the record length is looked at, so this holds as long as the length is
    // below 256.
    EXPECT_EQ((unsigned char)head[10], VEER_RANK_RECORD_LEN);
    EXPECT_EQ(gListTwoCount, 2);
}

TEST_F(VeerTableTest, AnEmptyTranslationStillGivesItsLine) {
    ASSERT_TRUE(Enter(4));
    std::vector<std::string> lines = Records(VEER_RANK_NAME, VEER_RANK_RECORD_LEN);
    ASSERT_EQ(lines.size(), 2u);
    // The line is kept with width 0 and 100 blanks, so the English line is still followed by a
    // translation line.
    EXPECT_EQ(lines[1], " N  0" + Pad("", 100));
}

TEST_F(VeerTableTest, ALongSentenceBreaksAtBlanksAndLosesNothing) {
    ASSERT_TRUE(Enter(3));
    std::vector<std::string> lines = Records(VEER_RANK_NAME, VEER_RANK_RECORD_LEN);
    ASSERT_GE(lines.size(), 4u);
    std::string joined;
    int english = 0;
    for (const std::string& line : lines) {
        if (line[1] != 'Y') break;
        std::string text = line.substr(5);
        // Padding and the blank at a cut look alike in the record, so all trailing blanks go
        // first. A line of blanks only becomes empty, as npos + 1 is 0.
        text.erase(text.find_last_not_of(' ') + 1);
        // Here english is still the index of the current line, so this looks at the next one. It
        // exists for the last English line too, because a translation line follows it.
        if (lines[english + 1][1] == 'Y') text += ' ';  // the blank it was cut at
        EXPECT_EQ(line.substr(0, 5), Head('Y', text.c_str(), "Roman24")) << "the width counts the blank";
        joined += text;
        english++;
    }
    EXPECT_GE(english, 2);
    EXPECT_EQ(joined, kVeerSentences[3]);
    // The second line's words go on numbering from the first's.
    int first = -1;
    // Finds the first word whose line number is 1, that is, on the second display line. A result
    // of -1 would mean no such word, and 0 that the first line had none; the assertion below rules
    // out both.
    for (int i = 0; i < gListThreeCount && first < 0; i++)
        if (Field(i, VEER_SPOT_HS_AT, 2) == "1") first = i;
    ASSERT_GT(first, 0);
    // The word number equals the index in the whole table, so it does not restart at 0 on a new
    // line.
    EXPECT_EQ(Field(first, VEER_SPOT_CX_AT, 2), std::to_string(first));
    EXPECT_EQ(Field(first - 1, VEER_SPOT_HS_AT, 2), "0");
}

TEST_F(VeerTableTest, AWordWiderThanTheLineIsCut) {
    std::string giant(60, 'm');
    ASSERT_TRUE(Sentence_Put(1, ("A " + giant + " end").c_str(), "一个很长的词"));
    ASSERT_TRUE(Enter(1));
    std::vector<std::string> lines = Records(VEER_RANK_NAME, VEER_RANK_RECORD_LEN);
    std::string joined;
    for (const std::string& line : lines) {
        if (line[1] != 'Y') break;
        std::string text = line.substr(5);
        // The padding is taken off before measuring, since 100 columns of blanks would add to the
        // width.
        EXPECT_LE(DupeFontText_Width(nullptr, text.substr(0, text.find_last_not_of(' ') + 1).c_str(), "Roman24"),
                  VEER_RANK_WIDTH);
        joined += text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // The pieces are joined with nothing between them, so a word cut across lines comes together
    // again, and a run of 30 of its 60 letters must be found.
    EXPECT_NE(joined.find(giant.substr(0, 30)), std::string::npos);
    // Word 0 is "A", so the long word is word 1. Its field holds 20 characters and keeps the first
    // 20 of the 60.
    EXPECT_EQ(Field(1, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), std::string(20, 'm')) << "the word as written: 20";
}

TEST_F(VeerTableTest, WordsAreStoredWithoutTheirMarks) {
    ASSERT_TRUE(Enter(4));  // "It's (not) mine, is it?"
    // Brackets, comma and question mark are dropped, but the apostrophe inside "It's" belongs to
    // the word and stays.
    const char* words[] = {"It's", "not", "mine", "is", "it"};
    ASSERT_EQ(gListThreeCount, 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(Field(i, VEER_SPOT_YC_AT, VEER_SPOT_YC_LEN), words[i]);
        EXPECT_EQ(Field(i, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN), words[i]) << "no word records: the written word";
        EXPECT_EQ(Field(i, VEER_SPOT_CY_AT, VEER_SPOT_CY_LEN), "");
    }
}

TEST_F(VeerTableTest, ARecordHoldsItsPlaceAndLibraryData) {
    ASSERT_TRUE(Enter(0));
    std::vector<std::string> words = Records(VEER_SPOT_NAME, VEER_SPOT_RECORD_LEN);
    ASSERT_EQ(words.size(), 2u);
    int hello = DupeFontText_Width(nullptr, "Hello", "Roman24");
    int space = DupeFontText_Width(nullptr, "Hello ", "Roman24");
    int world = DupeFontText_Width(nullptr, "world", "Roman24");
    char place[32];
    snprintf(place, sizeof place, " 0%3d%3d-", 248, 248 + hello);
    EXPECT_EQ(words[0].substr(0, 32), "  0" + Pad("Hello", 20) + place);
    // These three fields fill bytes 32 to 131. The ten bytes after them are not compared, and the
    // next check starts at 142.
    EXPECT_EQ(words[0].substr(32, 100), Pad("hello", 30) + Pad("he'lou", 30) + Pad("int. 你好", 40));
    EXPECT_EQ(words[0].substr(142), "  0N 0" + Pad("", 20) + " ");
    // The second word starts where "Hello " ends, measured with its blank, so the gap between two
    // words is part of the position.
    snprintf(place, sizeof place, " 0%3d%3d-", 248 + space, 248 + space + world);
    EXPECT_EQ(words[1].substr(1, 31), " 1" + Pad("world", 20) + place);
}

TEST_F(VeerTableTest, AWordGroupIsMarked) {
    ASSERT_TRUE(Enter(2));  // "Please look after the children."
    // The group is stored at its first word, "look", which is word 1. Z marks it, while a single
    // word such as "children" has "-" and its own standard form, "child".
    EXPECT_EQ(Field(1, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN), "look after");
    EXPECT_EQ(Field(1, VEER_SPOT_XC_AT, 1), "Z");
    EXPECT_EQ(Field(4, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN), "child");
    EXPECT_EQ(Field(4, VEER_SPOT_XC_AT, 1), "-");
    // This sentence has word records, so a word without one stays empty. In a sentence with none
    // at all the written word is used instead.
    EXPECT_EQ(Field(0, VEER_SPOT_DC_AT, VEER_SPOT_DC_LEN), "") << "no record at its place: no standard word";
}

TEST_F(VeerTableTest, GoalWalksWrapAndEnd) {
    ASSERT_TRUE(Enter(1));  // three words, all to write
    int index = -1;
    // The walk starts from gListTwoCurr, here the last of words 0 to 2, so the next goal can only
    // be found by going round.
    gListTwoCurr = 2;
    ASSERT_TRUE(VeerGoalNum_Next(&index));
    EXPECT_EQ(index, 0) << "wraps to the first";
    gListTwoCurr = 0;
    ASSERT_TRUE(VeerGoalNum_Back(&index));
    EXPECT_EQ(index, 2) << "back wraps to the last";
    // A word whose field at VEER_SPOT_CZ_AT is Y is no longer a goal. With 0 and 2 marked, only
    // word 1 is left.
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_CZ_AT, 1, "Y"));
    ASSERT_TRUE(VeerSpotField_Write(2, VEER_SPOT_CZ_AT, 1, "Y"));
    gListTwoCurr = 1;
    ASSERT_TRUE(VeerGoalNum_Next(&index));
    EXPECT_EQ(index, 1) << "the only goal word left is the current one";
    ASSERT_TRUE(VeerSpotField_Write(1, VEER_SPOT_CZ_AT, 1, "Y"));
    EXPECT_FALSE(VeerGoalNum_Next(&index));
    EXPECT_FALSE(VeerGoalNum_First(&index));
    // The index was 1 before the two failing calls, so -1 shows that a walk without a goal resets
    // it instead of leaving the old word.
    EXPECT_EQ(index, -1);
}

TEST_F(VeerTableTest, CoreWordModeSkipsWordsThatAreNotCore) {
    // The mode is read for each sentence: it is stored before the entry,
    // which finds no core word; then word 1 becomes one, and both are to
    // write.
    ASSERT_TRUE(LoonRushVeerForm_Save(gBodyJKname, 2));
    ASSERT_TRUE(Enter(1));
    ASSERT_TRUE(VeerSpotField_Write(1, VEER_SPOT_HXC_AT, 1, "H"));
    for (int i : {0, 1}) ASSERT_TRUE(VeerSpotField_Write(i, VEER_SPOT_CZ_AT, 1, "N"));
    int index = -1;
    gListTwoCurr = 0;
    ASSERT_TRUE(VeerGoalNum_First(&index));
    EXPECT_EQ(index, 1);
    // The walk starts at word 0, which is also still to write, and must pass over it to reach the
    // core word.
    ASSERT_TRUE(VeerGoalNum_Next(&index));
    EXPECT_EQ(index, 1);
    // The mode narrows the walks only. The stored state of word 0 stays N.
    EXPECT_EQ(State(0), 'N') << "to write, yet no goal in this mode";
}

// The screen reads its per-word table from memory and writes it through:
// after guesses, judged words and each new sentence (more words, then
// fewer) the file holds every record the screen reads, and a read makes no
// file call.
TEST_F(VeerTableTest, TheWordTableFileHoldsWhatTheScreenReads) {
    // An ASSERT in a lambda leaves only the lambda, so after a failed step the test goes on, and
    // the trace names the step.
    auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        std::vector<std::string> file = Records(VEER_SPOT_NAME, VEER_SPOT_RECORD_LEN);
        ASSERT_EQ(file.size(), (size_t)gListThreeCount);
        // Taken after the test has read the file itself, so that only calls made by the record
        // reads below could change the count.
        const unsigned long long calls = PlatFileTally_Take().calls;
        for (int i = 0; i < gListThreeCount; i++) {
            char record[VEER_SPOT_RECORD_LEN + 1];
            ASSERT_TRUE(VeerSpotRecord_Read(i, record));
            EXPECT_EQ(std::string(record, VEER_SPOT_RECORD_LEN), file[i]) << "word " << i;
        }
        EXPECT_EQ(PlatFileTally_Take().calls, calls);
    };
    ASSERT_TRUE(Enter(2));  // five words
    Start();
    Type("Plaese ");  // judged wrong, its text kept
    Type("after");    // guessed, not yet judged
    same("Please look after the children.");
    EXPECT_EQ(State(0), 'C');
    ASSERT_TRUE(Enter(3));
    Type("grandmother ");
    same("a longer sentence");
    // From a long sentence to two words: a count or record left over from before would show as a
    // difference in size or content.
    ASSERT_TRUE(Enter(0));
    same("two words");
}

// A write that fails does not reach what the screen reads: it reads what
// the file holds.
TEST_F(VeerTableTest, AFailedWriteOfTheWordTableIsNotRead) {
    ASSERT_TRUE(Enter(0));
    BaseFileFault_TestSet(BASE_FAULT_FAIL, 1);
    EXPECT_FALSE(VeerSpotField_Write(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN, "Helo"));
    // The fault is lifted before the field is read back, so the read itself is not disturbed.
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    EXPECT_EQ(Field(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN), "");
    // The same write now goes through, so the earlier failure leaves the table usable. The field
    // and the file's bytes are both checked, as either could be right alone.
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN, "Helo"));
    EXPECT_EQ(Field(0, VEER_SPOT_XCC_AT, VEER_SPOT_XCC_LEN), "Helo");
    EXPECT_EQ(Records(VEER_SPOT_NAME, VEER_SPOT_RECORD_LEN)[0].substr(VEER_SPOT_XCC_AT, 4), "Helo");
}

TEST_F(VeerTableTest, TheDeveloperDumpListsEveryWord) {
    ASSERT_TRUE(Enter(0));
    ASSERT_TRUE(ZzzzTempVeerSpotTo_Text());
    std::string text = TestHostFile_Read(TestProgram_Path("Temp", "zzVeSpot.txt"));
    ASSERT_EQ(text.find("词序 原词"), 0u);
    // The line break in front ties the match to the start of a row, and the word is padded to its
    // 20 columns.
    EXPECT_NE(text.find("\r\n 0|Hello               | 0|"), std::string::npos);
    EXPECT_NE(text.find("\r\n 1|world               | 0|"), std::string::npos);
    EXPECT_NE(text.find("|n|"), std::string::npos) << "no clip";
    EXPECT_NE(text.find("|hello                         |\r\n"), std::string::npos) << "the standard word last";
}

TEST_F(VeerTableTest, ASentenceOfMarksOnlyHasNoWordsToWrite) {
    ASSERT_TRUE(Sentence_Put(1, "?! ...", "啊"));
    // Without a letter there is no word to store, so the entry reports failure and the list stays
    // empty. Typing afterwards must find nothing to judge.
    EXPECT_FALSE(Enter(1));
    EXPECT_EQ(gListThreeCount, 0);
    Start();
    Type("abc");
    EXPECT_EQ(gVeerWordJudged, 0);
    EXPECT_EQ(gHostCurrScreen, 2) << "the screen carries on";
}
