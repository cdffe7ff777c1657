// The course information text: the text of an edition's libraries against
// files written by hand from its line forms, its two working tables, the
// gift and download editions, the debug folder and the edges of its lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/dogs_dev_test.h"
#include "core/dogs_path.h"
#include "core/trace.h"
#include "dictionary/dict_cake.h"
#include "library/gnaw_file.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/dictionary/dict_fixture.h"
#include "tests/release/release_fixture.h"
#include "tools/release/gnaw_mass.h"

namespace {

// Both end in a backslash, so a library's file name can be joined on as a literal: MASS_DOWN_SENT
// "S012L02.vub" is a single path at compile time.
#define MASS_DOWN_SENT RELEASE_DOWN "\\Qiv\\Sentence\\"
#define MASS_GIFT_SENT RELEASE_GIFT "\\Qiv\\Sentence\\"

// The pack's words in their sorted order, so that word i is List record i + 1.
const std::vector<DictTestPackWord> kMassPack = {
    {"apple", "C         "}, {"bright", " G        "}, {"carve", "  Y       "}, {"look", "CG        "},
    {"zenith", "   Z      "},
};

// A lesson library: its parameters, sentences and word records.
struct MassLesson {
    // Points into a string the caller owns, which has to live until Lesson_Make returns.
    const char* path;
    int volume, lesson;
    const char *english, *chinese, *category;
    int words;
    // Milliseconds. The two lessons of Course_Make add up to 59999 + 60001 = 120000, exactly two
    // minutes, for 8 + 7 = 15 words.
    long audio;
    // Lesson_Make reads the first two entries of an inner list without a check, so an inner list
    // must hold both.
    std::vector<std::vector<const char*>> sentences;  // English, translation
    std::vector<ReleaseWord> records;
};

class MassTest : public ReleaseTest {
protected:
    // The base class goes first because it lays out the program folder and maps the drives. A
    // failed assert in SetUp makes the framework skip the test body.
    void SetUp() override {
        ReleaseTest::SetUp();
        ASSERT_TRUE(DictTestPackWords_Make(kMassPack));
    }
    // The asserts need a void function, and a failed one ends just this helper: the calling test
    // runs on, already marked as failed. The number in lessons is the stored library total. When
    // it differs from the libraries found in the folder, the volume line of the text gets its
    // mismatch remark.
    static void Lesson_Make(const MassLesson& l, const char* shortName = "甲亥", int lessons = 2) {
        const char* p = l.path;
        // This creates the file that the savers below write into. The kind 'S' is given because
        // the helper would otherwise stamp 'N'.
        ASSERT_TRUE(ReleaseLib_Make(p, l.volume, l.lesson, 'S')) << p;
        ASSERT_TRUE(GnawGwjmBasePara_Save(p, "英文标题", l.english));
        ASSERT_TRUE(GnawGwjmBasePara_Save(p, "中文标题", l.chinese));
        ASSERT_TRUE(GnawGwjmBasePara_Save(p, "分类", l.category));
        ASSERT_TRUE(GnawGwjmBaseJane_Save(p, shortName));
        ASSERT_TRUE(GnawGwjmBaseJall_Save(p, lessons));
        ASSERT_TRUE(GnawGwjmBaseSize_Save(p, l.words));
        ASSERT_TRUE(GnawGwjmBaseLong_Save(p, l.audio));
        int n = 0;
        for (const auto& s : l.sentences) {
            // Record numbers count from 1 and sentence numbers from 0, so the first sentence is
            // record 1 with number 0. The final total is passed with each record, which leaves the
            // stored count right whichever record is written last.
            ASSERT_TRUE(ReleaseSent_Put(p, n + 1, n, s[0], s[1], (int)l.sentences.size()));
            n++;
        }
        for (size_t i = 0; i < l.records.size(); i++)
            ASSERT_TRUE(ReleaseWord_Put(p, (int)i + 1, l.records[i], (int)l.records.size()));
    }
    // The two lessons of volume 12 the golden texts were written for.
    static void Course_Make(const char* sent) {
        // The two strings are named variables because MassLesson keeps bare pointers: a
        // temporary's c_str() would dangle once its statement ended.
        std::string one = std::string(sent) + "S012L01.vub", two = std::string(sent) + "S012L02.vub";
        // A record starts with its sentence number and the word's place in that sentence, both
        // from 0. In "Tom looked." the second word is {0, 1}, with "look" as the entry and
        // "looked" as the form in the text. "look" and "bright" are in kMassPack, "Tom" and
        // "Apples" are not.
        Lesson_Make({one.c_str(), 12, 1, "Lesson One", "第一课", "样例课程012辑", 8, 59999,
                     {{"Tom looked.", "汤姆看了。"}, {"Apples are bright.", "(译文暂无)"}},
                     {{0, 0, "Tom", "", "Tom", false, false},
                      {0, 1, "look", "", "looked", false, false},
                      {1, 0, "Apples", "", "Apples", false, false},
                      {1, 2, "bright", "", "bright", false, false}}});
        // "apple", "carve" and "zenith" are pack words, while the phrase "look after" is not,
        // although "look" alone is.
        Lesson_Make({two.c_str(), 12, 2, "Lesson Two", "第二课", "样例课程012辑", 7, 60001,
                     {{"Look after the apple, carve the zenith.", "照看苹果。"}},
                     {{0, 0, "look after", "", "Look", false, false},
                      {0, 2, "apple", "", "apple", false, false},
                      {0, 3, "carve", "", "carve", false, false},
                      {0, 4, "zenith", "", "zenith", false, false}}});
    }
    static std::string Temp(const char* name) { return TestProgram_Path("Temp", name); }
    // The line of the text that begins with head, without its line end.
    static std::string Line(const std::string& text, const std::string& head) {
        // Searching for the line end together with head keeps a match in mid-line from counting.
        // It also means that the first line of a text, with no line end before it, is not found.
        size_t at = text.find("\r\n" + head);
        if (at == std::string::npos) return "(none)";
        size_t end = text.find("\r\n", at + 2);
        // The 2 skips the CR LF that was matched in front. If no line end follows, end is npos and
        // substr simply stops at the end of the text.
        return text.substr(at + 2, end - at - 2);
    }
};

TEST_F(MassTest, ADownloadEditionsTextIsWrittenAndCopiedToItsTrial) {
    Course_Make(MASS_DOWN_SENT);
    EXPECT_EQ(GnawOpusMassInfo_Make(RELEASE_DOWN), 1);
    std::string text = TestHostFile_Read(RELEASE_DOWN "\\Q012信息.txt");
    EXPECT_EQ(text, ReleaseGolden_Read("Q012_info.txt"));
    EXPECT_EQ(TestHostFile_Read(RELEASE_TRIAL "\\Q012信息.txt"), text);
    EXPECT_EQ(TestHostFile_Read(Temp("zzzWDage.tmp")), ReleaseGolden_Read("zzzWDage.tmp"));
    // The lesson table is gone after the run, but the word table stays in Temp, where the dump
    // below reads it.
    EXPECT_FALSE(TestHostFile_Exists(Temp("zzzMInfo.tmp")));
    // The developer dump of the word table.
    EXPECT_EQ(GnawMassWordTempTo_Text(Temp("zzzWDage.tmp").c_str()), 1);
    EXPECT_EQ(TestHostFile_Read(Temp("zzzKMass.txt")), ReleaseGolden_Read("zzzKMass.txt"));
    // A table that does not exist gives 0.
    EXPECT_EQ(GnawMassWordTempTo_Text(Temp("zzzNone.tmp").c_str()), 0);
}

// With the developer meaning table in "DBF" of the dictionary source, the
// words of the groups take their meanings from it.
TEST_F(MassTest, TheWordsTakeTheirMeaningsFromTheDeveloperMeaningTable) {
    std::string settings = TestProgram_Path("", "QivDev.ini");
    // The old settings are kept in front of the new line. Writing the new line alone would lose
    // the F: and I: mappings, and the source folder itself lies on F:.
    ASSERT_TRUE(TestHostFile_Write(settings, TestHostFile_Read(settings) + "source = F:\\词典\\\r\n"));
    DogsDevDrives_Load();
    ASSERT_TRUE(ReleaseDir_Make("F:\\词典\\DBF"));
    DictCakeTable meanings{{}, 1, 30};
    const struct {
        const char *word, *meaning;
    } rows[] = {{"bright", "明亮的"}, {"carve", "雕刻"}, {"zenith", "顶点"}};
    // "look" and "apple" get no entry, so the expected text covers words with a meaning in the
    // table and words without one.
    for (const auto& row : rows) ASSERT_EQ(DictCakeWord_Rank(&meanings, row.word, row.meaning), 1);
    const DataCharField fields[] = {{"DC", 30}, {"CY", 40}};
    ASSERT_EQ(DictCakeTable_Save(&meanings, "F:\\词典\\DBF\\大纲词义.dbf", fields, 2), 1);
    Course_Make(MASS_DOWN_SENT);
    EXPECT_EQ(GnawOpusMassInfo_Make(RELEASE_DOWN), 1);
    EXPECT_EQ(TestHostFile_Read(RELEASE_DOWN "\\Q012信息.txt"), ReleaseGolden_Read("Q012_chin.txt"));
}

TEST_F(MassTest, TheLessonTableKeepsOneRecordPerKeyInOrder) {
    Course_Make(MASS_DOWN_SENT);
    std::string table = Temp("zzzMInfo.tmp");
    ASSERT_EQ(GnawOpusMassInfo_Create(table.c_str()), 1);
    HANDLE file = INVALID_HANDLE_VALUE;
    ASSERT_TRUE(BaseFileOpen_READ_WRITE(table.c_str(), &file));
    // Lesson 2 goes in before lesson 1 and is then offered again. The bytes compared at the end
    // therefore show both the sorting and that a repeat adds no record.
    EXPECT_EQ(GnawOpusMassInfo_Rank(file, MASS_DOWN_SENT "S012L02.vub"), 1);
    EXPECT_EQ(GnawOpusMassInfo_Rank(file, MASS_DOWN_SENT "S012L01.vub"), 1);
    EXPECT_EQ(GnawOpusMassInfo_Rank(file, MASS_DOWN_SENT "S012L02.vub"), 1);  // present: nothing added
    EXPECT_EQ(GnawOpusMassInfo_Rank(file, MASS_DOWN_SENT "S012L03.vub"), 0);  // missing
    BaseFile_Close(file);
    EXPECT_EQ(TestHostFile_Read(table), ReleaseGolden_Read("zzzMInfo.tmp"));
}

TEST_F(MassTest, AWordMetAgainCountsAndKeepsItsFirstPlace) {
    GnawMassWord table;
    // The second call differs in its trailing blanks, its empty mark and its later place. It must
    // still land on the row of the first call, raising the count to 2 and changing nothing else.
    EXPECT_EQ(GnawOpusMassWord_Rank(&table, "look", "CG", "012001   0 1look"), 1);
    EXPECT_EQ(GnawOpusMassWord_Rank(&table, "look  ", "", "012003  17 5look"), 1);
    // A word of blanks alone is refused and leaves no row behind.
    EXPECT_EQ(GnawOpusMassWord_Rank(&table, "   ", "", "012003  17 5"), 0);
    ASSERT_EQ(table.rows.size(), 1u);
    std::string row = table.rows.begin()->second;
    EXPECT_EQ(row.size(), (size_t)GNAW_MASS_WORD_LEN);
    // The mark "CG" and the place "012001   0 1" come from the first meeting. Between them the
    // count 2 stands right-aligned in five columns, directly against the place, so a wider count
    // would spill into it.
    EXPECT_EQ(row.substr(0, 28), " CG            2012001   0 1");
    // A count of 99999 stops there: a sixth digit would run into ZP.
    table.rows.begin()->second.replace(GNAW_MASS_CP_AT, 5, "99999");
    // The result is still 1 at the ceiling: the word was found, though its count no longer moves.
    EXPECT_EQ(GnawOpusMassWord_Rank(&table, "look", "", ""), 1);
    EXPECT_EQ(table.rows.begin()->second.substr(GNAW_MASS_CP_AT, 8), "99999012");
}

TEST_F(MassTest, AFullWordTableTakesNoNewWord) {
    GnawMassWord table;
    for (int i = 0; i < GNAW_MASS_WORD_MOST; i++) {
        // Starting at 100000 gives distinct words of equal length, with no leading zeros to pad.
        std::string word = "w" + std::to_string(100000 + i);
        ASSERT_EQ(GnawOpusMassWord_Rank(&table, word.c_str(), "", ""), 1);
    }
    EXPECT_EQ(GnawOpusMassWord_Rank(&table, "another", "", ""), 0);
    EXPECT_EQ(GnawOpusMassWord_Rank(&table, "w100000", "", ""), 1);  // a word present still counts
    EXPECT_EQ(table.rows.size(), (size_t)GNAW_MASS_WORD_MOST);
}

TEST_F(MassTest, AnEditionWithoutLibrariesSaysSo) {
    // An empty Sentence folder still yields a text and the result 1. The volume in the file name
    // is then 000 and the problem is told in the text itself. A folder that does not exist gives
    // 0.
    EXPECT_EQ(GnawOpusMassInfo_Make(RELEASE_CD1), 1);
    EXPECT_EQ(TestHostFile_Read(RELEASE_CD1 "\\Q000信息.txt"),
              ReleaseLines({"路径：" RELEASE_CD1 "\\Qiv\\Sentence", "", "nError=1 ——有问题哦？(没找着句库)"}));
    EXPECT_EQ(GnawOpusMassInfo_Make("F:\\没有"), 0);
}

// A library whose stamp cannot be read has no volume and no course name:
// the shipped text is not written, and the trace names the library.
TEST_F(MassTest, ALibraryWithoutAReadableStampStopsTheText) {
    Course_Make(MASS_DOWN_SENT);
    std::string bad = MASS_DOWN_SENT "S012L02.vub";
    std::string bytes = TestHostFile_Read(bad);
    // Blanks replace the 32 bytes from offset 2048 in place, so the file keeps its length and its
    // other bytes.
    bytes.replace(2048, 32, std::string(32, ' '));
    ASSERT_TRUE(TestHostFile_Write(bad, bytes));
    std::vector<std::string> traces;
    // The hook is a plain function pointer, so the lambda cannot capture. It reaches the local
    // list through this static pointer.
    static std::vector<std::string>* seen;
    seen = &traces;
    DogsDevFlags_TestSet(1);  // traces are drawn in developer mode
    TraceTextSeen_Set([](int, const char* line) { seen->push_back(line); });
    EXPECT_EQ(GnawOpusMassInfo_Make(RELEASE_DOWN), 0);
    // The hook comes off before the local list ends; a later trace would otherwise write through a
    // dangling pointer.
    TraceTextSeen_Set(nullptr);
    DogsDevFlags_TestSet(0);
    EXPECT_FALSE(TestHostFile_Exists(RELEASE_DOWN "\\Q012信息.txt"));
    EXPECT_FALSE(TestHostFile_Exists(RELEASE_TRIAL "\\Q012信息.txt"));
    bool named = false;
    for (const std::string& line : traces) named = named || line.find(bad) != std::string::npos;
    EXPECT_TRUE(named);
    // The runner of a build without developer mode names it too.
    DevtoolRun run = Devtool_Run(dir_.host, {"GnawOpusMassInfo_Make", RELEASE_DOWN});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("qiv_devtool: 读不出句库的辑数：" + bad + "\n"), std::string::npos) << run.err;
}

TEST_F(MassTest, TheDebugFolderIsRefused) {
    // The answer is queued beforehand because the message box opens inside the call.
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    // The spelling differs from RELEASE_DEBUG in case, so the refusal has to ignore case. The
    // message repeats the path as it was given.
    EXPECT_EQ(GnawOpusMassInfo_Make("f:\\QIV\\debug"), 0);
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, "[提示]制作一辑的句库信息");
    EXPECT_EQ(box.text, "路径 f:\\QIV\\debug 就算了。");
    EXPECT_FALSE(TestHostFile_Exists(Temp("zzzWDage.tmp")));
}

TEST_F(MassTest, AGiftFolderNamesItsVolumesFromTheSmallest) {
    // Volume 7 is met first; volume 3 names the course.
    Lesson_Make({MASS_GIFT_SENT "A.vub", 7, 2, "Seven", "七", "样例课程007辑", 10, 1000, {},
                 {{0, 0, "bright", "", "bright", false, false}}}, "甲午", 52);
    Lesson_Make({MASS_GIFT_SENT "B.vub", 3, 1, "Three", "三", "样例课程003辑", 20, 2000, {},
                 {{4, 1, "carve", "", "carve", false, false}}}, "甲寅", 24);
    // The name of the text is fixed for a gift folder and carries no volume number, even though
    // the volumes 3 and 7 are both known.
    EXPECT_EQ(GnawOpusMassInfo_Make(RELEASE_GIFT), 1);
    EXPECT_EQ(TestHostFile_Read(RELEASE_GIFT "\\赠品信息.txt"), ReleaseGolden_Read("gift_info.txt"));
}

TEST_F(MassTest, TheSizeAudioAndSpeedLines) {
    struct Case {
        // The totals are products: 5 libraries of 20000 words make 100000. Lesson_Make stores 3 as
        // the library total, so the case with three libraries is the one without the mismatch
        // remark.
        int volume, libraries, words;  // each library's
        // Seconds are cut, not rounded: 59999 shows as 59". The speed still uses the milliseconds,
        // since 100 words over 59 whole seconds would give 101 and not 100. Zero audio gives speed
        // 0 and no stars.
        long audio;
        // The left halves are filled to 17 bytes of GBK: 10 for the label, 3 for "100", 2 for the
        // unit and 2 blanks. For volume 28 the expected speed is 120, twice the 60 that 1200 words
        // in 20 minutes would give.
        const char *words_, *audio_, *speed, *volume_;
    } cases[] = {
        {12, 1, 100, 59999, "全辑词数：100词  （其中", "语音长度：59\"    （59999毫秒）", "平均语速：100词/分 ★★",
         "课程辑数：012    （共1个句库）  >>与总句库数(3)对不上？"},
        {12, 1, 100, 60000, "全辑词数：100词  （其中", "语音长度：1'00\"  （60000毫秒）", "平均语速：100词/分 ★★",
         "课程辑数：012    （共1个句库）  >>与总句库数(3)对不上？"},
        {28, 1, 1200, 1200000, "全辑词数：1200词 （其中", "语音长度：20'00\" （1200000毫秒）",
         "平均语速：120词/分 ★★★", "课程辑数：028    （共1个句库）  >>与总句库数(3)对不上？"},
        {12, 3, 0, 0, "全辑词数：0词    （其中", "语音长度：0\"     （0毫秒）", "平均语速：0词/分 ",
         "课程辑数：012    （共3个句库）"},
        // Six digits: the words' half is cut to 17 bytes, within its last character.
        {12, 5, 20000, 600000, "全辑词数：100000\xB4（其中", "语音长度：50'00\" （3000000毫秒）",
         "平均语速：2000词/分 ★★★★★", "课程辑数：012    （共5个句库）  >>与总句库数(3)对不上？"},
    };
    for (const Case& c : cases) {
        // The first two cases share the folder C12_1, so the second one makes L1.vub again and
        // writes its text over the first.
        std::string folder = "F:\\官方软件\\C" + std::to_string(c.volume) + "_" + std::to_string(c.libraries);
        ASSERT_TRUE(ReleaseEdition_Make(folder));
        std::string sent = folder + "\\Qiv\\Sentence\\";
        for (int i = 1; i <= c.libraries; i++) {
            std::string path = sent + "L" + std::to_string(i) + ".vub";
            Lesson_Make({path.c_str(), c.volume, i, "T", "题", "类", c.words, c.audio, {}, {}}, "甲亥", 3);
        }
        ASSERT_EQ(GnawOpusMassInfo_Make(folder.c_str()), 1);
        char name[32];
        snprintf(name, sizeof name, "\\Q%03d信息.txt", c.volume);
        std::string text = TestHostFile_Read(folder + name);
        // Just the left half is compared here, up to the length of the expected text; the three
        // lines below are compared whole.
        EXPECT_EQ(Line(text, "全辑词数").substr(0, strlen(c.words_)), c.words_) << c.words;
        EXPECT_EQ(Line(text, "语音长度"), c.audio_) << c.audio;
        EXPECT_EQ(Line(text, "平均语速"), c.speed) << c.volume;
        EXPECT_EQ(Line(text, "课程辑数"), c.volume_) << c.libraries;
    }
}

TEST_F(MassTest, TheRunnerWritesTheTextAndTheDump) {
    Course_Make(MASS_DOWN_SENT);
    DevtoolRun run = Devtool_Run(dir_.host, {"GnawOpusMassInfo_Make", RELEASE_DOWN});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "open = " RELEASE_DOWN "\\Q012信息.txt\nresult = 1\n");
    EXPECT_EQ(TestHostFile_Read(RELEASE_DOWN "\\Q012信息.txt"), ReleaseGolden_Read("Q012_info.txt"));
    // Works on the word table that the first run left in Temp. The argument names the table, and
    // the dump goes to zzzKMass.txt in the same folder.
    DevtoolRun dump = Devtool_Run(dir_.host, {"GnawMassWordTempTo_Text", Temp("zzzWDage.tmp")});
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(TestHostFile_Read(Temp("zzzKMass.txt")), ReleaseGolden_Read("zzzKMass.txt"));
}

}  // namespace
