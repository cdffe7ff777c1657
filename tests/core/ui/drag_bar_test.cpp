// The drawn scroll bar with the library picker's geometry: its notices 501
// to 505, the repeat timing of a held part on the 20 ms timer, paging that
// stops under the pointer, the thumb's drag and arithmetic. The owner here
// answers each notice as the library maintenance screen does.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/base_sys.h"
#include "core/ui/drag_bar.h"
#include "core/ui/hooks_ui.h"
#include "platform/headless/headless.h"
#include "platform/win.h"
#include "tests/core/ui/drum_test_util.h"

namespace {

struct Notice {
    int id;
    DWORD tick;
    int position;
};

std::vector<Notice> gNotices;
std::vector<std::pair<int, int>> gPainted;  // part, released
std::vector<InclusiveRect> gRestored;
int gPageStep = 10;

int DragTest_Paint(HDC, int part, int released) {
    gPainted.push_back({part, released});
    if (part >= 0) gDragBar.parts[part].released = released;
    return 1;
}

int DragTest_Restore(HDC, int left, int top, int right, int bottom) {
    gRestored.push_back({left, top, right, bottom});
    return 1;
}

// Moves the list and sets the position back, as the owner of the bar does.
LRESULT DragTestWindow_Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COMMAND) return DefWindowProcA(wnd, msg, wParam, lParam);
    int id = (int)LOWORD(wParam);
    gNotices.push_back({id, GetTickCount(), gDragBar.position});
    int position = gDragBar.position;
    if (id == DRAG_NOTIFY_UP) position--;
    if (id == DRAG_NOTIFY_DOWN) position++;
    if (id == DRAG_NOTIFY_PAGE_UP) position -= gPageStep;
    if (id == DRAG_NOTIFY_PAGE_DOWN) position += gPageStep;
    if (position < 0) position = 0;
    if (position > gDragBar.range) position = gDragBar.range;
    HDC dc = GetDC(wnd);
    DragBarPos_Set(dc, position, 1);
    ReleaseDC(wnd, dc);
    return 0;
}

class DragBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatHeadless_Reset();
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DragTestWindow_Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "DragTestWindow";
        RegisterClassExA(&wc);
        wnd_ = CreateWindowExA(0, "DragTestWindow", "bar", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, wc.hInstance,
                               nullptr);
        dc_ = GetDC(wnd_);
        gNotices.clear();
        gPainted.clear();
        gRestored.clear();
        gPageStep = 10;
        DrumTestVoices().clear();
        HookDragBarPart_Set(DragTest_Paint);
        HookCurrBack_Set(DragTest_Restore);
        HookPlayVoice_Set(DrumTestVoice_Record);
        gQivMousePos = {0, 0};
        gBaseMouseLeftDown = 1;
        // The library picker: a 17 x 13 up button, a 17 x 11 down button 58
        // pixels lower, a 13-pixel thumb; the track runs from row 16 to 60.
        DragBar_Init();
        gDragBar.parts[DRAG_PART_UP].rect = {678, 3, 694, 15};
        gDragBar.parts[DRAG_PART_DOWN].rect = {678, 61, 694, 71};
        gDragBar.thumbHeight = 13;
        DragBarRect_Ready();
        DragBarRange_Set(44);
        DragBarPos_Set(dc_, 0, 0);
        DragBar_Show(dc_, 1);
        gPainted.clear();
    }
    void TearDown() override {
        ReleaseDC(wnd_, dc_);
        DestroyWindow(wnd_);
        HookDragBarPart_Set(nullptr);
        HookCurrBack_Set(nullptr);
        HookPlayVoice_Set(nullptr);
        gBaseMouseLeftDown = 0;
    }
    // The frame's timer steps every 20 ms for ms milliseconds.
    void Hold(DWORD ms) {
        for (DWORD t = 20; t <= ms; t += 20) {
            PlatHeadless_SetTick(start_ + t);
            DragBar_Timer(wnd_);
        }
    }
    void Press(int x, int y) {
        start_ = PlatHeadless_Tick();
        gQivMousePos = {x, y};
        ASSERT_EQ(1, DragBarMouse_Down(dc_, x, y));
    }
    std::vector<int> NoticeIds() const {
        std::vector<int> ids;
        for (const Notice& n : gNotices) ids.push_back(n.id);
        return ids;
    }
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
    DWORD start_ = 0;
};

}  // namespace

TEST_F(DragBarTest, HeldDownButtonRepeatsAfter230ThenEvery40Milliseconds) {
    Press(686, 65);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{DRAG_PART_DOWN, 0}}), gPainted);
    EXPECT_EQ(1, DrumTestVoice_Count("IDW_BUDN"));
    Hold(500);
    std::vector<DWORD> after;
    for (const Notice& n : gNotices) {
        EXPECT_EQ(DRAG_NOTIFY_DOWN, n.id);
        after.push_back(n.tick - start_);
    }
    // The first tick starts the count; 230 ms later the first repeat.
    EXPECT_EQ((std::vector<DWORD>{260, 300, 340, 380, 420, 460, 500}), after);
    EXPECT_EQ(1, DragBarMouse_Up(wnd_, dc_, 686, 65));
    EXPECT_EQ(8u, gNotices.size());
    EXPECT_EQ(DRAG_NOTIFY_DOWN, gNotices.back().id);
    EXPECT_EQ(8, gDragBar.position);
    EXPECT_EQ(1, DrumTestVoice_Count("IDW_BUUP"));
    EXPECT_EQ(1, gDragBar.parts[DRAG_PART_DOWN].released);
    EXPECT_EQ(DRAG_PART_NONE, gDragBar.pressed);
}

TEST_F(DragBarTest, ShortClickOnTheUpButtonStepsOnceOnRelease) {
    DragBarPos_Set(dc_, 5, 1);
    Press(680, 5);
    Hold(100);
    EXPECT_TRUE(gNotices.empty());
    DragBarMouse_Up(wnd_, dc_, 680, 5);
    EXPECT_EQ((std::vector<int>{DRAG_NOTIFY_UP}), NoticeIds());
    EXPECT_EQ((std::vector<std::string>{"IDW_BUDN", "IDW_BUUP"}), DrumTestVoices());
    EXPECT_EQ(4, gDragBar.position);
}

TEST_F(DragBarTest, LeavingTheButtonReleasesItWithoutANotice) {
    Press(686, 65);
    Hold(100);
    EXPECT_EQ(1, DragBarMouse_Move(wnd_, dc_, 686, 64));
    EXPECT_EQ(DRAG_PART_DOWN, gDragBar.pressed);
    EXPECT_EQ(1, DragBarMouse_Move(wnd_, dc_, 686, 80));
    EXPECT_EQ(DRAG_PART_NONE, gDragBar.pressed);
    EXPECT_EQ(1, gDragBar.parts[DRAG_PART_DOWN].released);
    Hold(1000);
    EXPECT_EQ(0, DragBarMouse_Up(wnd_, dc_, 686, 80));
    EXPECT_TRUE(gNotices.empty());
}

TEST_F(DragBarTest, RepeatStopsWhenTheButtonIsNoLongerHeld) {
    Press(686, 65);
    Hold(260);
    gBaseMouseLeftDown = 0;
    Hold(600);
    EXPECT_EQ(1u, gNotices.size());
}

TEST_F(DragBarTest, PagingStopsOnceTheThumbCoversThePointer) {
    Press(686, 55);  // below the thumb (rows 16 to 29)
    EXPECT_EQ(DRAG_PART_PAGE_DOWN, gDragBar.pressed);
    EXPECT_TRUE(gPainted.empty());
    EXPECT_TRUE(DrumTestVoices().empty());
    Hold(1000);
    // Positions 10, 20, 30 and 40 put the thumb at rows 23, 30, 37 and 44:
    // at 44 it covers row 55 and the paging ends.
    EXPECT_EQ((std::vector<int>{DRAG_NOTIFY_PAGE_DOWN, DRAG_NOTIFY_PAGE_DOWN, DRAG_NOTIFY_PAGE_DOWN,
                                DRAG_NOTIFY_PAGE_DOWN}),
              NoticeIds());
    EXPECT_EQ(40, gDragBar.position);
    EXPECT_EQ(44, gDragBar.thumbTop);
    DragBarMouse_Up(wnd_, dc_, 686, 55);
    EXPECT_EQ(4u, gNotices.size());
}

TEST_F(DragBarTest, PageUpAreaPagesBackAndAReleaseThereSteps) {
    DragBarPos_Set(dc_, 44, 0);  // thumb at rows 47 to 60
    Press(686, 20);
    EXPECT_EQ(DRAG_PART_PAGE_UP, gDragBar.pressed);
    DragBarMouse_Up(wnd_, dc_, 686, 20);
    EXPECT_EQ((std::vector<int>{DRAG_NOTIFY_PAGE_UP}), NoticeIds());
    EXPECT_EQ(34, gDragBar.position);
}

TEST_F(DragBarTest, DraggingTheThumbSendsPositions) {
    Press(686, 20);  // the thumb, grabbed 4 rows below its top
    EXPECT_EQ(DRAG_PART_THUMB, gDragBar.pressed);
    EXPECT_EQ(4, gDragBar.grabOffset);
    EXPECT_EQ(1, DragBarMouse_Move(wnd_, dc_, 686, 12));
    EXPECT_EQ(1, DragBarMouse_Move(wnd_, dc_, 686, 10));
    // Above the track: position 0, sent at each move.
    ASSERT_EQ(2u, gNotices.size());
    EXPECT_EQ(DRAG_NOTIFY_THUMB, gNotices[1].id);
    EXPECT_EQ(0, gNotices[1].position);
    DragBarMouse_Move(wnd_, dc_, 690, 66);
    EXPECT_EQ(44, gNotices.back().position);
    EXPECT_EQ(47, gDragBar.thumbTop);  // set back by the owner
    // Wanted top 31: (31 - 16) x 44 / 31 = 21.
    DragBarMouse_Move(wnd_, dc_, 686, 35);
    EXPECT_EQ(21, gNotices.back().position);
    // The thumb is drawn in its pressed look while it moves.
    EXPECT_EQ((std::pair<int, int>{DRAG_PART_THUMB, 0}), gPainted.back());
    size_t sent = gNotices.size();
    DragBarMouse_Move(wnd_, dc_, 686, 35);  // no move, no notice
    EXPECT_EQ(sent, gNotices.size());
    // More than 15 pixels right of the bar: released.
    DragBarMouse_Move(wnd_, dc_, 710, 35);
    EXPECT_EQ(DRAG_PART_NONE, gDragBar.pressed);
    EXPECT_EQ((std::pair<int, int>{DRAG_PART_THUMB, 1}), gPainted.back());
    EXPECT_EQ(0, DragBarMouse_Up(wnd_, dc_, 710, 35));
}

TEST_F(DragBarTest, ThumbReleaseSendsItsNoticeEvenWithoutAMove) {
    Press(686, 20);
    DragBarMouse_Up(wnd_, dc_, 686, 20);
    EXPECT_EQ((std::vector<int>{DRAG_NOTIFY_THUMB}), NoticeIds());
    EXPECT_EQ(1, gDragBar.parts[DRAG_PART_THUMB].released);
}

TEST_F(DragBarTest, PositionMovesTheThumbAlongTheFreeTravel) {
    // 31 rows of travel: 31 x 22 / 44 = 15.5, truncated.
    EXPECT_EQ(1, DragBarPos_Set(dc_, 22, 1));
    EXPECT_EQ(31, gDragBar.thumbTop);
    EXPECT_EQ(31, gDragBar.parts[DRAG_PART_THUMB].rect.top);
    EXPECT_EQ(44, gDragBar.parts[DRAG_PART_THUMB].rect.bottom);
    EXPECT_EQ(30, gDragBar.pageUp.bottom);
    EXPECT_EQ(45, gDragBar.pageDown.top);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{DRAG_PAINT_TRACK, 1}, {DRAG_PART_THUMB, 1}}), gPainted);
    EXPECT_EQ(0, DragBarPos_Set(dc_, 45, 1));
    EXPECT_EQ(0, DragBarPos_Set(dc_, -1, 1));
    EXPECT_EQ(22, gDragBar.position);
    EXPECT_EQ(0, DragBarRange_Set(-1));
    EXPECT_EQ(1, DragBarRange_Set(10));
    EXPECT_EQ(10, gDragBar.position);
}

TEST_F(DragBarTest, RangeZeroOrAShortTrackKeepsTheThumbAtTheTop) {
    DragBarRange_Set(0);
    EXPECT_EQ(1, DragBarPos_Set(dc_, 0, 1));
    EXPECT_EQ(16, gDragBar.thumbTop);
    Press(686, 20);
    DragBarMouse_Move(wnd_, dc_, 686, 40);
    EXPECT_EQ(0, gDragBar.position);
    DragBarMouse_Up(wnd_, dc_, 686, 40);

    // A track of 13 rows under a 13-pixel thumb has no travel.
    gDragBar.parts[DRAG_PART_DOWN].rect = {678, 29, 694, 39};
    DragBarRect_Ready();
    DragBarRange_Set(10);
    EXPECT_EQ(1, DragBarPos_Set(dc_, 5, 1));
    EXPECT_EQ(16, gDragBar.thumbTop);
    gNotices.clear();
    Press(686, 18);
    DragBarMouse_Move(wnd_, dc_, 686, 20);
    EXPECT_TRUE(gNotices.empty());
    DragBarMouse_Move(wnd_, dc_, 686, 28);  // at the track's bottom: the whole range
    ASSERT_EQ(1u, gNotices.size());
    EXPECT_EQ(10, gNotices[0].position);
    EXPECT_EQ(16, gDragBar.thumbTop);
}

TEST_F(DragBarTest, ShowHideAndPaintFollowTheShownFlag) {
    EXPECT_EQ(0, DragBar_Show(dc_, 1));
    EXPECT_TRUE(gPainted.empty());
    EXPECT_EQ(1, DragBarAll_Paint(dc_));
    EXPECT_EQ((std::vector<std::pair<int, int>>{
                  {DRAG_PART_UP, 1}, {DRAG_PAINT_TRACK, 1}, {DRAG_PART_DOWN, 1}, {DRAG_PART_THUMB, 1}}),
              gPainted);
    EXPECT_EQ(1, DragBarPush_MouseIn(wnd_, 680, 70));
    EXPECT_EQ(0, DragBarPush_MouseIn(wnd_, 680, 40));
    EXPECT_EQ(1, DragBar_Hide(dc_, 1));
    ASSERT_EQ(1u, gRestored.size());
    EXPECT_EQ(678, gRestored[0].left);
    EXPECT_EQ(3, gRestored[0].top);
    EXPECT_EQ(694, gRestored[0].right);
    EXPECT_EQ(71, gRestored[0].bottom);
    EXPECT_EQ(0, DragBar_Hide(dc_, 1));
    EXPECT_EQ(0, DragBarAll_Paint(dc_));
    EXPECT_EQ(0, DragBarMouse_Down(dc_, 686, 65));
    EXPECT_EQ(0, DragBarPush_MouseIn(wnd_, 680, 70));
    EXPECT_EQ(0, DragBar_Timer(wnd_));
    EXPECT_EQ(1u, gRestored.size());
}
