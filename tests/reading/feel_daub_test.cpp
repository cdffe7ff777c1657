// The scratch line and the range boxes: the numbers a box takes or
// refuses, the arrows' auto-repeat, a stored range of another library, the
// short scratch line and its keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/host_frame.h"
#include "app/qiv_window.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/play_clip.h"
#include "platform/win_dialog.h"
#include "platform/headless/headless.h"
#include "platform/win_window.h"
#include "screens/reading/feel_daub.h"
#include "screens/reading/feel_shell.h"
#include "tests/reading/feel_fixture.h"

namespace {

// Types numbers into the two range boxes, holds a range arrow, plays a range and fills the scratch
// line, then checks the list globals, the edit slot and the stored settings. The learner counts
// sentences from one, but gListThreeTop is the zero-based first sentence and gListThreeCount the
// index just past the last, so typing 2 and 3 gives 1 and 3. Settings needed at the start are
// written before Open. Box needs the screen open and ends with Return, which makes the number
// count.
class FeelDaubTest : public FeelTest {
protected:
    void Box(int first, const char* typed) {
        Click(140, first ? 120 : 147);
        // Checks that the click opened the intended box before anything is typed. A failed ASSERT
        // leaves Box only, and the calling test goes on.
        ASSERT_EQ(gDrumEditSlot[0].fieldId, first ? FEEL_FIELD_RANGE_TOP : FEEL_FIELD_RANGE_END);
        PlatHeadless_TypeText(typed);
        Press(VK_RETURN);
    }
};

TEST_F(FeelDaubTest, FirstBoxRefusesZeroAndNumbersPastTheLast) {
    ASSERT_TRUE(Numbered(10));
    ASSERT_TRUE(Open());
    for (const char* typed : {"0", "11"}) {
        // The answer is queued first because the message box comes up while Box is still running.
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        int boxes = AppBox_Count();
        Box(1, typed);
        ASSERT_EQ(AppBox_Count(), boxes + 1) << typed;
        std::string title, text;
        AppBox_Last(&title, &text);
        EXPECT_EQ(title, "[提示]句数修改无效");
        EXPECT_EQ(text, std::string("新句数") + typed + "超出范围。");
        // A refused number changes nothing in the range and still ends the editing.
        EXPECT_EQ(gListThreeTop, 0);
        EXPECT_EQ(gDrumEditSlot[0].active, 0);
    }
    Box(1, "4");
    EXPECT_EQ(gListThreeTop, 3);
    EXPECT_EQ(gScreenSentCurr, 3);
    EXPECT_EQ(Setting("[初习句起]"), "3");
}

TEST_F(FeelDaubTest, LastBoxTakesFirstPlusOneToTheCountAndTheRangeIsStored) {
    ASSERT_TRUE(Numbered(10));
    ASSERT_TRUE(Open());
    Box(1, "2");
    // The rows run in order on one range that starts at index 1. The numbers 1 and 11 are refused
    // and leave 10; 2 is the smallest taken and gives a range of one sentence.
    struct Row {
        const char* typed;
        int last;
    } rows[] = {{"1", 10}, {"11", 10}, {"10", 10}, {"2", 2}, {"3", 3}};
    for (const Row& r : rows) {
        PlatHeadless_AnswerPush(PLAT_MODAL_MESSAGE, IDOK);
        Box(0, r.typed);
        EXPECT_EQ(gListThreeCount, r.last) << r.typed;
    }
    // The current sentence is the last of the range: 3 typed, index 2.
    EXPECT_EQ(gScreenSentCurr, 2);
    EXPECT_EQ(Setting("[初习句库]"), APP_LIBRARY);
    EXPECT_EQ(Setting("[初习句起]"), "1");
    EXPECT_EQ(Setting("[初习句止]"), "3");
}

TEST_F(FeelDaubTest, RangeOfTwoSentencesIsReadOnceAndContinuousReadingStops) {
    ASSERT_TRUE(Numbered(10));
    ASSERT_TRUE(Clips(200, 0, 0));
    ASSERT_TRUE(Set("[初习间隔秒数]", "0"));
    ASSERT_TRUE(Set("[初习译文读音]", "Off"));
    ASSERT_TRUE(Open());
    Box(1, "2");
    Box(0, "3");
    ASSERT_TRUE(Set("[初习当前句数]", "0"));
    for (int i = 0; i < 4; i++) Press(VK_UP);  // back to the first sentence's English
    // Sentence 0 lies before the range, which starts at index 1, so the played list {1, 2} shows
    // that reading keeps to the range.
    ASSERT_EQ(gScreenSentCurr, 0);
    ASSERT_EQ(gPageWestCurr, 1);
    Click(675, 547);
    std::vector<int> played;
    DWORD start = 0;
    for (int t = 0; t < 3000; t += 20) {
        // A clip counts as new when its start tick differs from the last one seen; a clip of 200
        // ms met by about ten polls is listed once.
        if (gPlayClipBusy && gPlayClipStart != start) played.push_back(gPlayClipSent), start = gPlayClipStart;
        Run(20);
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2}));
    EXPECT_EQ(gTapeOn, 0);
    EXPECT_EQ(Setting("[初习句起]"), "1");
    EXPECT_EQ(Setting("[初习句止]"), "3");
}

TEST_F(FeelDaubTest, HeldArrowRepeatsAfter230MsThenEvery35AndStopsWhenDisabled) {
    ASSERT_TRUE(Numbered(30));
    ASSERT_TRUE(Open());
    // Copied by value, so press and release use the same point whatever happens to the button
    // meanwhile.
    const InclusiveRect r = gScreenPush[FEEL_PUSH_RANGE_TOP_UP].Rect;
    PlatHeadless_MouseMove(wnd_, r.left + 3, r.top + 3);
    PlatHeadless_MouseButton(wnd_, r.left + 3, r.top + 3, 1, true);
    PlatHeadless_Pump();
    Run(220);
    EXPECT_EQ(gListThreeTop, 0);
    // 260 ms in all: past the first repeat at 230 but before the second at 265.
    Run(40);
    EXPECT_EQ(gListThreeTop, 1);  // the first repeat
    // At 460 ms the repeats due are at 230, 265, 300, 335, 370, 405 and 440, seven at most; the
    // lower bound leaves room for late timers.
    Run(200);
    EXPECT_GE(gListThreeTop, 5);
    EXPECT_LE(gListThreeTop, 7);
    // Time for over 80 repeats, far more than the 29 steps there are, so the arrow must stop by
    // itself.
    Run(3000);
    EXPECT_EQ(gListThreeTop, 29);  // a one-sentence range: the arrow is disabled
    EXPECT_EQ(gScreenPush[FEEL_PUSH_RANGE_TOP_UP].Enabled, 0);
    EXPECT_EQ(gScreenPushDown, -1);
    // Letting go over the disabled arrow must not count as one more step.
    PlatHeadless_MouseButton(wnd_, r.left + 3, r.top + 3, 1, false);
    PlatHeadless_Pump();
    EXPECT_EQ(gListThreeTop, 29);
    EXPECT_EQ(gScreenSentCurr, 29);
}

TEST_F(FeelDaubTest, StoredRangeOfAnotherLibraryBecomesTheWholeLibrary) {
    ASSERT_TRUE(Numbered(10));
    // The range 2 to 4 would fit ten sentences; it is dropped only because the stored library name
    // differs.
    ASSERT_TRUE(Set("[初习句库]", "Other.vub"));
    ASSERT_TRUE(Set("[初习句起]", "2"));
    ASSERT_TRUE(Set("[初习句止]", "4"));
    ASSERT_TRUE(Open());
    EXPECT_EQ(gListThreeTop, 0);
    EXPECT_EQ(gListThreeCount, 10);
    EXPECT_EQ(Setting("[初习句库]"), APP_LIBRARY);
    EXPECT_EQ(Setting("[初习句起]"), "0");
    EXPECT_EQ(Setting("[初习句止]"), "10");
}

TEST_F(FeelDaubTest, ScratchLineKeepsItsLastWordsAndItsEscAndTabActOnce) {
    ASSERT_TRUE(Clips(2000, 0, 0));
    ASSERT_TRUE(Set("[初习写写]", "On"));
    ASSERT_TRUE(Open());
    ASSERT_EQ(gDrumEditSlot[0].fieldId, FEEL_FIELD_DAUB);
    ASSERT_EQ(gDrumEditSlot[0].active, 1);
    // Typed a character at a time until the line would run past its end.
    std::string typed = "the quick brown fox jumps over the lazy dog and runs far away into the hills", text;
    size_t longest = 0;
    // Each character is pumped through before the next, so the first shortening of the text shows
    // the moment of the cut.
    for (char c : typed) {
        PlatHeadless_TypeText(std::string(1, c).c_str());
        PlatHeadless_Pump();
        text = gDrumEditSlot[0].text;
        if (text.size() >= longest) {
            longest = text.size();
            continue;
        }
        break;  // it was cut
    }
    // Also fails when the whole sentence went in without a cut, which would leave the checks below
    // without meaning.
    ASSERT_LT(text.size(), longest);
    EXPECT_LT(DrumEditText_Width(dc_, text.c_str(), 0), 245);
    EXPECT_NE(text[0], ' ');
    EXPECT_LE(std::count(text.begin(), text.end(), ' '), 1) << text;  // one or two words
    // The blank put in front proves that the kept part starts at a word's beginning and not inside
    // a word.
    EXPECT_NE(typed.find(" " + text), std::string::npos) << text;   // the end of what was typed
    EXPECT_EQ(gDrumEditSlot[0].caret, (int)text.size());
    Press(VK_TAB);  // plays once, not stopped by the key's release
    EXPECT_EQ(gPlayClipBusy, 1);
    EXPECT_EQ(gDrumEditSlot[0].active, 1);
    Press(VK_ESCAPE);
    EXPECT_EQ(gHostCurrScreen, -1);
}

}  // namespace
