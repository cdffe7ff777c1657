// Sentence and word records through the current sentence and current word,
// the sorted word store, packing, clearing clips, and a clip appended and
// played back.
#include <gtest/gtest.h>

#include <string>

#include "core/file/base_file.h"
#include "core/file/base_file_test.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "library/wave_file.h"
#include "platform/file_tally.h"
#include "platform/headless/headless.h"
#include "platform/win_dialog.h"
#include "platform/headless/script.h"
#include "tests/core/fault_sweep.h"
#include "tests/library/lib_fixture.h"

// Writes sentence and word records, reads them back and compares both the decoded fields and the
// raw bytes of the file. Records pass through global variables: a test fills the current sentence
// or word, a save call stores it, and a read call replaces those same globals, so tests clear them
// wherever stale values could hide a fault. Record numbers start at 1, and the count in a table's
// header is set separately when sentences are written by number. Later tests append sound to the
// library's tail and play it, then break the writes at each point to see that the library stays
// whole.
class GnawRecordTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        path_ = LibTestLibrary_Make("Lesson.vub");
        ASSERT_FALSE(path_.empty());
        GnawCurrSent_Clear();
        GnawCurrWord_Clear();
    }
    // Stores a word of sentence js at place cs through the sorted store.
    int StoreWord(int js, int cs, const char* text) {
        // Clearing first keeps the clip and flags of an earlier word out of this one. The word
        // stays current after the save, so a caller can add to it and save it again under the same
        // key.
        GnawCurrWord_Clear();
        gGnawWordSentNumber = js;
        gGnawWordPlace = cs;
        strcpy(gGnawWordText, text);
        // A meaning is needed because the sorted store refuses a word without one.
        strcpy(gGnawWordChin, "义");
        return GnawWordNext_Save(path_.c_str());
    }
    DWORD Count(const char* table) {
        DWORD count = 0;
        GnawReadRec_Num(path_.c_str(), table, &count);
        return count;
    }
    std::string path_;
};

TEST_F(GnawRecordTest, SentenceWrittenAndReadBack) {
    strcpy(gGnawSentText, "Where is the station?");
    strcpy(gGnawSentChin, "车站在哪里？");
    strcpy(gGnawSentExplain, "问路的说法。");
    strcpy(gGnawSentNote, "my note");
    // Sentence numbers count from 0 and records from 1, so number 4 goes into record 5.
    gGnawSentNumber = 4;
    gGnawSentWave1From = 5000000;
    gGnawSentWave1To = 5000100;
    gGnawSentWave2From = 5000;  // no end: stored as no clip
    gGnawSentWave3From = 6000000;
    gGnawSentWave3To = 6000010;
    std::string before = TestHostFile_Read(path_);
    ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), 5), 1);
    // The word count was left at its cleared value, and saving fills it in from the text.
    EXPECT_EQ(gGnawSentWordCount, 4);
    std::string bytes = TestHostFile_Read(path_);
    // Record 5 begins after four whole records.
    size_t record = GNAW_SENT_DATA_AT + 4 * GNAW_SENT_RECORD_LEN;
    // The sentence number is right-aligned in the record's first five bytes.
    EXPECT_EQ(bytes.substr(record, 5), "    4");
    EXPECT_EQ(bytes.substr(record + GNAW_SENT_WAVE2_AT, 8), std::string(8, ' '));
    EXPECT_EQ(bytes.substr(record + GNAW_SENT_ND_AT, 7), "      4");
    // CHS, WHS and BY are kept; nothing else outside the record changed.
    EXPECT_EQ(bytes.substr(record + GNAW_SENT_CHS_AT, 47), before.substr(record + GNAW_SENT_CHS_AT, 47));
    EXPECT_EQ(bytes.substr(0, record), before.substr(0, record));
    EXPECT_EQ(bytes.substr(record + GNAW_SENT_RECORD_LEN), before.substr(record + GNAW_SENT_RECORD_LEN));

    // Without this the checks below could pass on the values left from writing.
    GnawCurrSent_Clear();
    ASSERT_EQ(GnawReadOne_Sent(path_.c_str(), 5), 1);
    EXPECT_STREQ(gGnawSentText, "Where is the station?");
    EXPECT_STREQ(gGnawSentChin, "车站在哪里？");
    EXPECT_STREQ(gGnawSentExplain, "问路的说法。");
    EXPECT_STREQ(gGnawSentNote, "my note");
    EXPECT_EQ(gGnawSentNumber, 4);
    EXPECT_EQ(gGnawSentWave1From, 5000000u);
    EXPECT_EQ(gGnawSentWave1To, 5000100u);
    EXPECT_EQ(gGnawSentWave2From, 0u);
    EXPECT_EQ(gGnawSentWave3To, 6000010u);
    // The clip lies beyond the file: it has no play time.
    EXPECT_EQ(gGnawSentWave1Time, 0u);
    EXPECT_EQ(gGnawSentWordCount, 4);
}

TEST_F(GnawRecordTest, WordCountTakenFromTheTextWhenNotStored) {
    strcpy(gGnawSentText, "I like green tea very much.");
    // A count of 3 disagrees with the six words of the text, so a 6 read back later can only come
    // from counting the words.
    gGnawSentWordCount = 3;
    ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), 1), 1);
    std::string bytes = TestHostFile_Read(path_);
    // A stored zero and a blank field both mean that no count is stored.
    for (const char* stored : {"  0", "   "}) {
        bytes.replace(GNAW_SENT_DATA_AT + GNAW_SENT_CL_AT, 3, stored);
        TestHostFile_Write(path_, bytes);
        ASSERT_EQ(GnawReadOne_Sent(path_.c_str(), 1), 1);
        EXPECT_EQ(gGnawSentWordCount, 6) << "[" << stored << "]";
    }
}

TEST_F(GnawRecordTest, SentenceRefusals) {
    std::string before = TestHostFile_Read(path_);
    // SetUp cleared the sentence, so this call fails on the text while the record number is good.
    EXPECT_EQ(GnawFillOne_Sent(path_.c_str(), 1), 0);  // empty text
    strcpy(gGnawSentText, "Hello.");
    EXPECT_EQ(GnawFillOne_Sent(path_.c_str(), 0), 0);
    EXPECT_EQ(GnawFillOne_Sent(path_.c_str(), 1001), 0);
    EXPECT_EQ(GnawReadOne_Sent(path_.c_str(), 1001), 0);
    EXPECT_EQ(GnawReadOne_Sent(TestProgram_Path("Sentence", "None.vub").c_str(), 1), 0);
    EXPECT_EQ(TestHostFile_Read(path_), before);
    // Record 1000 is the last of the room; it can be read past the count.
    EXPECT_STREQ(gGnawSentText, "");  // a failed read leaves the sentence empty
    // The failed reads emptied the sentence, so the text has to be set again before it can be
    // saved.
    strcpy(gGnawSentText, "Hello.");
    EXPECT_EQ(GnawFillOne_Sent(path_.c_str(), 1000), 1);
    EXPECT_EQ(GnawReadOne_Sent(path_.c_str(), 1000), 1);
    EXPECT_STREQ(gGnawSentText, "Hello.");
}

TEST_F(GnawRecordTest, WordWrittenAndReadBack) {
    // The count must cover record 1, because GnawReadOne_Word refuses a record past it.
    ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Word", 1), 1);
    gGnawWordSentNumber = 12;
    gGnawWordPlace = 3;
    strcpy(gGnawWordText, "station");
    strcpy(gGnawWordPhonetic, "[ab]");
    strcpy(gGnawWordChin, "车站");
    strcpy(gGnawWordOrig, "Station");
    gGnawWordWaveFrom = 4917249;
    gGnawWordWaveTo = 4918000;
    gGnawWordIsNew = 1;
    ASSERT_EQ(GnawFillOne_Word(path_.c_str(), 1), 1);
    std::string record = TestHostFile_Read(path_).substr(GNAW_WORD_DATA_AT, GNAW_WORD_RECORD_LEN);
    // The key takes seven bytes: the sentence number in five and the place in two, both
    // right-aligned.
    EXPECT_EQ(record.substr(0, 7), "   12 3");
    // The brackets are dropped on storing and put back on reading, so a word without phonetics
    // reads as "[]", as it does after clearing.
    EXPECT_EQ(record.substr(GNAW_WORD_YB_AT, 30), "ab" + std::string(28, ' '));
    // The first letter is the new-word flag and the second the core-word flag, Y for 1 and N for
    // 0.
    EXPECT_EQ(record.substr(GNAW_WORD_SC_AT, 2), "YN");
    // The record's last 20 bytes stay blank.
    EXPECT_EQ(record.substr(GNAW_WORD_BY_AT), std::string(20, ' '));
    GnawCurrWord_Clear();
    EXPECT_STREQ(gGnawWordPhonetic, "[]");
    ASSERT_EQ(GnawReadOne_Word(path_.c_str(), 1), 1);
    EXPECT_EQ(gGnawWordSentNumber, 12);
    EXPECT_EQ(gGnawWordPlace, 3);
    EXPECT_STREQ(gGnawWordText, "station");
    EXPECT_STREQ(gGnawWordPhonetic, "[ab]");
    EXPECT_STREQ(gGnawWordChin, "车站");
    EXPECT_STREQ(gGnawWordOrig, "Station");
    EXPECT_EQ(gGnawWordWaveFrom, 4917249u);
    EXPECT_EQ(gGnawWordWaveTo, 4918000u);
    EXPECT_EQ(gGnawWordIsNew, 1);
    EXPECT_EQ(gGnawWordIsCore, 0);
    // Past the record count there is no word to read.
    EXPECT_EQ(GnawReadOne_Word(path_.c_str(), 2), 0);
}

TEST_F(GnawRecordTest, SortedStoreReplacesAndInserts) {
    // Words are sorted by sentence and then by place. They arrive here out of order: "a" of
    // sentence 0 must go before "b", and "c" at place 7 of sentence 1 between "b" and "d".
    ASSERT_EQ(StoreWord(1, 0, "b"), 1);
    ASSERT_EQ(StoreWord(0, 5, "a"), 1);
    ASSERT_EQ(StoreWord(2, 1, "d"), 1);
    ASSERT_EQ(StoreWord(1, 7, "c"), 1);
    EXPECT_EQ(Count("Word"), 4u);
    ASSERT_EQ(StoreWord(1, 7, "C"), 1);  // same key: replaced
    EXPECT_EQ(Count("Word"), 4u);
    const char* order[] = {"a", "b", "C", "d"};
    for (int n = 1; n <= 4; n++) {
        ASSERT_EQ(GnawReadOne_Word(path_.c_str(), n), 1);
        EXPECT_STREQ(gGnawWordText, order[n - 1]) << n;
    }
    // An empty meaning or dictionary form is refused.
    GnawCurrWord_Clear();
    strcpy(gGnawWordText, "x");
    EXPECT_EQ(GnawWordNext_Save(path_.c_str()), 0);
    EXPECT_EQ(Count("Word"), 4u);
}

TEST_F(GnawRecordTest, FullWordTableRefusesAnInsertionBeforeMoving) {
    // 20,000 records of keys 100 and up, written as raw bytes.
    std::string bytes = TestHostFile_Read(path_);
    // Seven bytes of key, sentence 1 and place 0, are followed by blanks up to the record length.
    // Writing them raw avoids 20,000 sorted saves.
    std::string record = " " + std::string("   1 0") + std::string(GNAW_WORD_RECORD_LEN - 7, ' ');
    for (size_t n = 0; n < GNAW_WORD_ROOM; n++) bytes.replace(GNAW_WORD_DATA_AT + n * GNAW_WORD_RECORD_LEN, GNAW_WORD_RECORD_LEN, record);
    TestHostFile_Write(path_, bytes);
    ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Word", GNAW_WORD_ROOM), 1);
    bytes = TestHostFile_Read(path_);
    // Sentence 0 sorts before all the stored words, so this insertion would have to move the whole
    // table.
    EXPECT_EQ(StoreWord(0, 1, "early"), 0);
    // Equal bytes prove that no record was moved before the refusal.
    EXPECT_EQ(TestHostFile_Read(path_), bytes);
    // Replacing a record of a full table is fine.
    EXPECT_EQ(StoreWord(1, 0, "same"), 1);
    EXPECT_EQ(Count("Word"), GNAW_WORD_ROOM);
}

TEST_F(GnawRecordTest, PackingDropsFlaggedRecords) {
    for (int k = 0; k < 3; k++) ASSERT_EQ(StoreWord(k, 0, k == 1 ? "gone" : "kept"), 1);
    std::string bytes = TestHostFile_Read(path_);
    // An asterisk in a record's first byte, which is otherwise a space here, flags it as deleted.
    // This is the second record, the word of sentence 1.
    bytes[GNAW_WORD_DATA_AT + GNAW_WORD_RECORD_LEN] = '*';
    TestHostFile_Write(path_, bytes);
    ASSERT_EQ(GnawWordDelete_Pack(path_.c_str()), 1);
    EXPECT_EQ(Count("Word"), 2u);
    ASSERT_EQ(GnawReadOne_Word(path_.c_str(), 2), 1);
    // The word of sentence 2 has moved up from record 3 to record 2.
    EXPECT_EQ(gGnawWordSentNumber, 2);
    // All sentences flagged: the count becomes 0.
    strcpy(gGnawSentText, "One.");
    ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), 1), 1);
    ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), 2), 1);
    ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Sent", 2), 1);
    bytes = TestHostFile_Read(path_);
    // Both sentences are flagged, so packing has nothing left to keep.
    bytes[GNAW_SENT_DATA_AT] = bytes[GNAW_SENT_DATA_AT + GNAW_SENT_RECORD_LEN] = '*';
    TestHostFile_Write(path_, bytes);
    ASSERT_EQ(GnawSentDelete_Pack(path_.c_str()), 1);
    EXPECT_EQ(Count("Sent"), 0u);
}

// A clip appended to the library and played: the temporary file holds the
// same samples, and the sound handed to the platform is that file.
TEST_F(GnawRecordTest, ClipAppendedAndPlayedBackByteIdentical) {
    std::string samples = LibTestSamples_Make(22050 * 2, 5);  // 1 s of 22050 Hz 16-bit mono
    std::string wave = TestProgram_Path("Temp", "Rec.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(22050, 16, 1, samples)));
    DWORD start = 0, end = 0;
    // The append reports where the clip begins and ends in the library, and those positions are
    // what a sentence record stores.
    ASSERT_EQ(WaveSaveToGnaw_Tail(path_.c_str(), wave.c_str(), &start, &end), 1);
    strcpy(gGnawSentText, "Listen to me.");
    gGnawSentWave1From = start;
    gGnawSentWave1To = end;
    ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), 1), 1);
    ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Sent", 1), 1);
    ASSERT_EQ(GnawReadOne_Sent(path_.c_str(), 1), 1);
    // The clip holds 44,100 bytes at 2 bytes a sample, which is 22,050 samples or 1000 ms.
    EXPECT_EQ(gGnawSentWave1Time, 1000u);
    uint32_t ms = 0;
    ASSERT_EQ(GnawSentPlay_Time(path_.c_str(), 1, 1, &ms), 1);
    EXPECT_EQ(ms, 1000u);

    int playing = 0;
    ASSERT_EQ(GnawSentPlay_Wave(path_.c_str(), 1, 1, &playing), 1);
    EXPECT_EQ(playing, 1);
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gPlayClipLength, 1000u);
    EXPECT_EQ(gPlayClipKind, PLAY_KIND_VOICE1);
    std::string temp = TestProgram_Path("Temp", "Temp001.wav");
    // The temporary file is the whole wave file followed by one more byte, 0x1A.
    EXPECT_EQ(TestHostFile_Read(temp), LibTestWave_Bytes(22050, 16, 1, samples) + "\x1A");
    ASSERT_FALSE(PlatSoundRequests_Get().empty());
    const PlatSoundRequest& request = PlatSoundRequests_Get().back();
    EXPECT_EQ(request.kind, PLAT_SOUND_FILE);
    EXPECT_EQ(request.name, temp);
    EXPECT_TRUE(request.played);
    // The platform's count covers the samples without the wave header.
    EXPECT_EQ(request.bytes, samples.size());

    // Voice 2 has no clip: success without playing.
    ASSERT_EQ(GnawSentPlay_Wave(path_.c_str(), 1, 2, &playing), 1);
    EXPECT_EQ(playing, 0);
    // Voices run from 1 to 3, so 4 is an error and not a voice without a clip.
    EXPECT_EQ(GnawSentPlay_Wave(path_.c_str(), 1, 4, &playing), 0);
}

TEST_F(GnawRecordTest, ClipOutsideTheFileIsNotPlayed) {
    strcpy(gGnawSentText, "Gone.");
    // The clip starts inside the file and ends past it. Saving does not compare positions with the
    // file size, so the fault has to be found when the clip is used.
    gGnawSentWave1From = GNAW_FILE_SIZE - 10;
    gGnawSentWave1To = GNAW_FILE_SIZE + 10;
    ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), 1), 1);
    ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Sent", 1), 1);
    // Starting from 1 shows that the failed call sets it to 0.
    int playing = 1;
    size_t requests = PlatSoundRequests_Get().size();
    const size_t boxes = PlatBoxRecords_Get().size();
    // One answer is enough for all the calls below, since the message appears once.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(GnawSentPlay_Wave(path_.c_str(), 1, 1, &playing), 0);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(gPlayClipBusy, 0);
    uint32_t ms = 5;
    EXPECT_EQ(GnawSentPlay_Time(path_.c_str(), 1, 1, &ms), 0);
    EXPECT_EQ(GnawWordPlay_Wave(path_.c_str(), 0, 100), 0);
    // Positions count from 0, so the last byte of the file is at GNAW_FILE_SIZE - 1 and this end
    // is one too far.
    EXPECT_EQ(GnawWordPlay_Wave(path_.c_str(), 100, GNAW_FILE_SIZE), 0);
    // Other kinds of sound request are allowed here, but none may play a file.
    for (size_t i = requests; i < PlatSoundRequests_Get().size(); i++)
        EXPECT_NE(PlatSoundRequests_Get()[i].kind, PLAT_SOUND_FILE);
    // The library cut short is said once, however many of its clips fail.
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_EQ(PlatBoxRecords_Get().back().title, "[提示]文件已损坏");
}

TEST_F(GnawRecordTest, ClearingWordAudioCountsItAsDust) {
    std::string wave = TestProgram_Path("Temp", "Rec.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(500))));
    DWORD start = 0, end = 0;
    ASSERT_EQ(WaveSaveToGnaw_Tail(path_.c_str(), wave.c_str(), &start, &end), 1);
    ASSERT_EQ(StoreWord(0, 0, "one"), 1);
    // The word just stored is still current. It gets its clip here and is saved again under the
    // same key, which replaces the record.
    gGnawWordWaveFrom = start;
    gGnawWordWaveTo = end;
    ASSERT_EQ(GnawWordNext_Save(path_.c_str()), 1);
    // StoreWord clears the clip first, so this word has none and must not be counted.
    ASSERT_EQ(StoreWord(0, 1, "two"), 1);
    uint32_t count = 0;
    ASSERT_EQ(GnawDeleteWord_Wave(path_.c_str(), &count), 1);
    EXPECT_EQ(count, 1u);
    long dust = 0;
    ASSERT_EQ(GnawDustSize_Read(path_.c_str(), &dust), 1);
    // The end position belongs to the clip, hence the added 1: a clip from 10 to 14 would be 5
    // bytes.
    EXPECT_EQ(dust, (long)(end - start + 1));
    ASSERT_EQ(GnawReadOne_Word(path_.c_str(), 1), 1);
    EXPECT_EQ(gGnawWordWaveFrom, 0u);
    std::string bytes = TestHostFile_Read(path_);
    // A cleared position is stored as blanks, which read back as 0.
    EXPECT_EQ(bytes.substr(GNAW_WORD_DATA_AT + GNAW_WORD_WAVE_AT, 8), std::string(8, ' '));
}

// Each part of a path gets a capital first letter with the rest in lower case, and the extension
// is all lower case. Letters after Chinese characters start a capital of their own, so 课程ABC
// becomes 课程Abc.
TEST(GnawPathCase, Tidy) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"C:\\WORK\\NEW.TXT", "C:\\Work\\New.txt"},
                 {"\\tmp\\课程\\A.VUB", "\\Tmp\\课程\\A.vub"},
                 {"\\课程ABC", "\\课程Abc"},
                 // A path built on a drive root shows one backslash after it.
                 {"Q:\\\\SENTENCE\\DAILY01.VUB", "Q:\\Sentence\\Daily01.vub"},
                 {"", ""}};
    for (const Case& c : cases) {
        // The text is changed in place, so each case is copied into a writable buffer.
        char text[64];
        strcpy(text, c.in);
        EXPECT_STREQ(GnawPathCase_Tidy(text), c.out) << c.in;
    }
}

// A failure at any point of the sorted store or of an audio append, and a
// stop or a power cut there, leave the library whole: either as it was or
// as it became.
TEST_F(GnawRecordTest, StoreAndAppendAreOldOrNewAtEveryFailureAndStop) {
    // Sentences 0 and 2 leave a gap, so storing a word of sentence 1 has to move "third" and
    // change the count as well as write the new record.
    ASSERT_EQ(StoreWord(0, 1, "first"), 1);
    ASSERT_EQ(StoreWord(2, 0, "third"), 1);
    std::string old = TestHostFile_Read(path_);
    std::string wave = TestProgram_Path("Temp", "Rec.wav");
    ASSERT_TRUE(TestHostFile_Write(wave, LibTestWave_Bytes(11025, 8, 1, LibTestSamples_Make(700))));
    // Step 0 stores a word and step 1 appends sound, and both start from the same old bytes.
    for (int step = 0; step < 2; step++) {
        auto change = [&]() {
            DWORD start = 0, end = 0;
            return step == 0 ? StoreWord(1, 0, "second") : WaveSaveToGnaw_Tail(path_.c_str(), wave.c_str(), &start, &end);
        };
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        ASSERT_EQ(change(), 1);
        // The run without a fault counts the points at which the change can be interrupted, for
        // the stops further down.
        const int points = BaseFileFault_TestCount();
        // The coded word carries random filler: the new state is told by
        // its records, the appended block by its bytes.
        std::string fresh = TestHostFile_Read(path_);
        // For the word store this reads the library on disk and not the bytes passed in, so it
        // must be called while the file still holds them. The size must match the old one because
        // the store works inside the table's room, and "third" must have moved to record 3.
        auto isNew = [&](const std::string& now) {
            if (step == 1) return now == fresh;
            DWORD count = 0;
            return now.size() == old.size() && GnawReadRec_Num(path_.c_str(), "Word", &count) && count == 3 &&
                   GnawReadOne_Word(path_.c_str(), 2) && strcmp(gGnawWordText, "second") == 0 &&
                   GnawReadOne_Word(path_.c_str(), 3) && strcmp(gGnawWordText, "third") == 0;
        };
        // Each round fails one write later than the last, starting again from the old bytes. The
        // loop ends when a run makes fewer writes than n, for then the fault never struck.
        for (int n = 1;; n++) {
            TestHostFile_Write(path_, old);
            BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
            int ok = change();
            // The count is taken before the fault is reset, as it decides below whether the loop
            // ends.
            int writes = BaseFileFault_TestCount();
            BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
            // What the next opening finds: a journal left behind is played back.
            BaseFileJournal_Recover(path_.c_str());
            std::string now = TestHostFile_Read(path_);
            int wasOld = now == old, becameNew = !wasOld && isNew(now);
            ASSERT_TRUE(wasOld || becameNew) << "step " << step << " write " << n;
            // The return value must agree with the file: success exactly when the new state is
            // there, failure when the old one is.
            EXPECT_EQ(becameNew, ok) << "step " << step << " write " << n;
            if (writes < n) break;  // the n-th write never came: all were tried
        }
        // Each pair gives a stopping point and a seed. A point beyond the counted ones means the
        // change had already returned.
        for (auto [n, seed] : FaultStop_Ways(points)) {
            TestHostFile_Write(path_, old);
            FaultStop_Run(n, seed, [&] { change(); });
            // Recovery has to come before the file is read, because a stop can leave a change half
            // done with its journal still waiting.
            BaseFileJournal_Recover(path_.c_str());
            std::string now = TestHostFile_Read(path_);
            EXPECT_TRUE(now == old || isNew(now)) << "step " << step << " point " << n << " seed " << seed;
            // Once the change has returned, a cut may no longer bring the old state back.
            EXPECT_TRUE(n <= points || isNew(now)) << "step " << step << ": a cut once it returned, seed " << seed;
        }
        // The next step needs the old library again, without the change made here.
        TestHostFile_Write(path_, old);
    }
}

// A page's records read in runs: each one as the single record reads give
// it, a run read once for the records inside it and again only past it,
// none past the record count.
TEST_F(GnawRecordTest, RunsOfRecordsAreReadOnceAndStopAtTheCount) {
    // Each record's number and text follow from its position, so a record taken from the wrong
    // place in a run would show.
    for (int n = 1; n <= 7; n++) {
        GnawCurrSent_Clear();
        snprintf(gGnawSentText, sizeof gGnawSentText, "Sentence %d.", n);
        gGnawSentNumber = n - 1;
        ASSERT_EQ(GnawFillOne_Sent(path_.c_str(), n), 1);
    }
    ASSERT_EQ(GnawFillRec_Num(path_.c_str(), "Sent", 7), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ(path_.c_str(), &file));
    GnawRun run;
    run.file = file;
    // The run reads the sentence table, at most three records at a time.
    run.sent = 1;
    run.most = 3;
    const unsigned long long calls = PlatFileTally_Take().calls;
    // Record 2 starts a run that covers 2 to 4, so the other two need no further reading.
    for (DWORD n = 2; n <= 4; n++) {
        const char* record = GnawRun_Record(&run, n);
        ASSERT_NE(record, nullptr) << n;
        // GnawRun_Record gives the raw record, and this call decodes it into the current sentence.
        GnawSentRecord_Take(record);
        EXPECT_EQ(gGnawSentNumber, (int)n - 1);
        EXPECT_EQ(std::string(gGnawSentText), "Sentence " + std::to_string(n) + ".");
    }
    const unsigned long long oneRun = PlatFileTally_Take().calls - calls;
    EXPECT_LE(oneRun, 2u) << "the header and one run";
    // Record 6 lies past the run of 2 to 4, so a new run starts there. Three records are allowed,
    // but the count is 7, so it holds just 6 and 7.
    ASSERT_NE(GnawRun_Record(&run, 6), nullptr);
    EXPECT_EQ(run.first, 6u);
    EXPECT_EQ(run.count, 2u) << "cut at the count";
    EXPECT_EQ(GnawRun_Record(&run, 8), nullptr);
    // Records count from 1, so 0 is refused like a number past the count.
    EXPECT_EQ(GnawRun_Record(&run, 0), nullptr);
    BaseFile_Close(file);
}
