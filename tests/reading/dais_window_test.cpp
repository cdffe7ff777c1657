// The note viewer and the page's icons: opening by an icon, closing by a
// second click, switching to the other text, the icons' places, the first
// ten that react, and the viewer's place near the page's foot.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/screen_slots.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "screens/dictation/veer_temp.h"
#include "screens/reading/dais_window.h"
#include "screens/reading/feel_hold.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/note_window.h"
#include "tests/reading/feel_wins_fixture.h"

namespace {

// Drives the note viewer as a learner would, by clicks on the page's icons, and checks the viewer
// through its globals, its window rectangle and its pixels. Icon i owns slot i of gScreenHitRect,
// so an index follows the page's order of icons and not the sentence number. The tests on stored
// texts write them before opening the screen, while the one on the icon limit opens first and then
// puts its own line table in place. Sentence numbers are zero-based in calls and one-based in
// titles.
class DaisWindowTest : public FeelWinsTest {
protected:
    // Centre of icon i's click rectangle.
    POINT IconAt(int i) {
        const InclusiveRect& r = gScreenHitRect[i];
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void ClickIcon(int i) {
        POINT p = IconAt(i);
        Click(p.x, p.y);
    }
    int ShownSentence() {
        // The call's own result is not looked at; -1 matches no sentence, so a call that fills
        // nothing fails the comparison.
        int sentence = -1, kind = 0;
        DaisCurrTake_Para(&sentence, &kind);
        return sentence;
    }
    int ShownKind() {
        int sentence = -1, kind = 0;
        DaisCurrTake_Para(&sentence, &kind);
        return kind;
    }
};

}  // namespace

TEST_F(DaisWindowTest, IconOpensTheTextAgainClosesAndTheOtherIconSwitches) {
    // Sentence 1 is the second one, which the viewer's title shows as 第2句.
    ASSERT_TRUE(Texts(1, "讲解二", "abc"));
    ASSERT_TRUE(OpenScreen());
    ASSERT_EQ(gDaisIconCount, 2);
    // Both icons of sentence 2, the note 18 pixels right of the explanation.
    EXPECT_EQ(gScreenHitRect[1].left - gScreenHitRect[0].left, 18);
    ClickIcon(1);
    ASSERT_TRUE(gDaisOpen);
    EXPECT_EQ(Title(gDaisWnd), "[Lexamo]笔记(第2句)");
    EXPECT_EQ(ShownSentence(), 1);
    EXPECT_EQ(ShownKind(), NOTE_KIND_NOTE);
    // One line: 19 + 41 high.
    RECT outer{};
    GetWindowRect(gDaisWnd, &outer);
    EXPECT_EQ(outer.bottom - outer.top, 60);
    PngOf(gDaisWnd, "note_viewer.png");
    // "abc" in black on the viewer's paper at (8, 8).
    bool ink = false;
    // One black pixel in the box is enough, so the check does not depend on the shape of the
    // letters.
    for (int y = 8; y < 21 && !ink; y++)
        for (int x = 8; x < 30 && !ink; x++) ink = PlatHeadless_Pixel(gDaisWnd, x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(ink);
    // Far to the right of the three letters, so only the paper's colour can be here.
    EXPECT_EQ(PlatHeadless_Pixel(gDaisWnd, 200, 10), RGB(252, 254, 238));

    ClickIcon(0);
    ASSERT_TRUE(gDaisOpen);
    EXPECT_EQ(ShownKind(), NOTE_KIND_EXPLAIN);
    EXPECT_EQ(Title(gDaisWnd), "[Lexamo]讲解(第2句)");
    // The result is dropped: the list compared after the next click must hold the close notice
    // alone.
    Notices();
    ClickIcon(0);
    EXPECT_FALSE(gDaisOpen);
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{DAIS_CLOSE_ID, 0}}));
    EXPECT_FALSE(TestHostFile_Exists(TestProgram_Path("Temp", DAIS_LIST_NAME)));
}

TEST_F(DaisWindowTest, NoteAloneStandsWhereTheExplanationIconWouldAndEscCloses) {
    // Each of the two sentences has a single text, so icon 1 belongs to sentence 2 and not to
    // sentence 1.
    ASSERT_TRUE(Texts(0, "only explained", ""));
    ASSERT_TRUE(Texts(2, "", "only noted"));
    ASSERT_TRUE(OpenScreen());
    ASSERT_EQ(gDaisIconCount, 2);
    int sentence = -1, kind = 0;
    ASSERT_TRUE(DaisIconGet_Para(1, &sentence, &kind));
    EXPECT_EQ(sentence, 2);
    EXPECT_EQ(kind, NOTE_KIND_NOTE);
    std::vector<FeelRankLine> lines = Lines();
    for (const FeelRankLine& l : lines) {
        if (l.edge != 'E' || (l.sent != 0 && l.sent != 2)) continue;
        int i = l.sent == 0 ? 0 : 1;
        // The same formula serves both icons: a note without an explanation is not shifted by the
        // 18 pixels it gets beside one.
        EXPECT_EQ(gScreenHitRect[i].left, FEEL_PAGE_X + l.width + 40) << "sentence " << l.sent;
    }
    ClickIcon(1);
    ASSERT_TRUE(gDaisOpen);
    PlatHeadless_PressKey(VK_ESCAPE);
    PlatHeadless_Pump();
    EXPECT_FALSE(gDaisOpen);
}

// A page of twelve icons (six sentences with both texts), written as the
// page layout writes its lines: the first ten react.
TEST_F(DaisWindowTest, OfMoreThanTenIconsOnlyTheFirstTenReact) {
    ASSERT_TRUE(OpenScreen());
    ASSERT_TRUE(FeelSentRankCreate_File());
    std::vector<char> lines;
    for (int s = 0; s < 6; s++) {
        char record[FEEL_RANK_RECORD_LEN + 2];
        snprintf(record, sizeof record, " %4dN %3d%3dE 0  YY%-100s", s, 120 + 40 * s, 100, "line");
        // Exactly one record length is copied, without the terminator, so the records lie back to
        // back.
        lines.insert(lines.end(), record, record + FEEL_RANK_RECORD_LEN);
    }
    ASSERT_TRUE(FeelHold_Save(FEEL_RANK_NAME, FEEL_RANK_RECORD_LEN, lines));
    ASSERT_TRUE(DaisIconPage_Ready());
    EXPECT_EQ(gDaisIconCount, DAIS_ICON_MOST);
    VeerTable table;
    ASSERT_TRUE(VeerTemp_Open(DAIS_ICON_NAME, 0, DAIS_ICON_RECORD_LEN, &table));
    // The table keeps all 6 * 2 icons; the limit applies to gDaisIconCount.
    EXPECT_EQ(table.count, 12u);
    VeerTemp_Close(&table);
    int icon = -1;
    int x = FEEL_PAGE_X + 100 + 40;
    EXPECT_TRUE(DaisIcon_Which(x + 18 + 3, 120 + 40 * 4 + 5, &icon));  // sentence 4's note: the tenth
    // Two icons a sentence, explanation first: 4 * 2 + 1 = 9.
    EXPECT_EQ(icon, 9);
    // Sentence 5 has indexes 10 and 11, both past the limit.
    EXPECT_FALSE(DaisIcon_Which(x + 3, 120 + 40 * 5 + 8, &icon));  // sentence 5's explanation
    EXPECT_FALSE(DaisIcon_Which(x + 18 + 3, 120 + 40 * 5 + 5, &icon));
}

TEST_F(DaisWindowTest, NearThePageFootTheViewerOpensAboveTheSentenceInsideTheWindow) {
    ASSERT_TRUE(Numbered(8));
    int last = -1;
    for (int s = 0; s < 8; s++) ASSERT_TRUE(Texts(s, "", "1\r\n2\r\n3\r\n4\r\n5\r\n6"));
    ASSERT_TRUE(OpenScreen());
    // Keeps the sentence of the last line whose edge is 'E'; later lines with another edge do not
    // change it.
    for (const FeelRankLine& l : Lines()) last = l.edge == 'E' ? l.sent : last;
    ASSERT_GT(gDaisIconCount, 0);
    int top = 0, bottom = 0;
    ASSERT_TRUE(FeelSentTop_Botttom(last, &top, &bottom));
    ASSERT_TRUE(Dais_Start(wnd_, last, NOTE_KIND_NOTE));
    PlatHeadless_Pump();
    RECT outer{}, main{};
    GetWindowRect(gDaisWnd, &outer);
    GetWindowRect(wnd_, &main);
    // The window rectangles are in screen coordinates and the sentence's top in client ones, so
    // the client origin is subtracted before they are compared.
    POINT origin{0, 0};
    ClientToScreen(wnd_, &origin);
    int height = 19 * 6 + 41;
    EXPECT_EQ(outer.bottom - outer.top, height);
    // The height is 155, so a sentence at 400 puts the viewer at 235, while one at 100 would give
    // -65 and is held at 0.
    int expected = top - height - 10;
    EXPECT_EQ(outer.top - origin.y, expected < 0 ? 0 : expected);
    EXPECT_GE(outer.top, origin.y);
}
