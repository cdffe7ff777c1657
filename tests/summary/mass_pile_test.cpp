// The aggregation: the two working tables record for record, frequencies
// across libraries and phrases, word kinds, ranges, missing libraries and
// the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/qiv_window.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/summary/mass_pile.h"
#include "core/file/base_file_test.h"
#include "tests/core/small_disk.h"
#include "tests/summary/mass_fixture.h"

// A field blank-padded to width.
static std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

static std::string SentRecord(const char* word, const char* meaning, const char* ch, const char* jx, char clip) {
    return " " + Pad(word, 30) + Pad(meaning, 40) + ch + jx + Pad("Lesson01.vub", 12) + "001001" + clip;
}

static std::string WordRecord(const char* word, const char* frequency, const char* ch, const char* jx, char yy) {
    return " " + Pad(word, 30) + frequency + ch + jx + Pad("Lesson01.vub", 12) + "001001" + yy + " ";
}

class MassPileTest : public MassTest {};

TEST_F(MassPileTest, TheTablesComeOutRecordForRecord) {
    // Word records in table order: cat (0), Apple, apple, 3D, cat again (4).
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{0, 0, "cat", "n. 猫", 0, 0, 1},
                                   {1, 2, "Apple", "n. 苹果公司", 0, 0, 0},
                                   {1, 3, "apple", "n. 苹果", 0, 0, 0},
                                   {2, 0, "3D", "adj. 三维的", 0, 0, 0},
                                   {2, 1, "cat", "n. 猫", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    // Byte order of word and meaning; the later cat lands in front of the
    // equal one, as the insertion sort places an equal key.
    EXPECT_EQ(Records("MassSent.tmp", 99), SentRecord("3D", "adj. 三维的", "    3", "   2", 'N') +
                                               SentRecord("Apple", "n. 苹果公司", "    1", "   1", 'N') +
                                               SentRecord("apple", "n. 苹果", "    2", "   1", 'N') +
                                               SentRecord("cat", "n. 猫", "    4", "   2", 'N') +
                                               SentRecord("cat", "n. 猫", "    0", "   0", 'Y'));
    // Capitalised and small apple apart; cat takes the first record's CH,
    // the smallest sentence and 'S' for some clips; the digit word goes last.
    EXPECT_EQ(Records("MassWord.tmp", 64),
              WordRecord("Apple", "   1", "    1", "   1", 'N') + WordRecord("apple", "   1", "    2", "   1", 'N') +
                  WordRecord("cat", "   2", "    4", "   0", 'S') + WordRecord("3D", "   1", "    3", "   2", 'N'));
    EXPECT_EQ(gListTwoCount, 4);
    EXPECT_EQ(gListTwoCurr, 0);
}


class MassPileCountTest : public MassTest {
protected:
    // Aggregates two ticked libraries holding the words of each row.
    void Gather(const std::vector<MassWordRow>& one, const std::vector<MassWordRow>& two) {
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(9), one).empty());
        ASSERT_FALSE(MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(9), two).empty());
        ASSERT_TRUE(Open());
        Click(500, 40 + 18 + 8);  // tick the second library
        Click(670, 545);          // aggregate
    }
    int Frequency(const char* word) {
        std::vector<std::string> words = Words();
        for (size_t i = 0; i < words.size(); i++)
            if (words[i] == word) return std::stoi(Field("MassWord.tmp", 64, (int)i, 31, 4));
        return -1;
    }
};

// n records of word in sentences 0 to n-1 at place.
static std::vector<MassWordRow> MassRows(const char* word, const char* meaning, int n, int place) {
    std::vector<MassWordRow> rows;
    for (int i = 0; i < n; i++) rows.push_back({i, place, word, meaning, 0, 0, 0});
    return rows;
}

static std::vector<MassWordRow> operator+(std::vector<MassWordRow> a, const std::vector<MassWordRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(MassPileCountTest, EveryOccurrenceCountsAcrossLibrariesAndPhrasesDivideByTheirWords) {
    Gather(MassRows("cat", "n. 猫", 3, 0) + MassRows("kitty", "n. 小猫", 3, 1) + MassRows("look after", "v. 照看", 4, 2) +
               MassRows("dog", "n. 狗", 3, 3),
           MassRows("cat", "n. 猫", 5, 0) + MassRows("kitty", "n. 猫咪", 5, 1) + MassRows("take off", "v. 起飞", 3, 2));
    struct Case {
        const char* word;
        int frequency;
    } cases[] = {{"cat", 8}, {"kitty", 8}, {"look after", 2}, {"take off", 2}, {"dog", 3}};
    for (const Case& c : cases) EXPECT_EQ(Frequency(c.word), c.frequency) << c.word;
    // An equal key of the library merged later follows those gathered.
    EXPECT_EQ(Field("MassSent.tmp", 99, 0, 80, 12), "Lesson01.vub");
    EXPECT_EQ(Field("MassSent.tmp", 99, 3, 80, 12), "Lesson02.vub");
}

TEST_F(MassPileCountTest, ARemovedLibraryContributesNothingAndTheOthersStillCount) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(9), MassRows("cat", "n. 猫", 3, 0)).empty());
    ASSERT_FALSE(MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(9), MassRows("dog", "n. 狗", 2, 0)).empty());
    ASSERT_TRUE(Open());
    std::remove(TestHost_Path(TestProgram_Path("Sentence", "Lesson02.vub")).c_str());
    Click(500, 40 + 18 + 8);
    Click(670, 545);
    EXPECT_EQ(Words(), std::vector<std::string>{"cat"});
    EXPECT_EQ(Frequency("cat"), 3);
}

TEST_F(MassPileTest, TheWordKindOfARowChoosesItsRecords) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{0, 0, "core", "n. 核心", 1, 0, 0},
                                   {0, 1, "fresh", "adj. 新的", 0, 1, 0},
                                   {0, 2, "both", "adv. 都", 1, 1, 0},
                                   {0, 3, "plain", "adj. 平的", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    EXPECT_EQ(Words(), (std::vector<std::string>{"both", "core", "fresh", "plain"}));
    struct Case {
        int x;  // the kind button
        std::vector<std::string> words;
    } cases[] = {{520, {"both", "core"}}, {575, {"both", "fresh"}}, {465, {"both", "core", "fresh", "plain"}}};
    for (const Case& c : cases) {
        Click(c.x, 155);
        Click(670, 545);
        EXPECT_EQ(Words(), c.words) << c.x;
    }
}

TEST_F(MassPileTest, NothingFoundRingsAndSaysSoOnce) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {}).empty());
    ASSERT_TRUE(Open());
    std::string title, text;
    EXPECT_EQ(Boxes(&title, &text), 1);
    EXPECT_EQ(title, "[提示]在汇总范围内未找单词");
    EXPECT_EQ(text, "请检查汇总范围及词义准备。");
    EXPECT_EQ(Played("VubDing.wav"), 1);
    EXPECT_EQ(gListTwoCount, 0);
    EXPECT_TRUE(Words().empty());
}

TEST_F(MassPileTest, ARangeWhoseStartLiesAfterItsEndContributesNothing) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), MassRows("cat", "n. 猫", 3, 0)).empty());
    ASSERT_TRUE(Open());
    // The range boxes refuse such a range: write it into the table as a
    // damaged table would hold it.
    std::string path = TestProgram_Path("Temp", "MassGnaw.tmp"), bytes = TestHostFile_Read(path);
    size_t head = (unsigned char)bytes[8] | (unsigned char)bytes[9] << 8;
    bytes.replace(head + 24, 8, "   3   2");
    ASSERT_TRUE(TestHostFile_Write(path, bytes));
    Click(670, 545);
    EXPECT_TRUE(Words().empty());
    EXPECT_EQ(Boxes(), 1);
}

// Records (bytes of 99 each) in the order of their first 71 bytes, equal
// ones kept in their order: the merge's order when they stand run after run.
static std::string KeyStable_Sort(const std::string& records) {
    std::vector<std::string> one;
    for (size_t at = 0; at < records.size(); at += 99) one.push_back(records.substr(at, 99));
    std::stable_sort(one.begin(), one.end(),
                     [](const std::string& a, const std::string& b) { return a.compare(0, 71, b, 0, 71) < 0; });
    std::string sorted;
    for (const std::string& r : one) sorted += r;
    return sorted;
}

// Libraries of few words and meanings, so that equal keys meet across many
// of them; some libraries give no words.
TEST(MassPileMergeTest, TheRunsComeOutByKeyAndEqualKeysInTheOrderOfTheirLibraries) {
    struct Case {
        int runs, most, words;  // libraries, words of one at most, distinct words
    } cases[] = {{1, 40, 4}, {2, 30, 2}, {9, 25, 3}, {80, 12, 6}};
    std::mt19937 random(52);
    for (const Case& c : cases) {
        std::vector<std::string> runs((size_t)c.runs);
        std::string all;
        for (int r = 0; r < c.runs; r++) {
            int n = (int)(random() % (unsigned)(c.most + 1));
            std::string records;
            for (int k = 0; k < n; k++) {
                std::string word = "w" + std::to_string(random() % (unsigned)c.words);
                char ch[16], jx[16];
                snprintf(ch, sizeof ch, "%5d", k);
                snprintf(jx, sizeof jx, "%4d", r);
                records += SentRecord(word.c_str(), random() % 2 ? "n. 一" : "v. 二", ch, jx, 'N');
            }
            runs[(size_t)r] = KeyStable_Sort(records);
            all += runs[(size_t)r];
        }
        std::vector<const char*> merged;
        ASSERT_TRUE(MassPile_Merge(runs, &merged));
        std::string got;
        for (const char* r : merged) got.append(r, 99);
        EXPECT_EQ(got, KeyStable_Sort(all)) << c.runs << " libraries";
    }
}

// The limits on a gathered table of its own: 32,000 distinct words, and
// frequencies shown up to 9999.
TEST_F(MassPileTest, TheWordTableStopsAt32000WordsAndFrequenciesAt9999) {
    std::string sent;
    char word[32];
    for (int i = 0; i < 12000; i++) sent += SentRecord("aaa", "n. 多", "    0", "   0", 'N');
    for (int i = 0; i < 32000; i++) {
        snprintf(word, sizeof word, "w%05d", i);
        sent += SentRecord(word, "n. 词", "    1", "   1", 'N');
    }
    const std::vector<std::string> runs = {sent};
    std::vector<const char*> merged;
    ASSERT_TRUE(MassPile_Merge(runs, &merged));
    ASSERT_TRUE(MassPileSent_Save(MASS_SENT_NAME, merged));
    int count = 0;
    ASSERT_TRUE(MassWordMake_File(&count));
    EXPECT_EQ(count, 32000);
    EXPECT_EQ(Field("MassWord.tmp", 64, 0, 1, 34), Pad("aaa", 30) + "9999");
    EXPECT_EQ(Field("MassWord.tmp", 64, 31999, 1, 30), "w31998");
}

// The parameter: "\Temp\" full to its last block (true) or read-only.
class MassPileDiskTest : public MassTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        SmallDisk_UnmountAll();
        MassTest::TearDown();
    }
};

TEST_P(MassPileDiskTest, ASummaryWhoseTablesCannotBeWrittenIsSaidNotTakenForNoWords) {
    ASSERT_FALSE(
        MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), {{0, 0, "cat", "n. 猫", 0, 0, 0}}).empty());
    ASSERT_TRUE(Open());
    ASSERT_EQ(Words(), std::vector<std::string>{"cat"});
    std::string temp = dir_.host + "/Temp";
    // The spoilt disk takes not even the room the last summary's tables held.
    ASSERT_EQ(std::remove((temp + "/MassSent.tmp").c_str()), 0);
    ASSERT_EQ(std::remove((temp + "/MassWord.tmp").c_str()), 0);
    if (!SmallDisk_Spoil(temp, GetParam())) GTEST_SKIP() << "mounting is not permitted here";
    std::map<std::string, std::string> before = FolderBytes_Read(dir_.host);
    int boxes = Boxes();
    Click(670, 545);  // aggregate
    std::string title, text;
    ASSERT_EQ(Boxes(&title, &text), boxes + 1);
    EXPECT_EQ(title, "[提示]单词汇总没有完成");
    EXPECT_NE(text.find("\\Temp\\MassSent.tmp"), std::string::npos) << text;
    EXPECT_EQ(gListTwoCount, 0);
    // Only the screen's own working tables may have changed.
    auto outsideTemp = [](std::map<std::string, std::string> files) {
        std::erase_if(files, [](const auto& file) { return file.first.rfind("Temp/", 0) == 0; });
        return files;
    };
    EXPECT_EQ(outsideTemp(FolderBytes_Read(dir_.host)), outsideTemp(before));
}

INSTANTIATE_TEST_SUITE_P(FullOrReadOnly, MassPileDiskTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FullDisk" : "ReadOnlyFolder");
                         });

// A summary that fails at any write leaves the screen the earlier tables
// whole (here made recognisable by another word in both), or, failing
// after they were put in place, the new ones whole: never a table half
// written.
TEST_F(MassPileTest, ASummaryFailedAtAnyWriteLeavesTheEarlierTablesWhole) {
    ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5),
                                  {{0, 0, "cat", "n. 猫", 0, 0, 0}, {1, 0, "dog", "n. 狗", 0, 0, 0}})
                     .empty());
    ASSERT_TRUE(Open());
    ASSERT_EQ(Words(), (std::vector<std::string>{"cat", "dog"}));
    std::string temp = dir_.host + "/Temp/";
    auto tables = [&] {
        return TestHostFile_Read(temp + "MassSent.tmp") + "|" + TestHostFile_Read(temp + "MassWord.tmp");
    };
    std::string fresh = tables();
    std::string earlier = fresh;
    for (size_t at = earlier.find("cat"); at != std::string::npos; at = earlier.find("cat", at)) earlier.replace(at, 3, "cow");
    auto earlierPut = [&] {
        size_t bar = earlier.find('|');
        return TestHostFile_Write(temp + "MassSent.tmp", earlier.substr(0, bar)) &&
               TestHostFile_Write(temp + "MassWord.tmp", earlier.substr(bar + 1));
    };
    // The physical writes of one whole summary.
    ASSERT_TRUE(earlierPut());
    BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
    Click(670, 545);
    int writes = BaseFileFault_TestCount();
    ASSERT_EQ(tables(), fresh);
    ASSERT_GT(writes, 2);
    int kept = 0;
    for (int n = 1; n <= writes; n++) {
        ASSERT_TRUE(earlierPut());
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);  // the failure's message
        BaseFileFault_TestSet(BASE_FAULT_FAIL, n);
        Click(670, 545);
        BaseFileFault_TestSet(BASE_FAULT_NONE, 0);
        std::string now = tables();
        EXPECT_TRUE(now == earlier || now == fresh) << "write " << n << " of " << writes;
        if (now == earlier) kept++;
    }
    EXPECT_GT(kept, 0) << "some failure came before the tables were put in place";
}
