// The syllabus developer tools run by qiv_devtool on a developer drive F:
// with the source lists of a small syllabus: the 高考 and 中考 tables, their
// exports, the list converters and the Xat texts, each file against its
// hand-written golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/dogs_path.h"
#include "core/field_scram.h"
#include "library/wave_file.h"
#include "tests/book/book_fixture.h"
#include "tests/core/file/data_test_util.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/dictionary/dict_fixture.h"

namespace {

class DageRunTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        std::string path = TestProgram_Path("", DOGS_DEV_SETTINGS);
        // The settings are read back and extended rather than replaced, so the lines already
        // there, such as a drive mapping, stay in force.
        TestHostFile_Write(path, TestHostFile_Read(path) +
                                     "syllabus = F:\\大纲\\\r\ngakalists = 高考\r\nzokalists = 中考\r\n"
                                     "gakaxlist = 高考3500.txt\r\ngakatlist = 高考指导.txt\r\nzokatlist = ZK指导.txt\r\n"
                                     "developer = F:\\开发\\\r\ntask = F:\\任务\r\n");
        ASSERT_TRUE(DictTestPack_Make());
    }
    DevtoolRun Run(const std::vector<std::string>& args) { return Devtool_Run(dir_.host, args); }
    // Unlike a bare path join, this adds the backslash itself, so names are given without a
    // leading one.
    static std::string Dev(const std::string& name) { return TestProgram_Path("", "dev") + "\\" + name; }
    static void Lists_Write(const std::string& folder, const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
        for (const auto& list : lists) ASSERT_TRUE(DictTestText_Write(Dev(folder + "\\" + list.first), list.second));
    }
    // The developer recordings "\Vorn\XATVorn?.wav" of the words given.
    static void Vorn_Make(std::vector<std::string> words) {
        // Sorting first puts the words of each letter's table in ascending order. The vector is a
        // copy, so the caller's list keeps its order.
        std::sort(words.begin(), words.end());
        std::filesystem::create_directories(TestHost_Path(TestProgram_Path("Vorn", "")));
        // A file is written for every letter, also for those without a word, whose table then has
        // zero records.
        for (char letter = 'A'; letter <= 'Z'; letter++) {
            std::vector<std::string> mine;
            for (const std::string& w : words)
                if (toupper((unsigned char)w[0]) == letter) mine.push_back(w);
            // The table head goes to byte 1024 and the records start at 2048. Each takes 39 bytes:
            // the deletion flag, 30 for DC and 8 for YP. Space for all records is reserved now, so
            // that the recordings can be appended behind them.
            std::string bytes(2048 + mine.size() * 39, 'f');
            std::string head = DataTestHead(0x03, (uint32_t)mine.size(), {{"DC", 'C', 30}, {"YP", 'C', 8}}, 2048);
            bytes.replace(1024, head.size(), head);
            for (size_t k = 0; k < mine.size(); k++) {
                char word[31], pair[9];
                // The word is padded with blanks to the full field before it is coded in place, so
                // the coding sees the same layout for short and long words. The buffer has room
                // for 30 characters and the closing zero.
                snprintf(word, sizeof word, "%-30s", mine[k].c_str());
                FieldSubtractWord_Code(word);
                // The recording will start at the present end of the file, so the offset must be
                // taken before the bytes are appended. With apple as the only word under A, that
                // is 2048 + 39 = 2087, and the pair holds 2087 and 2186, the first and last of its
                // 100 bytes.
                DWORD a = (DWORD)bytes.size();
                WavShift_Byte(pair, a, a + 99);
                // 39 bytes replace 39 bytes, so the offsets already stored in earlier records stay
                // right.
                bytes.replace(2048 + k * 39, 39, " " + std::string(word, 30) + std::string(pair, 8));
                bytes += std::string(100, '\x10');
            }
            std::string name = std::string("XATVorn") + letter + ".wav";
            ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Vorn", name.c_str()), bytes));
        }
    }
    // The golden files are shared with the dictionary tests, so the path climbs out of the folder
    // BookGolden_Read starts from.
    static std::string Golden(const char* name) { return BookGolden_Read((std::string("../../dictionary/golden/") + name).c_str()); }
    static std::string GoldenHex(const char* name) {
        return BookGoldenHex_Read((std::string("../../dictionary/golden/") + name).c_str());
    }
    // The check is an EXPECT_, so after a failed tool the test goes on and the file comparisons
    // still show what was written.
    void Ok(const std::vector<std::string>& args) {
        DevtoolRun run = Run(args);
        EXPECT_EQ(run.code, 0) << args[0] << run.err << run.out;
    }
};

// A list line in the column layout: a mark, the word from column 7, the
// meaning from column 37.
std::string Line(const std::string& mark, const std::string& word, const std::string& meaning) {
    // The mark is padded or cut to 6 columns and the word to 30, so the meaning starts at column
    // 37 whatever their lengths. Columns are bytes: a Chinese character takes two in GBK.
    return (mark + "      ").substr(0, 6) + (word + std::string(30, ' ')).substr(0, 30) + meaning;
}

TEST_F(DageRunTest, TheSyllabusTablesAreGatheredMarkedAndExported) {
    // The meaning table (apple, zoo) and the mark table (apple, pear: c g).
    TestHostFile_Write(BookTreasury_Path("DBF\\大纲词义.dbf"), GoldenHex("dage_chin.hex"));
    TestHostFile_Write(BookTreasury_Path("DBF\\大纲标记.dbf"), GoldenHex("dage_mark.hex"));
    std::filesystem::create_directories(TestHost_Path(Dev("大纲")));
    // The lists overlap on purpose of the merge: apple has the meanings 苹果 and 苹果树, and pear has 梨
    // and 梨子. colo(u)r has its optional letter in brackets here, while the frequency list below
    // has plain colour.
    Lists_Write("大纲\\高考", {{"高考全日.txt", {Line("1", "apple", "苹果"), Line("2", "colo(u)r", ""), Line("3", "Beijing", "北京"),
                                            Line("4", "take part in", "参加")}},
                             {"北京考纲.txt", {Line("1", "apple", "苹果树"), Line("2", "pear", "梨")}},
                             {"高考课标.txt", {Line("1", "zoo", "")}},
                             {"高考3500.txt", {Line("1", "apple", "苹果")}},
                             {"高考指导.txt", {Line("1", "does", "做")}},
                             {"大学高考.txt", {Line("1", "pear", "梨子")}}});
    Lists_Write("大纲", {{"高考词频.txt", {Line("1", "apple", "  120"), Line("2", "pear", "30"), Line("3", "colour", "9"),
                                         Line("4", "Beijing", "500")}}});
    // Only apple and zoo get recordings; the other words of the lists have none.
    Vorn_Make({"apple", "zoo"});
    // One run makes both the 高考 table and the frequency table, so both are compared before the
    // export reads on.
    Ok({"DageGakaDataMass_Make"});
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\高考大纲.dbf")), GoldenHex("dage_gaka.hex"));
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\高考词频.dbf")), GoldenHex("dage_freq_made.hex"));
    // Run is used instead of Ok because the output is needed too: the tool names the text it wrote
    // by its F: path.
    DevtoolRun save = Run({"DageGakaDataSave_Text"});
    EXPECT_EQ(save.code, 0) << save.err;
    EXPECT_NE(save.out.find("open = F:\\大纲\\高考大纲.txt"), std::string::npos) << save.out;
    EXPECT_EQ(TestHostFile_Read(Dev("大纲\\高考大纲.txt")), Golden("gaka_list.txt"));

    Lists_Write("大纲\\中考", {{"ZK北京12.txt", {Line("1", "apple", "苹果"), Line("2", "pear", "梨")}},
                             {"ZK上海11.txt", {Line("1", "apple", "")}},
                             {"ZK广东12.txt", {Line("1", "kiwi", "猕猴桃")}},
                             {"ZK考纲11.txt", {Line("1", "apple", "苹果树")}},
                             {"ZK温州10.txt", {Line("1", "pear", "")}},
                             {"ZK指导.txt", {Line("1", "writer", "作家")}},
                             {"ZK课标09.txt", {Line("1", "apple", "")}},
                             {"ZK重庆11.txt", {Line("1", "kiwi", "")}},
                             {"ZK河南DC.txt", {Line("1", "pear", "")}}});
    // This comes after the 高考 part, whose tables are in place by now.
    Ok({"DageZokaDataMass_Make"});
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\中考大纲.dbf")), GoldenHex("dage_zoka.hex"));
    Ok({"DageZokaDataSave_Text"});
    EXPECT_EQ(TestHostFile_Read(Dev("大纲\\中考大纲.txt")), Golden("zoka_list.txt"));
    // The fills run alone give the same table again.
    std::string zoka = "F:\\宝典\\DBF\\中考大纲.dbf";
    // Each fill runs on a table that is already complete, so it must be repeatable: a fill that
    // added to a value or mark instead of setting it would change the bytes compared below.
    for (const char* fill : {"DageGakaDataFill_Freq", "DageZokaMarkGaka_Word", "DageZokaMarkElse_Word"}) Ok({fill, zoka});
    EXPECT_EQ(TestHostFile_Read(BookTreasury_Path("DBF\\中考大纲.dbf")), GoldenHex("dage_zoka.hex"));
}

TEST_F(DageRunTest, ASelectedWordWithoutItsSyllabusMarksIsCountedAnError) {
    // This test writes no lists, so nothing else has made the folder that the exported texts go
    // to.
    std::filesystem::create_directories(TestHost_Path(Dev("大纲")));
    Vorn_Make({"apple"});
    // BJ holds one mark per column, so the position of a letter in the strings below matters: in
    // "BS K T" the K is in column 4 and the T in column 6.
    const std::vector<std::string> fields = {"BJ       C  20", "DC       C  30", "CY       C  40"};
    // 高考: G, B and K score 24 without the g of column 13; 中考: B, S, K and T
    // score 30 without the c and g of columns 12 and 13.
    ASSERT_TRUE(DictTestTable_Write(BookTreasury_Path("DBF\\高考大纲.dbf"), fields, {{"GBK", "apple", "苹果"}}));
    ASSERT_TRUE(DictTestTable_Write(BookTreasury_Path("DBF\\中考大纲.dbf"), fields, {{"BS K T", "apple", "苹果"}}));
    // Ok expects exit code 0, so errors counted in the list do not make the export fail; they show
    // only in its text.
    Ok({"DageGakaDataSave_Text"});
    Ok({"DageZokaDataSave_Text"});
    std::string gaka = TestHostFile_Read(Dev("大纲\\高考大纲.txt")), zoka = TestHostFile_Read(Dev("大纲\\中考大纲.txt"));
    // A result of 0 from rfind with start 0 means that the text begins with this line. The j is
    // not in the BJ value stored above, so it is added on the way to the text.
    EXPECT_EQ(gaka.rfind("    1.      GBK           j  24-  apple", 0), 0u) << gaka;
    // The 高考 word lacks one mark, the g, and gives one error. The 中考 word lacks both c and g and
    // gives two.
    EXPECT_NE(gaka.find("优选出 1 个词，去掉 0 个词\r\n\r\nnError=1 ——有问题哦？\r\n"), std::string::npos) << gaka;
    EXPECT_NE(zoka.find("nError=2 ——有问题哦？\r\n"), std::string::npos) << zoka;
}

TEST_F(DageRunTest, TheListConvertersWriteTheColumnLayout) {
    TestHostFile_Write(BookTreasury_Path("DBF\\大纲词义.dbf"), GoldenHex("dage_chin.hex"));
    // The meaning table knows apple and zoo. So zoo is empty and can be filled, apple already has
    // a meaning, and kiwi is empty without an entry to take.
    Lists_Write("大纲", {{"高考课标.txt", {Line("    1", "zoo", ""), Line("    2", "apple", "苹果树"), Line("    3", "kiwi", "")}}});
    DevtoolRun fill = Run({"DageTextFillChin_Natu"});
    EXPECT_EQ(fill.code, 0) << fill.err;
    EXPECT_EQ(TestHostFile_Read(Dev("大纲\\高考课AA.txt")), Golden("kebiao_filled.txt"));
    // These inputs are raw, not in the layout of Line. "take part in" has blanks inside the word
    // part, so the first blank does not end it. The SAT list adds a quoted meaning, a line with a
    // lone quote, a word of 35 characters, longer than the 30 columns of a word, and a rest of 61
    // characters.
    Lists_Write("开发", {{"高考词频统计.txt", {"the                  10571", "take part in         12", "apple                120"}},
                         {"SAT8000t.txt", {"abate  \"v. to lessen\"", "\"", "aberrant a. deviating",
                                           "abhorrentwordthatisverylongindeedxx n. hateful",
                                           "abstruse  " + std::string(61, 'x')}}});
    Ok({"DageTempWordTextSave_ZZZ1"});
    EXPECT_EQ(TestHostFile_Read(Dev("开发\\高考词频.txt")), Golden("freq_numbered.txt"));
    Ok({"DageSomeTextRuby_Save"});
    EXPECT_EQ(TestHostFile_Read(Dev("开发\\SAT8000AA.txt")), Golden("sat_done.txt"));
    // Each line is a different raw form: a number with a point, marks before the word, forms in
    // brackets after it, brackets inside it, a single letter without meaning, a line without an
    // English word, and a phrase of several words.
    Lists_Write("大纲\\中考", {{"ZK原表.txt", {"12. apple n.苹果", "▲*pear  梨", "good (better, best) adj.好的", "a(n) art.一个",
                                           "x", "你好", "take care of 照顾"}}});
    Ok({"DageTempWordText_Save"});
    EXPECT_EQ(TestHostFile_Read(Dev("大纲\\中考\\ZK原表AA.txt")), Golden("zoka_raw_done.txt"));
}

TEST_F(DageRunTest, ListsBecomeXatTexts) {
    // The 考研 list needs the mark table, whose meanings count as genuine.
    Lists_Write("开发", {{"考研大纲.txt", {Line("    1", "apple", "ok"), Line("  g 2", "pear", "梨"), Line("    3", "kiwi", "猕猴桃"),
                                           Line("    4", " bad", "坏的")}}});
    // The list is already there, so the mark table written next is the only difference between
    // this failure and the success after it.
    EXPECT_EQ(Run({"ZzzzDawnRubyChinMine_Save"}).code, 1);
    TestHostFile_Write(BookTreasury_Path("DBF\\大纲标记.dbf"), GoldenHex("dage_mark.hex"));
    Ok({"ZzzzDawnRubyChinMine_Save"});
    EXPECT_EQ(TestHostFile_Read(Dev("开发\\考研Xat.txt")), Golden("kaoyan_xat.txt"));
    // The kiwi line is padded and cut to 79 bytes, so "kiwi fruit" starts at column 80, behind the
    // meaning at column 37. Both lists go into one Xat text.
    Lists_Write("任务", {{"高考词汇.txt", {Line("    1", "apple", "苹果")}},
                         {"课标词汇.txt", {Line("    1", "zoo", "动物园"),
                                           (Line("    2", "kiwi", "猕猴桃") + std::string(80, ' ')).substr(0, 79) + "kiwi fruit"}}});
    Ok({"DageRubyTurnMine_Save"});
    EXPECT_EQ(TestHostFile_Read(Dev("任务\\高考课标Xat.txt")), Golden("turn_xat.txt"));
    // A misplaced meaning makes the tool fail; its text is still written.
    Lists_Write("任务", {{"课标词汇.txt", {Line("    1", "zoo", " 动物园")}}});
    // The blank before 动物园 moves the meaning from column 37 to 38, which is enough for exit code
    // 1.
    EXPECT_EQ(Run({"DageRubyTurnMine_Save"}).code, 1);
    // The meaning follows its word directly at the start of a line, so the misplaced blank is gone
    // from the text.
    EXPECT_NE(TestHostFile_Read(Dev("任务\\高考课标Xat.txt")).find("zoo\r\n动物园\r\n"), std::string::npos);
}

}  // namespace
