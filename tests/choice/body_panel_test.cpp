// The panels of the library choice screen: the information line and the
// credits of the highlighted library, drawn where and as a learner reads
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens/choice/body_panel.h"
#include "screens/choice/body_screen.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_file.h"
#include "library/gnaw_food.h"
#include "library/gnaw_para.h"
#include "library/gnaw_sing.h"
#include "platform/headless/headless.h"
#include "platform/win_gdi.h"
#include "records/loon_config.h"
#include "tests/choice/body_fixture.h"

// Checks two text helpers on their own, then opens the screen on prepared libraries and looks for
// the drawn text pixel by pixel. Both screen tests keep one order: make the libraries, write
// figures or credits into the files, rebuild the list, set the user's choice and filter, and then
// open the screen. Fixed coordinates serve where the layout is fixed, and a search along the row
// where a piece has no fixed place in the test. The Down key then moves to another library to show
// that the panels follow it.
TEST(BodyPanel, AudioLengthsReadAsMinutesAndSeconds) {
    const struct {
        long ms;
        // 185000 ms is 185 s, or 3 minutes and 5 seconds, with the seconds padded to two digits.
        // Fractions are cut off, not rounded: 59999 gives 59 and 999 gives 0 with the seconds
        // mark, while a length of exactly 0 has no mark.
        const char* text;
    } cases[] = {{185000, "3'05\""}, {60000, "1'00\""}, {59999, "59\""}, {999, "0\""}, {0, "0"}, {3600000, "60'00\""}};
    for (const auto& c : cases) {
        char text[BODY_LENGTH_SIZE];
        EXPECT_STREQ(BodyLength_Text(c.ms, text), c.text) << c.ms;
    }
}

TEST(BodyPanel, ACreditFieldMayCarryItsOwnCaption) {
    // own is the expected return value. A missing closing bracket still gives a caption, and
    // blanks before the bracket are dropped from the name; empty brackets count as no caption.
    const struct {
        const char* field;
        int own;
        const char* name;
        const char* caption;
    } cases[] = {{"张三 [总编]", 1, "张三", "总编"}, {"Li Si[责编", 1, "Li Si", "责编"},
                 {"王五 []", 0, "王五", ""},          {"赵六", 0, "赵六", ""}};
    for (const auto& c : cases) {
        char name[31], caption[31];
        EXPECT_EQ(BodyCredit_Split(c.field, name, caption), c.own) << c.field;
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(caption, c.caption);
    }
}

static std::string BodyPath(const char* name) { return TestProgram_Path("Sentence", name); }

// Writes the figures into the library file itself and stops at the first failure. The library list
// is not touched, so a caller who wants them there has to rebuild it.
static bool BodyFigures_Save(const char* name, const char* mode, int words, long ms, int speed) {
    std::string path = BodyPath(name);
    return GnawGwjmBaseMode_Save(path.c_str(), mode) && GnawGwjmBaseSize_Save(path.c_str(), words) &&
           GnawGwjmBaseLong_Save(path.c_str(), ms) && GnawGwjmBaseSpeed_Save(path.c_str(), speed);
}

// Returns the x of the first match on the information line, or -1. Callers use that x to check a
// value at a fixed distance from its label.
static int BodyInfo_Find(HWND wnd, const char* text) {
    return BodyText_Find(wnd, 367, 780, 487, text, DupeChin11Text_Out, BODY_PANEL_INK, 12);
}

TEST_F(BodyTest, TheInformationLineDescribesTheCurrentTitle) {
    const BodyBook books[] = {{"All.vub", 101, 12, 45, "综合类", "All Round", ""},
                              {"Read.vub", 101, 13, 30, "阅读类", "Reading", ""},
                              {"Moved.vub", 102, 7, 5, "换过", "Replaced", ""}};
    ASSERT_TRUE(BodyBooks_Make(books, 3));
    ASSERT_TRUE(BodyFigures_Save("All.vub", "综合", 612, 185000, 120));
    ASSERT_TRUE(BodyFigures_Save("Read.vub", "阅读", 300, 59999, 95));
    // Rebuilt so that the list is made from the files with the figures just saved for the first
    // two libraries.
    ASSERT_TRUE(GnawFood_Sure(1));
    // The third file is replaced after the list was made: lesson 9, eight
    // sentences, its own figures.
    std::string moved = BodyPath("Moved.vub");
    // BodyBooks_Make gave this file lesson 7 and five sentences. The list is not rebuilt after
    // this change, so 009 and 8 on the screen show that the file itself was read.
    ASSERT_TRUE(GnawSingGust_Save(moved.c_str(), 9) && GnawFillRec_Num(moved.c_str(), "Sent", 8));
    ASSERT_TRUE(BodyFigures_Save("Moved.vub", "听力", 80, 0, 60));
    ASSERT_TRUE(BodyUser_Choose("All.vub"));
    // With the filter off, Down can go on from the titles of volume 101 to Moved.vub in volume
    // 102.
    ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[选课本册]", "Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);

    // 综合: no mode piece and the longer speed label.
    EXPECT_TRUE(BodyText_Shown(wnd, 367, 487, "序:", DupeChin11Text_Out, BODY_PANEL_INK, 12));
    // The lesson number is padded to three digits: 12 reads 012.
    EXPECT_TRUE(BodyText_Shown(wnd, 386, 487, "012", DupeChin11Text_Out, BODY_PANEL_INK, 12));
    EXPECT_GE(BodyInfo_Find(wnd, "自制"), 0);
    EXPECT_EQ(BodyInfo_Find(wnd, "综合"), -1);
    EXPECT_GE(BodyInfo_Find(wnd, "45"), 0);
    EXPECT_GE(BodyInfo_Find(wnd, "612"), 0);
    EXPECT_GE(BodyInfo_Find(wnd, "3'05\""), 0);
    int label = BodyInfo_Find(wnd, "平均语速:");
    ASSERT_GE(label, 0);
    EXPECT_TRUE(BodyText_Shown(wnd, label + 55, 487, "120", DupeChin11Text_Out, BODY_PANEL_INK, 12));

    // Another mode: "/" and the mode, the short label.
    PlatHeadless_PressKey(VK_DOWN);
    EXPECT_TRUE(BodyText_Shown(wnd, 386, 487, "013", DupeChin11Text_Out, BODY_PANEL_INK, 12));
    int slash = BodyInfo_Find(wnd, "/阅读");
    EXPECT_GE(slash, 0);
    EXPECT_GE(BodyInfo_Find(wnd, "59\""), 0);
    // The short label is also the tail of the long one, so finding it proves nothing until the
    // long one is known to be absent.
    EXPECT_EQ(BodyInfo_Find(wnd, "平均语速:"), -1);
    EXPECT_GE(BodyInfo_Find(wnd, "语速:"), 0);

    // A replaced file shows its own lesson, sentences and figures.
    PlatHeadless_PressKey(VK_DOWN);
    EXPECT_STREQ(gScreenGnawFile, "Moved.vub");
    EXPECT_TRUE(BodyText_Shown(wnd, 386, 487, "009", DupeChin11Text_Out, BODY_PANEL_INK, 12));
    int length = BodyInfo_Find(wnd, "篇幅:");
    ASSERT_GE(length, 0);
    // Checked at its exact place after the label, because a search for 8 could also match the
    // first digit of the 80 words.
    EXPECT_TRUE(BodyText_Shown(wnd, length + 31, 487, "8", DupeChin11Text_Out, BODY_PANEL_INK, 12));
    EXPECT_GE(BodyInfo_Find(wnd, "/听力"), 0);
}

// pairs holds key and text in turn, and count is the number of pairs: 14 strings are 7 credits.
static bool BodyCredits_Save(const char* name, const char* const* pairs, int count) {
    std::string path = BodyPath(name);
    bool ok = true;
    for (int i = 0; ok && i < count; i++) ok = GnawGwjmBasePara_Save(path.c_str(), pairs[2 * i], pairs[2 * i + 1]);
    return ok;
}

static bool BodyCredit_Shown(HWND wnd, int x, int y, const char* text) {
    return BodyText_Shown(wnd, x, y, text, DupeChin11Text_Out, BODY_PANEL_INK, 12);
}

TEST_F(BodyTest, TheCreditsPanelStacksCaptionsAndNames) {
    const BodyBook books[] = {{"Full.vub", 101, 1, 5, "全", "Full Credits", ""},
                              {"Plain.vub", 102, 1, 5, "简", "Plain Credits", ""}};
    ASSERT_TRUE(BodyBooks_Make(books, 2));
    const char* const full[] = {"主编", "张三 [总编]", "编辑", "Li Si [责编]", "翻译", "王五", "正音朗读", "Tom",
                                "译音朗读", "赵六", "单词朗读", "钱七", "编辑制作", "孙八"};
    const char* const plain[] = {"主编", "周九", "编辑制作", "Wu Shi"};
    ASSERT_TRUE(BodyCredits_Save("Full.vub", full, 7) && BodyCredits_Save("Plain.vub", plain, 2));
    ASSERT_TRUE(GnawFood_Sure(1));
    ASSERT_TRUE(BodyUser_Choose("Full.vub"));
    // The two libraries lie in different volumes, so the filter has to be off for Down to reach
    // the second.
    ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[选课本册]", "Off"));
    HWND wnd = BodyScreen_Open();
    ASSERT_EQ(gHostCurrScreen, 1);

    // Own captions: 【caption】 five pixels left for the chief editor,
    // "caption：" for the editor; names below them, an ASCII one in
    // Roman17T four pixels higher.
    EXPECT_TRUE(BodyCredit_Shown(wnd, 242, 125, "【总编】"));
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247, 140, "张三"));
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247, 158, "责编："));
    // A Chinese name stands 15 pixels below its caption: 125 + 15 = 140. For this caption that
    // gives 158 + 15 = 173, and the Roman font's four pixels less give 169.
    EXPECT_TRUE(BodyText_Shown(wnd, 247, 169, "Li Si", DupeRoman17TText_Out, BODY_PANEL_INK, 17));
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247, 191, "翻译："));
    // Credits follow each other 33 pixels apart: 158, 191, 224. One more would fall on 257, the
    // row of the production line.
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247, 224, "英文朗读："));
    EXPECT_TRUE(BodyText_Shown(wnd, 247, 235, "Tom", DupeRoman17TText_Out, BODY_PANEL_INK, 17));
    // Past y 227 no further credit starts; the production line stays at 257.
    EXPECT_EQ(BodyText_Find(wnd, 240, 351, 257, "译文朗读：", DupeChin11Text_Out, BODY_PANEL_INK, 12), -1);
    // The producer's name follows its caption on the same row, so the caption's width gives its x.
    // Measuring draws nothing, so the context needs no bitmap of its own.
    HDC measure = CreateCompatibleDC(nullptr);
    int made = DupeChin11Text_Width(measure, "制作：");
    DeleteDC(measure);
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247, 257, "制作："));
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247 + made, 257, "孙八"));

    // Into the other volume: the panel is painted anew from its title.
    PlatHeadless_PressKey(VK_DOWN);
    EXPECT_STREQ(gScreenGnawFile, "Plain.vub");
    EXPECT_TRUE(BodyCredit_Shown(wnd, 242, 125, "【主编】"));
    EXPECT_TRUE(BodyCredit_Shown(wnd, 247, 140, "周九"));
    // An ASCII name on the production row is raised by four pixels as well: 257 - 4 = 253.
    EXPECT_TRUE(BodyText_Shown(wnd, 247 + made, 253, "Wu Shi", DupeRoman17TText_Out, BODY_PANEL_INK, 17));
    // Plain.vub has no editor, so a caption still standing at 158 would be left over from
    // Full.vub.
    EXPECT_EQ(BodyText_Find(wnd, 240, 351, 158, "编辑：", DupeChin11Text_Out, BODY_PANEL_INK, 12), -1);
}
