// The sentence page of the maintenance screen: its layout in
// "KeepList.tmp", the underline, the page keys, the scroll bar and clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/dupe_font.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_sent.h"
#include "library/wave_file.h"
#include "platform/headless/headless.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/dictation/veer_temp.h"
#include "screens/maintenance/keep_list.h"
#include "screens/maintenance/keep_shell.h"
#include "tests/maintenance/keep_fixture.h"

namespace {

using KeepListTest = KeepTest;

// Twelve short sentences: each takes two lines and 50 pixels, so a page
// shows seven.
std::vector<KeepSentRow> KeepShort_Rows(int n) {
    static std::vector<std::string> texts;
    texts.clear();
    for (int i = 0; i < n; i++) texts.push_back("Sentence number " + std::to_string(i + 1) + ".");
    std::vector<KeepSentRow> rows;
    for (int i = 0; i < n; i++) rows.push_back({texts[i].c_str(), "一句。", 0});
    return rows;
}

TEST_F(KeepListTest, LayoutKeepsShortEnglishOnOneLineAndBreaksLongOnesAtBlanks) {
    const char* longText =
        "My grandmother walked slowly along the quiet river every morning before breakfast, and she always "
        "stopped to watch the birds.";
    // The chosen library holds at least five sentences.
    ASSERT_TRUE(Fill({{"I walk home.", "我走回家。", 1},
                      {longText, "", 0},
                      {"Third one.", "第三。", 0},
                      {"Fourth one.", "第四。", 0},
                      {"Fifth one.", "第五。", 0}},
                     {}));
    ASSERT_TRUE(Open());
    // Sentence 0: one English line and its translation.
    KeepListLine a = Line(0), b = Line(1);
    EXPECT_EQ(std::string(a.text), "I walk home.");
    EXPECT_EQ(a.mark, 'S');
    EXPECT_EQ(a.english, 1);
    EXPECT_EQ(a.y, 117);
    EXPECT_EQ(b.mark, 'E');
    EXPECT_EQ(b.english, 0);
    EXPECT_EQ(b.y, 117 + 24);
    // Sentence 1 breaks at blanks; each continuation starts with a word,
    // every line fits and the lines together give the text back.
    std::string joined;
    int line = 2;
    for (; Line(line).sentence == 1 && Line(line).english; line++) {
        KeepListLine l = Line(line);
        EXPECT_LE(l.width, KEEP_LIST_WIDTH);
        EXPECT_NE(l.text[0], ' ');
        EXPECT_EQ(l.mark, line == 2 ? 'S' : ' ');
        EXPECT_EQ(l.y, 117 + 50 + 21 * (line - 2));
        joined += l.text;
        if (joined.back() != ' ') joined += ' ';
    }
    EXPECT_GE(line - 2, 2);
    EXPECT_EQ(joined, std::string(longText) + " ");
    // Its empty translation still has its last line.
    KeepListLine e = Line(line);
    EXPECT_EQ(e.sentence, 1);
    EXPECT_EQ(e.mark, 'E');
    EXPECT_EQ(e.width, 0);
    EXPECT_EQ(std::string(e.text), "");
}

TEST_F(KeepListTest, PageTableHoldsEachLineByteForByte) {
    ASSERT_TRUE(Open());
    VeerTable table;
    ASSERT_TRUE(VeerTemp_Open(KEEP_LIST_NAME, 0, KEEP_LIST_RECORD_LEN, &table));
    EXPECT_EQ(table.count, 20u);
    char record[KEEP_LIST_RECORD_LEN + 1];
    ASSERT_TRUE(VeerTempRecord_Read(&table, 0, record));
    VeerTemp_Close(&table);
    int width = DupeSystem20Text_Width(dc_, "I walk home.");
    std::string expected = " I walk home.";
    expected.resize(111, ' ');
    char tail[32];
    snprintf(tail, sizeof tail, "   0SY117%3d", width);
    expected += tail;
    // The sentence's main-voice clip at 123 as two 32-bit numbers; no
    // second or translation voice.
    GnawReadOne_Sent(Library().c_str(), 1);
    char pair[9];
    WavShift_Byte(pair, gGnawSentWave1From, gGnawSentWave1To);
    expected += std::string(pair, 8) + std::string(16, ' ');
    EXPECT_EQ(std::string(record, KEEP_LIST_RECORD_LEN), expected);
}

TEST_F(KeepListTest, FullPageTableKeepsItsClickableLinesAndWaveButtons) {
    ASSERT_TRUE(Fill(KeepShort_Rows(20), {}));
    ASSERT_TRUE(Open());
    // Twenty English lines, one sentence each, written as the layout
    // writes them: the table's every record in use.
    VeerTable table;
    ASSERT_TRUE(VeerTemp_Open(KEEP_LIST_NAME, 1, KEEP_LIST_RECORD_LEN, &table));
    for (int i = 0; i < KEEP_LIST_LINES; i++) {
        char record[KEEP_LIST_RECORD_LEN + 1];
        memset(record, ' ', KEEP_LIST_RECORD_LEN);
        char tail[32];
        snprintf(tail, sizeof tail, "%4dSY%3d 40", i, 117 + 18 * i);
        memcpy(record + KEEP_LIST_JS_AT, tail, 12);
        memcpy(record + KEEP_LIST_ZW_AT, "Line", 4);
        ASSERT_TRUE(VeerTempRecord_Write(&table, (DWORD)i, record));
    }
    VeerTemp_Close(&table);
    gPageLineCount = KEEP_LIST_LINES;
    KeepListValid_Rect();
    KeepPushWavePage_Ready();
    EXPECT_EQ(gPageLifeCount, PAGE_LIFE_MOST);
    EXPECT_EQ(gScreenPushPage, KEEP_LIST_LINES);
    EXPECT_EQ(gScreenPushCount, KEEP_PUSH_FIXED + KEEP_LIST_LINES);
    EXPECT_EQ(gScreenPush[KEEP_PUSH_FIXED + 19].Rect.top, 117 + 18 * 19 - 2);
}

TEST_F(KeepListTest, DownMovesTheUnderlineThenScrollsAtThePageEnd) {
    ASSERT_TRUE(Fill(KeepShort_Rows(12), {}));
    ASSERT_TRUE(Open());
    ASSERT_EQ(gListOneTop, 0);
    ASSERT_EQ(gScreenSentCurr, 0);
    int last = 0, complete = 0;
    KeepListPage_End(&last, &complete);
    ASSERT_EQ(last, 6);
    ASSERT_EQ(complete, 1);
    for (int i = 0; i < 6; i++) Press(VK_DOWN);
    EXPECT_EQ(gScreenSentCurr, 6);
    EXPECT_EQ(gListOneTop, 0);
    // Down on the last sentence shown fully: it becomes the page's first.
    Press(VK_DOWN);
    EXPECT_EQ(gListOneTop, 6);
    EXPECT_EQ(gScreenSentCurr, 7);
    EXPECT_EQ(GetScrollPos(gListOneBar, SB_CTL), 6);
    // At the library's last sentence the page scrolls one a press until it
    // is the first, then nothing moves.
    for (int i = 0; i < 4; i++) Press(VK_DOWN);
    EXPECT_EQ(gScreenSentCurr, 11);
    for (int i = 0; i < 10; i++) Press(VK_DOWN);
    EXPECT_EQ(gScreenSentCurr, 11);
    EXPECT_EQ(gListOneTop, 11);
}

TEST_F(KeepListTest, PageUpOnThePagesFirstGoesBackThreeAndTheBarKeepsTheCurrent) {
    ASSERT_TRUE(Fill(KeepShort_Rows(12), {}));
    ASSERT_TRUE(Open());
    KeepListTop_Renew(dc_, 8);
    gScreenSentCurr = 8;
    Press(VK_PRIOR);
    EXPECT_EQ(gListOneTop, 5);
    EXPECT_EQ(gScreenSentCurr, 5);
    // The bar scrolls the page but never moves the current sentence; the
    // next key brings it back into view without moving it.
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
    SendMessageA(wnd_, WM_VSCROLL, SB_LINEDOWN, (LPARAM)gListOneBar);
    PlatHeadless_Pump();
    EXPECT_EQ(gListOneTop, 8);
    EXPECT_EQ(gScreenSentCurr, 5);
    Press(VK_UP);
    EXPECT_EQ(gListOneTop, 5);
    EXPECT_EQ(gScreenSentCurr, 5);
}

TEST_F(KeepListTest, AClickChoosesASentenceOnlyWhenPressAndReleaseMeetOnIt) {
    ASSERT_TRUE(Open());
    ASSERT_GE(gPageLifeCount, 3);
    const InclusiveRect first = gPageLifeRect[0], third = gPageLifeRect[2];
    // Pressed on one sentence, released on another: nothing.
    PlatHeadless_MouseButton(wnd_, third.left + 3, third.top + 5, 1, true);
    PlatHeadless_MouseButton(wnd_, first.left + 3, first.top + 5, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gScreenSentCurr, 0);
    Click(third.left + 3, third.top + 5);
    EXPECT_EQ(gScreenSentCurr, 2);
    // The choice is remembered for the next visit.
    char value[32] = "";
    LoonConfig_Read("[维护当前句数]", value);
    EXPECT_STREQ(value, "2");
}

}  // namespace
