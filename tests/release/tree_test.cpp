// The release checks on one release tree through the runner: a download
// edition of volume 12 with its trial, a gift edition and a boxed edition
// of two discs, holding one defect of each kind. Looking changes nothing; a repair mends what the
// checks mend; a second look finds exactly the rest, each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/base_file.h"
#include "core/file/data_table.h"
#include "library/gnaw_edit.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "records/loon_vers.h"
#include "tests/devtool/devtool_fixture.h"
#include "tests/release/release_fixture.h"
#include "tests/release/ripe_edition.h"
#include "tests/release/ripe_tree.h"

namespace {

#define TREE_PASS "lumqat"
#define TREE_LIB "S012L01.vub"  // lesson 1 of volume 12
#define TREE_DOWN_LIB RELEASE_DOWN "\\Qiv\\Sentence\\" TREE_LIB
#define TREE_BOXED "F:\\盒装版"

// One check through the runner: its operation, folder and report.
struct TreeCheck {
    const char *operation, *folder, *report;
};
const TreeCheck kTreeChecks[] = {
    {"SoftRipeGnawFile_Test", RELEASE_DOWN, "zzzRGnaw.txt"},
    {"SoftRipeGnawFile_Test", RELEASE_GIFT, "zzzRGift.txt"},
    {"SoftRipeBookCurr_Test", RELEASE_DOWN, "zzzRUser.txt"},
    {"SoftRipeFileFull_Test", RELEASE_DOWN, "zzzRFull.txt"},
    {"SoftRipeGnawFile_Test", TREE_BOXED, "zzzRBox.txt"},
    {"SoftRipeBookCurr_Test", TREE_BOXED, "zzzRBoxU.txt"},
    {"SoftRipeFileFull_Test", TREE_BOXED, "zzzRBoxF.txt"},
};

class TreeTest : public ReleaseTest {
protected:
    void SetUp() override {
        ReleaseTest::SetUp();
        // The official files and a clean trial edition.
        ASSERT_TRUE(ReleaseDemo_Make(TREE_PASS, TREE_LIB));
        ASSERT_TRUE(ReleaseOfficial_Fill());
        ASSERT_TRUE(BaseFile_Copy(ReleaseUser_Path().c_str(), RELEASE_OFFICIAL "\\User\\QivUse00.dat"));
        ASSERT_TRUE(ReleaseOfficialCopy_Fill(RELEASE_TRIAL, "安装运行.txt"));
        ASSERT_TRUE(ReleaseUserCopy_Fill(RELEASE_TRIAL, TREE_LIB));
        // A boxed edition of two discs: disc 2's configuration file differs
        // from disc 1's, its readme is missing, its library has a new word.
        for (const char* disc : {RELEASE_CD1, RELEASE_CD2}) {
            ASSERT_TRUE(ReleaseOfficialCopy_Fill(disc, "安装运行_盒装.txt"));
            ASSERT_TRUE(ReleaseUserCopy_Fill(disc, TREE_LIB));
            Lesson_Fill(std::string(disc) + "\\Qiv\\Sentence\\" TREE_LIB, disc == std::string(RELEASE_CD2) ? 2 : 0);
        }
        ASSERT_TRUE(TestHostFile_Write(RELEASE_CD2 "\\Qiv\\Module\\Vub.cfg", "x"));
        ASSERT_TRUE(FileExist_Delete(RELEASE_CD2 "\\安装运行.txt"));
        // The download edition: a third login record, a demo file of an old
        // version with another password, a setting and study records.
        ASSERT_TRUE(ReleaseCfg_Make(true));
        ASSERT_TRUE(ReleaseUser_Make("other", TREE_LIB));
        std::string user = ReleaseUser_Path();
        ASSERT_TRUE(LoonConfig_Rank(user.c_str(), "[逆向音效]", "Off"));
        DWORD rushAt = 0, rushData = 0;
        ASSERT_TRUE(LoonStruData_Take("Rush", &rushAt, &rushData));
        ASSERT_TRUE(DataFillRecPath_Num(user.c_str(), rushAt, 2));
        ASSERT_TRUE(LoonUserVers_Save(user.c_str(), "v2.0e"));
        ASSERT_TRUE(ReleaseOfficialCopy_Fill(RELEASE_DOWN, "安装运行.txt"));
        ASSERT_TRUE(ReleaseUserCopy_Fill(RELEASE_DOWN, TREE_LIB));
        ASSERT_TRUE(FileExist_Delete(RELEASE_DOWN "\\Qiv\\Temp\\VubBook.dat"));
        // Its fixed files: a damaged one, developer settings; the trial's readme missing.
        ASSERT_TRUE(TestHostFile_Write(RELEASE_DOWN "\\Qiv\\Module\\VubCD.dat", "damaged"));
        ASSERT_TRUE(TestHostFile_Write(RELEASE_DOWN "\\Qiv\\QivDev.ini", "F: = \\home\\dev\r\n"));
        ASSERT_TRUE(FileExist_Delete(RELEASE_TRIAL "\\安装运行.txt"));
        // Its library: a wrong count, a new word, a repeated word record;
        // a second library with an upper-case extension.
        ASSERT_TRUE(ReleaseSent_Put(TREE_DOWN_LIB, 1, 0, "Cats see dogs.", "猫看见狗。", 1));
        for (int i = 1; i <= 3; i++)
            ASSERT_TRUE(ReleaseWord_Put(TREE_DOWN_LIB, i, {0, i - 1, "word", "词", "word", true, i == 2}, 3));
        ASSERT_TRUE(ReleaseWord_Put(TREE_DOWN_LIB, 4, {0, 2, "dogs", "狗", "dogs", true, false}, 4));
        ASSERT_TRUE(ReleaseLib_Make(RELEASE_DOWN "\\Qiv\\Sentence\\S012L02.VUB", 12, 2));
        // The trial holds a library the download edition lacks; the gift
        // edition another copy of lesson 1 and no course information text.
        ASSERT_TRUE(ReleaseLib_Make(RELEASE_TRIAL "\\Qiv\\Sentence\\S012L09.vub", 12, 9));
        ASSERT_TRUE(ReleaseLib_Make(RELEASE_GIFT "\\Qiv\\Sentence\\" TREE_LIB, 12, 1));
        // Both copies are an older lesson 1 that nothing in them needs
        // repairing: a repair leaves them alone until they are copied over.
        for (const char* copy : {RELEASE_TRIAL "\\Qiv\\Sentence\\" TREE_LIB, RELEASE_GIFT "\\Qiv\\Sentence\\" TREE_LIB})
            Lesson_Fill(copy, 0);
        ASSERT_TRUE(ReleaseDir_Make(RELEASE_GIFT "\\课程信息"));
        ASSERT_TRUE(TestHostFile_Write(RELEASE_DOWN "\\Q012信息.txt", "info\r\n"));
        for (const char* copy : {RELEASE_TRIAL "\\Qiv\\Sentence\\" TREE_LIB, RELEASE_GIFT "\\Qiv\\Sentence\\" TREE_LIB})
            ReleaseFile_Older(copy);
    }
    // One sentence "Dogs see cats." with its three word records (word fresh
    // new, 0 for none), counted.
    static void Lesson_Fill(const std::string& path, int fresh) {
        ASSERT_TRUE(ReleaseSent_Put(path, 1, 0, "Dogs see cats.", "狗看见猫。", 1));
        for (int i = 1; i <= 3; i++)
            ASSERT_TRUE(ReleaseWord_Put(path, i, {0, i - 1, "word", "词", "word", true, i == fresh}, 3));
        ASSERT_TRUE(GnawCount_Look(path.c_str()));
    }
    // Each check in mode, its count and report.
    std::vector<std::pair<unsigned int, std::string>> Run(int mode) {
        std::vector<std::pair<unsigned int, std::string>> all;
        for (const TreeCheck& c : kTreeChecks) {
            DevtoolRun run = Devtool_Run(dir_.host, {c.operation, c.folder, c.report, std::to_string(mode)});
            EXPECT_EQ(run.code, 0) << c.operation << run.err;
            size_t at = run.out.find("count = ");
            unsigned int count = at == std::string::npos ? 9999u : (unsigned int)std::stoul(run.out.substr(at + 8));
            all.push_back({count, TestHostFile_Read(TestProgram_Path("Temp", c.report))});
        }
        return all;
    }
};

}  // namespace

TEST_F(TreeTest, LookingChangesNothingRepairMendsAndASecondLookFindsTheRest) {
    // What each check repairs: the problem line, and what follows it on
    // repair (a note, or in place of it the line that says what was done).
    struct Mend {
        const char *line, *note;
        const char* instead = nullptr;
    };
    const std::vector<std::vector<Mend>> mends = {
        {{"第1句的已拆分词数与词量(4≠3)不对？", ""},  // gone with the surplus record
         {"未拆分词数=-1？(篇幅=3,已拆分=4)", "\r\n  ——重新累计了句库的篇幅？"},
         {"可能有1个多余的单词？", "", "删掉了1个多余的单词？"},
         {"有生词nTyro=1？", "  ——已清除。"},
         {"后缀不是规定的小写？", "  ——已改正。"},
         {"  >>试用版的句库跟下载版不一致(4)？", "  ——已拷贝。"}},
        {{"  >>赠品的句库跟下载版文件日期不一致？", "  ——已拷贝。"}, {"  >>赠品的句库信息没找到？", "  ——已拷贝。"}},
        {{"  >>配置文件初始内容有误？", "  ——已修补"},
         {"  >>个人文件的版本号 v2.0e 不是最新的？", "  ——已升级"},
         {"  >>个人文件登录密码不是\"******\"？", "  ——已修补"},
         {"  >>个人文件(QivUse00.dat)未初始干净？", "  ——已初始"}},
        {{"  >>新文件 VubCD.dat 与正宗原版不一致？", "  ——已拷贝"},
         {"  >>开发设置 " RELEASE_DOWN "\\Qiv\\QivDev.ini 不应发行？", "  ——已清除。"},
         {"  >>新文件 安装运行.txt 没找到？", "  ——已拷贝"}},
        {{"有生词nTyro=1？", "  ——已清除。"}},
        {{"  >>新文件 Vub.cfg 与正宗原版不一致？", "  ——已拷贝"}},
        {{"  >>新文件 安装运行_盒装.txt 没找到？", "  ——已拷贝"}},
    };
    // Problems a mended line stands for beyond its own (the demo file's
    // setting and its study records share one line).
    const unsigned int shared[] = {0, 0, 1, 0, 0, 0, 0};
    const char* const rest[] = {"tree_gnaw.txt", "tree_gift.txt", "tree_user.txt", "tree_full.txt",
                                "tree_box.txt",  "tree_boxu.txt", "tree_boxf.txt"};
    const std::string before = ReleaseTree_Stamp();
    auto looked = Run(0);
    EXPECT_EQ(ReleaseTree_Stamp(), before);  // neither bytes nor times
    auto mended = Run(1);
    auto again = Run(0);
    for (size_t i = 0; i < looked.size(); i++) {
        SCOPED_TRACE(rest[i]);
        EXPECT_EQ(again[i].second, ReleaseGolden_Read(rest[i]));
        for (const Mend& m : mends[i]) {
            EXPECT_NE(looked[i].second.find(std::string(m.line) + "\r\n"), std::string::npos) << m.line;
            std::string repaired = std::string(m.instead != nullptr ? m.instead : m.line) + m.note + "\r\n";
            EXPECT_NE(mended[i].second.find(repaired), std::string::npos) << repaired;
        }
        // A repaired problem still counts; the second look counts the rest.
        EXPECT_EQ(mended[i].first, looked[i].first);
        EXPECT_EQ(again[i].first, looked[i].first - mends[i].size() - shared[i]);
    }
    EXPECT_FALSE(TestHostFile_Exists(RELEASE_DOWN "\\Qiv\\QivDev.ini"));
    EXPECT_EQ(TestHostFile_Read(RELEASE_TRIAL "\\Qiv\\Sentence\\" TREE_LIB), TestHostFile_Read(TREE_DOWN_LIB));
}
