// Syllabus words and level: the fill from the pack, points from learned
// words, counters and mastery, the login completion and the level bands.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "core/field_scram.h"
#include "core/dogs_dev_test.h"
#include "core/text.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"
#include "platform/win_dialog.h"
#include "records/dawn_level.h"
#include "records/hooks_study.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/records/study_fixture.h"

// A syllabus pack "\Module\QivDG.dat" with a List table at headAt / dataAt
// (its records: marks, display word, meaning, head word) and, when
// findAt is not 0, a Find table at 5000 / findAt with the forms given
// (sorted here).
struct PackWord {
    std::string marks, word, meaning;
};

// Writes one table in a fixed order: an empty header, its fields, the header's places and sizes,
// the coded records, and the record count last. The ASSERT macros return only from this function,
// so a caller runs on after a failure here.
static void Pack_Table(HANDLE file, DWORD headAt, DWORD dataAt, const std::vector<const char*>& fields,
                       const std::vector<std::string>& records, bool three) {
    int count = 0;
    // The length starts at 1 for the blank that leads each record, ahead of the fields. The List
    // table comes to 1 + 20 + 30 + 40 + 30 = 121 bytes and the Find table to 1 + 30 + 6 = 37, the
    // sizes Pack_Make reckons with.
    DWORD length = 1;
    ASSERT_TRUE(DataHeader_Empty(file, headAt));
    for (const char* field : fields) ASSERT_TRUE(Data_Field(file, field, &count, &length));
    ASSERT_TRUE(DataHeader_Para(file, headAt, dataAt, count, length));
    std::string bytes;
    for (const std::string& r : records) {
        // One byte more than the record, for the terminator that snprintf needs. Only the record's
        // own bytes go into the file, padded with blanks and then coded.
        std::vector<char> text(length + 1);
        snprintf(text.data(), text.size(), " %s", r.c_str());
        TextBlankTo_Len(text.data(), (int)length);
        three ? FieldTableThree_Code(text.data()) : FieldTableTwo_Code(text.data());
        bytes.append(text.data(), length);
    }
    // The bytes go out in pieces of at most 60000. The pack of 30030 words has 30030 x 121 =
    // 3633630 bytes and so takes 61 writes.
    for (size_t at = 0; at < bytes.size(); at += 60000) {
        size_t n = std::min<size_t>(60000, bytes.size() - at);
        ASSERT_TRUE(BaseFileWrite_BYTE(file, dataAt + (DWORD)at, bytes.data() + at, (DWORD)n));
    }
    ASSERT_TRUE(DataFillRec_Num(file, headAt, (DWORD)records.size()));
}

// Replaces the whole pack file, so a test can call it again in mid-run to change the pack. Without
// findAt no Find table is made, and lookups then have to come from a hook.
static void Pack_Make(const std::vector<PackWord>& words, DWORD headAt, DWORD dataAt,
                      const std::map<std::string, DWORD>& finds = {}, DWORD findAt = 0) {
    std::string path = TestProgram_Path("Module", "QivDG.dat");
    // The file must reach past the table that ends last: 30 words at 10000 end at 10000 + 30 x 121
    // = 13630, so 13631 bytes are made. They are filled with 1 rather than 0 or blanks, so places
    // that no table covers do not look like empty records.
    DWORD end = std::max<DWORD>(dataAt + (DWORD)words.size() * 121, findAt + (DWORD)finds.size() * 37) + 1;
    ASSERT_TRUE(TestHostFile_Write(path, std::string(end, '\x01')));
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(path.c_str(), &file));
    std::vector<std::string> list;
    for (const PackWord& w : words) {
        char record[128];
        // The widths count bytes, not characters, so a Chinese meaning still fills exactly 40. The
        // four fields make 120 bytes, and Pack_Table adds the leading blank. The head word is the
        // display word again.
        snprintf(record, sizeof record, "%-20s%-30s%-40s%-30s", w.marks.c_str(), w.word.c_str(), w.meaning.c_str(),
                 w.word.c_str());
        list.push_back(record);
    }
    Pack_Table(file, headAt, dataAt, {"BJ       C  20", "DC       C  30", "CY       C  40", "ZXC      C  30"}, list,
               true);
    if (findAt != 0) {
        std::vector<std::string> find;
        // The map hands out its forms in rising byte order, which is what sorts the Find table.
        // The number beside each form is the word's record in List, counted from 1.
        for (const auto& [form, number] : finds) {
            char record[64];
            snprintf(record, sizeof record, "%-30s%06lu", form.c_str(), (unsigned long)number);
            find.push_back(record);
        }
        Pack_Table(file, 5000, findAt, {"DC       C  30", "JL       C   6"}, find, false);
    }
    BaseFile_Close(file);
}

// A small layout for packs made in tests: List right after its header.
static int DawnTestStru(const char* table, DWORD* headAt, DWORD* dataAt) {
    // Tables other than List are refused, as these packs have no Find table. The two places below
    // must match the ones given to Pack_Make, and one test breaks that match on purpose.
    if (strcmp(table, "List") != 0) return 0;
    *headAt = 4000;
    *dataAt = 10000;
    return 1;
}

// The test's syllabus words by their forms.
static std::map<std::string, DWORD> gDawnFinds;
// Returns 1 for an unknown word too, with record 0 and an empty form: not being a syllabus word is
// an answer, not a failure. The match is exact, without trimming or folding case.
static int DawnTestFind(const char* word, DWORD* record, char* form) {
    auto at = gDawnFinds.find(word);
    *record = at != gDawnFinds.end() ? at->second : 0;
    snprintf(form, HOOK_DAGE_FORM_LEN + 1, "%s", *record != 0 ? word : "");
    return 1;
}

class DawnTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        HookDageStru_Set(DawnTestStru);
        HookDageFindWord_Set(DawnTestFind);
        gDawnFinds.clear();
        for (int i = 1; i <= 30; i++) {
            // Odd records get one set of marks and even records the other, 15 words each. The
            // number in a word is also its record number in the pack and, after one fill, in the
            // user's table.
            words_.push_back({i % 2 ? "CG  g" : " GYZ", "word" + std::to_string(i), "义" + std::to_string(i)});
            gDawnFinds["word" + std::to_string(i)] = (DWORD)i;
        }
        Pack_Make(words_, 4000, 10000);
    }
    // Gives the seven bytes as they stand, so a test can tell a counter never written (all blank)
    // from a written one, which is right-aligned.
    std::string Counter(uint32_t n) { return StudyField(user_, "Dawn", n, 21, 7); }
    // Takes records from 1, as Counter does. The value must fit seven digits, because the text is
    // cut there to keep the record's length.
    void SetCounter(uint32_t n, long value) {
        std::vector<std::string> records = StudyRecords(user_, "Dawn");
        char text[8];
        snprintf(text, sizeof text, "%7ld", value);
        records[n - 1].replace(21, 7, text);
        StudyRecords_Put(user_, "Dawn", records);
    }
    // Replaces the learned words with the pairs given. The word stands at byte 15 and the count of
    // right answers, four digits wide, at byte 125, after 80 blanks.
    void Bead(const std::vector<std::pair<std::string, int>>& learned) {
        std::vector<std::string> records;
        for (const auto& [word, right] : learned) {
            char text[160];
            snprintf(text, sizeof text, " 2026.03.01   1%-30s%80s%4d  0", word.c_str(), "", right);
            records.push_back(text);
        }
        StudyRecords_Put(user_, "Bead", records);
    }
    std::string Stored() {
        // The x is there so that a read which leaves the buffer alone cannot pass for an empty
        // stored value.
        char value[31] = "x";
        LoonConfig_Read(DAWN_WORD_KEY, value);
        return value;
    }
    std::vector<PackWord> words_;
};

TEST_F(DawnTest, TheFillCopiesTheListInOrder) {
    ASSERT_EQ(DawnLoonList_Fill(user_.c_str()), 1);
    ASSERT_EQ(StudyCount(user_, "Dawn"), 30u);
    // A user record is 101 bytes: a blank, 20 of marks, 10 that hold the counter and stay blank
    // here, 30 for the word and 40 for the meaning. The pack's head word is not copied.
    std::string expected = " CG  g" + std::string(15, ' ') + std::string(10, ' ') + "word1";
    expected.resize(61, ' ');
    expected += "义1";
    expected.resize(101, ' ');
    EXPECT_EQ(StudyRecord(user_, "Dawn", 1), expected);
    EXPECT_EQ(StudyField(user_, "Dawn", 30, 1, 4), " GYZ");
    EXPECT_EQ(StudyField(user_, "Dawn", 30, 31, 6), "word30");
    // A second fill appends behind the records there.
    ASSERT_EQ(DawnLoonList_Fill(user_.c_str()), 1);
    EXPECT_EQ(StudyCount(user_, "Dawn"), 60u);
    EXPECT_EQ(StudyField(user_, "Dawn", 31, 31, 6), "word1 ");
}

TEST_F(DawnTest, TheFillRefusesWhatDoesNotFit) {
    // One record more than the table's region holds.
    std::vector<PackWord> many(30030, PackWord{"C", "w", "m"});
    Pack_Make(many, 4000, 10000);
    std::string bytes = TestHostFile_Read(user_);
    // Both ways in must refuse before writing anything, hence the comparison of the whole file and
    // not just of the record count.
    EXPECT_EQ(DawnLoonList_Fill(user_.c_str()), 0);
    EXPECT_EQ(LoonUserFullDawn_Sure(user_.c_str()), 0);
    EXPECT_EQ(TestHostFile_Read(user_), bytes);
    // A pack whose List is not where its layout puts it: a damaged pack,
    // said once by name.
    Pack_Make(words_, 4000, 12000);
    const size_t boxes = PlatBoxRecords_Get().size();
    // The answer has to be queued before the call, since the box waits for one. Only one is
    // queued, as the second fill must fail without a box.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(DawnLoonList_Fill(user_.c_str()), 0);
    EXPECT_EQ(StudyCount(user_, "Dawn"), 0u);
    ASSERT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
    EXPECT_TRUE(RecTest_Holds(PlatBoxRecords_Get().back().text, "\\Module\\QivDG.dat 已损坏"));
    EXPECT_EQ(DawnLoonList_Fill(user_.c_str()), 0);
    EXPECT_EQ(PlatBoxRecords_Get().size(), boxes + 1);
}

TEST_F(DawnTest, CountersAndMastery) {
    ASSERT_EQ(DawnLoonList_Fill(user_.c_str()), 1);
    // The 9 makes sure that the 0 expected below was written by the call.
    uint32_t counter = 9;
    ASSERT_EQ(DawnLoonDawnGive_Take(3, &counter), 1);
    EXPECT_EQ(counter, 0u);  // blank reads 0
    int crossed = -1;
    ASSERT_EQ(DawnLoonWordSkip_Save(" word3 ", 10, &crossed), 1);
    EXPECT_EQ(crossed, 0);
    EXPECT_EQ(Counter(3), "     10");
    // A word counts as mastered from 200 points. 199 + 1 reaches that, so the call reports a
    // crossing and stores the new number of mastered words.
    SetCounter(4, 199);
    ASSERT_EQ(DawnLoonWordSkip_Save("word4", 1, &crossed), 1);
    EXPECT_EQ(crossed, 1);
    EXPECT_EQ(Stored(), "1");
    // This word is already at 200, so going to 210 crosses nothing. The false 77 would be
    // overwritten if the mastered words were counted again.
    SetCounter(5, 200);
    LoonConfig_Save(DAWN_WORD_KEY, "77");
    ASSERT_EQ(DawnLoonWordSkip_Save("word5", 10, &crossed), 1);
    EXPECT_EQ(crossed, 0);
    EXPECT_EQ(Stored(), "77");  // no crossing, no new count
    uint32_t held = 0;
    ASSERT_EQ(DawnLoonHold_Count(&held), 1);
    // Words 4 and 5, at 200 and 210.
    EXPECT_EQ(held, 2u);
    // The counter stops at what seven digits hold: 9999990 + 20 is cut to 9999999, while 9999989 +
    // 10 reaches it exactly.
    SetCounter(6, 9999990);
    SetCounter(7, 9999989);
    ASSERT_EQ(DawnLoonWordSkip_Save("word6", 20, &crossed), 1);
    ASSERT_EQ(DawnLoonWordSkip_Save("word7", 10, &crossed), 1);
    EXPECT_EQ(Counter(6), "9999999");
    EXPECT_EQ(Counter(7), "9999999");
    // A word that is no syllabus word changes nothing; an empty one fails.
    std::string bytes = TestHostFile_Read(user_);
    ASSERT_EQ(DawnLoonWordSkip_Save("zebra", 10, &crossed), 1);
    EXPECT_EQ(DawnLoonWordSkip_Save("   ", 10, &crossed), 0);
    EXPECT_EQ(TestHostFile_Read(user_), bytes);
    // Record numbers run from 1 to the table's count, so 0 and 31 are the nearest ones outside.
    EXPECT_EQ(DawnLoonDawnGive_Take(0, &counter), 0);
    EXPECT_EQ(DawnLoonDawnGive_Take(31, &counter), 0);
    // With no user file named, even a known syllabus word fails.
    gLoonUserFile[0] = 0;
    EXPECT_EQ(DawnLoonWordSkip_Save("word3", 10, &crossed), 0);
}

TEST_F(DawnTest, LearnedWordsBecomePoints) {
    // These words are tied to records 11 to 18, whose own text stays word11 to word18. Points go
    // to the record number the lookup gives, whatever word stands there.
    gDawnFinds["look"] = 11;
    gDawnFinds["up"] = 12;
    gDawnFinds["a"] = 13;
    gDawnFinds["b"] = 14;
    gDawnFinds["c"] = 15;
    gDawnFinds["d"] = 16;
    gDawnFinds["e"] = 17;
    gDawnFinds["single"] = 18;
    ASSERT_EQ(DawnLoonList_Fill(user_.c_str()), 1);
    Bead({{"look...up", 7}, {"a b c d e", 8}, {"single", 7}, {"never", 0}, {"word1", 0}});
    ASSERT_EQ(DawnLoonBead_Fill(user_.c_str()), 1);
    EXPECT_EQ(Counter(11), "     30");  // (7 / 2) x 10 to each word
    EXPECT_EQ(Counter(12), "     30");
    for (uint32_t r = 13; r <= 16; r++) EXPECT_EQ(Counter(r), "     10") << r;  // (8 / 5) x 10
    EXPECT_EQ(Counter(17), "       ");   // the fifth word gets nothing
    // The fifth word still counts in the division, which is why the other four get 10 points each
    // and not 20.
    EXPECT_EQ(Counter(18), "     70");
    // No right answers leave the counter blank instead of writing a 0.
    EXPECT_EQ(Counter(1), "       ");
}

// Words are numbered from 0, and a run of blanks or dots parts them as one. Only the first four
// can be taken, so number 4 fails even where a fifth word exists. A failure also empties the
// buffer.
TEST_F(DawnTest, PhraseWords) {
    char word[31];
    EXPECT_EQ(DawnPhraseWord_Take(1, "look  after", word), 1);
    EXPECT_STREQ(word, "after");
    EXPECT_EQ(DawnPhraseWord_Take(0, " look...up ", word), 1);
    EXPECT_STREQ(word, "look");
    EXPECT_EQ(DawnPhraseWord_Take(1, "look...up", word), 1);
    EXPECT_STREQ(word, "up");
    EXPECT_EQ(DawnPhraseWord_Take(2, "look after", word), 0);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(DawnPhraseWord_Take(4, "a b c d e", word), 0);
    EXPECT_EQ(DawnPhraseWord_Take(3, "a b c d e", word), 1);
    EXPECT_STREQ(word, "d");
}

TEST_F(DawnTest, LoginCompletesTheTableOnce) {
    // At 10 points a right answer, word2 gets 250 and word3 gets 30, so just one word passes 200.
    Bead({{"word2", 25}, {"word3", 3}});
    ASSERT_EQ(LoonUserFullDawn_Sure(user_.c_str()), 1);
    ASSERT_EQ(StudyCount(user_, "Dawn"), 30u);
    EXPECT_EQ(Counter(2), "    250");
    EXPECT_EQ(Stored(), "1");
    // A complete table is left alone, its stored count too.
    LoonConfig_Save(DAWN_WORD_KEY, "5");
    std::string bytes = TestHostFile_Read(user_);
    ASSERT_EQ(LoonUserFullDawn_Sure(user_.c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(user_), bytes);
    // A table of another count (an interrupted fill, a newer pack) is filled
    // again from its start.
    words_.push_back({"C", "word31", "义"});
    Pack_Make(words_, 4000, 10000);
    ASSERT_EQ(LoonUserFullDawn_Sure(user_.c_str()), 1);
    EXPECT_EQ(StudyCount(user_, "Dawn"), 31u);
    // Still 250 and not 500: the refill starts from blank counters and works the points out again
    // from the learned words. The stored 5 is likewise replaced by a fresh count.
    EXPECT_EQ(Counter(2), "    250");
    EXPECT_EQ(StudyField(user_, "Dawn", 31, 31, 6), "word31");
    EXPECT_EQ(Stored(), "1");
}

TEST_F(DawnTest, LoginFailsWithoutPackOrWithAForeignTable) {
    ASSERT_TRUE(BaseFile_Delete(TestProgram_Path("Module", "QivDG.dat").c_str()));
    EXPECT_EQ(LoonUserFullDawn_Sure(user_.c_str()), 0);
    EXPECT_EQ(StudyCount(user_, "Dawn"), 0u);
    EXPECT_EQ(LoonUserFullDawn_Sure(TestProgram_Path("User", "QivUse09.dat").c_str()), 0);
}

// The operation handed to the crash check takes no arguments, so the user file's path reaches it
// through this variable, which must be set before the check starts.
static std::string gDawnCrashUser;
static void DawnCrash_Reset() {}
static int DawnCrash_Op() { return LoonUserFullDawn_Sure(gDawnCrashUser.c_str()); }

TEST_F(DawnTest, ARefillIsWholeOrNotAtAll) {
    gDawnCrashUser = user_;
    Bead({{"word2", 25}});
    StudyCrash_Check(user_, DawnCrash_Reset, DawnCrash_Op);
}

TEST(DawnLevel, Bands) {
    struct Case {
        uint32_t count;
        const char* name;
    };
    // The counts sit on both sides of the band edges, and a band begins at its lower number: 799
    // is still the fifth school year, 800 the sixth. The last count is above the signed 32-bit
    // range, so a signed comparison would put it in the lowest band.
    const Case cases[] = {{0, "没水平"},        {9, "没水平"},         {10, "幼儿园小班"},  {99, "幼儿园中班"},
                          {100, "幼儿园大班"},  {200, "小学一年级"},   {799, "小学五年级"}, {800, "小学六年级"},
                          {1100, "初中一年级"}, {2299, "初中三年级"},  {2300, "高中一年级"}, {3999, "高中三年级"},
                          {4000, "大学一年级"}, {5899, "大学四年级"},  {5900, "研究生一年"}, {7999, "研究生三年"},
                          {8000, "雅思"},       {9000, "托福"},        {10000, "GRE或GMAT"}, {12499, "GRE或GMAT"},
                          {12500, "专业八级"},  {4000000000u, "专业八级"}};
    for (const Case& c : cases) {
        char name[DAWN_LEVEL_LEN];
        EXPECT_EQ(DawnLevel_Name(c.count, name), 1);
        EXPECT_STREQ(name, c.name) << c.count;
    }
}

// Built on StudyTest and not DawnTest, so the small layout and the map lookup are not installed
// and the pack's own Find table is searched.
class DawnPackTest : public StudyTest {};

TEST_F(DawnPackTest, TheLeastLookupFindsAWordAndItsSmallHead) {
    // The pack's real layout: Find records at 13,323,000.
    Pack_Make({{"C", "river", "河"}, {"G", "the", "这"}}, 4000, 1222000, {{"river", 1}, {"the", 2}}, 13323000);
    DWORD record = 9;
    char form[HOOK_DAGE_FORM_LEN + 1];
    ASSERT_EQ(HookDageFindWordShot_Seek(" river ", &record, form), 1);
    EXPECT_EQ(record, 1u);
    EXPECT_STREQ(form, "river");
    ASSERT_EQ(HookDageFindWordShot_Seek("The", &record, form), 1);
    EXPECT_EQ(record, 2u);
    // The form comes back as the pack spells it, not as the caller typed it.
    EXPECT_STREQ(form, "the");
    ASSERT_EQ(HookDageFindWordShot_Seek("rivers", &record, form), 1);
    // A word the pack lacks is a success with record 0, whereas the blank word below is a failure.
    EXPECT_EQ(record, 0u);
    EXPECT_EQ(HookDageFindWordShot_Seek("  ", &record, form), 0);
    EXPECT_EQ(HookDageWordIsTeam_Test("look...up"), 1);
    EXPECT_EQ(HookDageWordIsTeam_Test("look up"), 1);
    EXPECT_EQ(HookDageWordIsTeam_Test("look"), 0);
    ASSERT_TRUE(BaseFile_Delete(TestProgram_Path("Module", "QivDG.dat").c_str()));
    // The same word was found a moment ago, so a lookup needs the pack file each time and does not
    // answer from memory.
    EXPECT_EQ(HookDageFindWordShot_Seek("river", &record, form), 0);
}

TEST_F(DawnTest, TheDeveloperDumpShowsEveryWordAndTheSyllabi) {
    EXPECT_EQ(DawnTempDawnTo_Text(), 0);  // users have none
    ASSERT_EQ(DawnLoonList_Fill(user_.c_str()), 1);
    SetCounter(2, 250);
    DogsDevFlags_TestSet(1);
    EXPECT_EQ(DawnTempDawnTo_Text(), 1);
    // Switched off again at once, so that the flag does not leak into later tests.
    DogsDevFlags_TestSet(0);
    EXPECT_EQ(PlatHeadless_ViewerCount(), 1);
    std::string text = TestHostFile_Read(TestProgram_Path("Temp", "zzzLDawn.cpp"));
    EXPECT_TRUE(RecTest_Holds(text, "    2. | GYZ|    250|word2|义2\r\n"));
    // One mastered word is below 10 and so gets the lowest band's name.
    EXPECT_TRUE(RecTest_Holds(text, "nHold=1 (段位词数)>=20  没水平\r\n"));
    EXPECT_TRUE(RecTest_Holds(text, "Urecnum=30 Ureclen=101\r\n"));
    // 15 words of each syllabus; (1 x 1000 + 5) / 3500 = 0, and / 15 = 67.
    EXPECT_TRUE(RecTest_Holds(text, "高考大纲30词，掌握1词  0.0％(按3500计)\r\n"));
    // The share is reckoned in tenths of a percent, so 67 prints as 6.7. This line divides by the
    // syllabus's own 15 words, the one above by a fixed 3500.
    EXPECT_TRUE(RecTest_Holds(text, "考研大纲15词，掌握1词  6.7％\r\n"));
}
