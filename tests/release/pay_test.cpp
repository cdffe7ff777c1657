// The editing-pay statements: the amounts of given counts, and a volume's
// statement summed over the libraries of an edition folder.
#include <gtest/gtest.h>

#include <string>

#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/release/release_fixture.h"
#include "tools/release/gnaw_pay.h"

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own on the same folder
// tree.
class PayTest : public ReleaseTest {};

TEST_F(PayTest, TheStatementOfGivenCounts) {
    std::string path = TestProgram_Path("Temp", "zzzGPays.txt");
    // The sum is built in tenths, each part rounded by itself: 309 for 2.5*12.345, 100 for the
    // sentences, 297 for the translations and 1481 for 12*12.345. Together they make 2187, shown
    // as 218.7.
    ASSERT_EQ(TempGnawPay_Text(path.c_str(), "初中", 12345, 1000, 990), 1);
    EXPECT_EQ(TestHostFile_Read(path),
              ReleaseLines({"【初中】 12.345千词，英文1000句，译文990句",
                            "218.7元=2.5*12.345+0.01*1000+0.03*990+12*12.345 (拼写检查+英文断句+编辑译文+双工校对)", "",
                            "", ""}));
    // Small counts, where rounding decides the result. With 20 words the parts are (500 + 500) /
    // 1000 = 1 and (240 + 50) / 100 = 2.
    struct Case {
        DWORD words, sentences, translated;
        const char* sum;  // the second line's start
    } cases[] = {
        {0, 0, 0, "0.0元=2.5*0.000+0.01*0+0.03*0+12*0.000 "},
        {1, 0, 0, "0.0元=2.5*0.001+"},   // (25 + 500) / 1000 = 0 and (12 + 50) / 100 = 0
        {20, 0, 0, "0.3元=2.5*0.020+"},  // 1 and 2 tenths
        {0, 5, 0, "0.1元="},             // (50 + 50) / 100
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TempGnawPay_Text(path.c_str(), "", c.words, c.sentences, c.translated), 1);
        std::string text = TestHostFile_Read(path);
        std::string second = text.substr(text.find("\r\n") + 2);
        EXPECT_EQ(second.substr(0, strlen(c.sum)), c.sum) << c.words;
    }
    // The folder does not exist, so the file cannot be made and the result is 0.
    EXPECT_EQ(TempGnawPay_Text(TestProgram_Path("NoSuch", "x.txt").c_str(), "", 0, 0, 0), 0);
}

TEST_F(PayTest, TheDebugFolderInAnyCaseIsRefused) {
    PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
    EXPECT_EQ(GnawOpusPay_Text("f:\\QIV\\debug"), 0);
    PlatHeadlessModal box;
    ASSERT_TRUE(PlatHeadless_ModalLast(&box));
    EXPECT_EQ(box.caption, "[提示]计算制作一辑的工资");
    EXPECT_EQ(box.text, "路径 f:\\QIV\\debug 就算了。");
}

TEST_F(PayTest, AVolumesStatementLiesBesideItsEdition) {
    std::string sent = std::string(RELEASE_DOWN) + "\\Qiv\\Sentence\\";
    // No library: no volume, no statement.
    EXPECT_EQ(GnawOpusPay_Text(RELEASE_DOWN), 0);
    // The libraries get 1000 and 2000 words, which the statement must add up to 3.000 thousand.
    for (int lesson : {1, 2}) {
        std::string library = sent + "L0" + std::to_string(lesson) + ".vub";
        ASSERT_TRUE(ReleaseLib_Make(library, 12, lesson));
        ASSERT_TRUE(GnawGwjmBaseSize_Save(library.c_str(), 1000 * lesson));
    }
    // The brackets of the first line show the category, so an empty one leaves them empty.
    ASSERT_TRUE(GnawGwjmBasePara_Save((sent + "L01.vub").c_str(), "分类", ""));
    EXPECT_EQ(GnawOpusPay_Text(RELEASE_DOWN), 1);
    // The statement goes into the parent folder 012_x, not into the edition folder Qiv012ab.
    std::string text = TestHostFile_Read("F:\\官方软件\\下载版\\012_x\\Q012工资.txt");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "【】 3.000千词，英文0句，译文0句");
    EXPECT_EQ(GnawOpusPay_Text("F:\\没有"), 0);
}

}  // namespace
