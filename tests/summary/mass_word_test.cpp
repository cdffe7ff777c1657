// The word list: the four orders, the numbered list, picking words by
// mouse and keys, the heading.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_word.h"
#include "library/play_clip.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/summary/mass_shell.h"
#include "tests/summary/mass_fixture.h"

class MassWordTest : public MassTest {
protected:
    // Words in two libraries; "asked" is in both, the others in one.
    void Make() {
        ASSERT_FALSE(MassLibrary_Make(APP_LIBRARY, 1, 1, MassSentences_Make(6),
                                      {{0, 0, "walked", "v. 走", 0, 0, 1},
                                       {1, 0, "Zebra", "n. 斑马", 0, 0, 0},
                                       {2, 0, "talked", "v. 谈", 0, 0, 0},
                                       {2, 1, "apple", "n. 苹果", 0, 0, 0},
                                       {3, 0, "apple", "n. 苹果", 0, 0, 0},
                                       {3, 1, "2nd", "num. 第二", 0, 0, 0},
                                       {4, 0, "apple", "n. 苹果", 0, 0, 0},
                                       {5, 0, "asked", "v. 问", 0, 0, 0},
                                       {5, 1, "Banana", "n. 香蕉", 0, 0, 0}})
                         .empty());
        ASSERT_FALSE(MassLibrary_Make("Lesson02.vub", 1, 2, MassSentences_Make(5),
                                      {{0, 0, "asked", "v. 问", 0, 0, 0}, {1, 0, "asked", "v. 问", 0, 0, 0}})
                         .empty());
    }
    void Order(int button) {
        const InclusiveRect& r = gScreenPush[button].Rect;
        Click(r.left + 3, r.top + 3);
    }
    std::string Text(const char* name) { return TestHostFile_Read(TestProgram_Path("Temp", name)); }
};

TEST_F(MassWordTest, TheFourOrders) {
    Make();
    ASSERT_TRUE(Open());
    Click(500, 40 + 18 + 8);  // both libraries
    Click(670, 545);
    // After an aggregation: byte order, the digit word moved to the end.
    EXPECT_EQ(Words(), (std::vector<std::string>{"Banana", "Zebra", "apple", "asked", "talked", "walked", "2nd"}));
    struct Case {
        int button;
        std::vector<std::string> words;  // empty: checked by frequency below
    } cases[] = {
        // Reversed: "ananab", "arbez", "deklat", "deklaw", "deksa", "dn2", "elppa".
        {MASS_PUSH_BY_END, {"Banana", "Zebra", "talked", "walked", "asked", "2nd", "apple"}},
        {MASS_PUSH_BY_WORD, {"apple", "asked", "Banana", "talked", "walked", "Zebra", "2nd"}},
        {MASS_PUSH_BY_FREQ, {}},
        {MASS_PUSH_BY_PLACE, {"walked", "Zebra", "apple", "talked", "2nd", "Banana", "asked"}},
    };
    for (const Case& c : cases) {
        Order(c.button);
        std::vector<std::string> words = Words();
        if (!c.words.empty()) {
            EXPECT_EQ(words, c.words) << c.button;
        }
        EXPECT_EQ(gScreenPush[c.button].Enabled, 0);
        EXPECT_EQ(gListTwoCurr, 0);
        EXPECT_EQ(std::string(gGnawWordText), words[0]);
    }
    // By frequency the highest first: apple and asked three times each.
    Order(MASS_PUSH_BY_FREQ);
    std::string frequencies;
    for (int i = 0; i < 7; i++) frequencies += Field("MassWord.tmp", 64, i, 31, 4);
    EXPECT_EQ(frequencies, "   3   3   1   1   1   1   1");
}

TEST_F(MassWordTest, CtrlSWritesTheNumberedListOnlyInTheOrderByWord) {
    Make();
    ASSERT_TRUE(Open());
    Order(MASS_PUSH_BY_END);
    Order(MASS_PUSH_BY_WORD);
    CtrlPress('S');
    EXPECT_EQ(Text("zzzWord.tmp"), "    1.  apple\r\n    2.  asked\r\n    3.  Banana\r\n    4.  talked\r\n"
                                   "    5.  walked\r\n    6.  Zebra\r\n    7.  2nd\r\n");
    EXPECT_EQ(Played("VubCard.wav"), 1);
    // Ctrl+L: every word, as no word is in the word-audio store yet.
    CtrlPress('L');
    EXPECT_EQ(Played("VubCard.wav"), 2);
    std::remove(TestHost_Path(TestProgram_Path("Temp", "zzzWord.tmp")).c_str());
    Order(MASS_PUSH_BY_FREQ);
    CtrlPress('S');
    CtrlPress('L');
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", "zzzWord.tmp")));
    EXPECT_EQ(Played("VubCard.wav"), 2);
}

TEST_F(MassWordTest, PickingAWordRebuildsItsPageAndTheCurrentWordPlaysAgain) {
    Make();
    ASSERT_TRUE(Open());
    std::vector<std::string> words = Words();
    int walked = 5;
    ASSERT_EQ(words[walked], "walked");
    Click(200, 181 + 22 * walked + 8);
    EXPECT_EQ(gListTwoCurr, walked);
    EXPECT_EQ(std::string(gGnawWordText), "walked");
    EXPECT_EQ(gPageLineCount, 1);
    int sounds = PlatHeadless_SoundCount();
    EXPECT_EQ(gPlayClipBusy, 1);  // the word voice is on: its clip plays
    // A second click plays the clip again and keeps the page.
    std::string list = Records("MassList.tmp", 166);
    Tick(1000);
    Click(200, 181 + 22 * walked + 8);
    EXPECT_GT(PlatHeadless_SoundCount(), sounds);
    EXPECT_EQ(Records("MassList.tmp", 166), list);
    // Ctrl with the arrows moves the current word.
    CtrlPress(VK_UP);
    EXPECT_EQ(gListTwoCurr, walked - 1);
    EXPECT_EQ(std::string(gGnawWordText), "talked");
}

TEST_F(MassWordTest, TheHeadingMakesTheWordItselfCurrentAndUnderlinesIt) {
    Make();
    ASSERT_TRUE(Open());
    EXPECT_EQ(gScreenSentCurr, 0);
    EXPECT_NE(PlatHeadless_Pixel(wnd_, 352, 208), RGB(176, 176, 176));
    Click(360, 198);
    EXPECT_EQ(gScreenSentCurr, -1);
    EXPECT_EQ(PlatHeadless_Pixel(wnd_, 352, 208), RGB(176, 176, 176));
}
