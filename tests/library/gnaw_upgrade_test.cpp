// Format upgrades of libraries made in the old layouts by the fixture: the
// v1.0 parameters and voices, the v0.1 records and clips, what is left
// alone, and conversions interrupted at their writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "library/gnaw_clip.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sent.h"
#include "library/gnaw_sing.h"
#include "library/gnaw_upgrade.h"
#include "library/gnaw_vers.h"
#include "library/gnaw_word.h"
#include "tests/library/book_fixture.h"

namespace {

// Outside the fixture so that the state and conversion functions handed to the crash check, which
// take no arguments, can reach it.
std::string gUpPath;
// The second index is 0 for the start and 1 for the end of the clip. MakeOld10 fills the array
// anew each time, so it describes the library made last.
uint32_t gClips[2][2];  // MakeOld10's clips of voices 1 and 2

// An old library of the cut tests: its bytes and the first sentence's and
// the last word's clip, the sentence's appended first, the word's last.
struct GnawUpgradeTest_Cuttable : LibCutBlocks {
    std::string bytes;
};

class GnawUpgradeTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_TRUE(BookTestList_Make());
        gUpPath = TestProgram_Path("Sentence", "Old.vub");
    }
    // EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that returns a
    // value.
    static std::string Para(const char* key) {
        char value[GNAW_PARA_VALUE_MAX + 1];
        EXPECT_TRUE(GnawGwjmBasePara_Read(gUpPath.c_str(), key, value)) << key;
        return value;
    }
    // Both parts start as empty strings, so the result can be compared even when a read fails. An
    // upgraded library gives "v1.1" and "00", joined to "v1.100".
    static std::string Versions() {
        char version[5] = "", tiny[3] = "";
        GnawMainVers_Read(gUpPath.c_str(), version);
        GnawTinyVers_Read(gUpPath.c_str(), tiny);
        return std::string(version) + tiny;
    }
    // A v1.0 library of the volume with its parameters at the v1.0 places
    // and two sentences, the first with clips of voices 1 and 2 appended
    // behind the container (their spans in gClips).
    static void MakeOld10(int volume, const char* category) {
        // Each entry is a place, a width and a value; a field ends at place plus width, as in 2600
        // + 20 = 2620, where the next one starts. The numbers are padded with blanks on the left
        // to their width.
        ASSERT_TRUE(BookTestOld10_Make(gUpPath, volume,
                                       {{2400, 100, "Old English Title"}, {2500, 100, "旧中文标题"}, {2600, 20, category},
                                        {2620, 5, "  123"}, {2650, 8, "   45000"}, {2660, 3, " 88"},
                                        {2670, 20, "Reader One"}, {2690, 20, "Reader Three"}, {2710, 20, "Word Reader"},
                                        {2730, 20, "Editor E"}, {2750, 20, "Translator T"}, {2770, 4, "词汇"}}));
        // The clips are appended first because the sentence record below stores their spans. {0,
        // 0} there stands for a voice without a clip.
        for (int v = 0; v < 2; v++) ASSERT_TRUE(BookTestClip_Append(gUpPath, 100, &gClips[v][0], &gClips[v][1], v + 1));
        ASSERT_TRUE(BookTestSent_Add(gUpPath, {"Where is it?", "在哪里？",
                                               {{gClips[0][0], gClips[0][1]}, {gClips[1][0], gClips[1][1]}, {0, 0}},
                                               nullptr, nullptr}));
        ASSERT_TRUE(BookTestSent_Add(gUpPath, {"Here it is, look.", "在这儿。", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    }
    // MakeOld10's library with a word whose clip is appended last.
    static GnawUpgradeTest_Cuttable Old10Cuttable() {
        GnawUpgradeTest_Cuttable old;
        // The ASSERT macros leave by a plain return, which needs a void function; the lambda gives
        // them one inside a function that returns a struct. A failure leaves the lambda alone, and
        // old is still returned as far as it was filled.
        [&] {
            MakeOld10(4, "旅游英语");
            uint32_t start = 0, end = 0;
            ASSERT_TRUE(BookTestClip_Append(gUpPath, 60, &start, &end, 5));
            ASSERT_TRUE(BookTestWord_Add(gUpPath, 1, 1, "where", "哪里", start, end));
            old.sent = GnawClipBlock(gClips[0][0], gClips[0][1]);
            old.word = GnawClipBlock(start, end);
        }();
        old.bytes = TestHostFile_Read(gUpPath);
        return old;
    }
    // n counts from 1 and voice runs from 1 to 3. A pair of zeros means that the sentence has no
    // clip of that voice. A failed ASSERT ends Pair, not the test that called it.
    static void Pair(int n, int voice, uint32_t* start, uint32_t* end) {
        ASSERT_TRUE(GnawSentWave_Site(gUpPath.c_str(), n, voice, start, end));
    }
};

}  // namespace

TEST_F(GnawUpgradeTest, AVersionOneZeroLibraryOfVolumeTwoGetsItsSecondVoiceAsTheThird) {
    MakeOld10(2, "旅游英语");
    ASSERT_TRUE(GnawVersOne_Anew("Old.vub"));
    EXPECT_EQ(Versions(), "v1.100");
    uint32_t start = 0, end = 0;
    Pair(1, 1, &start, &end);
    // The span keeps its old numbers: the clips stay where they are in the file, and what moves is
    // the entry in the sentence record, from voice 2 to voice 3.
    EXPECT_EQ(start, gClips[0][0]);
    Pair(1, 2, &start, &end);
    EXPECT_EQ(start + end, 0u);
    Pair(1, 3, &start, &end);
    EXPECT_EQ(start, gClips[1][0]);
    EXPECT_EQ(end, gClips[1][1]);
    // Old texts come back with their padding, as in "   45000". Keys that MakeOld10 gives no value
    // for get a default, such as "100" for "总句库数", or an empty text. The old "  123" and "词汇" turn
    // up under none of these keys.
    const struct {
        const char* key;
        const char* value;
    } paras[] = {{"英文标题", "Old English Title"}, {"中文标题", "旧中文标题"}, {"分类", "旅游英语"}, {"语音长度", "   45000"},
                 {"平均语速", " 88"},  {"正音朗读", "Reader One"}, {"译音朗读", "Reader Three"}, {"单词朗读", "Word Reader"},
                 {"正音名", "正音"},   {"附音名", "附音"},        {"附音朗读", ""},           {"出版社", ""},
                 {"授权", ""},         {"编辑", ""},              {"主编", ""},               {"翻译", "Translator T"},
                 {"编辑制作", "Editor E"}, {"简称", ""},          {"总句库数", "100"},        {"模式", "综合"},
                 {"篇幅", "    7"}};  // recounted: 3 and 4 words
    for (const auto& para : paras) EXPECT_EQ(Para(para.key), para.value) << para.key;
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"Old.vub"})) << "the list is rebuilt";
}

TEST_F(GnawUpgradeTest, OtherVolumesKeepTheirVoicesAndCreditRowsChangeTheCredits) {
    // Here the category decides the credits: "阅读进阶" replaces "Editor E" and fills "主编", while the
    // translator is kept.
    MakeOld10(4, "阅读进阶");
    ASSERT_TRUE(GnawVersOne_Anew("Old.vub"));
    uint32_t start = 0, end = 0;
    Pair(1, 2, &start, &end);
    EXPECT_EQ(start, gClips[1][0]);
    Pair(1, 3, &start, &end);
    EXPECT_EQ(start + end, 0u);
    EXPECT_EQ(Para("分类"), "阅读进阶");
    EXPECT_EQ(Para("主编"), "阅读进阶编写组");
    EXPECT_EQ(Para("编辑制作"), "阅读进阶制作组");
    EXPECT_EQ(Para("翻译"), "Translator T");
}

TEST_F(GnawUpgradeTest, ACreditRowCanRenameTheCategoryAndClearTheTranslator) {
    MakeOld10(4, "口语百句");
    ASSERT_TRUE(GnawVers1_0To_1_1("Old.vub"));
    EXPECT_EQ(Para("分类"), "口语百句（修订版）");
    EXPECT_EQ(Para("主编"), "口语百句编写组");
    EXPECT_EQ(Para("翻译"), "");
    EXPECT_EQ(Para("编辑制作"), "Editor E");
    EXPECT_FALSE(GnawVers1_0To_1_1("Old.vub")) << "a converted library is not converted again";
}

TEST_F(GnawUpgradeTest, WithNoOlderLibraryNothingChanges) {
    std::string path = LibTestLibrary_Make("New.vub");
    std::string capital = LibTestLibrary_Make("Capital.vub");
    std::string bytes = TestHostFile_Read(capital);
    // "V1.1" must count as current, the same as with the small letter; otherwise this library
    // would be converted and the comparison of its bytes below would fail.
    bytes.replace(GNAW_MAIN_VERS_AT, 4, "V1.1");
    ASSERT_TRUE(TestHostFile_Write(capital, bytes));
    std::string list = TestHostFile_Read(BookTestList_Path());
    std::string library = TestHostFile_Read(path);
    EXPECT_TRUE(GnawVersAuto_Anew());
    EXPECT_EQ(TestHostFile_Read(BookTestList_Path()), list) << "an empty list that disagrees stays as it is";
    EXPECT_EQ(TestHostFile_Read(path), library);
    EXPECT_EQ(TestHostFile_Read(capital), bytes);
}

// The v0.1 library of the conversion tests: two sentences, the first with
// a voice-1 clip of first bytes, the second with both voices; two words of
// sentence 1, the second with a clip.
static std::string GnawUpgradeTest_Old01(size_t first) {
    // Each clip has its own seed, 1 to 4, so a copy placed under the wrong sentence or voice shows
    // in its bytes. The words name their sentence counting from 1.
    return BookTestOld01_Bytes({{"Good morning, Tom.", "早上好，汤姆。", LibTestSamples_Make(first, 1), ""},
                                {"How are you?", "你好吗？", LibTestSamples_Make(50, 2), LibTestSamples_Make(30, 3)}},
                               {{1, 0, "good", "好的", ""}, {1, 1, "morning", "早上", LibTestSamples_Make(20, 4)}},
                               "Old Lesson", "Mr Reader", 96);
}

TEST_F(GnawUpgradeTest, AVersionZeroOneLibraryIsRebuiltWithItsRecordsAndClips) {
    ASSERT_TRUE(TestHostFile_Write(gUpPath, GnawUpgradeTest_Old01(100)));
    ASSERT_TRUE(GnawVersAuto_Anew());
    EXPECT_EQ(Versions(), "v1.100");
    const char* p = gUpPath.c_str();
    std::string bytes = TestHostFile_Read(gUpPath);
    EXPECT_EQ(bytes.back(), '\x1A');
    uint32_t start = 0, end = 0;
    // Voice 1 of both sentences, then voice 2, then the word: each copy
    // starts on the 0x1A that ended the one before.
    const struct {
        int n, voice;
        uint32_t start, length;
        int seed;
    } clips[] = {{1, 1, 4917249, 100, 1}, {2, 1, 4917349, 50, 2}, {2, 2, 4917399, 30, 3}};
    // An end is the last byte of the clip, so start 4917249 with length 100 ends at 4917348 and
    // the next clip starts at 4917349. The 50 and 30 bytes after that bring the word's clip to
    // 4917429.
    for (const auto& c : clips) {
        Pair(c.n, c.voice, &start, &end);
        EXPECT_EQ(start, c.start) << c.n << " " << c.voice;
        EXPECT_EQ(end, c.start + c.length - 1) << c.n << " " << c.voice;
        EXPECT_EQ(bytes.substr(start, c.length), LibTestSamples_Make(c.length, c.seed)) << c.n << " " << c.voice;
    }
    ASSERT_TRUE(GnawReadOne_Word(p, 2));
    EXPECT_EQ(gGnawWordWaveFrom, 4917429u);
    EXPECT_EQ(gGnawWordWaveTo, 4917448u);
    // The word's 20 bytes end at 4917448; one closing 0x1A at 4917449 makes the size 4917450.
    EXPECT_EQ(bytes.size(), 4917450u);
    // Sentence 1 of the old word record is number 0 in the new one; the place 1 is kept.
    EXPECT_EQ(gGnawWordSentNumber, 0);
    EXPECT_EQ(gGnawWordPlace, 1);
    EXPECT_STREQ(gGnawWordText, "morning");
    EXPECT_STREQ(gGnawWordChin, "早上");
    ASSERT_TRUE(GnawReadOne_Sent(p, 1));
    EXPECT_EQ(gGnawSentNumber, 0);
    EXPECT_STREQ(gGnawSentText, "Good morning, Tom.");
    EXPECT_STREQ(gGnawSentChin, "早上好，汤姆。");
    EXPECT_EQ(gGnawSentWave3From, 0u);
    ASSERT_TRUE(GnawReadOne_Sent(p, 2));
    EXPECT_EQ(gGnawSentNumber, 1);
    EXPECT_EQ(Para("英文标题"), "Old Lesson");
    EXPECT_EQ(Para("中文标题"), "旧的标题");
    EXPECT_EQ(Para("正音朗读"), "Mr Reader");
    EXPECT_EQ(Para("平均语速"), " 96");
    char code[7];
    ASSERT_TRUE(GnawGwjmOpusGust_Read(p, code));
    EXPECT_STREQ(code, "900001") << "a new stamp";
    for (const auto& entry : std::filesystem::directory_iterator(TestHost_Path(TestProgram_Path("Sentence", ""))))
        EXPECT_EQ(entry.path().filename(), "Old.vub");
    EXPECT_EQ(BookTestList_Names(), (std::vector<std::string>{"Old.vub"}));
}

TEST_F(GnawUpgradeTest, ACopiedClipNeverStartsWhereItWouldReadAsNoClip) {
    // 4917249 + 6175 = 0x4B2020: its two low bytes are blanks.
    ASSERT_TRUE(TestHostFile_Write(gUpPath, GnawUpgradeTest_Old01(6175)));
    ASSERT_TRUE(GnawVersFuse0_1To_1_0("Old.vub"));
    uint32_t start = 0, end = 0;
    Pair(2, 1, &start, &end);
    // The copy is put one byte further on, and its 50 bytes must be whole at the new place.
    EXPECT_EQ(start, 0x4B2021u);
    EXPECT_EQ(TestHostFile_Read(gUpPath).substr(start, 50), LibTestSamples_Make(50, 2));
}

TEST_F(GnawUpgradeTest, WithAllHundredWorkingNamesTakenTheOldLibraryStays) {
    ASSERT_TRUE(TestHostFile_Write(gUpPath, GnawUpgradeTest_Old01(100)));
    // "zzzzzz00.vub" to "zzzzzz99.vub": with each name taken, the conversion has nowhere to build
    // its copy and must fail before it touches the old library.
    for (int k = 0; k < 100; k++) {
        char name[16];
        snprintf(name, sizeof name, "zzzzzz%02d.vub", k);
        ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Sentence", name), "taken"));
    }
    std::string before = TestHostFile_Read(gUpPath);
    EXPECT_FALSE(GnawVersFuse0_1To_1_0("Old.vub"));
    EXPECT_EQ(TestHostFile_Read(gUpPath), before);
}

// ---- cut libraries ----

static GnawUpgradeTest_Cuttable GnawUpgradeTest_Old01Cuttable() {
    GnawUpgradeTest_Cuttable old;
    old.bytes = GnawUpgradeTest_Old01(100);
    // The clips follow the two old word records: sentence 1's voice first,
    // the second word's 20 bytes last, before the final 0x1A.
    DWORD first = GNAW_OLD_WORD_DATA_AT + 2 * 160, size = (DWORD)old.bytes.size();
    old.sent = GnawClipBlock(first, first + 99);
    // The file's last byte, at size - 1, is the closing 0x1A. The 20 clip bytes before it run from
    // size - 21 to size - 2, both included.
    old.word = GnawClipBlock(size - 21, size - 2);
    return old;
}

// A cut old library is not converted, at start-up or alone: its bytes stay,
// no working copy or journal is left, the list is not rebuilt, and it is
// still refused as cut; the same library whole is converted.
TEST_F(GnawUpgradeTest, ACutOldLibraryIsLeftAsItIsAndTheSameLibraryWholeIsConverted) {
    const struct {
        const char* version;
        GnawUpgradeTest_Cuttable (*make)();
    } versions[] = {{"v1.0", Old10Cuttable}, {"v0.1", GnawUpgradeTest_Old01Cuttable}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        // gtest runs SetUp once per test, so the second layout needs its own clean start. TearDown
        // comes first because a SetUp is already in force; the last SetUp is matched by gtest's
        // own TearDown.
        TearDown();
        SetUp();
        const GnawUpgradeTest_Cuttable old = v.make();
        ASSERT_EQ(old.bytes.substr(GNAW_MAIN_VERS_AT, 4), v.version);
        ASSERT_EQ(old.word.second, old.bytes.size() - 2) << "the word's clip is the last block";
        for (const LibCut& c : kLibCuts) {
            SCOPED_TRACE(c.what);
            // Each cut is a prefix of the same good library; its size function works out the
            // length from the two clip blocks and the full size.
            const std::string cut = old.bytes.substr(0, c.size(old, old.bytes.size()));
            ASSERT_TRUE(TestHostFile_Write(gUpPath, cut));
            EXPECT_TRUE(GnawVersAuto_Anew());
            EXPECT_EQ(GnawVersOne_Anew("Old.vub"), 0);
            // Compared with == inside EXPECT_TRUE so that a failure prints the message and not the
            // whole binary library.
            EXPECT_TRUE(TestHostFile_Read(gUpPath) == cut) << "the cut library's bytes changed";
            for (const auto& entry : std::filesystem::directory_iterator(TestHost_Path(TestProgram_Path("Sentence", ""))))
                EXPECT_EQ(entry.path().filename(), "Old.vub");
            EXPECT_TRUE(BookTestList_Names().empty()) << "nothing converted, the list not rebuilt";
            EXPECT_EQ(GnawWhole_Test(gUpPath.c_str()), 0) << "still refused when it is used";
        }
        // The whole bytes replace the last cut at the same path, so a conversion that now succeeds
        // shows that the cut alone held it back.
        ASSERT_TRUE(TestHostFile_Write(gUpPath, old.bytes));
        EXPECT_EQ(GnawVersOne_Anew("Old.vub"), 1);
        EXPECT_EQ(Versions(), "v1.100");
        EXPECT_EQ(GnawWhole_Test(gUpPath.c_str()), 1);
    }
}

// ---- interrupted conversions ----

static std::string GnawUpgradeTest_State() {
    // The invalid value marks a list that was not opened. If the open fails, the && skips
    // Data_Stru, and the test below skips the close.
    HANDLE list = INVALID_HANDLE_VALUE;
    DWORD count = 0, length = 0, start = 0;
    int listed = BaseFileOpen_READ(BookTestList_Path().c_str(), &list) && Data_Stru(list, 0, &count, &length, &start);
    if (list != INVALID_HANDLE_VALUE) BaseFile_Close(list);
    return BookTestLibrary_State(gUpPath) + (listed ? " list readable" : " list broken");
}

static int GnawUpgradeTest_One() {
    // The conversion's own result is not used; success is judged by the version the file holds
    // afterwards. A run that finds the library already converted therefore counts as success too.
    GnawVersOne_Anew("Old.vub");
    char version[5] = "";
    return GnawMainVers_Read(gUpPath.c_str(), version) && strcmp(version, "v1.1") == 0;
}

TEST_F(GnawUpgradeTest, AVersionOneZeroConversionInterruptedAtAnyWriteLeavesTheOldOrTheNewLibrary) {
    MakeOld10(2, "旅游英语");
    // The list is passed along with the library because the conversion rebuilds it as well.
    BookTestCrash_Check({gUpPath, BookTestList_Path()}, GnawUpgradeTest_One, GnawUpgradeTest_State);
}

TEST_F(GnawUpgradeTest, AVersionZeroOneConversionInterruptedAtAnyWriteLeavesTheOldOrTheNewLibrary) {
    ASSERT_TRUE(TestHostFile_Write(gUpPath, GnawUpgradeTest_Old01(100)));
    BookTestCrash_Check({gUpPath, BookTestList_Path()}, GnawUpgradeTest_One, GnawUpgradeTest_State);
}
