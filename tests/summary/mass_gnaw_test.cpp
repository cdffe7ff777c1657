// The library list: the row table, the chosen library ticked and current,
// ticks by click and Ctrl+A, the range boxes and the word kinds.
#include <gtest/gtest.h>

#include <string>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "records/loon_config.h"
#include "screens/summary/mass_gnaw.h"
#include "screens/summary/mass_shell.h"
#include "tests/summary/mass_fixture.h"

static std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

class MassGnawTest : public MassTest {
protected:
    // Three libraries; the second one, of vocabulary mode, is chosen.
    void Make(const char* chosen = "Lesson02.vub") {
        const std::vector<MassWordRow> words = {{0, 0, "cat", "n. 猫", 0, 0, 0}};
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(5), words).empty());
        ASSERT_FALSE(MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(6), words, "词汇").empty());
        ASSERT_FALSE(MassLibrary_Make("Lesson03.vub", 1, 3, MassSentences_Make(7), words).empty());
        ASSERT_TRUE(LoonConfig_Rank(TestProgram_Path("User", APP_USER_FILE).c_str(), "[当前选中句库]", chosen));
    }
    std::string Row(int r) { return Records("MassGnaw.tmp", 139).substr((size_t)r * 139, 139); }
    char Tick(int r) { return Row(r)[19]; }
    void RowClick(int r) { Click(500, 40 + 18 * r + 8); }
    // Opens a range box, types text and ends with Enter.
    void RangeEnter(int box, const char* text) {
        Click(box == 0 ? 650 : 705, 155);
        PlatHeadless_TypeText(text);
        Press(VK_RETURN);
    }
};

TEST_F(MassGnawTest, TheChosenLibraryIsTickedAndCurrentAndRowsCopyTheLibraryList) {
    Make();
    ASSERT_TRUE(Open());
    EXPECT_EQ(gListOneCount, 3);
    EXPECT_EQ(gListOneCurr, 1);
    EXPECT_EQ(std::string() + Tick(0) + Tick(1) + Tick(2), "NYN");
    // A vocabulary library starts with core words, the others with the kind
    // button that is on (all words).
    EXPECT_EQ(Row(1), " " + Pad("Lesson02.vub", 12) + "001002" + "Y" + "   6" + "   1" + "   6" + " Y " + "词汇" +
                          Pad("Everyday English 1", 100));
    EXPECT_EQ(Row(0).substr(19, 16), "N   5   1   5Y  ");
}

TEST_F(MassGnawTest, WithTheChosenLibraryInNoRowTheFirstRowIsCurrent) {
    Make();
    ASSERT_TRUE(Open());
    snprintf(gBodyJKname, sizeof gBodyJKname, "%s", "Other.vub");
    int row = -1;
    EXPECT_TRUE(MassGnawSeek_Curr(&row));
    EXPECT_EQ(row, 0);
}

TEST_F(MassGnawTest, AClickTogglesTheTickAndMakesTheRowCurrent) {
    Make();
    ASSERT_TRUE(Open());
    RowClick(2);
    EXPECT_EQ(Tick(2), 'Y');
    EXPECT_EQ(gListOneCurr, 2);
    EXPECT_EQ(gMassPileStale, 1);
    RowClick(1);
    RowClick(2);
    EXPECT_EQ(std::string() + Tick(0) + Tick(1) + Tick(2), "NNN");
    EXPECT_EQ(gListOneCurr, 2);
    // No tick left: the aggregate button is drawn out of reach.
    EXPECT_EQ(gScreenPush[MASS_PUSH_PILE].Enabled, 0);
    EXPECT_TRUE(Sprite(647, 535, 131, 92, 190, 120));
}

TEST_F(MassGnawTest, CtrlALeavesTheCurrentRowWhenAllAreTickedElseTicksAll) {
    Make();
    ASSERT_TRUE(Open());
    CtrlPress('A');
    EXPECT_EQ(std::string() + Tick(0) + Tick(1) + Tick(2), "YYY");
    CtrlPress('A');
    EXPECT_EQ(std::string() + Tick(0) + Tick(1) + Tick(2), "NYN");
    CtrlPress('A');
    EXPECT_EQ(std::string() + Tick(0) + Tick(1) + Tick(2), "YYY");
}

TEST_F(MassGnawTest, TheRangeBoxesTakeOnlyARangeWithinTheLibrary) {
    Make(APP_LIBRARY);  // five sentences
    ASSERT_TRUE(Open());
    struct Case {
        int box;
        const char* text;
        bool accepted;
        const char* range;  // JQ and JZ afterwards
    } cases[] = {
        {0, "0", false, "   1   5"}, {1, "3", true, "   1   3"}, {0, "4", false, "   1   3"},
        {0, "3", true, "   3   3"}, {1, "2", false, "   3   3"}, {1, "6", false, "   3   3"},
        {1, "5", true, "   3   5"},
    };
    int boxes = Boxes();
    for (const Case& c : cases) {
        RangeEnter(c.box, c.text);
        EXPECT_EQ(Row(0).substr(24, 8), c.range) << c.box << " " << c.text;
        std::string title, text;
        EXPECT_EQ(Boxes(&title, &text), boxes + (c.accepted ? 0 : 1)) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(title, "[提示]新数据未被接受");
            EXPECT_EQ(text, "输入的句子范围有误。");
            // The field stays open for a correction; Esc closes it.
            EXPECT_EQ(gDrumEditSlot[0].active, 1);
            Press(VK_ESCAPE);
        }
        EXPECT_EQ(gDrumEditSlot[0].active, 0);
        boxes = Boxes();
    }
    EXPECT_EQ(gHostCurrScreen, 4);
}

TEST_F(MassGnawTest, AKindButtonChangesTheCurrentRowAndWithCtrlEveryRow) {
    Make(APP_LIBRARY);
    ASSERT_TRUE(Open());
    Click(520, 155);  // core words
    EXPECT_EQ(Row(0).substr(32, 3), " Y ");
    EXPECT_EQ(Row(2).substr(32, 3), "Y  ");
    PlatHeadless_Key(VK_CONTROL, true);
    Click(575, 155);  // new words
    PlatHeadless_Key(VK_CONTROL, false);
    for (int r = 0; r < 3; r++) EXPECT_EQ(Row(r).substr(32, 3), "  Y") << r;
    // The new kind is the selected one: on and not pressable.
    EXPECT_EQ(gScreenPush[MASS_PUSH_NEW].Enabled, 0);
    EXPECT_EQ(gScreenPush[MASS_PUSH_CORE].Enabled, 1);
    EXPECT_EQ(gScreenPush[MASS_PUSH_CORE].On, 0);
}

TEST_F(MassGnawTest, ShiftWithTheArrowsMovesTheCurrentRowAndTheBarScrollsToTheLast) {
    Make(APP_LIBRARY);
    ASSERT_TRUE(Open());
    ShiftPress(VK_DOWN);
    ShiftPress(VK_DOWN);
    EXPECT_EQ(gListOneCurr, 2);
    EXPECT_EQ(std::string() + Tick(0) + Tick(1) + Tick(2), "YNN");
    SendMessageA(wnd_, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, 2);
}
