// The scratch line and the sentence range of the reading screen.
#include "screens/reading/feel_daub.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/body_jkname.h"
#include "frame/host_frame.h"
#include "frame/host_frame.h"
#include "frame/screen_slots.h"
#include "core/base_sys.h"
#include "core/ui/cursor_caret.h"
#include "core/ui/draw_rect.h"
#include "core/ui/drag_bar.h"
#include "core/ui/drum_edit.h"
#include "core/ui/dupe_chin.h"
#include "core/ui/dupe_font.h"
#include "core/func.h"
#include "core/ui/list_scroll.h"
#include "core/ui/sys_util.h"
#include "library/gnaw_sent.h"
#include "platform/win_ctrl.h"
#include "records/loon_config.h"
#include "screens/reading/feel_mark.h"
#include "screens/reading/feel_move.h"
#include "screens/reading/feel_page.h"
#include "screens/reading/feel_play.h"
#include "screens/reading/feel_push.h"
#include "screens/reading/feel_shell.h"
#include "screens/reading/feel_spot.h"

// Handles the text fields of the reading screen, the scratch line and the two boxes for the
// sentence range, which share edit slot 0, so opening one first ends the other. The range runs
// from gListThreeTop, counted from 0, up to but not including gListThreeCount. Arrows and boxes
// change it within the library and leave at least one sentence in it. Each change redraws the
// number, sets which arrows are valid, stores the range, makes the changed end the current
// sentence and shows it. FeelRange_Ready sets the starting range from the configuration.
static DrumEditSlot& FeelSlot() { return gDrumEditSlot[0]; }

// The id may outlast the field, because closing marks the slot inactive, so both are tested.
static int FeelField_Open(int field) { return FeelSlot().active && FeelSlot().fieldId == field; }

// Ends slot 0 dropping its text and erases the field.
static void FeelField_Close(HDC dc) {
    // The rectangle is copied before the slot is ended, so the erasing doesn't depend on what the
    // ending leaves there.
    InclusiveRect r = FeelSlot().rect;
    DrumEdit_End(dc, 0, 0);
    FeelSlot().active = 0;
    FeelBack_Restore(dc, r.left, r.top, r.right, r.bottom);
}

// ---------------------------------------------------------------------------
// The scratch line

int FeelDaub_Start(HDC dc) {
    if (!gScreenPush[FEEL_PUSH_DAUB].On) return 0;
    if (FeelField_Open(FEEL_FIELD_DAUB)) return FuncFail_Report(0, "FeelDaub_Start");
    // A range box may still occupy the slot; it is cancelled without bringing the scratch line
    // back, which would collide with the start below.
    FeelRangeEdit_Cancel(dc);
    return DrumEditField_Start(dc, FEEL_FIELD_DAUB, 487, 483, 99, 260, 0, RGB(231, 241, 240), "System20", "", 0);
}

// Closes the scratch line and also switches its button off, unlike FeelDaubAgain_Start, which
// keeps the button on and opens an empty line again.
void FeelDaub_End(HDC dc) {
    if (!FeelField_Open(FEEL_FIELD_DAUB)) return;
    FeelField_Close(dc);
    if (!gScreenPush[FEEL_PUSH_DAUB].On) return;
    gScreenPush[FEEL_PUSH_DAUB].On = 0;
    FeelPushOne_Show(dc, FEEL_PUSH_DAUB);
}

void FeelDaubAgain_Start(HDC dc) {
    if (!gScreenPush[FEEL_PUSH_DAUB].On) return;
    if (FeelField_Open(FEEL_FIELD_DAUB)) FeelField_Close(dc);
    FeelDaub_Start(dc);
}

// The number of blank-separated words of a text.
static int FeelText_Words(const char* text) {
    // Counts the places where a word begins, so repeated blanks don't matter. The test for the
    // first character also keeps c[-1] from reading before the text.
    int words = 0;
    for (const char* c = text; *c != 0; c++)
        if (*c != ' ' && (c == text || c[-1] == ' ')) words++;
    return words;
}

// Drops the first byte of the scratch text, the caret moving with it.
static void FeelDaubHead_Drop(char* text, int* caret) {
    // Moving strlen bytes from the second one on takes the zero byte along: for abc these are b, c
    // and the zero.
    memmove(text, text + 1, strlen(text));
    if (*caret > 0) (*caret)--;
}

// Runs after a character was typed and shortens the scratch text from the front when it has grown
// too wide. Backspace (8) can't make it wider and is passed over.
void FeelDaubChar_Echo(HDC dc, int character) {
    if (character == 8 || !gScreenPush[FEEL_PUSH_DAUB].On || !FeelField_Open(FEEL_FIELD_DAUB)) return;
    DrumEditSlot& s = FeelSlot();
    int limit = s.pixelWidth - 15;
    char text[DRUM_TEXT_SIZE];
    snprintf(text, sizeof text, "%s", s.text);
    if (DrumEditText_Width(dc, text, 0) <= limit) return;
    // The first loop cuts until the text fits, the second goes on to a blank with at most two
    // words behind it, the third removes the leading blanks. From "one two three four" the line
    // keeps "three four"; a text without a blank is dropped whole.
    int caret = s.caret;
    while (text[0] != 0 && DrumEditText_Width(dc, text, 0) >= limit) FeelDaubHead_Drop(text, &caret);
    while (text[0] != 0 && !(text[0] == ' ' && FeelText_Words(text) <= 2)) FeelDaubHead_Drop(text, &caret);
    while (text[0] == ' ') FeelDaubHead_Drop(text, &caret);
    snprintf(s.text, sizeof s.text, "%s", text);
    s.caret = caret;
    // The old selection offsets no longer fit the shortened text.
    s.selStart = s.selEnd = -1;
    // The caret is taken off before the repaint and put back at its new place afterwards.
    Cursor_Off(dc, 0);
    DrumEdit_Paint(dc, 0);
    DrumEdit_Cursor(dc, 0);
    Cursor_On(dc, 0);
}

// ---------------------------------------------------------------------------
// The range

int FeelRangeConfig_Save() {
    // Writes the entries that differ from the stored ones; an entry that can't be read is skipped
    // and doesn't count as a failure. The save stands before `&& ok`, so a failed entry doesn't
    // keep the next from being saved. The start is stored counted from 0: a range shown as 3 to 10
    // is stored as 2 and 10.
    char value[LOON_CONFIG_TEXT_LEN + 1], text[16];
    int ok = 1;
    if (LoonConfig_Read("[初习句库]", value) && !DataPathCase_Same(value, gBodyJKname))
        ok = LoonConfig_Save("[初习句库]", gBodyJKname) && ok;
    snprintf(text, sizeof text, "%d", gListThreeTop);
    if (LoonConfig_Read("[初习句起]", value) && strcmp(value, text) != 0) ok = LoonConfig_Save("[初习句起]", text) && ok;
    snprintf(text, sizeof text, "%d", gListThreeCount);
    if (LoonConfig_Read("[初习句止]", value) && strcmp(value, text) != 0) ok = LoonConfig_Save("[初习句止]", text) && ok;
    return ok;
}

// Starts with the whole library and narrows it to the stored range if that was saved for the same
// library. With another library's name stored, the whole range is saved in its place; an empty
// name saves nothing.
void FeelRange_Ready(HDC dc) {
    gListThreeTop = 0;
    gListThreeCount = gListOneCount;
    char name[LOON_CONFIG_TEXT_LEN + 1];
    if (LoonConfig_Read("[初习句库]", name) && name[0] != 0) {
        if (DataPathCase_Same(name, gBodyJKname)) {
            // The end is read after the start because the start is its lower limit.
            if (FeelConfigNumber_Read("[初习句起]", 0, gListOneCount, &gListThreeTop))
                FeelConfigNumber_Read("[初习句止]", gListThreeTop, gListOneCount, &gListThreeCount);
        } else {
            FeelRangeConfig_Save();
        }
    }
    FeelRangeTop_Paint(dc);
    FeelRangeEnd_Paint(dc);
    FeelRangeAll_Paint(dc);
    FeelRangePushSet_Valid(dc);
}

static void FeelRangeNum_Paint(HDC dc, int field, int top, int value) {
    // The open box stands on this spot and would be painted over.
    if (FeelField_Open(field)) return;
    FeelBack_Restore(dc, 126, top - 1, 159, top + 15);
    // An empty library leaves the place blank.
    if (gListOneCount <= 0) return;
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    DupeSystem16Text_Out(dc, 156 - DupeSystem16Text_Width(dc, text), top, text, RGB(0, 0, 0));
}

// The start is shown counted from 1, while the end needs no addition: top 2 and count 10 mean
// indexes 2 to 9 and show as 3 and 10.
void FeelRangeTop_Paint(HDC dc) { FeelRangeNum_Paint(dc, FEEL_FIELD_RANGE_TOP, 114, gListThreeTop + 1); }
void FeelRangeEnd_Paint(HDC dc) { FeelRangeNum_Paint(dc, FEEL_FIELD_RANGE_END, 141, gListThreeCount); }

void FeelRangeAll_Paint(HDC dc) {
    FeelBack_Restore(dc, 127, 164, 177, 176);
    char text[24];
    snprintf(text, sizeof text, "(1-%ld)", (long)gListOneCount);
    DupeChin11Text_Out(dc, 177 - DupeChin11Text_Width(dc, text), 164, text, RGB(0, 0, 0));
}

// Paints one of the four arrows, which must be neighbours in the button table with the down and up
// arrows alternating.
void FeelRangePush_Paint(HDC dc, int entry, int up) {
    if (entry < FEEL_PUSH_RANGE_TOP_DOWN || entry > FEEL_PUSH_RANGE_END_UP) return;
    ScreenPush& p = gScreenPush[entry];
    p.Up = up;
    int left = 362 + ((entry - FEEL_PUSH_RANGE_TOP_DOWN) % 2) * 16;
    // A disabled arrow looks disabled even while pressed: rows 2, 12 and 22 are up, pressed and
    // disabled.
    int top = 2 + (!p.Enabled ? 20 : !up ? 10 : 0);
    FeelSprite_Draw(dc, p.Rect.left, p.Rect.top, left, top, left + 13, top + 7);
}

// Each arrow is valid while its step keeps the range inside the library and not empty. With top 4
// and count 5, the start can't go up nor the end down.
void FeelRangePushSet_Valid(HDC dc) {
    FeelPushSet_Valid(dc, FEEL_PUSH_RANGE_TOP_DOWN, gListThreeTop > 0);
    FeelPushSet_Valid(dc, FEEL_PUSH_RANGE_TOP_UP, gListThreeTop < gListThreeCount - 1);
    FeelPushSet_Valid(dc, FEEL_PUSH_RANGE_END_DOWN, gListThreeCount > gListThreeTop + 1);
    FeelPushSet_Valid(dc, FEEL_PUSH_RANGE_END_UP, gListThreeCount < gListOneCount);
}

// Moves one end by one. The Enabled test is the sole limit here, so FeelRangePushSet_Valid must
// have run after the last change of the range.
void FeelRangePush_Echo(HDC dc, int entry) {
    if (entry < FEEL_PUSH_RANGE_TOP_DOWN || entry > FEEL_PUSH_RANGE_END_UP || !gScreenPush[entry].Enabled) return;
    if (entry == FEEL_PUSH_RANGE_TOP_DOWN) gListThreeTop--;
    if (entry == FEEL_PUSH_RANGE_TOP_UP) gListThreeTop++;
    if (entry == FEEL_PUSH_RANGE_END_DOWN) gListThreeCount--;
    if (entry == FEEL_PUSH_RANGE_END_UP) gListThreeCount++;
    if (entry <= FEEL_PUSH_RANGE_TOP_UP) {
        FeelRangeTop_Paint(dc);
        gScreenSentCurr = gListThreeTop;
    } else {
        FeelRangeEnd_Paint(dc);
        gScreenSentCurr = gListThreeCount - 1;
    }
    gPageWestCurr = 1;
    FeelRangeSent_Show(dc);
    FeelRangePushSet_Valid(dc);
    // If this step reached the limit, the held arrow has just been disabled; it is let go here so
    // that the timer stops repeating it.
    int held = gScreenPushDown;
    if (held >= 0 && held < FEEL_PUSH_COUNT && !gScreenPush[held].Enabled) {
        FeelArrow_Set();
        gScreenPushDown = -1;
    }
    FeelRangeConfig_Save();
    FeelConfig_Save(FEEL_SAVE_SENT);
}

// Repeats a held arrow: the first call notes the time, the first repeat follows after
// DRAG_REPEAT_FIRST_MS, the later ones after DRAG_REPEAT_NEXT_MS each.
void FeelRangePush_Timer(HDC dc) {
    int held = gScreenPushDown;
    if (held < FEEL_PUSH_RANGE_TOP_DOWN || held > FEEL_PUSH_RANGE_END_UP || !BaseMouseLeftDown_Test()) return;
    DWORD now = 0;
    BaseGetTick_Count(&now);
    if (gPushHoldTick == 0) {
        gPushHoldTick = now;
        return;
    }
    DWORD due = gPushRepeatTick == 0 ? gPushHoldTick + DRAG_REPEAT_FIRST_MS : gPushRepeatTick + DRAG_REPEAT_NEXT_MS;
    if (now < due) return;
    // Noted before the step, so the time the redrawing takes counts towards the next wait.
    gPushRepeatTick = now;
    FeelRangePush_Echo(dc, held);
}

// Box 1 is the start and box 0 the end of the range; -1 means neither.
int FeelRangeBox_Which(int x, int y, int* box) {
    *box = -1;
    if (DrawPointIn_Rect(124, 111, 158, 129, x, y)) *box = 1;
    if (DrawPointIn_Rect(124, 138, 158, 156, x, y)) *box = 0;
    return *box >= 0;
}

int FeelRangeBoxPress_Down(int x, int y) {
    int box = -1;
    if (!FeelRangeBox_Which(x, y, &box)) return 0;
    gScreenPushDown = FEEL_PUSH_COUNT;  // one past the table: a box is pressed
    return 1;
}

// Answers 1 for each press that began on a box, even if released elsewhere. The place of the
// release decides which box opens.
int FeelRangeBoxPress_Up(HDC dc, int x, int y) {
    if (gScreenPushDown != FEEL_PUSH_COUNT) return 0;
    gScreenPushDown = -1;
    int box = -1;
    if (!FeelRangeBox_Which(x, y, &box)) return 1;
    if (box == 1)
        FeelRangeTopEdit_Start(dc);
    else
        FeelRangeEndEdit_Start(dc);
    return 1;
}

// Step 1 of opening a box: 0 when the box is open already.
static int FeelRangeEdit_Clear(HDC dc, int field) {
    if (!FeelSlot().active) return 1;
    if (FeelSlot().fieldId == field) return 0;
    // Ending the scratch line this way switches its button off, so it doesn't come back when the
    // box closes.
    if (FeelSlot().fieldId == FEEL_FIELD_DAUB)
        FeelDaub_End(dc);
    else
        FeelRangeEdit_Cancel(dc);
    return 1;
}

int FeelRangeTopEdit_Start(HDC dc) {
    if (!FeelRangeEdit_Clear(dc, FEEL_FIELD_RANGE_TOP)) return 0;
    char text[16];
    snprintf(text, sizeof text, "%d", gListThreeTop + 1);
    return DrumEditField_Start(dc, FEEL_FIELD_RANGE_TOP, 125, 114, 4, 32, 1, RGB(255, 255, 255), "System16", text, 1);
}

int FeelRangeEndEdit_Start(HDC dc) {
    if (!FeelRangeEdit_Clear(dc, FEEL_FIELD_RANGE_END)) return 0;
    char text[16];
    snprintf(text, sizeof text, "%d", gListThreeCount);
    return DrumEditField_Start(dc, FEEL_FIELD_RANGE_END, 125, 141, 4, 32, 1, RGB(255, 255, 255), "System16", text, 1);
}

// The number typed into the open box (a text that is no number counts 0).
static int FeelRangeTyped_Take() { return atoi(FeelSlot().text); }

static void FeelRangeBad_Tell(int typed) {
    char text[64];
    snprintf(text, sizeof text, "新句数%d超出范围。", typed);
    BaseMessage_Show("[提示]句数修改无效", text);
}

// The common end of a box: the new value taken or refused, the field
// closed, the number redrawn, the range and the current sentence shown.
static int FeelRangeEdit_Finish(HDC dc, int field) {
    // Does nothing until Enter or Escape was the last key, so it can be called after any key. The
    // answer is 1 when the range really changed.
    if (!FeelField_Open(field)) return 0;
    int key = FeelSlot().lastKey;
    if (key != DRUM_KEY_ENTER && key != DRUM_KEY_ESC) return 0;
    SysMouseCursor_Show();
    // The number is read now because closing the field drops its text.
    int changed = 0, typed = FeelRangeTyped_Take();
    if (key == DRUM_KEY_ENTER) {
        // With top 2, count 10 and 50 sentences, the start box takes 1 to 10 and the end box 3 to
        // 50. Anything else is reported and the old value stays.
        int ok = field == FEEL_FIELD_RANGE_TOP ? typed - 1 >= 0 && typed - 1 < gListThreeCount
                                               : typed >= gListThreeTop + 1 && typed <= gListOneCount;
        if (!ok) {
            FeelRangeBad_Tell(typed);
        } else if (field == FEEL_FIELD_RANGE_TOP) {
            changed = typed - 1 != gListThreeTop;
            gListThreeTop = typed - 1;
        } else {
            changed = typed != gListThreeCount;
            gListThreeCount = typed;
        }
    }
    // The field closes before the number is drawn, since FeelRangeNum_Paint skips a field that is
    // still open.
    FeelField_Close(dc);
    if (field == FEEL_FIELD_RANGE_TOP)
        FeelRangeTop_Paint(dc);
    else
        FeelRangeEnd_Paint(dc);
    if (changed) {
        FeelRangePushSet_Valid(dc);
        FeelRangeConfig_Save();
        gScreenSentCurr = field == FEEL_FIELD_RANGE_TOP ? gListThreeTop : gListThreeCount - 1;
        gPageWestCurr = 1;
        FeelRangeSent_Show(dc);
        FeelConfig_Save(FEEL_SAVE_SENT);
    }
    // The scratch line gets the slot back if its button is on.
    if (gScreenPush[FEEL_PUSH_DAUB].On) FeelDaub_Start(dc);
    return changed;
}

int FeelRangeTopEdit_End(HDC dc) { return FeelRangeEdit_Finish(dc, FEEL_FIELD_RANGE_TOP); }
int FeelRangeEndEdit_End(HDC dc) { return FeelRangeEdit_Finish(dc, FEEL_FIELD_RANGE_END); }

void FeelRangeEdit_Cancel(HDC dc) {
    if (!FeelSlot().active) return;
    int field = FeelSlot().fieldId;
    if (field != FEEL_FIELD_RANGE_TOP && field != FEEL_FIELD_RANGE_END) return;
    // Pretending that Escape was pressed makes FeelRangeEdit_Finish close the box and leave the
    // range as it was.
    FeelSlot().lastKey = DRUM_KEY_ESC;
    // The scratch line is not opened again from here: whoever cancels opens
    // what comes next.
    int daub = gScreenPush[FEEL_PUSH_DAUB].On;
    gScreenPush[FEEL_PUSH_DAUB].On = 0;
    FeelRangeEdit_Finish(dc, field);
    gScreenPush[FEEL_PUSH_DAUB].On = daub;
}

// Brings the current sentence into view. If it is on the page already, the marks are repainted and
// the page stays where it is; otherwise the page is laid out anew. With the tape on, the sentence
// is played as well.
void FeelRangeSent_Show(HDC dc) {
    if (!FeelSentCurr_Inside()) return;
    if (FeelSentPage_IsIn(gListOneTop, gScreenSentCurr)) {
        FeelSentCurr_Modify();
        FeelPageUnder_Paint(dc);
        FeelSpotPage_Show(dc, 0);
    } else {
        int c = gScreenSentCurr, last = gListOneCount - 1;
        // The page begins one sentence before the current one, kept between 0 and the last:
        // sentence 20 puts 19 on top, sentence 0 stays 0.
        gListOneTop = c - 1 < 0 ? 0 : c - 1 > last ? last : c - 1;
        FeelSentRank_Ready(dc, gListOneTop);
        // A long sentence before it can push the current one off the page; then the current one
        // goes on top itself.
        if (!FeelSentPage_IsIn(gListOneTop, c)) {
            gListOneTop = c > last ? last : c;
            FeelSentRank_Ready(dc, gListOneTop);
        }
        FeelPage_Show(dc);
        if (gListOneBar != nullptr) SetScrollPos(gListOneBar, SB_CTL, gListOneTop, TRUE);
        FeelConfig_Save(FEEL_SAVE_TOP);
    }
    FeelSentCurr_Ready(dc);
    if (gTapeOn) FeelTapeSent_Play(dc);
}
