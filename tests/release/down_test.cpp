// Download editions on I: and F:, and the course overview of every volume
// that has one.
#include <gtest/gtest.h>

#include <string>

#include "core/dogs_path.h"
#include "library/gnaw_para.h"
#include "tests/release/release_fixture.h"
#include "tools/release/soft_down.h"
#include "tools/release/soft_ripe.h"

namespace {

class DownTest : public ReleaseTest {
protected:
    // An edition folder with one library in its Sentence folder (or none).
    void Edition(const std::string& folder, int volume, bool library = true) {
        ASSERT_TRUE(ReleaseEdition_Make(folder));
        if (library) {
            ASSERT_TRUE(ReleaseLib_Make(folder + "\\Qiv\\Sentence\\L01.vub", volume, 1));
        }
    }
    std::string Down(int volume) {
        char folder[SOFT_RIPE_PATH_SIZE] = "x";
        int result = SoftRipeDownPath_Take(volume, folder);
        EXPECT_EQ(result, folder[0] != 0) << volume;
        return folder;
    }
};

}  // namespace

TEST_F(DownTest, DriveIComesFirstAndTheSearchGoesOnToF) {
    Edition("I:\\官方软件\\下载版\\030_i\\Qiv030ab", 30);
    Edition("F:\\官方软件\\下载版\\030_f\\Qiv030ab", 30);
    EXPECT_EQ(Down(30), "I:\\官方软件\\下载版\\030_i\\Qiv030ab");
    // On I: only a nine-character folder: not the edition.
    Edition("I:\\官方软件\\下载版\\031_i\\Qiv031abc", 31);
    Edition("F:\\官方软件\\下载版\\031_f\\Qiv031ab", 31);
    EXPECT_EQ(Down(31), "F:\\官方软件\\下载版\\031_f\\Qiv031ab");
    // On I: an edition without a library.
    Edition("I:\\官方软件\\下载版\\032_i\\Qiv032ab", 32, false);
    Edition("F:\\官方软件\\下载版\\032_f\\Qiv032ab", 32);
    EXPECT_EQ(Down(32), "F:\\官方软件\\下载版\\032_f\\Qiv032ab");
    // A nine-character folder alone is no edition at all.
    Edition("F:\\官方软件\\下载版\\033_f\\Qiv033abc", 33);
    EXPECT_EQ(Down(33), "");
    for (int volume : {0, 1000, -1, 34}) EXPECT_EQ(Down(volume), "") << volume;
}

TEST_F(DownTest, AnUnmappedDriveIHasNoEditions) {
    Edition("I:\\官方软件\\下载版\\030_i\\Qiv030ab", 30);
    Edition("F:\\官方软件\\下载版\\030_f\\Qiv030ab", 30);
    ASSERT_TRUE(TestHostFile_Write(TestProgram_Path("", "QivDev.ini"), "F: = " + TestProgram_Path("", "devf") + "\r\n"));
    DogsDevDrives_Load();
    EXPECT_EQ(Down(30), "F:\\官方软件\\下载版\\030_f\\Qiv030ab");
}

TEST_F(DownTest, TheOverviewListsEveryVolumeWithItsSumsAndStars) {
    // Volume 12 on F: with 10 of its 12 libraries, volume 20 on I:; 501 to 504 and 523 to 527 left out.
    for (int lesson = 1; lesson <= 10; lesson++) {
        std::string path = std::string(RELEASE_DOWN) + "\\Qiv\\Sentence\\L" + std::to_string(lesson + 10) + ".vub";
        ASSERT_TRUE(ReleaseLib_Make(path, 12, lesson));
        ASSERT_TRUE(GnawGwjmBaseSize_Save(path.c_str(), 1000));
        ASSERT_TRUE(GnawGwjmBaseLong_Save(path.c_str(), 400000));
        if (lesson == 1) {
            ASSERT_TRUE(GnawGwjmBasePara_Save(path.c_str(), "分类", "样例课程"));
            ASSERT_TRUE(GnawGwjmBaseJane_Save(path.c_str(), "甲子"));
            ASSERT_TRUE(GnawGwjmBaseJall_Save(path.c_str(), 12));
        }
    }
    Edition("I:\\官方软件\\下载版\\020_i\\Qiv020ab", 20);
    std::string twenty = "I:\\官方软件\\下载版\\020_i\\Qiv020ab\\Qiv\\Sentence\\L01.vub";
    ASSERT_TRUE(GnawGwjmBasePara_Save(twenty.c_str(), "分类", "第二十辑"));
    ASSERT_TRUE(GnawGwjmBaseJane_Save(twenty.c_str(), "乙丑"));
    ASSERT_TRUE(GnawGwjmBaseJall_Save(twenty.c_str(), 1));
    for (int volume : {501, 504, 523, 527}) {
        std::string number = std::to_string(volume);
        std::string folder = "F:\\官方软件\\下载版\\" + number + "_f\\Qiv" + number + "ab";
        Edition(folder, volume);
        ASSERT_EQ(Down(volume), folder);
    }
    ASSERT_EQ(GnawOpusList_Text(), 1);
    EXPECT_EQ(TestHostFile_Read("F:\\官方软件\\Lexamo一览表.txt"), ReleaseGolden_Read("Lexamo_list.txt"));
}
