// Pictures of screen 1 for a person to judge, in the build tree
// (tests/choice/body_*.png): the demo course, and fourteen libraries in seven
// volumes with the filter ticked and unticked (second title page, volume
// list scrolled).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "screens/choice/body_screen.h"
#include "app/qiv_window.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "platform/headless/headless.h"
#include "records/loon_config.h"
#include "tests/choice/body_fixture.h"

// Fills the library folder with the demo course or a generated catalogue, opens the choice screen
// and saves its window as PNG files. The counts and scroll positions checked on the way make sure
// that a picture shows the intended state; its look is not compared with anything. Both pictures
// of the generated catalogue come from one session, so the clicks before the second start from the
// state shown in the first.
static std::string BodyPng_Path(const char* name) { return std::string(QIV_TEST_OUT) + "/" + name; }

TEST_F(BodyTest, PictureOfTheDemoCourse) {
    for (const char* name : {"Daily01.vub", "Daily02.vub"}) {
        // This form of copy_file throws when the source is missing or the target exists, which
        // fails the test at once.
        std::filesystem::copy_file(std::string(QIV_DEMO_SENTENCE_DIR) + "/" + name,
                                   TestHost_Path(TestProgram_Path("Sentence", name)));
    }
    // The demo files are copied in without BodyBooks_Make, so the list has to be made here before
    // the screen opens.
    ASSERT_TRUE(GnawFood_Sure(1));
    ASSERT_TRUE(BodyUser_Choose("Daily01.vub"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    EXPECT_EQ(gListOneCount, 2);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, BodyPng_Path("body_demo.png").c_str()));
}

// Fourteen libraries, two in each of volumes 101 to 107, with credits.
static bool BodyFourteen_Make() {
    static const char* const kinds[] = {"日常英语", "旅行英语", "商务英语", "新闻听力", "经典故事", "科学读物", "影视对白"};
    static const char* const topics[] = {"Morning",  "Airport", "Meeting",  "Headlines", "Fables",
                                         "Planets", "Classics"};
    // BodyBook holds pointers, not copies, so the generated texts need storage that lasts while
    // books is in use.
    static char names[14][16], english[14][48], chinese[14][32];
    BodyBook books[14];
    for (int i = 0; i < 14; i++) {
        // Two neighbouring indexes share a volume: i = 7 gives 101 + 3 = 104 and lesson 2, so
        // V104L2.vub.
        snprintf(names[i], sizeof names[i], "V%dL%d.vub", 101 + i / 2, 1 + i % 2);
        snprintf(english[i], sizeof english[i], "%s, Part %d", topics[i / 2], 1 + i % 2);
        snprintf(chinese[i], sizeof chinese[i], "%s第%d课", kinds[i / 2], 1 + i % 2);
        books[i] = {names[i], 101 + i / 2, 1 + i % 2, 20 + i, kinds[i / 2], english[i], chinese[i]};
    }
    if (!BodyBooks_Make(books, 14)) return false;
    const char* const credits[][2] = {{"主编", "林一 [总主编]"}, {"编辑", "陈二"}, {"正音朗读", "Ann Lee"},
                                      {"译音朗读", "周三"},      {"出版社", "晨光出版社"}, {"授权", "已授权"},
                                      {"编辑制作", "Orvanta"}};
    for (int i = 0; i < 14; i++) {
        std::string path = TestProgram_Path("Sentence", names[i]);
        for (const auto& c : credits)
            if (!GnawGwjmBasePara_Save(path.c_str(), c[0], c[1])) return false;
    }
    // The credits were written after BodyBooks_Make had built the list, so it is built once more.
    return GnawFood_Sure(1);
}

TEST_F(BodyTest, PicturesOfFourteenLibrariesInSevenVolumes) {
    ASSERT_TRUE(BodyFourteen_Make());
    ASSERT_TRUE(BodyUser_Choose("V104L1.vub"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);
    EXPECT_EQ(gListTwoCount, 7);
    // With the filter ticked, the title list holds just the two lessons of volume 104.
    EXPECT_EQ(gListOneCount, 2);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, BodyPng_Path("body_14_ticked.png").c_str()));

    // Unticked: every title; the bar's trough pages the titles, the volume
    // bar's arrow scrolls the volumes.
    PlatHeadless_Click(wnd, 390, 120);
    EXPECT_EQ(gListOneCount, 14);
    PlatHeadless_Click(wnd, 789, 480);
    // The chosen title is number 6 counted from 0, so the page starts at the top; one page of nine
    // rows takes it from 0 to 9.
    EXPECT_EQ(gListOneTop, 9);
    PlatHeadless_Click(wnd, 343, 497);
    PlatHeadless_Click(wnd, 343, 497);
    // Each arrow click moves the volume list by one row, from 0 to 2.
    EXPECT_EQ(gListTwoTop, 2);
    EXPECT_TRUE(PlatHeadless_SavePng(wnd, BodyPng_Path("body_14_unticked.png").c_str()));
}
