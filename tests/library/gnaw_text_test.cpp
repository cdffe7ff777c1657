// The text export "VubSent.txt" byte for byte, its line breaks, and an
// export interrupted at its writes.
#include <gtest/gtest.h>

#include <string>

#include "core/dogs_dev_test.h"
#include "library/gnaw_para.h"
#include "library/gnaw_text.h"
#include "platform/headless/script.h"
#include "tests/library/book_fixture.h"

namespace {

// Kept outside the fixture because GnawTextTest_Export takes no arguments and has no fixture to
// ask.
std::string gTextPath;

class GnawTextTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        gTextPath = path_ = LibTestLibrary_Make("Talk.vub");
        ASSERT_FALSE(path_.empty());
        const char* p = path_.c_str();
        // The figures behind the head lines: 125000 ms is 125 s, shown as 2'05", and the empty
        // "分类" is shown as "--".
        ASSERT_TRUE(GnawGwjmBasePara_Save(p, "英文标题", "Daily Talk") && GnawGwjmBasePara_Save(p, "中文标题", "日常对话") &&
                    GnawGwjmBasePara_Save(p, "分类", "") && GnawGwjmBasePara_Save(p, "正音名", "正音") &&
                    GnawGwjmBaseSize_Save(p, 7) && GnawGwjmBaseLong_Save(p, 125000) && GnawGwjmBaseSpeed_Save(p, 42));
    }
    static std::string Export() { return TestHostFile_Read(TestProgram_Path("", "VubSent.txt")); }
    std::string path_;
};

// CR LF after every line.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

TEST_F(GnawTextTest, TheExportHoldsTheHeadAndEverySentenceWithItsWords) {
    // Exactly 100 bytes with no blank: the longest line that still stays whole.
    std::string hundred = std::string(99, 'y') + ".";
    // One byte too long for a line, so it breaks behind its last blank: the first part keeps the
    // blank and has 96 bytes, the rest is "abcde".
    std::string english = std::string(95, 'x') + " abcde";  // 101 bytes, its last blank at 95
    std::string chin = "a";
    // "a" and 49 characters of two bytes make 99 bytes; the 50th would end at 101, so it goes to
    // the next line whole.
    for (int k = 0; k < 50; k++) chin += "中";  // 101 bytes: the 100th would split a character
    ASSERT_TRUE(BookTestSent_Add(path_, {hundred.c_str(), "很好。", {{0, 0}, {0, 0}, {0, 0}}, "解释", "my note"}));
    ASSERT_TRUE(BookTestSent_Add(path_, {english.c_str(), chin.c_str(), {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    // With the form "Fine" and the 1 after it the word line ends in "(*Fine)"; without them the
    // word itself stands in the brackets.
    ASSERT_TRUE(BookTestWord_Add(path_, 0, 0, "fine", "好", 0, 0, "Fine", 1));
    ASSERT_TRUE(BookTestWord_Add(path_, 0, 1, "thanks", "谢谢"));
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("Module", "VubCard.wav"), LibTestWave_Bytes(11025, 8, 1, "abcd")));
    ASSERT_TRUE(GnawTakeOutText_Echo(path_.c_str()));

    std::string chinFirst = "a";
    for (int k = 0; k < 49; k++) chinFirst += "中";
    // Sentence 2 has no explanation, note or words, so its block has no lines for them.
    std::string expected = Lines({"●句库“" + path_ + "”导出文本", "", "英文标题：Daily Talk", "中文标题：日常对话",
                                  "    分类：--", "  总句数：2", "    篇幅：7词", "  填词数：2", "  语音名：正音",
                                  "语音长度：2'05\"", "平均语速：42词/分钟", "", "", "○No.1", hundred, "很好。", "",
                                  "  讲解：解释", "  笔记：my note", "   1. fine  好 (*Fine)", "   2. thanks  谢谢 (thanks)",
                                  "", "○No.2", english.substr(0, 96), "abcde", chinFirst, "中", "", ""});
    EXPECT_EQ(Export(), expected);
    // No file of this second name may be left beside the finished export.
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("", "VubSent.new")));
    ASSERT_FALSE(PlatSoundRequests_Get().empty());
    EXPECT_NE(PlatSoundRequests_Get().back().name.find("VubCard.wav"), std::string::npos);
}

TEST_F(GnawTextTest, WithoutAudioTheHeadHasNoAudioLines) {
    // The voice name and the rate are still set by SetUp; the length of 0 alone takes the three
    // audio lines away.
    ASSERT_TRUE(GnawGwjmBaseLong_Save(path_.c_str(), 0));
    ASSERT_TRUE(GnawTakeOutText_Echo(path_.c_str()));
    EXPECT_EQ(Export(), Lines({"●句库“" + path_ + "”导出文本", "", "英文标题：Daily Talk", "中文标题：日常对话",
                               "    分类：--", "  总句数：0", "    篇幅：7词", "  填词数：0", "", ""}));
}

TEST_F(GnawTextTest, ShortAudioIsShownInSecondsAndAMissingRateAsDashes) {
    // 45600 ms is cut to 45 s, not rounded up to 46, and under a minute no minutes are shown.
    ASSERT_TRUE(GnawGwjmBaseLong_Save(path_.c_str(), 45600) && GnawGwjmBaseSpeed_Save(path_.c_str(), 0));
    ASSERT_TRUE(GnawTakeOutText_Echo(path_.c_str()));
    std::string text = Export();
    EXPECT_NE(text.find("\r\n语音长度：45\"\r\n平均语速：--\r\n"), std::string::npos) << text;
}

TEST_F(GnawTextTest, AMissingLibraryWritesNoExport) {
    EXPECT_FALSE(GnawTakeOutText_Echo(TestProgram_Path("Sentence", "None.vub").c_str()));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("", "VubSent.txt")));
}

TEST_F(GnawTextTest, TheDeveloperDumpsCountTheirErrors) {
    ASSERT_TRUE(BookTestSent_Add(path_, {"No clip here.", "没有", {{0, 0}, {0, 0}, {0, 0}}, nullptr, nullptr}));
    ASSERT_TRUE(BookTestWord_Add(path_, 0, 0, "clip", "片段"));
    // The dumps are developer output, so the flags are set before they are called.
    DogsDevFlags_TestSet(1);
    ASSERT_TRUE(GnawTempSentTo_Text(path_.c_str()));
    ASSERT_TRUE(GnawTempWordTo_Text(path_.c_str()));
    std::string sent = TestHostFile_Read(TestProgram_Path("Temp", "zzzGSent.txt"));
    std::string word = TestHostFile_Read(TestProgram_Path("Temp", "zzzGWord.txt"));
    EXPECT_NE(sent.find("Grecnum=1\r\nnRest=1 (没剪辑语音)\r\nnLook=7 (篇幅即总词量)\r\n"), std::string::npos) << sent;
    // The missing clip and the sum 3 against "篇幅" 7.
    EXPECT_NE(sent.find("zLook(3)!=nLook(7) (累计词量)\r\nnError=2 ——有问题哦？\r\n"), std::string::npos) << sent;
    // 7 words in the library less the 1 word entry leave 6. The word without a clip is not counted
    // as an error in this dump.
    EXPECT_NE(word.find("Grecnum=1\r\nnLook=7 (篇幅即总词量)\r\nnRest=6 (未拆分词数)\r\n"), std::string::npos) << word;
    EXPECT_NE(word.find("    1.   0  0 N N - clip            clip"), std::string::npos) << word;
    EXPECT_NE(word.find("\r\nnError=0\r\n"), std::string::npos) << word;
}

// "missing" marks an absent file, so that this state differs from an empty export.
static std::string GnawTextTest_State() {
    std::string path = TestProgram_Path("", "VubSent.txt");
    return TestHostFile_Exists(path) ? TestHostFile_Read(path) : "missing";
}

static int GnawTextTest_Export() { return GnawTakeOutText_Echo(gTextPath.c_str()); }

TEST_F(GnawTextTest, AnExportInterruptedAtAnyWriteLeavesTheOldOrTheNewExport) {
    ASSERT_TRUE(BookTestSents_Add(path_, 2));
    // The older text gives the check a known old state; after an interruption the file must hold
    // this or the whole new export, not a mixture.
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "VubSent.txt"), "an older export\r\n"));
    BookTestCrash_Check({TestProgram_Path("", "VubSent.txt")}, GnawTextTest_Export, GnawTextTest_State);
}
