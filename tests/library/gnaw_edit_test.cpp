// Library editing: deleting and inserting sentences with their words and
// clips, the recounts, the clip questions, and each writing operation
// interrupted at its writes.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file_test.h"
#include "library/gnaw_edit.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "tests/library/book_fixture.h"

namespace {

// BookTestCrash_Check takes functions without arguments, so the operations and the state reader at
// the end of the file get the library's path from here.
std::string gEditPath;

class GnawEditTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        gEditPath = path_ = LibTestLibrary_Make("Lesson.vub");
        ASSERT_FALSE(path_.empty());
    }
    // Three sentences: sentence 0 with a voice-1 clip and two words (one
    // with a clip), sentence 1 with a voice-3 clip and one word, sentence 2
    // plain with one word.
    void MakeThree() {
        // The clips are appended first, because the sentence and word records store the spans
        // these calls return. 22050 sample bytes at 11025 Hz make two seconds.
        ASSERT_TRUE(BookTestClip_Append(path_, 22050, &clip1_[0], &clip1_[1], 1));
        ASSERT_TRUE(BookTestClip_Append(path_, 300, &word1_[0], &word1_[1], 2));
        ASSERT_TRUE(BookTestClip_Append(path_, 500, &clip3_[0], &clip3_[1], 3));
        // A pair of {0, 0} stands for a voice without a clip.
        ASSERT_TRUE(BookTestSent_Add(path_, {"Good morning.", "早上好。", {{clip1_[0], clip1_[1]}, {0, 0}, {0, 0}},
                                             "问候", nullptr}));
        ASSERT_TRUE(BookTestSent_Add(path_, {"How are you?", "你好吗？", {{0, 0}, {0, 0}, {clip3_[0], clip3_[1]}},
                                             nullptr, "note"}));
        ASSERT_TRUE(BookTestSent_Add(path_, {"Fine, thanks.", "很好，谢谢。", {{0, 0}, {0, 0}, {0, 0}}, nullptr,
                                             nullptr}));
        // Words are tied to their sentence by its number from 0 and their place in it, not by the
        // record number, which starts at 1.
        ASSERT_TRUE(BookTestWord_Add(path_, 0, 0, "good", "好的", word1_[0], word1_[1]));
        ASSERT_TRUE(BookTestWord_Add(path_, 0, 1, "morning", "早上"));
        ASSERT_TRUE(BookTestWord_Add(path_, 1, 0, "how", "怎样"));
        ASSERT_TRUE(BookTestWord_Add(path_, 2, 0, "fine", "好"));
    }
    // The result of the read is not checked; a read that leaves count alone shows up as 0.
    DWORD Count(const char* table) {
        DWORD count = 0;
        GnawReadRec_Num(path_.c_str(), table, &count);
        return count;
    }
    // Starts at -1 so that a read that stores nothing is not mistaken for a library without dust.
    long Dust() {
        long dust = -1;
        GnawDustSize_Read(path_.c_str(), &dust);
        return dust;
    }
    std::string path_;
    uint32_t clip1_[2] = {0, 0}, word1_[2] = {0, 0}, clip3_[2] = {0, 0};
};

}  // namespace

TEST_F(GnawEditTest, DeletingTheFirstSentenceRenumbersAndFreesItsClips) {
    MakeThree();
    const char* p = path_.c_str();
    int clips = -1, words = -1;
    ASSERT_TRUE(GnawSentDelete_Info(p, 0, &clips, &words));
    // The two clips are the sentence's voice-1 clip and the clip of its word "good"; "morning" has
    // none but still counts as a word.
    EXPECT_EQ(clips, 2);
    EXPECT_EQ(words, 2);
    ASSERT_TRUE(GnawSentDelete_Full(p, 0));
    EXPECT_EQ(Count("Sent"), 2u);
    EXPECT_EQ(Count("Word"), 2u);
    // Record 1 now holds the former second sentence, renumbered from 1 to 0. Its words must follow
    // with the same shift, or they would belong to the wrong sentence.
    ASSERT_TRUE(GnawReadOne_Sent(p, 1));
    EXPECT_EQ(gGnawSentNumber, 0);
    EXPECT_STREQ(gGnawSentText, "How are you?");
    // The clip's offset is unchanged: deleting does not move audio that remains, it only adds the
    // freed bytes to the dust size.
    EXPECT_EQ(gGnawSentWave3From, clip3_[0]);
    ASSERT_TRUE(GnawReadOne_Sent(p, 2));
    EXPECT_EQ(gGnawSentNumber, 1);
    EXPECT_STREQ(gGnawSentText, "Fine, thanks.");
    ASSERT_TRUE(GnawReadOne_Word(p, 1));
    EXPECT_EQ(gGnawWordSentNumber, 0);
    EXPECT_STREQ(gGnawWordText, "how");
    ASSERT_TRUE(GnawReadOne_Word(p, 2));
    EXPECT_EQ(gGnawWordSentNumber, 1);
    EXPECT_STREQ(gGnawWordText, "fine");
    // Spans include their end byte, so each clip frees end - start + 1 bytes.
    EXPECT_EQ(Dust(), (long)(clip1_[1] - clip1_[0] + 1 + word1_[1] - word1_[0] + 1));
}

// The question before a delete counts what it would remove: a read that
// fails anywhere in the count fails it, never gives a smaller count.
TEST_F(GnawEditTest, ACountWithAFailedReadFailsRatherThanCountLess) {
    MakeThree();
    const char* p = path_.c_str();
    int clips = -1, words = -1;
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    ASSERT_TRUE(GnawSentDelete_Info(p, 0, &clips, &words));
    // The undisturbed run gives the number of plain reads, which is the range of the loop that
    // fails them one at a time.
    const int reads = BaseFileFault_TestReads(BASE_READ_PLAIN);
    ASSERT_GT(reads, 1);
    for (int n = 1; n <= reads; n++) {
        SCOPED_TRACE(testing::Message() << "read " << n << " of " << reads << " failing");
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        BaseFileFault_TestRead(BASE_READ_PLAIN, n);
        const int ok = GnawSentDelete_Info(p, 0, &clips, &words);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        // A call that survives the failed read must still give the full counts. One that fails
        // must give zeros; both variables still hold 2 from the undisturbed run, so it has to
        // clear them itself.
        if (ok) {
            EXPECT_EQ(clips, 2);
            EXPECT_EQ(words, 2);
        } else {
            EXPECT_EQ(clips + words, 0);
        }
    }
}

TEST_F(GnawEditTest, DeletingTheLastSentenceLeavesTheOthersAlone) {
    MakeThree();
    // Sentence 2 has one word and no clips, so the words fall from 4 to 3 and the dust stays 0. No
    // later sentence needs renumbering.
    ASSERT_TRUE(GnawSentDelete_Full(path_.c_str(), 2));
    EXPECT_EQ(Count("Sent"), 2u);
    EXPECT_EQ(Count("Word"), 3u);
    EXPECT_EQ(Dust(), 0);
    int clips = -1, words = -1;
    // Asking about an index past the end succeeds with zero counts, whereas deleting at such an
    // index is refused.
    ASSERT_TRUE(GnawSentDelete_Info(path_.c_str(), 5, &clips, &words));
    EXPECT_EQ(clips + words, 0);
}

TEST_F(GnawEditTest, AnIndexOutsideTheTableIsRefusedWithNothingChanged) {
    MakeThree();
    std::string before = TestHostFile_Read(path_);
    // With three sentences, 3 is the first index past the end. The whole file is compared, so a
    // refusal must not touch even its header.
    EXPECT_FALSE(GnawSentDelete_Full(path_.c_str(), 3));
    EXPECT_FALSE(GnawSentDelete_Full(path_.c_str(), -1));
    EXPECT_FALSE(GnawSentDelete_Full(TestProgram_Path("Sentence", "None.vub").c_str(), 0));
    EXPECT_EQ(TestHostFile_Read(path_), before);
}

TEST_F(GnawEditTest, ADustSizeThatCannotBeStoredFailsTheDeletionWhole) {
    MakeThree();
    // A dust size close to the file's size: the freed bytes cannot be added.
    ASSERT_TRUE(GnawDustSize_Save(path_.c_str(), (long)TestHostFile_Read(path_).size() - 100));
    std::string before = TestHostFile_Read(path_);
    // Deleting sentence 0 frees at least 22050 + 300 bytes, far more than the 100 left between the
    // stored dust and the file's size. The sentence and word tables must then stay as they were
    // too.
    EXPECT_FALSE(GnawSentDelete_Full(path_.c_str(), 0));
    EXPECT_EQ(TestHostFile_Read(path_), before);
}

TEST_F(GnawEditTest, InsertingPlacesTheNewSlotAndShiftsTheLaterWords) {
    const char* p = path_.c_str();
    int record = -1;
    // An empty library accepts only index 0. The refusal also sets record to 0, which is no valid
    // record number.
    EXPECT_FALSE(GnawSentInsert_Blank(p, 1, 1, &record));
    EXPECT_EQ(record, 0);
    ASSERT_TRUE(GnawSentInsert_Blank(p, 0, 0, &record));
    EXPECT_EQ(record, 1);
    EXPECT_EQ(Count("Sent"), 1u);
    // Empties the library again, so that the sentences added next are numbered from 0, as the
    // expected texts require.
    ASSERT_TRUE(GnawSentDelete_Full(p, 0));

    ASSERT_TRUE(BookTestSents_Add(path_, 5));
    for (int js = 0; js < 5; js++) ASSERT_TRUE(BookTestWord_Add(path_, js, 0, "word", "词"));
    // The third argument picks the side: with 1 the slot goes before sentence 2 and becomes record
    // 3, counted from 1; with 0 it goes behind the given sentence.
    ASSERT_TRUE(GnawSentInsert_Blank(p, 2, 1, &record));
    EXPECT_EQ(record, 3);
    EXPECT_EQ(Count("Sent"), 6u);
    // Words of sentences 0 and 1 stay; those of 2, 3 and 4 move up by one. Number 2 is absent
    // because the new slot has no words.
    int expectedJs[] = {0, 1, 3, 4, 5};
    for (int n = 1; n <= 5; n++) {
        ASSERT_TRUE(GnawReadOne_Word(p, n));
        EXPECT_EQ(gGnawWordSentNumber, expectedJs[n - 1]) << n;
    }
    // The text of sentence 2 appears twice: the new slot keeps the text that stood at its place,
    // and the sentence itself has moved to record 4. A caller has to fill the slot with its own
    // text.
    const char* texts[] = {"Sentence number 0 has five words.", "Sentence number 1 has five words.",
                           "Sentence number 2 has five words.", "Sentence number 2 has five words.",
                           "Sentence number 3 has five words.", "Sentence number 4 has five words."};
    for (int n = 1; n <= 6; n++) {
        ASSERT_TRUE(GnawReadOne_Sent(p, n));
        EXPECT_EQ(gGnawSentNumber, n - 1) << n;
        EXPECT_STREQ(gGnawSentText, texts[n - 1]) << n;
    }
    std::string bytes = TestHostFile_Read(path_);
    // Checks the sixth record in the file itself, past the reader: its number is stored first, as
    // plain digits right-aligned in five places.
    EXPECT_EQ(bytes.substr(GNAW_SENT_DATA_AT + 5 * GNAW_SENT_RECORD_LEN, 5), "    5");

    // Six sentences exist, so index 5 is the last, and placing the slot behind it appends record
    // 7. Index 7 is then past the end of seven sentences and is refused.
    ASSERT_TRUE(GnawSentInsert_Blank(p, 5, 0, &record));
    EXPECT_EQ(record, 7);
    EXPECT_FALSE(GnawSentInsert_Blank(p, 7, 0, &record));
}

TEST_F(GnawEditTest, AFullLibraryTakesNoNewSentence) {
    // A sentence count of 1000 already makes the library full, and the refused insertion must
    // leave every byte as it was.
    ASSERT_TRUE(GnawFillRec_Num(path_.c_str(), "Sent", 1000));
    std::string before = TestHostFile_Read(path_);
    int record = -1;
    EXPECT_FALSE(GnawSentInsert_Blank(path_.c_str(), 0, 1, &record));
    EXPECT_EQ(TestHostFile_Read(path_), before);
}

TEST_F(GnawEditTest, TheRecountFixesWordCountsAndStoresTheLength) {
    MakeThree();
    std::string bytes = TestHostFile_Read(path_);
    // Puts a wrong word count into sentence 0. The field is three characters wide, so the value is
    // padded to keep the following bytes in place.
    bytes.replace(GNAW_SENT_DATA_AT + GNAW_SENT_CL_AT, 3, " 17");
    ASSERT_TRUE(TestHostFile_Write(path_, bytes));
    ASSERT_TRUE(GnawCount_Look(path_.c_str()));
    bytes = TestHostFile_Read(path_);
    EXPECT_EQ(bytes.substr(GNAW_SENT_DATA_AT + GNAW_SENT_CL_AT, 3), "  2");
    int size = 0;
    ASSERT_TRUE(GnawGwjmBaseSize_Read(path_.c_str(), &size));
    // The stored length adds up the words of the sentence texts: 2 in "Good morning.", 3 in "How
    // are you?" and 2 in "Fine, thanks.". It is not the number of word records, which is 4.
    EXPECT_EQ(size, 2 + 3 + 2);
}

TEST_F(GnawEditTest, AudioLengthAndSpeechRateComeFromTheVoiceOneClips) {
    MakeThree();
    const char* p = path_.c_str();
    // The length must be counted before the speed, because the speed is worked out from the stored
    // length.
    ASSERT_TRUE(GnawCountAudio_Long(p));
    long ms = 0;
    ASSERT_TRUE(GnawGwjmBaseLong_Read(p, &ms));
    EXPECT_EQ(ms, 2000);  // 22050 bytes at 11025 bytes per second
    ASSERT_TRUE(GnawCountAudio_Speed(p));
    int speed = 0;
    ASSERT_TRUE(GnawGwjmBaseSpeed_Read(p, &speed));
    // Only sentence 0 has a voice-1 clip, so only its 2 words count: 2 * 60000 / 2000 = 60 words
    // per minute. Using all 7 words would give 210.
    EXPECT_EQ(speed, 2 * 60000 / 2000);
}

TEST_F(GnawEditTest, AFirstClipWithoutAHeadMeasuresEveryClipAsRawBytes) {
    // Raw clips: pairs into the middle of the filler, 11025 and 22050 bytes.
    ASSERT_TRUE(BookTestSent_Add(path_, {"One two.", "一", {{3000000, 3011024}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    ASSERT_TRUE(BookTestSent_Add(path_, {"Three.", "二", {{3100000, 3122049}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    ASSERT_TRUE(GnawCountAudio_Long(path_.c_str()));
    long ms = 0;
    ASSERT_TRUE(GnawGwjmBaseLong_Read(path_.c_str(), &ms));
    // Spans include both ends: 3011024 - 3000000 + 1 = 11025 bytes and 3122049 - 3100000 + 1 =
    // 22050, together 33075 bytes or 3 seconds at 11025 bytes per second.
    EXPECT_EQ(ms, 3000);
    ASSERT_TRUE(GnawCountAudio_Speed(path_.c_str()));
    int speed = 0;
    ASSERT_TRUE(GnawGwjmBaseSpeed_Read(path_.c_str(), &speed));
    EXPECT_EQ(speed, 3 * 60000 / 3000);

    // 1000 words per minute or more is not stored.
    ASSERT_TRUE(GnawGwjmBaseLong_Save(path_.c_str(), 100));
    EXPECT_FALSE(GnawCountAudio_Speed(path_.c_str()));
    ASSERT_TRUE(GnawGwjmBaseSpeed_Read(path_.c_str(), &speed));
    EXPECT_EQ(speed, 60);
    // No audio: nothing stored, still success.
    ASSERT_TRUE(GnawGwjmBaseLong_Save(path_.c_str(), 0));
    EXPECT_TRUE(GnawCountAudio_Speed(path_.c_str()));
}

TEST_F(GnawEditTest, TheClipQuestionsLookAtEachVoice) {
    MakeThree();
    const char* p = path_.c_str();
    // missing is the number of sentences without a clip of that voice and first the index of the
    // earliest one. For voice 1, sentence 0 has a clip, so 2 are missing and the first is sentence
    // 1.
    struct {
        int voice, any, missing, first;
    } cases[] = {{1, 1, 2, 1}, {2, 0, 3, 0}, {3, 1, 2, 0}};
    for (const auto& c : cases) {
        int any = -1, missing = -1, first = -2;
        EXPECT_TRUE(GnawSentIsSome_Wave(p, c.voice, &any));
        EXPECT_EQ(any, c.any) << c.voice;
        EXPECT_TRUE(GnawWaveDragRest_Read(p, c.voice, &missing, &first));
        EXPECT_EQ(missing, c.missing) << c.voice;
        EXPECT_EQ(first, c.first) << c.voice;
    }
    int present = -1;
    EXPECT_TRUE(GnawSent_IsWave(p, 1, 3, &present));
    EXPECT_EQ(present, 1);
    // A sentence past the end counts as having no clip and the call succeeds, but voice 4 is
    // outside the three voices and fails.
    EXPECT_TRUE(GnawSent_IsWave(p, 7, 3, &present));
    EXPECT_EQ(present, 0);
    EXPECT_FALSE(GnawSent_IsWave(p, 0, 4, &present));
}

TEST_F(GnawEditTest, ClearingAllWordsFreesTheirClips) {
    MakeThree();
    ASSERT_TRUE(GnawWordAll_Clear(path_.c_str()));
    EXPECT_EQ(Count("Word"), 0u);
    // Only the clip of "good" is freed; the voice clips of sentences 0 and 1 stay in use and add
    // nothing to the dust.
    EXPECT_EQ(Dust(), (long)(word1_[1] - word1_[0] + 1));
    EXPECT_FALSE(GnawWordAll_Clear(TestProgram_Path("Sentence", "None.vub").c_str()));
}

// ---- interrupted writes ----

static std::string GnawEditTest_State() { return BookTestLibrary_State(gEditPath); }
// Deletes sentence 0, which makes the operation remove clips and words and renumber everything
// behind them.
static int GnawEditTest_Delete() { return GnawSentDelete_Full(gEditPath.c_str(), 0); }
// Inserts before sentence 0, so all three sentences and all four words have to move up. The record
// number is not needed, as the check compares the library's state.
static int GnawEditTest_Insert() {
    int record = 0;
    return GnawSentInsert_Blank(gEditPath.c_str(), 0, 1, &record);
}
static int GnawEditTest_Look() { return GnawCount_Look(gEditPath.c_str()); }

TEST_F(GnawEditTest, ADeletionInterruptedAtAnyWriteLeavesTheOldOrTheNewLibrary) {
    MakeThree();
    BookTestCrash_Check({path_}, GnawEditTest_Delete, GnawEditTest_State);
}

TEST_F(GnawEditTest, AnInsertionInterruptedAtAnyWriteLeavesTheOldOrTheNewLibrary) {
    MakeThree();
    BookTestCrash_Check({path_}, GnawEditTest_Insert, GnawEditTest_State);
}

TEST_F(GnawEditTest, ARecountInterruptedAtAnyWriteLeavesTheOldOrTheNewLibrary) {
    MakeThree();
    std::string bytes = TestHostFile_Read(path_);
    // Spoils the word count of all three sentences, so that the recount has something to correct
    // in each record and can be interrupted between them.
    for (int n = 0; n < 3; n++) bytes.replace(GNAW_SENT_DATA_AT + n * GNAW_SENT_RECORD_LEN + GNAW_SENT_CL_AT, 3, " 17");
    ASSERT_TRUE(TestHostFile_Write(path_, bytes));
    BookTestCrash_Check({path_}, GnawEditTest_Look, GnawEditTest_State);
}
