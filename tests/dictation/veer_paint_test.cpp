// Drawing the words: the likeness gauge, the current-word marker and its
// animation, picking with the mouse, the pictures of a sentence being
// written.
#include <gtest/gtest.h>

#include <string>

#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/ui/drum_edit.h"
#include "core/ui/list_scroll.h"
#include "library/gnaw_word.h"
#include "platform/headless/headless.h"
#include "platform/win_ctrl.h"
#include "platform/win_gdi.h"
#include "screens/dictation/yoke_window.h"
#include "screens/dictation/veer_clock.h"
#include "screens/dictation/veer_paint.h"
#include "screens/dictation/veer_rank.h"
#include "screens/dictation/veer_shell.h"
#include "screens/dictation/veer_spell.h"
#include "screens/dictation/veer_spot.h"
#include "screens/dictation/veer_yard.h"
#include "tests/dictation/veer_fixture.h"

// Every test here starts on an opened dictation screen and sets its state through the program's
// globals and word fields. It then checks those globals, or pixels read back from the window or
// from dc_.
class VeerPaintTest : public VeerTest {
protected:
    // The base fixture has to be set up before Open() can use it. The fatal assertion makes gtest
    // skip the test body when opening fails, so no test runs on a half-built screen.
    void SetUp() override {
        VeerTest::SetUp();
        ASSERT_TRUE(Open());
    }
    // Whether the window shows the gauge at level (the sprite's cell).
    bool Gauge_Shows(int level) {
        // The sprite is selected into a memory DC of its own so its pixels can be read beside the
        // window's. Cells are 13 by 14 pixels and lie 15 rows apart: level 6 starts at row 2 + 15
        // * 6 = 92. The first differing pixel ends both loops through same.
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(memory, gVeerSpriteBmp);
        bool same = true;
        for (int y = 0; y < 14 && same; y++)
            for (int x = 0; x < 13 && same; x++)
                same = GetPixel(memory, 558 + x, 2 + 15 * level + y) == PlatHeadless_Pixel(wnd_, 252 + x, 351 + y);
        // The previous bitmap goes back in before the DC is deleted, so gVeerSpriteBmp is no
        // longer selected anywhere and the next call can select it again.
        SelectObject(memory, old);
        DeleteDC(memory);
        return same;
    }
};

TEST_F(VeerPaintTest, TheGaugeShowsHowMuchOfTheWordIsTyped) {
    struct Case {
        const char *word, *typed;
        int caseOn, percent, level;
    };
    // Three of five letters give 60 percent and level 6. Three of four give 75, and the level
    // expected is 8, so 7.5 goes up. With the case switch on, the small h no longer matches H: two
    // of four, 50 percent, level 5.
    const Case cases[] = {{"hello", "hel", 0, 60, 6}, {"Help", "hel", 0, 75, 8}, {"Help", "hel", 1, 50, 5},
                          {"Help", "Help", 1, 100, 10}};
    ASSERT_TRUE(Enter(0));
    Start();
    for (const Case& c : cases) {
        gScreenPush[VEER_PUSH_CASE].On = c.caseOn;
        int percent = -1;
        VeerLikeWord_Count(c.word, c.typed, &percent);
        EXPECT_EQ(percent, c.percent) << c.word << " " << c.typed;
        // VeerLikeWord_Count takes both words as arguments, but the gauge is painted from the
        // globals. The original word and the edit slot's text must therefore be filled in before
        // the paint.
        snprintf(gGnawWordOrig, sizeof gGnawWordOrig, "%s", c.word);
        snprintf(gDrumEditSlot[0].text, sizeof gDrumEditSlot[0].text, "%s", c.typed);
        VeerLikeGauge_Paint(dc_);
        EXPECT_TRUE(Gauge_Shows(c.level)) << c.word << " " << c.typed;
    }
    // The last case left a full match in the globals, so an empty gauge here can come only from
    // the switch and not from the text.
    gScreenPush[VEER_PUSH_RED].On = 0;
    VeerLikeGauge_Paint(dc_);
    EXPECT_TRUE(Gauge_Shows(0)) << "switched off: empty";
}

TEST_F(VeerPaintTest, TheMarkerStandsOverTheCurrentWordLine) {
    ASSERT_TRUE(Enter(3));  // two English lines
    VeerSpotMark_Place();
    const int firstY = gScreenPageY;
    EXPECT_EQ(firstY, gScreenTextRect.top + 3);
    // Looks for the first word whose line field reads 1. The assertion after the loop rejects -1,
    // when there is no such word, and also 0, because the first word has to stand on the line
    // above.
    int second = -1;
    for (int i = 0; i < gListThreeCount && second < 0; i++)
        if (Field(i, VEER_SPOT_HS_AT, 2) == "1") second = i;
    ASSERT_GT(second, 0);
    ASSERT_TRUE(VeerSpotCurr_Change(dc_, second, 0));
    // The marker moves down by one line step of 43 pixels. Across, it is centred on the current
    // word, its left edge 7 pixels before the middle; the word's edges are read after the change,
    // when they belong to the new word.
    EXPECT_EQ(gScreenPageY, firstY + 43);
    EXPECT_EQ(gScreenPageX, (gGnawWordXFrom + gGnawWordXTo) / 2 - 7);
}

TEST_F(VeerPaintTest, TheMarkerMovesOneFrameEveryFiftyMilliseconds) {
    ASSERT_TRUE(Enter(0));
    Start();
    VeerSpotMark_Place();
    ASSERT_GE(gScreenPageX, 0);
    const int start = gVeerMarkFrame;
    // 49 ms is one short of the step and 1 ms more completes it, which pins the limit at exactly
    // 50 ms.
    PlatHeadless_Advance(49);
    VeerSpotMark_Timer(dc_);
    EXPECT_EQ(gVeerMarkFrame, start);
    PlatHeadless_Advance(1);
    VeerSpotMark_Timer(dc_);
    EXPECT_EQ(gVeerMarkFrame, (start + 1) % 16);
    // The frame already stands at start + 1, so sixteen further steps modulo 16 must bring it back
    // to that same frame, not to start.
    for (int i = 0; i < 16; i++) {
        PlatHeadless_Advance(50);
        VeerSpotMark_Timer(dc_);
    }
    EXPECT_EQ(gVeerMarkFrame, (start + 1) % 16) << "sixteen frames make one round";
    Press(VK_PAUSE);
    Click(660, 540);  // Pause
    ASSERT_EQ(gVeerStarted, 0);
    VeerSpotMark_Timer(dc_);
    EXPECT_EQ(gVeerMarkFrame, 0) << "stopped: back at rest";
}

TEST_F(VeerPaintTest, AWordStillToWriteShowsOnlyTheMarker) {
    ASSERT_TRUE(Enter(0));
    ASSERT_EQ(gListTwoCurr, 0);
    // The placeholder's grey bar lies under the middle of a word to write.
    auto middle = [&](int index) {
        return (std::stoi(Field(index, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(index, VEER_SPOT_XXZ_AT, 3)) - 1) / 2;
    };
    // One pixel of bare background serves as the reference colour. A column through the middle of
    // a word counts as inked when at least one of its rows 3 to 16 differs from it.
    const COLORREF paper = PlatHeadless_Pixel(wnd_, 250, 290);
    bool current = false, other = false;
    for (int dy = 3; dy < 17; dy++) {
        current |= PlatHeadless_Pixel(wnd_, middle(0), gScreenTextRect.top + dy) != paper;
        other |= PlatHeadless_Pixel(wnd_, middle(1), gScreenTextRect.top + dy) != paper;
    }
    EXPECT_TRUE(other) << "placeholder";
    EXPECT_TRUE(current) << "the marker";
    // The marker covers the place where a placeholder would be, so it is wiped first. Only then
    // does the column tell whether a bar lies beneath it.
    VeerSpotMark_Clear(dc_);
    current = false;
    for (int dy = 3; dy < 17; dy++) current |= PlatHeadless_Pixel(wnd_, middle(0), gScreenTextRect.top + dy) != paper;
    EXPECT_FALSE(current) << "no placeholder under the marker";
}

TEST_F(VeerPaintTest, PickingAWordMakesItCurrent) {
    ASSERT_TRUE(Enter(1));  // "hello the world"
    Start();
    const int y = gScreenTextRect.top + 10;
    int middle = (std::stoi(Field(2, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(2, VEER_SPOT_XXZ_AT, 3)) - 1) / 2;
    Click(middle, y);
    EXPECT_EQ(gListTwoCurr, 2);
    // A revealed word is not picked while the sentence is being written.
    ASSERT_TRUE(VeerSpotField_Write(0, VEER_SPOT_CZ_AT, 1, "Y"));
    // The sentence is still running, so the click on word 0, just marked as revealed, must leave
    // word 2 current. In a finished sentence the same click does pick the word.
    int from = std::stoi(Field(0, VEER_SPOT_XXQ_AT, 3));
    Click(from + 2, y);
    EXPECT_EQ(gListTwoCurr, 2);
}

TEST_F(VeerPaintTest, PicturesOfASentenceBeingWritten) {
    ASSERT_TRUE(Enter(2));  // "Please look after the children."
    // Marks to show: a core word, a new word with bars, a hard word.
    ASSERT_TRUE(VeerSpotField_Write(4, VEER_SPOT_HXC_AT, 1, "H"));
    ASSERT_TRUE(VeerSpotField_Write(4, VEER_SPOT_SC_AT, 1, "S"));
    ASSERT_TRUE(VeerSpotField_Write(4, VEER_SPOT_CC_AT, 2, "45"));
    ASSERT_TRUE(VeerSpotField_Write(3, VEER_SPOT_CC_AT, 2, "90"));
    ASSERT_TRUE(VeerYardSpot_Save());
    // The fields were changed behind the window's back. Invalidating it and pumping the messages
    // brings the repaint that puts the new marks into the picture.
    InvalidateRect(wnd_, nullptr, FALSE);
    PlatHeadless_Pump();
    Png("veer_sentence.png");
    Start();
    Type("look");  // a right word: its meaning shows above it and below the input
    ASSERT_EQ(gVeerWordRight, 1);
    EXPECT_EQ(gVeerInfoKind, 4);
    Png("veer_right.png");
    Type(" ");
    Type("chidlren");
    // A right word is recognised at its last letter, as with "look" above. A misspelt one has to
    // be ended with a key before it is judged, hence the Enter.
    Press(VK_RETURN);
    ASSERT_EQ(gVeerWordRight, 0);
    Press(VK_F4);  // the meaning asked for after a wrong word
    EXPECT_EQ(gVeerInfoKind, 4);
    Png("veer_typing.png");
}

TEST_F(VeerPaintTest, ARightClickOnAWordOpensTheNewWordWindow) {
    ASSERT_TRUE(Enter(0));
    int middle = (std::stoi(Field(1, VEER_SPOT_XXQ_AT, 3)) + std::stoi(Field(1, VEER_SPOT_XXZ_AT, 3)) - 1) / 2;
    PlatHeadless_RightClick(wnd_, middle, gScreenTextRect.top + 10);
    PlatHeadless_Pump();
    EXPECT_EQ(gYokeOpen, 1);
    PlatHeadless_RightClick(wnd_, 500, 280);  // no word there: the window closes
    PlatHeadless_Pump();
    EXPECT_EQ(gYokeOpen, 0);
    EXPECT_EQ(Difficulty(1), 0) << "the closed window changed nothing";
}

TEST_F(VeerPaintTest, TheTranslationSwitchAndTheScrollBarMoveTheLines) {
    ASSERT_TRUE(Enter(3));  // three English lines, one translation line
    ASSERT_EQ(gListTwoCount, 4);
    const InclusiveRect r = gScreenPush[VEER_PUSH_CHIN].Rect;
    Click(r.left + 2, r.top + 2);  // translation off: English lines only
    EXPECT_EQ(gListTwoCount, 3);
    auto scroll = [&](int code) {
        // WM_VSCROLL carries the scroll code in the low word of wParam and the bar's handle in
        // lParam. The codes used here need no position, so the high word stays 0.
        SendMessageA(wnd_, WM_VSCROLL, code, (LPARAM)gListTwoBar);
        PlatHeadless_Pump();
    };
    scroll(SB_LINEDOWN);
    EXPECT_EQ(gListTwoTop, 1);
    scroll(SB_PAGEDOWN);
    EXPECT_EQ(gListTwoTop, 2) << "held at the last line";
    EXPECT_EQ(gScreenPageX, -1) << "the current word's line is out of view: no marker";
    Click(r.left + 2, r.top + 2);
    EXPECT_EQ(gListTwoCount, 4);
    scroll(SB_PAGEUP);
    EXPECT_EQ(gListTwoTop, 0);
    EXPECT_GE(gScreenPageX, 0);
}

TEST_F(VeerPaintTest, AfterTheSentenceWordsArePickedUntilTheRightButtonDropsThem) {
    ASSERT_TRUE(Enter(0));
    Start();
    Type("Hello");
    Type(" ");
    Type("world");
    Type(" ");
    ASSERT_EQ(gVeerSentDone, 1);
    ASSERT_EQ(gVeerStarted, 0);
    const int y = gScreenTextRect.top + 10;
    const int hello = std::stoi(Field(0, VEER_SPOT_XXQ_AT, 3)) + 3;
    // The click lands 3 pixels inside the word's left edge. With the sentence done and the
    // dictation stopped, a revealed word may be picked.
    Click(hello, y);  // a revealed word of a done sentence: current again
    EXPECT_EQ(gListTwoCurr, 0);
    PlatHeadless_RightClick(wnd_, 500, 280);
    PlatHeadless_Pump();
    EXPECT_EQ(gListTwoCurr, -1);
    // Same point as the first click, but the current word is now -1. Once dropped, the choice is
    // not brought back by a left click.
    Click(hello, y);
    EXPECT_EQ(gListTwoCurr, -1) << "dropped: a left click changes nothing";
}

TEST_F(VeerPaintTest, TheTranslationLinesClearOnlyTheSentenceAreaBelowThem) {
    // Hello world.: its English line and its translation end at 141 + 54.
    ASSERT_TRUE(Enter(0));
    const InclusiveRect& area = gScreenTextRect;
    const COLORREF mark = RGB(1, 2, 3);
    const int y = area.bottom - 6;
    // Eight marked pixels straddle the left edge of the area, four on each side, in a colour the
    // drawing is not expected to use. The outer four must survive and the inner four must be
    // painted over, so a clearing that is off by one pixel either way fails.
    for (int x = area.left - 4; x <= area.left + 3; x++) SetPixel(dc_, x, y, mark);
    VeerSentChinAll_Draw(dc_);
    for (int x = area.left - 4; x < area.left; x++) EXPECT_EQ(GetPixel(dc_, x, y), mark) << x;
    for (int x = area.left; x <= area.left + 3; x++) EXPECT_NE(GetPixel(dc_, x, y), mark) << x;
}

TEST_F(VeerPaintTest, AWordPickedInADoneSentenceBringsItsNumberAndMeaningUntilItIsDropped) {
    ASSERT_TRUE(Enter(0));  // "Hello world.": both words have a meaning
    Start();
    WriteSentence();
    ASSERT_EQ(gVeerSentDone, 1);
    const InclusiveRect& area = gScreenTextRect;
    // The meaning stands above the first line's words.
    auto meaningInk = [&] {
        // Counts pure black pixels in the 14 rows above the first line. Zero means no meaning is
        // drawn there; a positive count alone does not say whose meaning it is, so the picked word
        // gets a box comparison as well.
        int n = 0;
        for (int y = area.top - 15; y <= area.top - 2; y++)
            for (int x = area.left - 4; x <= area.right; x++) n += PlatHeadless_Pixel(wnd_, x, y) == RGB(0, 0, 0);
        return n;
    };
    auto counterShows = [&] { return BoxShows(283, 499, 384, 515, [&] { VeerWordNum_Draw(dc_); }); };
    Click(std::stoi(Field(0, VEER_SPOT_XXQ_AT, 3)) + 3, area.top + 10);
    ASSERT_EQ(gListTwoCurr, 0);
    EXPECT_TRUE(counterShows());
    EXPECT_GT(meaningInk(), 0);
    EXPECT_TRUE(BoxShows(area.left - 4, area.top - 15, area.right, area.top - 2, [&] { VeerSpellChin_Draw(dc_); }))
        << "the meaning of the word picked, not of the one before";
    PlatHeadless_RightClick(wnd_, 500, 280);  // drops the current word
    PlatHeadless_Pump();
    ASSERT_EQ(gListTwoCurr, -1);
    EXPECT_TRUE(counterShows()) << "no current word: \"-\"";
    EXPECT_EQ(meaningInk(), 0);
}
