// The first login of a new user, who has no chosen library yet: the login's
// later steps still run (the sound switch read, the report card set up).
#include <gtest/gtest.h>

#include "frame/bang_news.h"
#include "frame/body_jkname.h"
#include "frame/host_start.h"
#include "library/play_voice.h"
#include "records/loon_config.h"
#include "records/loon_user.h"
#include "tests/app/app_fixture.h"

class HostFirstLoginTest : public AppTest {};

TEST_F(HostFirstLoginTest, ANewUserWithoutALibraryGetsTheRestOfTheLogin) {
    const char* file = "QivUse07.dat";
    ASSERT_TRUE(AppUser_Make(file, "Anna Lee", ""));
    ASSERT_TRUE(AppVcfg_Make("Anna Lee", file));
    // Settings only the later steps read: the sound effects off.
    ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", file).c_str(), "[逆向音效]", "Off"));
    int boxes = AppBox_Count();
    gPlaySoundOn = 1;
    gBangOpen = 0;
    ASSERT_NE(AppQiv_Start(), nullptr);
    EXPECT_STREQ(gLoonUserFile, file);
    EXPECT_EQ(gBodyJKname[0], 0) << "no library is chosen for him";
    EXPECT_EQ(AppBox_Count(), boxes);
    EXPECT_EQ(gPlaySoundOn, 0) << "the sound switch was read";
    EXPECT_EQ(gBangOpen, 1) << "the report card was set up";
    EXPECT_EQ(gHostLateAllOk, 1) << "the login's mark showed success";
}
